/*
 * Lays out the tables report with empty stripes and a period line, and fills a two-line summary
 * with the sums of meals and consumption.
 */
#include "relatorios/parametros/TFmRelMesasQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

TFmRelMesasQ::TFmRelMesasQ()
    : LayoutLista(QStringLiteral("Mesas"),
                  {
                      {QStringLiteral("Código"), QStringLiteral("idmesa"), 20, Qt::AlignRight},
                      {QStringLiteral("Nome"), QStringLiteral("nome"), 60},
                      {QStringLiteral("Refeições"), QStringLiteral("TotalRefeicoes"), 30, Qt::AlignRight, ReportFormat::mask(QStringLiteral("00"))},
                      {QStringLiteral("Consumo"), QStringLiteral("TotalConsumo"), 40, Qt::AlignRight, ReportFormat::mask(QStringLiteral("R$ ###0.00"))},
                  },
                  OpcoesLayout{.listras = ReportStripes{}, .periodo = true})
{
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    // One label comes back per caption in order, so index 0 is Refeições and 1 is Consumo.
    const QVector<ReportLabel *> valores =
        EstiloRelatorio::linhasDeResumo(resumo, 60, 110, 40, {QStringLiteral("Refeições"), QStringLiteral("Consumo")});
    qrRefeicoes = valores[0];
    qrConsumo = valores[1];
    // The sums are taken when the summary prints, over the whole dataset c.data; meals are summed
    // as integers and consumption as money.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        qrRefeicoes->setText(QString::number(SomaInteiros(*c.data, QStringLiteral("TotalRefeicoes"))));
        qrConsumo->setText(EstiloRelatorio::dinheiro(SomaColuna(*c.data, QStringLiteral("TotalConsumo"))));
    };
}
