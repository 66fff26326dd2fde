/*
 * Turns due reservations into room states. `ProcessaReservas` opens the shared due list with the
 * look-ahead date that `LeDiasBloqueio` gives. It copies each reservation and room id, closes the
 * list, and then runs `processaReserva` once per reservation, each in its own transaction.
 * `processaReserva` locks the room row before it reads the reservation again, so two workstations
 * handling the same room take turns. The first error stops the run.
 */
#include "reservas/ProcessamentoReservas.h"

#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "Sql.h"
#include "UndecidedOperation.h"
#include "inicio/TdmzDados.h"

#include <QDate>
#include <QList>

namespace ProcessamentoReservas {

namespace {

// The ids copied out of the data set, so the set can be closed before any transaction starts.
struct Reserva {
    int idReserva = 0;
    int idQuarto = 0;
};

// A failed query without a valid error still yields a valid one, so `ProcessaReservas`, which
// tests `isValid`, stops instead of going on.
DatabaseError erroDe(const SqlQuery &q) { return q.error().isValid() ? q.error() : DatabaseError{{}, QStringLiteral("Falha no banco de dados."), {}}; }

// One reservation on its locked room: the room's state and the reservation are read again here.
DatabaseError processaReserva(const Reserva &reserva, const QDate &hoje)
{
    QSqlDatabase db = dmzDados->database();
    SqlQuery quarto(db, QStringLiteral("select situacao, nome from quarto where idquarto = :pidquarto for update"));
    quarto.bind(QStringLiteral("pidquarto"), reserva.idQuarto);
    if (!quarto.exec())
        return erroDe(quarto);
    // A room that no longer exists leaves the reservation alone, with no error.
    if (!quarto.next())
        return {};
    // Only the first letter of the state is compared, so anything after it does not matter.
    const QString situacao = quarto.value(0).toString().left(1);
    const QString nome = quarto.value(1).toString();

    // `tipo <> ''` skips reservations cancelled by `CancelaReserva`, which empties their type.
    SqlQuery le(db, QStringLiteral("select dtchegada, dtsaida from reserva where idreserva = :pidreserva and tipo <> '' for update"));
    le.bind(QStringLiteral("pidreserva"), reserva.idReserva);
    if (!le.exec())
        return erroDe(le);
    if (!le.next())
        return {};  // already checked in, cancelled or removed by another workstation
    const QDate chegada = le.value(0).toDate();
    const QDate saida = le.value(1).toDate();

    // Deletes the reservation and records the given anomaly code with the room's name, both inside
    // the same transaction.
    const auto exclui = [&](int codigo) -> DatabaseError {
        SqlQuery apaga(db, QStringLiteral("delete from reserva where idreserva = :pidreserva"));
        apaga.bind(QStringLiteral("pidreserva"), reserva.idReserva);
        if (!apaga.exec())
            return erroDe(apaga);
        return Rotinas::RegistraAnormalidadeEm(db, codigo, nome);
    };

    // A free (A) or D room becomes reserved until the departure at midnight. This happens before
    // the arrival date is looked at, so it applies even when the arrival has passed.
    if (situacao == QLatin1String("A") || situacao == QLatin1String("D")) {
        DatabaseError erro;
        if (!Rotinas::AtualizaSituacaoQuarto(QStringLiteral("R"), reserva.idQuarto, QDateTime(saida, QTime(0, 0)), &erro))
            return erro;
        return Rotinas::RegistraAnormalidadeEm(db, 21, nome);
    }
    // From here on, only arrivals before today are handled; a future or same-day arrival keeps its
    // reservation.
    if (chegada >= hoje)
        return {};
    if (situacao == QLatin1String("R")) {
        // The room stays reserved when another reservation of it has already arrived.
        SqlQuery conta(db, QStringLiteral("select count(*) as total from reserva r\n"
                                          "where r.dtchegada <= :pdata and r.tipo in ('P', 'R') and r.idquarto = :pidquarto"));
        conta.bind(QStringLiteral("pdata"), hoje.toString(QStringLiteral("yyyy-MM-dd"))).bind(QStringLiteral("pidquarto"), reserva.idQuarto);
        if (!conta.exec() || !conta.next())
            return erroDe(conta);
        DatabaseError erro;
        // The count includes this reservation, which is not yet deleted. A total of 1 means it is
        // the only one, and the room returns to D. With 2, the room stays R and this reservation
        // is still deleted.
        if (conta.value(0).toInt() <= 1 && !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("D"), reserva.idQuarto, Clock::now(), &erro))
            return erro;
        return exclui(22);
    }
    // A still-occupied room loses the reservation that never checked in. Any other state is left
    // as it is.
    if (situacao == QLatin1String("O"))
        return exclui(24);
    return {};
}

} // namespace

bool LeDiasBloqueio(int &diasBloqueio, QDateTime &dataBloqueio)
{
    const QString bloqueio = dmzDados->qyConfig->field(QStringLiteral("bloqueio")).asString();
    if (bloqueio.isEmpty())
        return false;
    // A non-numeric setting reads as 0 days, so the look-ahead is now.
    diasBloqueio = bloqueio.toInt();
    dataBloqueio = Clock::now().addDays(diasBloqueio);
    return true;
}

void ProcessaReservas(const QDateTime &dataBloqueio)
{
    // An invalid date, such as one `LeDiasBloqueio` never set, skips the whole run.
    if (!dataBloqueio.isValid())
        return;
    DataSet &devidas = *dmzDados->qyVerReservado;
    devidas.close();
    devidas.setParam(QStringLiteral("pdatachegada"), dataBloqueio.toString(QStringLiteral("yyyy-MM-dd")));
    if (!devidas.open())
        return;
    QList<Reserva> reservas;
    // Copies every row's ids before any write, so no transaction runs while the shared data set is
    // open.
    for (int linha = 0; linha < devidas.recordCount(); ++linha)
        reservas.append({devidas.valueAt(linha, devidas.fieldIndex(QStringLiteral("idreserva"))).toInt(),
                         devidas.valueAt(linha, devidas.fieldIndex(QStringLiteral("idquarto"))).toInt()});
    devidas.close();
    const QDate hoje = Clock::today();
    // Run on a tab's change and at start, not by a person: an operation of theirs left undecided
    // is told in its own window, and until it is known the reservations wait without a word.
    const LostCommit::InBackground processamento;
    for (const Reserva &reserva : reservas) {
        // Each reservation commits or rolls back alone. Reservations already processed stay
        // processed when a later one fails.
        const DatabaseError erro = Transaction::run(dmzDados->database(), [&] { return processaReserva(reserva, hoje); });
        if (erro.isValid()) {
            if (!LostCommit::waitsForUndecided(erro))
                FailureBox::show(erro);
            // Stops at the first error. The remaining reservations wait for the next refresh.
            return;
        }
    }
}

} // namespace ProcessamentoReservas
