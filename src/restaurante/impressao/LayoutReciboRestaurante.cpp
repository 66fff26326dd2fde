/*
 * Builds the A4 report receipt of a restaurant account. The constructor copies the receipt's items
 * into the `m_itens` table and lays out three bands. The title band holds the three header lines
 * and the date, leaves `alturaConta` millimetres free at `contaTopo()`, then draws the CONSUMO
 * rule. The detail band binds four fields to the table's columns, and the summary band holds the
 * totals and footer. Derived layouts place their account labels through `titulo()` and
 * `contaTopo()` after this constructor has run.
 */
#include "impressao/LayoutReciboRestaurante.h"

#include "ReportBand.h"
#include "ReportFonts.h"
#include "ReportFormat.h"
#include "ReportItems.h"

using CalculoConta::FormataReais;
using CalculoConta::TipoConta;

LayoutReciboRestaurante::LayoutReciboRestaurante(const ReciboRestaurante::Recibo &r, double alturaConta, QObject *parent)
    : QObject(parent),
      m_itens({QStringLiteral("Descricao"), QStringLiteral("VUnitario"), QStringLiteral("Quantidade"), QStringLiteral("VTotal")})
{
    // Quantities arrive in thousandths and become plain numbers for the report, so 1500 becomes
    // 1.5.
    for (const ReciboRestaurante::Item &i : r.itens)
        m_itens.addRow({i.descricao, i.unitario.toVariant(), double(i.quantidadeMilesimos) / 1000.0, i.total.toVariant()});
    QuickRep1.setPage(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    QuickRep1.setTitle(QStringLiteral("Recibo"));
    QuickRep1.setDataSource(&m_itens);
    // Every x position in the totals is measured from this width, so captions and values line up
    // against the band's right edge.
    const double largura = QuickRep1.bandWidthMm();

    ReportBand &cabecalho = QuickRep1.band(BandKind::Title);
    double y = 0;
    // Each header line is 6 mm tall, so y is 18 when the loop ends.
    for (int i = 0; i < 3; ++i) {
        cabecalho.addLabel(QStringLiteral("qrTopo%1").arg(i + 1), QRectF(0, y, largura, 6), r.topo[i], fonte(11, true), Qt::AlignHCenter);
        y += 6;
    }
    cabecalho.addLabel(QStringLiteral("QRLabelData"), QRectF(0, y + 2, 15, 5), QStringLiteral("Data:"), fonte(9, true));
    cabecalho.addLabel(QStringLiteral("qrData"), QRectF(16, y + 2, 60, 5), r.impressao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), fonte());
    // The date row sits at y+2 and is 5 mm tall, so the account's own labels start at 26 mm below
    // the three header lines.
    m_contaTopo = y + 8;
    // With `alturaConta` 10, the rule sits at 36 mm and the title band is 43 mm tall.
    const double regua = m_contaTopo + alturaConta;
    cabecalho.addLabel(QStringLiteral("QRLabelConsumo"), QRectF(0, regua, largura, 5),
                       QStringLiteral("------------------------------------ CONSUMO ------------------------------------"), fonte(),
                       Qt::AlignHCenter);
    cabecalho.setHeight(regua + 7);

    ReportBand &detalhe = QuickRep1.band(BandKind::Detail);
    detalhe.setHeight(5);
    // Each field's source name must match a column name given to `m_itens` in the initializer.
    detalhe.addField(QStringLiteral("Descricao"), QRectF(0, 0, 95, 4.5), QStringLiteral("Descricao"), fonte());
    detalhe.addField(QStringLiteral("VUnitario"), QRectF(100, 0, 28, 4.5), QStringLiteral("VUnitario"), fonte(), Qt::AlignRight,
                     ReportFormat::money());
    detalhe.addField(QStringLiteral("Quantidade"), QRectF(130, 0, 20, 4.5), QStringLiteral("Quantidade"), fonte(), Qt::AlignRight,
                     ReportFormat::number());
    detalhe.addField(QStringLiteral("VTotal"), QRectF(largura - 30, 0, 30, 4.5), QStringLiteral("VTotal"), fonte(), Qt::AlignRight,
                     ReportFormat::money());

    ReportBand &sumario = QuickRep1.band(BandKind::Summary);
    const CalculoConta::Totais &t = r.totais;
    // An order shows its delivery fee and any other account shows the waiter fee; either label
    // lands in `qrTaxa`.
    const bool pedido = r.conta.tipo == TipoConta::Pedido;
    const Rotulado linhas[] = {
        {"qrConsumo", QStringLiteral("CONSUMO .................:"), FormataReais(t.consumo), &qrConsumo},
        {pedido ? "qrTxEntrega" : "qrTxGarcon", pedido ? QStringLiteral("TX ENTREGA (R$)......:") : QStringLiteral("TX GARÇON (R$).......:"),
         FormataReais(pedido ? t.txEntrega : t.txGarcon), &qrTaxa},
        {"qrDesconto", QStringLiteral("DESCONTO (R$)........:"), FormataReais(t.desconto), &qrDesconto},
        {"qrPagamento", QStringLiteral("PAGAMENTOS (R$)..:"), FormataReais(t.pagamentos), &qrPagamento},
        {"qrAdiantamento", QStringLiteral("ADIANTAMENTOS(R$):"), FormataReais(t.adiantamentos), &qrAdiantamento},
        {"qrTotal", QStringLiteral("SITUAÇÃO :"), CalculoConta::TextoTotal(t.saldo), &qrTotal},
    };
    y = 3;
    for (const Rotulado &l : linhas) {
        // The caption spans 60 mm ending 50 mm from the right, and the value fills the last 50 mm
        // right-aligned. The pointer that `addLabel` returns is stored in the member named by
        // `destino`.
        sumario.addLabel(QStringLiteral("rotulo_") + QLatin1String(l.nome), QRectF(largura - 110, y, 60, 5), l.rotulo, fonte(9, true));
        *l.destino = sumario.addLabel(QLatin1String(l.nome), QRectF(largura - 50, y, 50, 5), l.valor, fonte(9, true), Qt::AlignRight);
        y += 5.5;
    }
    y += 3;
    for (int i = 0; i < 3; ++i) {
        sumario.addLabel(QStringLiteral("qrRodape%1").arg(i + 1), QRectF(0, y, largura, 5), r.rodape[i], fonte(), Qt::AlignHCenter);
        y += 5;
    }
    // The six rows take 3 + 6 × 5.5 = 36 mm, plus 3 mm of gap and 15 mm of footer, which ends at
    // 54 mm, so the band is 56 mm tall.
    sumario.setHeight(y + 2);
}

ReportBand &LayoutReciboRestaurante::titulo() { return QuickRep1.band(BandKind::Title); }

QFont LayoutReciboRestaurante::fonte(double pontos, bool negrito) const
{
    return reportFont(QStringLiteral("Arial"), pontos, negrito);
}
