/*
 * Decides whether a room is free for a period. It locks the room's row, then looks first for an
 * overlapping live reservation and then for an overlapping open stay, and reports the kind and key
 * of the first one it finds. A second routine turns a reservation's dates into the desk's warning
 * text. Failures come back as nullopt, with the reason in the caller's DatabaseError.
 */
#include "quartos/DisponibilidadeQuarto.h"
#include "Refusal.h"

#include "inicio/ModuloDados.h"

namespace Rotinas {

namespace {
// Writes the reason through erro only when the caller gave one, and returns nullopt, so each
// failure path is a single return.
std::optional<Disponibilidade> recusa(DatabaseError *erro, const DatabaseError &motivo)
{
    if (erro)
        *erro = motivo;
    return std::nullopt;
}
}

std::optional<Disponibilidade> VerificaDisponibilidadeQuarto(int idQuarto, const QDate &chegada, const QDate &saida,
                                                             int ignoraReserva, int ignoraHospedagem, DatabaseError *erro)
{
    QSqlDatabase db = ModuloDados::atual()->database();
    // The row lock taken below holds only as long as the enclosing transaction. Without one it
    // would end with the statement, and two desks could both see the room free.
    if (!Sql::inTransaction(db))
        return recusa(erro, Refusal::of(QStringLiteral("Verificação de disponibilidade fora de uma transação.")));

    // Locking the room row makes concurrent checks on the same room wait for each other. A missing
    // room is a refusal built here, not a database error.
    SqlQuery quarto(db, QStringLiteral("select idquarto from quarto where idquarto = :pidquarto for update"));
    quarto.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!quarto.exec())
        return recusa(erro, quarto.error());
    if (!quarto.next())
        return recusa(erro, Refusal::of(QStringLiteral("Quarto não encontrado.")));

    // Half-open overlap: a stay booked from day 10 to day 12, checked against a period from 12 to
    // 14, gives 10 < 14 true but 12 > 12 false, so the shared day 12 is no conflict. A null
    // departure counts as one night, and the earliest overlapping arrival is the one reported.
    SqlQuery reserva(db, QStringLiteral("select idreserva from reserva\n"
                                        "where idquarto = :pidquarto and dtcancela is null\n"
                                        "and dtchegada < :pdatafim\n"
                                        "and coalesce(dtsaida, dtchegada + interval 1 day) > :pdataini\n"
                                        "and idreserva <> :pignora\n"
                                        "order by dtchegada limit 1"));
    reserva.bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pdatafim"), saida)
        .bind(QStringLiteral("pdataini"), chegada)
        .bind(QStringLiteral("pignora"), ignoraReserva);
    if (!reserva.exec())
        return recusa(erro, reserva.error());
    if (reserva.next())
        return Disponibilidade{OcupacaoQuarto::Reservado, reserva.value(0).toInt()};

    // Reached only when no reservation blocks. Any stay with a status other than 'I' that overlaps
    // by calendar day is reported, with no order among several.
    SqlQuery estada(db, QStringLiteral("select cnthospedagem from hospedagem\n"
                                       "where idquarto = :pidquarto and status <> 'I'\n"
                                       "and date(entrada) < :pdatafim\n"
                                       "and (prevsaida is null or date(prevsaida) > :pdataini)\n"
                                       "and cnthospedagem <> :pignora\n"
                                       "limit 1"));
    estada.bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pdatafim"), saida)
        .bind(QStringLiteral("pdataini"), chegada)
        .bind(QStringLiteral("pignora"), ignoraHospedagem);
    if (!estada.exec())
        return recusa(erro, estada.error());
    if (estada.next())
        return Disponibilidade{OcupacaoQuarto::Hospedado, estada.value(0).toInt()};
    // A default Disponibilidade means Livre with id 0.
    return Disponibilidade{};
}

std::optional<QString> TextoReservadoNoPeriodo(int idReserva, DatabaseError &erro)
{
    const ModuloDados &dados = *ModuloDados::atual();
    SqlQuery q(dados.database(), QStringLiteral("select dtchegada, dtsaida from reserva where idreserva = :pidreserva"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.exec()) {
        erro = q.error();
        return std::nullopt;
    }
    // An unknown reservation still yields the text, with both dates left empty.
    const bool achou = q.next();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // An empty room word in the data module falls back to "Quarto".
    const QString palavra = dados.DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dados.DescricaoQuarto;
    return palavra.toUpper() + QStringLiteral(" reservado no período \r\rDe ")
           + (achou ? q.value(0).toDate().toString(formato) : QString()) + QStringLiteral(" a ")
           + (achou ? q.value(1).toDate().toString(formato) : QString());
}

} // namespace Rotinas
