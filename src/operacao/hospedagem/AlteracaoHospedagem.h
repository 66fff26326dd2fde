#pragma once

class QWidget;

// Changing an open stay's daily rate, expected departure, guests and notes (right halterar).
// A new rate keeps the days already lodged at the rate in force before it.
namespace AlteracaoHospedagem {

// True when the stay was changed (the caller then rebuilds its occupied list).
bool executa(QWidget *pai, int cntHospedagem);

} // namespace AlteracaoHospedagem
