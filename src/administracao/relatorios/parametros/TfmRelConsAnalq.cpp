/*
 * Lays out the consumption statement in landscape with a period line, and prints the sum of the
 * Total column as money in the summary.
 */
#include "relatorios/parametros/TfmRelConsAnalq.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

// Unit price and total print as money and quantity as a number, all right-aligned; the date shows
// day/month/year with hours and minutes.
TfmRelConsAnalq::TfmRelConsAnalq()
    : LayoutLista(QStringLiteral("Consumo de hóspede - Extrato"),
                  {
                      {QStringLiteral("Data / Hora"), QStringLiteral("Data"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("Descrição"), QStringLiteral("Descricao"), 58},
                      {QStringLiteral("Hospede"), QStringLiteral("Hospede"), 56},
                      {QStringLiteral("Quarto"), QStringLiteral("Quarto"), 20},
                      {QStringLiteral("V.Unitario"), QStringLiteral("Unitario"), 24, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Quantidade"), QStringLiteral("Quantidade"), 20, Qt::AlignRight, ReportFormat::number()},
                      {QStringLiteral("V.Total"), QStringLiteral("Total"), 26, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Operador"), QStringLiteral("login"), 20},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    // A single caption is asked for, so first() is the label for "Total :".
    TotalConsumo = EstiloRelatorio::linhasDeResumo(resumo, 190, 222, 26, {QStringLiteral("Total :")}).first();
    // The sum is taken when the summary prints, over the whole dataset, so it covers the same rows
    // the statement lists.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        TotalConsumo->setText(EstiloRelatorio::dinheiro(SomaColuna(*c.data, QStringLiteral("Total"))));
    };
}
