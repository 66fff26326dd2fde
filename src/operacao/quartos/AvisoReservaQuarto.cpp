/*
 * Checks, before a stay opens, whether a live reservation is in the room's way. chegadaReservada
 * runs the availability check from today to saida and, when the room shows as reserved, loads that
 * reservation's arrival. AvisoReservaQuarto then tells the operator and asks whether to go on.
 * Each database step runs in its own Transaction::run, and a DatabaseError is shown with
 * FailureBox and returns false. Cancelling calls liberaQuarto, which writes "D" only when the
 * locked row still holds it.
 */
#include "quartos/AvisoReservaQuarto.h"

#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/RotinasOperacao.h"
#include "Sql.h"

namespace {
QSqlDatabase banco() { return ModuloDados::atual()->database(); }

// The arrival of the live reservation in the way; invalid when there is none.
DatabaseError chegadaReservada(int idQuarto, const QDate &saida, QDate &chegada)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        // Reset first, so a room that is not reserved, or a reservation with no row, leaves the
        // arrival invalid, which the caller reads as nothing in the way.
        chegada = QDate();
        DatabaseError erro;
        const auto livre = Rotinas::VerificaDisponibilidadeQuarto(idQuarto, Clock::today(), saida, 0, 0, &erro);
        if (!livre)
            return erro;
        // Any occupancy other than Reservado is no conflict here. When the room is reserved,
        // livre->id is read as the reservation's key.
        if (livre->ocupacao != Rotinas::OcupacaoQuarto::Reservado)
            return {};
        SqlQuery q(banco(), QStringLiteral("select dtchegada from reserva where idreserva = :pidreserva"));
        q.bind(QStringLiteral("pidreserva"), livre->id);
        if (!q.exec())
            return q.error();
        if (q.next())
            chegada = q.value(0).toDate();
        return {};
    });
}

// The room written free again, on its locked row, only while it is still free: a stay or a
// reservation another workstation put in the room meanwhile stays as it is.
DatabaseError liberaQuarto(int idQuarto)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        // "for update" locks the row until the transaction ends, so no other workstation can
        // change situacao between this read and the write below.
        SqlQuery q(banco(), QStringLiteral("select situacao from quarto where idquarto = :pidquarto for update"));
        q.bind(QStringLiteral("pidquarto"), idQuarto);
        if (!q.exec())
            return q.error();
        // A missing room, or one no longer "D", is left as it is and is not an error.
        if (!q.next() || q.value(0).toString() != QLatin1String("D"))
            return {};
        DatabaseError falha;
        // An invalid falha lets the transaction end with no error.
        Rotinas::AtualizaSituacaoQuarto(QStringLiteral("D"), idQuarto, Clock::now(), &falha);
        return falha;
    });
}
} // namespace

bool AvisoReservaQuarto(int idQuarto, const QDate &saida)
{
    QDate chegada;
    if (const DatabaseError erro = chegadaReservada(idQuarto, saida, chegada); erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    if (!chegada.isValid())
        return true;
    Messages::information(QStringLiteral("Este ") + ModuloDados::atual()->DescricaoQuarto.toLower()
                          + QStringLiteral(" já está reservado para o dia ") + chegada.toString(QStringLiteral("dd/MM/yyyy")));
    // Ok keeps the stay despite the reservation. Cancel goes on to free the room.
    if (Messages::show({QStringLiteral("Ja Ha Reserva Para Este Dia , Deseja Continuar?"), QStringLiteral("AVISO"),
                        Messages::Icon::Information, Messages::Buttons::OkCancel})
        == Messages::Answer::Ok)
        return true;
    if (const DatabaseError erro = liberaQuarto(idQuarto); erro.isValid())
        FailureBox::show(erro);
    // Still false when freeing the room failed. That error has already been shown.
    return false;
}
