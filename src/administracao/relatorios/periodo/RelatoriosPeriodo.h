#pragma once

#include "relatorios/periodo/PeriodoRelatorio.h"

#include <QSqlDatabase>

class TfmRelPeriodo;

// The nine reports of the period dialog TfmRelPeriodo, one function per kind; each reads the
// dialog's filter, order and guest and previews its layout (or shows its empty message).
namespace RelatoriosPeriodo {
void Despesas(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void Anormalidades(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void ContasAReceber(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void ContasAPagar(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void MapaHospedagem(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void HospedagensQuitadas(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void RecibosQuitados(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void ResumoDescritivo(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);
void FormaDePagamento(TfmRelPeriodo &dialogo, const PeriodoRelatorio &periodo);

// The descriptive summary's rows: the connection's own temporary table temprel, dropped and
// filled again with one row per stay closed in the period, in the order chosen (0 room,
// 1 receipt, 2 guest). Another connection's temprel is a table of its own. False after the
// server's error box.
bool PreencheTempRel(QSqlDatabase conexao, const PeriodoRelatorio &periodo, int ordem);
} // namespace RelatoriosPeriodo
