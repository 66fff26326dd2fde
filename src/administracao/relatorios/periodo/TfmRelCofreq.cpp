/*
 * Lists the general cash movements of a period with timestamp, operator, sign, value and resulting
 * balance. The sign column has an empty caption and sits centred between operator and value. The
 * constructor body gives every cell of a row one colour, chosen from that row's sign.
 */
#include "relatorios/periodo/TfmRelCofreq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelCofreq::TfmRelCofreq()
    : LayoutLista(QStringLiteral("Movimentação do caixa geral (Cofre)"),
                  {
                      {QStringLiteral("Data/Hora"), QStringLiteral("datahora"), 40, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Operador"), QStringLiteral("login"), 40},
                      {QString(), QStringLiteral("sinal"), 8, Qt::AlignCenter},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 40, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Saldo"), QStringLiteral("saldofinal"), 40, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.periodo = true})
{
    using namespace EstiloRelatorio;
    // The same rule is registered once per visible field, so all five cells of a row share one
    // colour.
    for (const char *campo : {"datahora", "login", "sinal", "valor", "saldofinal"})
        coreLinha(QuickRep1.band(BandKind::Detail), QString::fromLatin1(campo), [](const ReportDataSource &d) {
            const QString sinal = d.current(QStringLiteral("sinal")).toString();
            // There are three cases: exactly "-" gives red, exactly "+" gives blue, and anything
            // else, empty included, gives black.
            return sinal == QLatin1String("-") ? vermelho() : sinal == QLatin1String("+") ? azul() : QColor(Qt::black);
        });
}
