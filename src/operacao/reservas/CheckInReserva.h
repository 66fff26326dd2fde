#pragma once

#include <QString>
#include <functional>

class QWidget;

// The check-in of a due reservation: the reservation becomes an open stay in its room, at the
// rate and departure it carries, with its advance (or one typed now, received into the cash box).
namespace CheckInReserva {

// Asks, shows the values dialog and writes the stay, the room's state, its fees, the advance
// and the deletion of the reservation in one transaction. True when the stay was opened
// (the caller then rebuilds its room lists).
bool executa(QWidget *pai, int idReserva);

// The registration form (FNRH) of the guest in TdmzDados::IdHospede, for the room named; the
// question before it is asked only once a form is given.
void defineImpressaoFnrh(std::function<void(QWidget *pai, const QString &nomeQuarto)> imprime);

} // namespace CheckInReserva
