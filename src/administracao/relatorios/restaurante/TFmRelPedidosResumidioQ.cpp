/*
 * Builds the one-line-per-order layout in landscape. Its summary gives the number of orders and
 * the summed delivery fees and order values.
 */
#include "relatorios/restaurante/TFmRelPedidosResumidioQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "relatorios/restaurante/ColunasContas.h"
#include "relatorios/restaurante/ContasRestaurante.h"

using namespace ContasRestaurante;

TFmRelPedidosResumidioQ::TFmRelPedidosResumidioQ()
    : LayoutLista(QStringLiteral("Pedidos"), ColunasPedido(), OpcoesLayout{.orientacao = QPageLayout::Landscape, .periodo = true})
{
    LinhaDeTotais(QuickRep1.band(BandKind::Summary), QStringLiteral("Total Geral"),
                  {{20, 22, [](const ReportDataSource &d) { return QString::number(d.rowCount()); }},
                   {PosicaoPedido::entrega, 24, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaColuna(d, QStringLiteral("TxEntrega")));
                    }},
                   {PosicaoPedido::total, 26, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaColuna(d, QStringLiteral("ValorTotal")));
                    }}});
}
