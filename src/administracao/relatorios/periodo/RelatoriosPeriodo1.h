#pragma once

#include "relatorios/periodo/PeriodoRelatorio.h"

class TfmRelPeriodo1;

// The reports of the second period dialog TfmRelPeriodo1, one function per kind.
namespace RelatoriosPeriodo1 {
void ResumoAnalitico(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo);
void LancamentosEstoque(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo);
// Kind 3 confirmed reservations with their advances, 4 reservations awaiting payment,
// 5 cancelled reservations.
void Reservas(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo, int tipo);
void CofreGeral(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo);
void ProdutosAVencer(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo);
void Sangrias(TfmRelPeriodo1 &dialogo, const PeriodoRelatorio &periodo);
} // namespace RelatoriosPeriodo1
