#pragma once

class QWidget;

// Undoing a stay opened by mistake: only inside the tolerance after its entry and while
// nothing was posted to it.
namespace CancelamentoHospedagem {

// The stay cntHospedagem: the checks, the question, then in one transaction the stay
// cancelled ("I"), its advances and companions deleted, the room unavailable ("A") and the
// audit row. True when it was cancelled (the caller then rebuilds its room lists).
bool executa(QWidget *pai, int cntHospedagem);

} // namespace CancelamentoHospedagem
