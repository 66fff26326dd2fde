// What the front desk's benchmark steps share, and its script's areas (each in its own file).
#pragma once

#include "MedicaoBench.h"

#include <QDateTime>
#include <memory>
#include <vector>

class TfmMain;

namespace BenchOperacao {

// The main window's timers stopped: the bench calls the polls itself.
void paraTimers(TfmMain &janela);
// The main window as after the login (lists, reservation processing, cash), its timers off.
std::shared_ptr<TfmMain> janelaIniciada();
// A pre-reservation (no deposit) of the room for the guest at its priced rate, as the reservation
// dialog writes it; its key (the run stops when it is refused).
int preReserva(int idQuarto, int idHospede, const QDate &chegada, const QDate &saida, const QDateTime &agora);

// Another room than `exceto` in the free list that the reservation dialog's check lets book for the
// nights from chegada (a small hotel's: one made free for the step when none is).
void haOutroQuartoLivre(int exceto, const QDate &chegada, int noites);

// The script's steps by area.
std::vector<MedicaoBench::Operacao> roteiroInicio();    // RoteiroOperacaoInicio.cpp: start, rooms, maps, services, consumption
std::vector<MedicaoBench::Operacao> roteiroReservas();  // RoteiroOperacaoReservas.cpp: reservations, check-in and stays
std::vector<MedicaoBench::Operacao> roteiroCheckout();  // RoteiroOperacaoCheckout.cpp: check-out, cash, guests

} // namespace BenchOperacao
