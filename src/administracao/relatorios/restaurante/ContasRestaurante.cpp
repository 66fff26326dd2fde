/*
 * Builds the parts shared by the restaurant's account layouts: a quantity formatter that works in
 * whole thousandths, the item lines printed under each account's group header with their sums in
 * the group footer, and a summary band whose values are computed only when it prints. Quantities
 * stay integer thousandths while summed and become text once, at the end.
 */
#include "relatorios/restaurante/ContasRestaurante.h"

#include "inicio/Rotinas.h"
#include "relatorios/LayoutLista.h"
#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"

namespace ContasRestaurante {

// Builds an exact decimal text from the integer thousandths, so no floating-point rounding enters
// before formatting. For example, 2500 gives "2.500" with the mask "0.###", and 3000 gives "3.000"
// with the mask "00".
QString TextoQuantidade(qint64 milesimos)
{
    const qint64 absoluto = milesimos < 0 ? -milesimos : milesimos;
    // The remainder is padded to three digits, so 5 thousandths reads "0.005" rather than "0.5".
    const QString exato = QStringLiteral("%1%2.%3")
                              .arg(milesimos < 0 ? QStringLiteral("-") : QString())
                              .arg(absoluto / 1000)
                              .arg(absoluto % 1000, 3, 10, QLatin1Char('0'));
    return ReportFormat::formatNumber(milesimos % 1000 == 0 ? QStringLiteral("00") : QStringLiteral("0.###"), exato);
}

ReportFormat::Function quantidade()
{
    // A null cell prints empty rather than as zero. Any other value is converted by
    // Rotinas::Milesimos before formatting.
    return [](const QVariant &valor) { return valor.isNull() ? QString() : TextoQuantidade(Rotinas::Milesimos(valor)); };
}

void LinhasDeItens(LayoutLista &layout, const ColunasItem &c)
{
    using namespace EstiloRelatorio;
    constexpr double larguraValor = 24, y = 0.6;
    ReportBand &item = layout.QuickRep1.band(BandKind::Detail);
    item.setHeight(5);
    // The description starts at 20 and stops 2 short of the unit price: with xUnitario 100, it is
    // 78 wide.
    item.addField(c.descricao, QRectF(20, y, c.xUnitario - 22, 4.4), c.descricao, normal())->setAutoSize(false);
    item.addField(c.unitario, QRectF(c.xUnitario, y, larguraValor, 4.4), c.unitario, normal(), Qt::AlignRight,
                  ReportFormat::money())
        ->setAutoSize(false);
    // The "X" is centred in the gap between the unit-price box and the quantity column. For the
    // meals (xUnitario 100, xQuantidade 130), it spans 124 to 130.
    rotulo(item, QString(), c.xUnitario + larguraValor, y, c.xQuantidade - c.xUnitario - larguraValor, QStringLiteral("X"),
           false, Qt::AlignCenter);
    item.addField(c.quantidade, QRectF(c.xQuantidade, y, 14, 4.4), c.quantidade, normal(), Qt::AlignRight, quantidade())
        ->setAutoSize(false);
    // The "=" takes a fixed 6 right after the 14-wide quantity box, whatever xTotal is.
    rotulo(item, QString(), c.xQuantidade + 14, y, 6, QStringLiteral("="), false, Qt::AlignCenter);
    item.addField(c.total, QRectF(c.xTotal, y, larguraValor, 4.4), c.total, normal(), Qt::AlignRight, ReportFormat::money())
        ->setAutoSize(false);
    // An account without items has one row without an item: its header alone.
    item.beforePrint = [descricao = c.descricao](ReportBand &, const ReportContext &contexto, BandPrint &impressao) {
        impressao.print = !contexto.data->current(descricao).isNull();
    };

    // The footer prints on the group's last row: its sums run back to the group's first.
    ReportBand &rodape = layout.grupo->footer;
    rodape.setHeight(6);
    // The rule runs from the quantity column to the total box's right edge. For the orders, that
    // is 134 to 258 (xTotal 234 + 24).
    rodape.add<ReportShape>(QString(), QRectF(c.xQuantidade, 0.4, c.xTotal + larguraValor - c.xQuantidade, 0),
                            ReportShape::Kind::HorizontalLine, 0.2);
    // These labels start empty; the footer's callback fills them each time the footer prints.
    ReportLabel *somaQuantidade = rotulo(rodape, QStringLiteral("qrQuantidadeGrupo"), c.xQuantidade, 1, 14, QString(), true, Qt::AlignRight);
    ReportLabel *somaTotal = rotulo(rodape, QStringLiteral("qrTotalGrupo"), c.xTotal, 1, larguraValor, QString(), true, Qt::AlignRight);
    // c is captured by copy because the ColunasItem passed by reference ends with this call, while
    // the callback lives on in the band.
    rodape.beforePrint = [c, somaQuantidade, somaTotal](ReportBand &, const ReportContext &contexto, BandPrint &) {
        const ReportDataSource &d = *contexto.data;
        const int primeira = PrimeiraDoGrupo(d, QStringLiteral("IdRefeicao"));
        // Quantities are summed as thousandths and formatted once, so self-service fractions add
        // exactly.
        somaQuantidade->setText(TextoQuantidade(SomaMilesimos(d, c.quantidade, primeira, d.currentRow())));
        somaTotal->setText(dinheiro(SomaColuna(d, c.total, primeira, d.currentRow())));
    };
}

void LinhaDeTotais(ReportBand &resumo, const QString &legenda, const QVector<Total> &totais)
{
    using namespace EstiloRelatorio;
    resumo.setHeight(8);
    rotulo(resumo, QString(), 2, 2, 40, legenda);
    // Each label is paired with the function that computes its text, so the callback can fill them
    // without knowing what any total means.
    QVector<std::pair<ReportLabel *, std::function<QString(const ReportDataSource &)>>> valores;
    for (int i = 0; i < totais.size(); ++i)
        valores.append({rotulo(resumo, QStringLiteral("qrTotal%1").arg(i), totais[i].x, 2, totais[i].largura, QString(), true,
                               Qt::AlignRight),
                        totais[i].texto});
    // The values are read from the whole data source when the summary prints, not when the band is
    // built.
    resumo.beforePrint = [valores](ReportBand &, const ReportContext &contexto, BandPrint &) {
        for (const auto &[rotuloValor, texto] : valores)
            rotuloValor->setText(texto(*contexto.data));
    };
}

} // namespace ContasRestaurante
