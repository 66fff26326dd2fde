#pragma once

// The reservation actions of the reserved lists of the first tab: cancelling the reservation
// under the cursor, and moving it to the room under the cursor of the free-rooms list. Each
// returns true when the reservation changed; the caller then runs the automatic processing of
// reservations.
namespace AcoesReservaLista {

enum class Lista {
    Reservado,          // reservations of reserved rooms (qyReservado, menu pmResevado)
    ReservaAConfirmar,  // reservations whose room is occupied (qyReservaAConfirmar, menu pmResevadoOcupado)
};

// Whether the list has a reservation chosen; when none is (the one chosen is gone, or none was
// picked), the person is told to choose one.
bool ReservaEscolhida(Lista lista);

// "Cancelar": the reservation cancelled by the current login, traced to MonitoraReserva.txt;
// a reserved room with no other due reservation becomes free.
bool CancelaReserva(Lista lista);
// "Transferir": the reservation moves to the free list's current room, when that room is free
// over the reservation's days.
bool TransfereReserva(Lista lista);

} // namespace AcoesReservaLista
