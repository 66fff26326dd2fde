/*
 * Builds the landscape list of a period's stays with room, guest, receipt, check-in and check-out
 * times, days, daily rate, payment time and total. The summary band holds three caption/value
 * pairs made by linhasDeResumo. Their value labels are kept in public members and filled by a
 * beforePrint callback that reads the whole data source when the summary prints after the last
 * row.
 */
#include "relatorios/periodo/TfmRelConsDescrq.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

TfmRelConsDescrq::TfmRelConsDescrq()
    : LayoutLista(QStringLiteral("Hospedagens"),
                  {
                      {QStringLiteral("Quarto"), QStringLiteral("quarto"), 22},
                      {QStringLiteral("Hóspede"), QStringLiteral("nome"), 60},
                      {QStringLiteral("Recibo"), QStringLiteral("recibonumero"), 16, Qt::AlignRight},
                      {QStringLiteral("Entrada"), QStringLiteral("entrada"), 32, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Saída"), QStringLiteral("saida"), 32, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Dias"), QStringLiteral("diarias"), 12, Qt::AlignRight},
                      {QStringLiteral("Valor diária"), QStringLiteral("vldiaria"), 25, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Pagamento"), QStringLiteral("datapagamento"), 32, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Total"), QStringLiteral("total"), 28, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    using namespace EstiloRelatorio;
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    // The returned labels come back in the same order as the captions, which the indices 0 to 2
    // below rely on.
    const QVector<ReportLabel *> valores =
        linhasDeResumo(resumo, 120, 200, 30,
                       {QStringLiteral("QUANTIDADE DE HÓSPEDES: "), QStringLiteral("QUANTIDADE DE HOSPEDAGENS: "),
                        QStringLiteral("TOTAL GERAL:")});
    lbHospedes = valores[0];
    lbDiarias = valores[1];
    lbTotal = valores[2];
    // Captures this, so the labels are reached through the members at print time and the layout
    // object has to outlive the printing.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        // This is the number of rows in the data source, not a count of distinct guest names.
        lbHospedes->setText(QString::number(c.data->rowCount()));
        // The HOSPEDAGENS caption is filled with the sum of the diarias column, so rows with 2 and
        // 3 days print 5.
        lbDiarias->setText(QString::number(SomaInteiros(*c.data, QStringLiteral("diarias"))));
        lbTotal->setText(dinheiro(SomaColuna(*c.data, QStringLiteral("total"))));
    };
}
