/*
 * Lays out the pre-printed 136 x 235 mm receipt form, filling in only the values its boxes expect.
 * The title band places the stay's data fields in two columns, with the system date as issue date.
 * The detail band prints one row per consumption record. The summary band stacks caption-and-value
 * lines through linhaDeValor and keeps the labels the class exposes, and the page footer repeats
 * the three footer lines of the settings.
 */
#include "impressao/TfmRelRec2.h"

TfmRelRec2::TfmRelRec2(ReportDataSource *linhas, ReportDataSource *config, QObject *parent)
    : LayoutRecibo(linhas, config, parent)
{
    QuickRep1.setPage(QPageSize(QSizeF(136, 235), QPageSize::Millimeter, QStringLiteral("Recibo 136 x 235 mm")),
                      QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));

    ReportBand &titulo = QuickRep1.band(BandKind::Title);
    titulo.setHeight(68);
    const QFont valor = tahoma(10, true);
    struct Campo {
        double x;
        double topo;
        const char *coluna;
    };
    // The left column at x 6.6 and the right column at x 83.3 share the four row tops 32.3, 38.6,
    // 45.0 and 51.3; each field is named after the column it reads.
    const Campo campos[] = {
        {6.6, 32.3, "nome"},     {6.6, 38.6, "endereco"}, {6.6, 45.0, "documento"}, {6.6, 51.3, "recibonumero"},
        {83.3, 32.3, "entrada"}, {83.3, 38.6, "saida"},   {83.3, 45.0, "quarto"},
    };
    for (const Campo &c : campos)
        titulo.addField(QString::fromLatin1(c.coluna), QRectF(c.x, c.topo, 30, 5), QString::fromLatin1(c.coluna), valor);
    // The issue date takes the fourth row of the right column, beside recibonumero.
    titulo.add<ReportSystemField>(QStringLiteral("qrDataEmissao"), QRectF(83.3, 51.3, 30, 5),
                                  ReportSystemField::Kind::Date, valor);

    ReportBand &linha = QuickRep1.band(BandKind::Detail);
    linha.setHeight(3.7);
    const QFont fonte = tahoma(8);
    ReportDataField *data = linha.addField(QStringLiteral("data"), QRectF(0, 0, 21, 3.7), QStringLiteral("data"), fonte,
                                           Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy")));
    data->setAutoSize(false);
    // Right-aligned columns are given by their right edge minus their width: quantidade ends at
    // 34.7, unitario at 91.8 and total at 113.8.
    linha.addField(QStringLiteral("quantidade"), QRectF(34.7 - 10, 0, 10, 3.7), QStringLiteral("quantidade"), fonte,
                   Qt::AlignRight, ReportFormat::number());
    ReportDataField *descricao = linha.addField(QStringLiteral("descricao"), QRectF(36.8, 0, 36, 3.7),
                                                QStringLiteral("descricao"), fonte);
    descricao->setAutoSize(false);
    linha.addField(QStringLiteral("unitario"), QRectF(91.8 - 16, 0, 16, 3.7), QStringLiteral("unitario"), fonte,
                   Qt::AlignRight, ReportFormat::money());
    linha.addField(QStringLiteral("total"), QRectF(113.8 - 18, 0, 18, 3.7), QStringLiteral("total"), fonte,
                   Qt::AlignRight, ReportFormat::money());

    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(96);
    const Fontes fontes{arial(12, true), arial(12, true)};
    // The summary starts under the description column (36.8) and ends at 114.3, just past the
    // total column's right edge at 113.8.
    constexpr double x = 36.8, direita = 114.3;
    // Lines step down by about 6.3, from 6.3 to 43.9. Only the lines given an object name keep
    // their caption label in a member; the others keep just the value.
    qrTotalConsumo = linhaDeValor(sumario, 6.3, x, direita, {}, QStringLiteral("CONSUMO TOTAL......:"),
                                  QStringLiteral("qrTotalConsumo"), fontes).valor;
    auto comissao = linhaDeValor(sumario, 12.7, x, direita, QStringLiteral("QRLabel2"),
                                 QStringLiteral("COMISSÃO....................:"), QStringLiteral("qrComissao"), fontes);
    lbComissao = comissao.legenda;
    qrComissao = comissao.valor;
    auto restaurante = linhaDeValor(sumario, 18.8, x, direita, QStringLiteral("lbRestaurante"),
                                    QStringLiteral("RESTAURANTE (%) ..:"), QStringLiteral("qrRestaurante"), fontes);
    lbRestaurante = restaurante.legenda;
    qrRestaurante = restaurante.valor;
    qrTotalDiarias = linhaDeValor(sumario, 25.1, x, direita, {}, QStringLiteral("DIÁRIAS ........................:"),
                                  QStringLiteral("qrTotalDiarias"), fontes).valor;
    qrDesconto = linhaDeValor(sumario, 31.5, x, direita, {}, QStringLiteral("DESCONTO..................:"),
                              QStringLiteral("qrDesconto"), fontes).valor;
    qrAdiantamento = linhaDeValor(sumario, 37.6, x, direita, {}, QStringLiteral("ADIANTAMENTO.........:"),
                                  QStringLiteral("qrAdiantamento"), fontes).valor;
    auto taxa = linhaDeValor(sumario, 43.9, x, direita, QStringLiteral("lbTaxaAcresc"),
                             QStringLiteral("TAXA DE SERVIÇO....:"), QStringLiteral("qrTaxaAcresc"), fontes);
    lbTaxaAcresc = taxa.legenda;
    qrTaxaAcresc = taxa.valor;
    // An empty note label, held at 78 wide, sits between the service fee line and the subtotal.
    lbObs = sumario.addLabel(QStringLiteral("lbObs"), QRectF(x, 54.5, 78, 5), QString(), arial(10));
    lbObs->setAutoSize(false);
    // The subtotal and total use a larger second font, 14 and 20, against 12 for the other lines.
    qrSubTotal = linhaDeValor(sumario, 68.0, x, direita, {}, QStringLiteral("SUBTOTAL....:"),
                              QStringLiteral("qrSubTotal"), {arial(12, true), arial(14, true)}).valor;
    const LinhaDeValor total = linhaDeValor(sumario, 78.1, x, direita, QStringLiteral("lbTotal"), QStringLiteral("TOTAL.............:"),
                                            QStringLiteral("qrTotal"), {arial(12, true), arial(20, true)});
    lbTotal = total.legenda;
    qrTotal = total.valor;

    ReportBand &rodape = QuickRep1.band(BandKind::PageFooter);
    rodape.setHeight(23);
    for (int i = 0; i < 3; ++i)
        campoConfig(rodape, QStringLiteral("rodape%1").arg(i + 1), QRectF(0, 3 + i * 5.5, 113, 5), tahoma(11));
}
