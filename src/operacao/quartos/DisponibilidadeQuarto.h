#pragma once

#include "Sql.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Rotinas {

enum class OcupacaoQuarto { Livre, Reservado, Hospedado };

struct Disponibilidade {
    OcupacaoQuarto ocupacao = OcupacaoQuarto::Livre;
    int id = 0;  // the reservation (idreserva) or the stay (cnthospedagem) in the way
};

// The one availability rule of the front desk, for new, changed, transferred and multiple
// reservations, walk-in, check-in, stay changes and room transfers. Run it inside the writing
// transaction: it locks the room row, so two desks booking the same room take turns, then looks
// for a live reservation (not cancelled) or an open stay of the room that overlaps the period
// [chegada, saida): a departure day can be another guest's arrival day. A reservation without a
// departure holds its arrival night; an open stay without an expected departure holds every day
// from its entry on. ignoraReserva and ignoraHospedagem leave out the one being changed.
// nullopt: the database refused (erro says why).
std::optional<Disponibilidade> VerificaDisponibilidadeQuarto(int idQuarto, const QDate &chegada, const QDate &saida,
                                                             int ignoraReserva = 0, int ignoraHospedagem = 0,
                                                             DatabaseError *erro = nullptr);

// The reservation in the way, as the desk tells it: the house's word for a room in capitals,
// " reservado no período", two line breaks, "De " its arrival " a " its departure (dd/MM/yyyy).
// nullopt: the database refused (erro says why).
std::optional<QString> TextoReservadoNoPeriodo(int idReserva, DatabaseError &erro);

} // namespace Rotinas
