#pragma once

#include <QDateTime>

// Reservations become room states on each workstation whenever its main window refreshes:
// a room whose reservation falls due within the look-ahead is reserved ("R"), a reservation
// whose arrival day passed without a check-in is removed (freeing its room unless another
// reservation of the room has arrived), and one whose room is still occupied is removed too.
namespace ProcessamentoReservas {

// The look-ahead from config.bloqueio (read from the settings row): its days and now plus
// those days. When the setting is empty both stay as they were; returns whether they changed.
bool LeDiasBloqueio(int &diasBloqueio, QDateTime &dataBloqueio);

// Processes the reservations with a type arriving on or before the look-ahead date. Each
// reservation is handled in its own transaction on its locked room row, with the room's state
// and the reservation read again there (another workstation may have processed it already).
void ProcessaReservas(const QDateTime &dataBloqueio);

} // namespace ProcessamentoReservas
