#pragma once

#include <QString>

class QWidget;

// The check-in of a due reservation: the reservation becomes an open stay in its room, at the
// rate and departure it carries, with its advance (or one typed now, received into the cash box).
namespace CheckInReserva {

// Asks, shows the values dialog, offers the guest's registration form (FNRH) when the
// settings control it, and writes the stay, the room's state, its fees, the advance
// and the deletion of the reservation in one transaction. True when the stay was opened
// (the caller then rebuilds its room lists).
bool executa(QWidget *pai, int idReserva);

} // namespace CheckInReserva
