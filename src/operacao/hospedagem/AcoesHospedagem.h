#pragma once

class QWidget;

// The stay actions of the main window, on the rows under the cursors of the data module's
// lists: the current reservation (qyReservado), the current stay (qyOcupado, column codigo)
// and the chosen free room (qyDesocupado). Each does nothing on an empty list and returns
// true when it wrote, so the window rebuilds its lists.
namespace AcoesHospedagem {

int reservaAtual();      // idreserva of qyReservado's current row; 0 without one
int hospedagemAtual();   // cnthospedagem of qyOcupado's current row; 0 without one
int quartoLivreAtual();  // idquarto of qyDesocupado's current row; 0 without one

bool checkIn(QWidget *pai);           // "&Check-in": the current reservation
bool cancela(QWidget *pai);           // "&Cancelar": the current stay
bool altera(QWidget *pai);            // "A&lterar": the current stay
bool transfereQuarto(QWidget *pai);   // "Transferir &Quarto": the current stay to the chosen free room
void abreHospedes(QWidget *pai);      // "&Hóspedes": the guest registry

} // namespace AcoesHospedagem
