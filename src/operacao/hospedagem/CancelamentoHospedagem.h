#pragma once

class QWidget;

// Undoing a stay opened by mistake: only inside the tolerance after its entry and while
// nothing was posted to it.
namespace CancelamentoHospedagem {

// The stay cntHospedagem: the checks, the question, then in one transaction the stay
// cancelled ("I"), its advances reversed through the cash book (as the advance's own reversal
// does: a refusal there, such as a closed cash box, cancels nothing), its companions deleted,
// the room unavailable ("A") and the audit row. True when it was cancelled (the caller then rebuilds its room lists).
bool executa(QWidget *pai, int cntHospedagem);

} // namespace CancelamentoHospedagem
