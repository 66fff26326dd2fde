/*
 * Cancels or transfers reservations from the two lists held by dmzDados. Each action checks that a
 * row is chosen, asks for confirmation and stops fmMain's tmDesocupado timer. It then runs its
 * writes in one Transaction::run, which locks the reservation row first through travaReserva.
 * Afterwards reabreListas reopens the lists with the look-ahead date from dataBloqueio and
 * restarts the timers, whether or not the transaction failed, and only then is a failure shown.
 * fmMain can be null, and each use of it here is guarded.
 */
#include "reservas/AcoesReservaLista.h"
#include "Refusal.h"

#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QTimer>

namespace AcoesReservaLista {

namespace {

// Any value other than Reservado maps to qyReservaAConfirmar.
DataSet &lista(Lista qual) { return qual == Lista::Reservado ? *dmzDados->qyReservado : *dmzDados->qyReservaAConfirmar; }

QString texto(DataSet &ds, const char *campo) { return ds.field(QString::fromLatin1(campo)).asString(); }

// Builds a DatabaseError that carries a plain message. The transaction lambdas return it to refuse
// an action.
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// The reservation look-ahead date: today plus config.bloqueio days.
QDateTime dataBloqueio()
{
    // With bloqueio 3 read from qyConfig, a call at 10:00 on day 10 gives 10:00 on day 13. The
    // result is also copied to fmMain->DataBloqueio when the main form exists.
    dmzDados->leConfiguracao();
    const QDateTime data = Clock::now().addDays(dmzDados->qyConfig->field(QStringLiteral("bloqueio")).asInteger());
    if (fmMain)
        fmMain->DataBloqueio = data;
    return data;
}

// Locks the reservation and checks that it is still live (another desk may have changed it).
DatabaseError travaReserva(int idReserva, QDate *chegada = nullptr, QDate *saida = nullptr)
{
    // FOR UPDATE holds the row lock until the surrounding transaction ends, so two desks cannot
    // change the same reservation at once. A cancelled row, or one with an empty tipo, reads as
    // gone.
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select dtchegada, dtsaida from reserva where idreserva = :pidreserva and dtcancela is null and tipo <> ''\n"
                              "for update"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.exec())
        return q.error();
    if (!q.next())
        return motivo(QStringLiteral("A reserva não existe mais ou já foi cancelada."));
    // The dates are filled only for non-null pointers; CancelaReserva passes none.
    if (chegada)
        *chegada = q.value(0).toDate();
    if (saida)
        *saida = q.value(1).toDate();
    return {};
}

void paraTimer()
{
    if (fmMain)
        fmMain->tmDesocupado->stop();
}

// The lists read again and their timers started, as each action does.
void reabreListas(Lista qual, const QDateTime &bloqueio, bool iniciaReservado, bool tambemReservado = false)
{
    // Each list is closed before its :data parameter changes, then reopened.
    auto reabre = [](DataSet &ds, const QVariant &data) {
        ds.close();
        ds.setParam(QStringLiteral("data"), data);
        ds.open();
    };
    // qyReservado gets the date as a yyyy-MM-dd string, while qyReservaAConfirmar gets the full
    // QDateTime.
    const QVariant dia = bloqueio.date().toString(QStringLiteral("yyyy-MM-dd"));
    // CancelaReserva sets tambemReservado, so qyReservado is reopened whichever list was acted on.
    if (qual == Lista::Reservado || tambemReservado)
        reabre(*dmzDados->qyReservado, dia);
    if (qual == Lista::ReservaAConfirmar)
        reabre(*dmzDados->qyReservaAConfirmar, bloqueio);
    if (fmMain) {
        // tmDesocupado, stopped by paraTimer, is restarted every time; tmReservado is restarted
        // only when iniciaReservado is set.
        fmMain->tmDesocupado->start();
        if (iniciaReservado)
            fmMain->tmReservado->start();
    }
}

} // namespace

bool ReservaEscolhida(Lista qual)
{
    if (lista(qual).hasCurrentRow())
        return true;
    Messages::information(QStringLiteral("Escolha uma reserva"));
    return false;
}

bool CancelaReserva(Lista qual)
{
    if (!ReservaEscolhida(qual))
        return false;
    DataSet &l = lista(qual);
    // The row values are copied out up front. The transaction lambda and the later messages use
    // these copies, not the dataset.
    const int idReserva = l.field(QStringLiteral("idreserva")).asInteger();
    const int idQuarto = l.field(QStringLiteral("idquarto")).asInteger();
    const QString quarto = texto(l, "nome");
    if (!Messages::ask(QStringLiteral("Deseja cancelar a RESERVA \nDo ") + dmzDados->DescricaoQuarto.toLower() + QStringLiteral(": ") + quarto +
                       u'\n' + QStringLiteral("Hóspede: ") + texto(l, "hospede") + u'?'))
        return false;
    // The timer stays stopped through the transaction and is restarted by reabreListas.
    paraTimer();
    dmzDados->IdQuarto = idQuarto;
    // The room's state changes only while the room is not occupied by a stay.
    const bool mudaQuarto = qual == Lista::Reservado || texto(l, "situacao") != QLatin1String("O");
    const QDateTime bloqueio = dataBloqueio();
    const QDateTime agora = Clock::now();
    // The command text is kept in a variable because its lines are also written to the reservation
    // monitor after success.
    const QString comando = QStringLiteral("update reserva set dtcancela = :pdtcancela, logincancela = :plogincancela,\n"
                                           " tipo = '' where idreserva = :pidreserva");

    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        // The lock comes first, so the cancel and the room update act on a reservation checked as
        // still live.
        if (DatabaseError e = travaReserva(idReserva); e.isValid())
            return e;
        SqlQuery cancela(dmzDados->database(), comando);
        cancela.bind(QStringLiteral("pdtcancela"), agora)
            .bind(QStringLiteral("plogincancela"), dmzDados->LoginAtual)
            .bind(QStringLiteral("pidreserva"), idReserva);
        if (!cancela.exec())
            return cancela.error();
        if (mudaQuarto) {
            // The reservations still due by the look-ahead date of the reserved room.
            SqlQuery conta(dmzDados->database(), dmzDados->qyQtdReserva->sql());
            conta.bind(QStringLiteral("pidquarto"), idQuarto).bind(QStringLiteral("pdata"), bloqueio.date().toString(QStringLiteral("yyyy-MM-dd")));
            if (!conta.exec())
                return conta.error();
            DatabaseError falha;
            // The room returns to 'D' only when the count is 1 or less. A count of 2 or more, or
            // no row returned, leaves the room as it is.
            if (conta.next() && conta.value(0).toInt() <= 1 && !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("D"), idQuarto, agora, &falha))
                return falha;
        }
        // The audit code and detail depend on the list: 16 with the room id for Reservado,
        // otherwise 24 with the room name. Any error from it becomes the transaction's result.
        return Rotinas::RegistraAnormalidadeEm(dmzDados->database(), qual == Lista::Reservado ? 16 : 24,
                                               qual == Lista::Reservado ? QString::number(idQuarto) : quarto);
    });
    // The lists are reopened before the error check, so they show the database whether or not the
    // transaction went through.
    reabreListas(qual, bloqueio, qual == Lista::Reservado, true);
    if (erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    // Only after success is the record written: the command's lines, then a blank, the timestamp,
    // the login and the reservation id.
    dmzDados->RegistraMonitoraReserva(comando.split(u'\n') + QStringList{QString(), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                                                        dmzDados->LoginAtual, QString::number(idReserva)});
    Messages::information(QStringLiteral("Reserva cancelada!"));
    return true;
}

bool TransfereReserva(Lista qual)
{
    if (!ReservaEscolhida(qual))
        return false;
    DataSet &l = lista(qual);
    // The destination is the current row of the free-rooms dataset.
    DataSet &livres = *dmzDados->qyDesocupado;
    const QString palavra = dmzDados->DescricaoQuarto.toLower();
    if (!livres.hasCurrentRow()) {
        Messages::information(QStringLiteral("Escolha na lista de desocupados o ") + palavra + QStringLiteral(" de destino."));
        return false;
    }
    const int idReserva = l.field(QStringLiteral("idreserva")).asInteger();
    const int antigo = l.field(QStringLiteral("idquarto")).asInteger();
    const QString nomeAntigo = texto(l, "nome");
    const int novo = livres.field(QStringLiteral("idquarto")).asInteger();
    const QString nomeNovo = texto(livres, "nome");
    if (!Messages::ask(QStringLiteral("Deseja transferir a RESERVA \nDo ") + palavra + QStringLiteral(": ") + nomeAntigo + u'\n' +
                       QStringLiteral("Hóspede: ") + texto(l, "hospede") + u'\n' + QStringLiteral("Para o ") + palavra + QStringLiteral(": ") +
                       nomeNovo + u'?'))
        return false;
    paraTimer();
    dmzDados->IdQuarto = antigo;
    const QDateTime bloqueio = dataBloqueio();

    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        QDate chegada, saida;
        if (DatabaseError e = travaReserva(idReserva, &chegada, &saida); e.isValid())
            return e;
        // The new room must be free over the reservation's nights.
        DatabaseError falha;
        // A reservation without a departure is checked for one night, so one arriving on day 5 is
        // checked from day 5 to day 6. A null result means the check itself failed, and falha
        // holds the reason.
        const auto livre = Rotinas::VerificaDisponibilidadeQuarto(novo, chegada, saida.isValid() ? saida : chegada.addDays(1), idReserva, 0, &falha);
        if (!livre)
            return falha;
        // Any state other than Livre refuses the transfer, with wording for reserved versus
        // occupied.
        if (livre->ocupacao != Rotinas::OcupacaoQuarto::Livre)
            return motivo(dmzDados->DescricaoQuarto + u' ' + nomeNovo +
                          (livre->ocupacao == Rotinas::OcupacaoQuarto::Reservado ? QStringLiteral(" já está reservado nesse período.")
                                                                                 : QStringLiteral(" está ocupado nesse período.")));
        // Only the Reservado list frees the old room, at the current time. On the other list the
        // old room's state is left alone.
        if (qual == Lista::Reservado && !Rotinas::AtualizaSituacaoQuarto(QStringLiteral("D"), antigo, Clock::now(), &falha))
            return falha;
        // obs is overwritten with the transfer note, not appended to.
        SqlQuery move(dmzDados->database(), QStringLiteral("update reserva set idquarto = :pnovoquarto, obs = :pobs \n"
                                                           " where idreserva = :pidreserva"));
        move.bind(QStringLiteral("pnovoquarto"), novo)
            .bind(QStringLiteral("pobs"), QStringLiteral("Transferência de reserva do quarto ") + nomeAntigo + QStringLiteral(" para ") + nomeNovo)
            .bind(QStringLiteral("pidreserva"), idReserva);
        if (!move.exec())
            return move.error();
        // The audit code is 20 or 23 depending on the list, always with the old room's id.
        return Rotinas::RegistraAnormalidadeEm(dmzDados->database(), qual == Lista::Reservado ? 20 : 23, QString::number(antigo));
    });
    // Unlike a cancel, only the list acted on is reopened.
    reabreListas(qual, bloqueio, qual == Lista::Reservado);
    if (erro.isValid()) {
        FailureBox::show(erro);
        return false;
    }
    Messages::information(QStringLiteral("Reserva transferida!"));
    return true;
}

} // namespace AcoesReservaLista
