/*
 * Builds the detailed meals layout, also used for self-services. Meal columns are dated by
 * dataHora and grouped by IdRefeicao, with each meal's item lines and sums below its header. A
 * "Total Geral" line closes the report.
 */
#include "relatorios/restaurante/TFmRelRefeicoesDetalhadoQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "relatorios/restaurante/ColunasContas.h"
#include "relatorios/restaurante/ContasRestaurante.h"

using namespace ContasRestaurante;

TFmRelRefeicoesDetalhadoQ::TFmRelRefeicoesDetalhadoQ()
    : LayoutLista(QStringLiteral("Refeições"), ColunasRefeicao(QStringLiteral("dataHora"), QStringLiteral("Garçon")),
                  OpcoesLayout{.periodo = true, .grupo = QStringLiteral("IdRefeicao")})
{
    // The item total starts at the meal total's x of 162. Both boxes are 24 wide, so their edges
    // meet without the shift the orders layout needs.
    LinhasDeItens(*this, {QStringLiteral("produto"), QStringLiteral("VUnitario"), QStringLiteral("quantidade"),
                          QStringLiteral("VTotal"), 100, 130, PosicaoRefeicao::total});
    LinhaDeTotais(QuickRep1.band(BandKind::Summary), QStringLiteral("Total Geral"),
                  {{PosicaoRefeicao::taxa, 22, [](const ReportDataSource &d) {
                        // The waiter fee repeats on every item row of a meal, so it is summed once
                        // per IdRefeicao, as is Vfinal below.
                        return EstiloRelatorio::dinheiro(SomaUmaVezPorChave(d, QStringLiteral("IdRefeicao"), QStringLiteral("TxGarcon")));
                    }},
                   {130, 14, [](const ReportDataSource &d) { return TextoQuantidade(SomaMilesimos(d, QStringLiteral("quantidade"))); }},
                   {PosicaoRefeicao::total, 24, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaUmaVezPorChave(d, QStringLiteral("IdRefeicao"), QStringLiteral("Vfinal")));
                    }}});
}
