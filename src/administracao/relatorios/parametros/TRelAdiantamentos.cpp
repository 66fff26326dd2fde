/*
 * Lays out the advances report in landscape with cream and white stripes and a period line, and
 * prints the sum of valor as money in the summary.
 */
#include "relatorios/parametros/TRelAdiantamentos.h"

#include "impressao/ListrasRelatorio.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

// The data field feeds two columns, one formatted as the day and one as the time.
TRelAdiantamentos::TRelAdiantamentos()
    : LayoutLista(QStringLiteral("Adiantamentos"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("data"), 22, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yy"))},
                      {QStringLiteral("Hora"), QStringLiteral("data"), 16, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("hh:mm"))},
                      {QStringLiteral("Hospede"), QStringLiteral("Hospede"), 80},
                      {QStringLiteral("Tipo Pagamento"), QStringLiteral("Pagamento"), 50},
                      {QStringLiteral("Quarto"), QStringLiteral("Quarto"), 25},
                      {QStringLiteral("Login"), QStringLiteral("Login"), 30},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 34, Qt::AlignRight, ReportFormat::mask(QStringLiteral("R$ ###0.00"))},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape,
                               .listras = ListrasRelatorio::cremeEBranco(),
                               .periodo = true})
{
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    // A single caption is asked for, so first() is its Total label.
    qrTotal = EstiloRelatorio::linhasDeResumo(resumo, 190, 240, 34, {QStringLiteral("Total")}).first();
    // The total is taken when the summary prints, over every row of c.data.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        qrTotal->setText(EstiloRelatorio::dinheiro(SomaColuna(*c.data, QStringLiteral("valor"))));
    };
}
