/*
 * Lays out the list of unpaid stays, which also serves for the stays' history. It has ten columns
 * taken from the stay query and a title in red. Its summary band holds three labels that are
 * filled just before the band prints: the row count and the sums of valorpago and valortotal. The
 * opening dialog overwrites the title, the first column's heading and the period text after
 * construction.
 */
#include "relatorios/parametros/TfmRelNaoQuitadaq.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

TfmRelNaoQuitadaq::TfmRelNaoQuitadaq()
    : LayoutLista(QStringLiteral("Hospedagens Não Quitadas"),
                  {
                      {QStringLiteral("QUARTO"), QStringLiteral("quarto"), 18},
                      {QStringLiteral("Hóspede"), QStringLiteral("nome"), 62},
                      {QStringLiteral("Recibo"), QStringLiteral("recibonumero"), 14, Qt::AlignRight},
                      {QStringLiteral("Entrada"), QStringLiteral("entrada"), 26, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("Saída"), QStringLiteral("saida"), 26, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("Dias"), QStringLiteral("diarias"), 10, Qt::AlignRight},
                      {QStringLiteral("Valor diária"), QStringLiteral("vldiaria"), 24, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Pagamento"), QStringLiteral("datapagamento"), 26, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
                      {QStringLiteral("Valor Pago"), QStringLiteral("valorpago"), 24, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Total"), QStringLiteral("valortotal"), 24, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    using namespace EstiloRelatorio;
    // Red overrides the title's default colour in both modes.
    lbTitulo->setColour(vermelho());
    ReportBand &resumo = QuickRep1.band(BandKind::Summary);
    resumo.setHeight(7);
    rotulo(resumo, QString(), 2, 2, 60, QStringLiteral("QUANTIDADE DE HÓSPEDES: "));
    // Created empty; the summary's beforePrint fills it.
    qrQuantidade = rotulo(resumo, QStringLiteral("qrQuantidade"), 62, 2, 20, QString());
    // Under their columns: "Valor Pago" and "Total".
    qrPago = rotulo(resumo, QStringLiteral("qrPago"), 224, 2, 24, QString(), true, Qt::AlignRight);
    // Its x of 250 places it under the "Total" column, just after "Valor Pago".
    qrTotal = rotulo(resumo, QStringLiteral("qrTotal"), 250, 2, 24, QString(), true, Qt::AlignRight);
    // Runs as the summary prints, so the count and the sums cover every row of the data being
    // printed. rowCount counts rows, and there is one row per stay.
    resumo.beforePrint = [this](ReportBand &, const ReportContext &c, BandPrint &) {
        qrQuantidade->setText(QString::number(c.data->rowCount()));
        // SomaColuna adds up the named column across the rows, and dinheiro gives the sum as money
        // text.
        qrPago->setText(dinheiro(SomaColuna(*c.data, QStringLiteral("valorpago"))));
        qrTotal->setText(dinheiro(SomaColuna(*c.data, QStringLiteral("valortotal"))));
    };
}
