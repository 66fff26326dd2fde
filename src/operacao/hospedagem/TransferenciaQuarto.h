#pragma once

class QWidget;

// Moving an open stay to a free room: its consumption, advances and companions follow it,
// the days already lodged stay billed at the old rate and the stay goes on at the new one.
namespace TransferenciaQuarto {

// The stay cntHospedagem to the room idQuartoNovo (0: no room chosen). True when it moved
// (the caller then rebuilds its room lists).
bool executa(QWidget *pai, int cntHospedagem, int idQuartoNovo);

} // namespace TransferenciaQuarto
