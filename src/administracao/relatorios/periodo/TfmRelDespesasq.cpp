/*
 * Builds the expenses list of a period with date, description and value. The value cell is
 * coloured by whether the expense was paid. The summary band holds a "Total:" caption and an empty
 * bold value label exposed as qrTotal.
 */
#include "relatorios/periodo/TfmRelDespesasq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelDespesasq::TfmRelDespesasq()
    : LayoutLista(QStringLiteral("Despesas"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("data"), 25, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao"), 120},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 35, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.periodo = true})
{
    using namespace EstiloRelatorio;
    // Reads pagamentorealizado, which is not one of the printed columns. Only exactly "N" gives
    // red, and any other value, empty included, gives blue.
    coreLinha(QuickRep1.band(BandKind::Detail), QStringLiteral("valor"), [](const ReportDataSource &d) {
        return d.current(QStringLiteral("pagamentorealizado")).toString() == QLatin1String("N") ? vermelho() : azul();
    });
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    resumo.setHeight(7);
    rotulo(resumo, QStringLiteral("lbTotal"), 120, 2, 25, QStringLiteral("Total:"));
    // The constructor leaves this label empty and keeps it in the public qrTotal member.
    qrTotal = rotulo(resumo, QStringLiteral("qrTotal"), 151, 2, 35, QString(), true, Qt::AlignRight);
}
