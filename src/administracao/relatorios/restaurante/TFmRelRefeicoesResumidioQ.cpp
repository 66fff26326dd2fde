/*
 * Builds the one-line-per-meal layout, dated by "data" and headed "Garcon". Its summary gives the
 * meal count and the summed waiter fees and final values.
 */
#include "relatorios/restaurante/TFmRelRefeicoesResumidioQ.h"

#include "relatorios/periodo/EstiloRelatorio.h"
#include "relatorios/periodo/PeriodoRelatorio.h"
#include "relatorios/restaurante/ColunasContas.h"
#include "relatorios/restaurante/ContasRestaurante.h"

using namespace ContasRestaurante;

TFmRelRefeicoesResumidioQ::TFmRelRefeicoesResumidioQ()
    : LayoutLista(QStringLiteral("Refeições"), ColunasRefeicao(QStringLiteral("data"), QStringLiteral("Garcon")),
                  OpcoesLayout{.periodo = true})
{
    LinhaDeTotais(QuickRep1.band(BandKind::Summary), QStringLiteral("Total Geral"),
                  {{20, 22, [](const ReportDataSource &d) { return QString::number(d.rowCount()); }},
                   {PosicaoRefeicao::taxa, 22, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaColuna(d, QStringLiteral("TxGarcon")));
                    }},
                   {PosicaoRefeicao::total, 24, [](const ReportDataSource &d) {
                        return EstiloRelatorio::dinheiro(SomaColuna(d, QStringLiteral("Vfinal")));
                    }}});
}
