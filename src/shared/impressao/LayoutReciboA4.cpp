/*
 * Builds the bands the A4 receipts share on top of LayoutRecibo. The constructor sets an A4
 * portrait page with 10 mm margins. montaTitulo fills the title band with the logo, the framed
 * header lines and the guest and stay fields. montaSumario lays out the amount rows at the tops
 * its caller passes in Sumario and keeps pointers to the labels the caller later fills with
 * formatted amounts. mostraObs reads lbObs and the summary band, so it only works after
 * montaSumario has run.
 */
#include "impressao/LayoutReciboA4.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

LayoutReciboA4::LayoutReciboA4(ReportDataSource *linhas, ReportDataSource *config, QObject *parent)
    : LayoutRecibo(linhas, config, parent)
{
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
}

ReportBand &LayoutReciboA4::montaTitulo()
{
    ReportBand &titulo = QuickRep1.band(BandKind::Title);
    titulo.setHeight(91);
    const QFont normal = tahoma(8);
    const QFont negrito = tahoma(8, true);

    qrLogo = titulo.add<ReportPicture>(QStringLiteral("qrLogo"), QRectF(8.4, 0, 89, 21));
    caixaDupla(titulo, QRectF(xLegendaEsquerda, 22, 81, 21), QStringLiteral("topo"), normal);

    // One left-hand row: a caption at xLegendaEsquerda and, at xValorEsquerdo, the data field of
    // the column of the same name, bold or not.
    struct Linha {
        double topo;
        const char *legenda;
        const char *coluna;
        bool negrito;
    };
    const Linha esquerda[] = {
        {45.5, "Cliente   :", "nome", true},     {50.3, "Endereço:", "endereco", true},
        {55.0, "Empresa:", "empresa", true},     {59.8, "CNPJ     :", "cnpj", true},
        {64.6, "Chegada:", "entrada", false},    {69.3, "Número  :", "quarto", true},
        {78.3, "Recibo nº", "recibonumero", true},
    };
    // Each row adds an unnamed caption and a field named after its column, so the field can be
    // looked up by that name; of these rows only the arrival date prints in the normal weight.
    for (const Linha &l : esquerda) {
        titulo.addLabel(QString(), QRectF(xLegendaEsquerda, l.topo, 14, 4), QString::fromUtf8(l.legenda), normal);
        titulo.addField(QString::fromLatin1(l.coluna), QRectF(xValorEsquerdo, l.topo, 30, 4),
                        QString::fromLatin1(l.coluna), l.negrito ? negrito : normal);
    }
    // The right-hand column reuses the tops of the CNPJ, arrival and room rows, so state
    // registration, departure and issue date line up beside them.
    titulo.addLabel(QString(), QRectF(xLegendaDireita, 59.8, 13, 4), QStringLiteral("Insc. Est.:"), normal);
    titulo.addField(QStringLiteral("ie"), QRectF(xValorDireito, 59.8, 25, 4), QStringLiteral("ie"), negrito);
    titulo.addLabel(QString(), QRectF(xLegendaDireita, 64.6, 13, 4), QStringLiteral("Saída"), normal);
    titulo.addField(QStringLiteral("saida"), QRectF(xValorDireito, 64.6, 25, 4), QStringLiteral("saida"), normal);
    titulo.addLabel(QString(), QRectF(xLegendaDireita, 69.3, 22, 4), QStringLiteral("Data da emissão:"), normal);
    // The issue date is a system field filled with the date at print time, not a column of the
    // stay.
    titulo.add<ReportSystemField>(QStringLiteral("qrDataEmissao"), QRectF(80.5, 69.3, 18, 4),
                                  ReportSystemField::Kind::Date, negrito);
    // Only the captions of the days row are placed here; the values at linhaDiarias are left to
    // each layout.
    titulo.addLabel(QString(), QRectF(xLegendaEsquerda, linhaDiarias, 14, 4), QStringLiteral("Diárias   :"), normal);
    titulo.addLabel(QString(), QRectF(xLegendaDireita, linhaDiarias, 13, 4), QStringLiteral("Vl Diária:"), normal);
    // Both labels of the changed-rate periods start empty, so they print blank unless the caller
    // sets their texts.
    lbAlteradas = titulo.addLabel(QStringLiteral("lbAlteradas"), QRectF(xLegendaDireita, 78.3, 13, 4), QString(), normal);
    QRLabelAlteradas = titulo.addLabel(QStringLiteral("QRLabelAlteradas"), QRectF(xValorDireito, 78.3, 25, 4), QString(), negrito);
    QRLabel4 = titulo.addLabel(
        QStringLiteral("QRLabel4"), QRectF(8.2, 85.5, 90, 4),
        QStringLiteral("------------------------------------ CONSUMO ------------------------------------"), normal);
    return titulo;
}

void LayoutReciboA4::montaSumario(const Sumario &s)
{
    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    sumario.setHeight(s.altura);
    const QFont normal = tahoma(8);
    const Fontes simples{normal, normal};
    const Fontes negritos{tahoma(8, true), tahoma(8, true)};
    // Every summary row shares one caption x and one right edge for its amount, so all amounts end
    // at 90.5 mm.
    constexpr double x = 39.2, direita = 90.5;

    // The first five rows have fixed tops and the later ones take theirs from Sumario, so each
    // layout can place them its own way; rows whose caption needs no name pass an empty one and
    // keep only the amount label.
    qrTotalConsumo = linhaDeValor(sumario, 5.3, x, direita, {}, QStringLiteral("CONSUMO TOTAL.........:"),
                                  QStringLiteral("qrTotalConsumo"), simples).valor;
    auto comissao = linhaDeValor(sumario, 10.3, x, direita, QStringLiteral("lbComissao"),
                                 QStringLiteral("COMISSÃO.................:"), QStringLiteral("qrComissao"), simples);
    lbComissao = comissao.legenda;
    qrComissao = comissao.valor;
    auto restaurante = linhaDeValor(sumario, 14.8, x, direita, QStringLiteral("lbRestaurante"),
                                    QStringLiteral("RESTAURANTE (%).......:"), QStringLiteral("qrRestaurante"), simples);
    lbRestaurante = restaurante.legenda;
    qrRestaurante = restaurante.valor;
    qrTotalDiarias = linhaDeValor(sumario, 19.6, x, direita, {}, QStringLiteral("DIÁRIAS....................:"),
                                  QStringLiteral("qrTotalDiarias"), simples).valor;
    qrAdiantamento = linhaDeValor(sumario, 24.1, x, direita, {}, QStringLiteral("ADIANTAMENTO...........:"),
                                  QStringLiteral("qrAdiantamento"), simples).valor;
    auto taxa = linhaDeValor(sumario, s.taxa, x, direita, QStringLiteral("lbTaxaAcresc"), s.legendaTaxa,
                             QStringLiteral("qrTaxaAcresc"), simples);
    lbTaxaAcresc = taxa.legenda;
    qrTaxaAcresc = taxa.valor;
    auto desconto = linhaDeValor(sumario, s.desconto, x, direita, QStringLiteral("lbDesconto"),
                                 QStringLiteral("DESCONTO.................:"), QStringLiteral("qrDesconto"), simples);
    lbDesconto = desconto.legenda;
    qrDesconto = desconto.valor;
    // lbObs keeps a fixed width and wraps, starting as a single 4 mm line; mostraObs makes it
    // taller when the text needs more room.
    lbObs = sumario.addLabel(QStringLiteral("lbObs"), QRectF(9.3, s.obs, 81, 4), QString(), normal, Qt::AlignRight);
    lbObs->setAutoSize(false);
    lbObs->setWordWrap(true);
    // The subtotal pairs a normal caption with a bold amount, while the total is bold on both
    // sides.
    lbSubTotal = linhaDeValor(sumario, s.subTotal, x, direita, {}, QStringLiteral("SUBTOTAL..................:"),
                              QStringLiteral("lbSubTotal"), {normal, tahoma(8, true)}).valor;
    const LinhaDeValor total = linhaDeValor(sumario, s.total, x, direita, QStringLiteral("lbTotal"),
                                            QStringLiteral("TOTAL.........................:"), QStringLiteral("qrTotal"), negritos);
    lbTotal = total.legenda;
    qrTotal = total.valor;
    caixaDupla(sumario, QRectF(xLegendaEsquerda, s.rodape, 81, 18), QStringLiteral("rodape"), normal);
}

namespace {
// The height in millimetres of text wrapped to a box largura millimetres wide, measured at a
// printer's resolution, a little narrower than the box so that a printer whose glyphs come out
// slightly wider still finds the lines it was given.
double alturaQuebrada(const QString &texto, const QFont &fonte, double largura)
{
    // Text is measured at 1200 dots per inch: a one-pixel monochrome image carrying that
    // resolution is the paint device, so the metrics come out in printer dots.
    constexpr double pontosPorMm = 1200 / 25.4;
    QImage medida(1, 1, QImage::Format_Mono);
    medida.setDotsPerMeterX(qRound(pontosPorMm * 1000));
    medida.setDotsPerMeterY(qRound(pontosPorMm * 1000));
    const QFontMetricsF metricas(fonte, &medida);
    // The width is cut to 95% and the height left practically unbounded. For example, an 81 mm box
    // is measured at 76.95 mm, and the resulting height in dots is divided back into millimetres.
    const QRectF caixa(0, 0, largura * 0.95 * pontosPorMm, 1e6);
    return metricas.boundingRect(caixa, Qt::TextWordWrap | Qt::AlignRight, texto).height() / pontosPorMm;
}
} // namespace

void LayoutReciboA4::mostraObs(const QString &texto)
{
    lbObs->setText(texto);
    const QRectF caixa = lbObs->geometry();
    // aMais is the extra height the wrapped text needs beyond the current box. For example, text
    // measuring 12 mm in a 4 mm box gives 8. An empty text, or one that fits, leaves the band
    // untouched.
    const double aMais = texto.isEmpty() ? 0 : alturaQuebrada(texto, lbObs->font(), caixa.width()) - caixa.height();
    if (aMais <= 0)
        return;
    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    // Only items whose top lies below the observation's top move down, so rows above it and lbObs
    // itself keep their place.
    for (const auto &item : sumario.items())
        if (item->geometry().top() > caixa.top())
            item->setGeometry(item->geometry().translated(0, aMais));
    // The box and the band then grow by the same amount, so the footer frame moved above still
    // fits inside the band.
    lbObs->setGeometry(caixa.adjusted(0, 0, 0, aMais));
    sumario.setHeight(sumario.height() + aMais);
}
