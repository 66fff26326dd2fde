/*
 * Builds the detailed orders layout in landscape. Rows are grouped by IdRefeicao, so each order's
 * header line is followed by its item lines and their sums. A "Total Geral" line closes the
 * report.
 */
#include "relatorios/restaurante/TFmRelPedidosDetalhadoQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "relatorios/restaurante/ColunasContas.h"
#include "relatorios/restaurante/ContasRestaurante.h"

using namespace ContasRestaurante;

TFmRelPedidosDetalhadoQ::TFmRelPedidosDetalhadoQ()
    : LayoutLista(QStringLiteral("Pedidos"), ColunasPedido(),
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true, .grupo = QStringLiteral("IdRefeicao")})
{
    // The item total sits 2 past the order total column so their right edges meet: 234 + 24 = 232
    // + 26 = 258.
    LinhasDeItens(*this, {QStringLiteral("Descricao"), QStringLiteral("VUnitario"), QStringLiteral("Quantidade"),
                          QStringLiteral("ValorProduto"), 104, 134, PosicaoPedido::total + 2});
    LinhaDeTotais(QuickRep1.band(BandKind::Summary), QStringLiteral("Total Geral"),
                  {{134, 14, [](const ReportDataSource &d) { return TextoQuantidade(SomaMilesimos(d, QStringLiteral("Quantidade"))); }},
                   {PosicaoPedido::entrega, 24, [](const ReportDataSource &d) {
                        // Each order's fee repeats on every one of its item rows, so it is summed
                        // once per IdRefeicao. An order with three items adds its fee once, not
                        // three times.
                        return EstiloRelatorio::dinheiro(SomaUmaVezPorChave(d, QStringLiteral("IdRefeicao"), QStringLiteral("TxEntrega")));
                    }},
                   {PosicaoPedido::total, 26, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaUmaVezPorChave(d, QStringLiteral("IdRefeicao"), QStringLiteral("ValorTotal")));
                    }}});
}
