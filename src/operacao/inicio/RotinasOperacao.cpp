/*
 * Database routines of the front desk, on the data module's connection unless one is passed in.
 * Those that open stays, post advances, move room states under lock or delete a stay's postings
 * first check that a transaction is open, and write nothing otherwise; the caller commits or rolls
 * back. Room-state writes all go through one update that sets the state with a start and an end
 * moment. Failures reach the caller as false or nullopt, with the server's error copied into erro
 * when one is given; refusals of their own leave erro untouched or show a warning box.
 */
#include "inicio/RotinasOperacao.h"

#include "Clock.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"
#include "dialogos/TfmPesquisa.h"

#include <QtGlobal>
#include <cmath>

namespace Rotinas {
namespace {

// Writers of stays, advances and stock belong to the caller's transaction: outside one a
// failure half-way would leave half an operation written.
bool dentroDeTransacao(const char *rotina)
{
    // Logged with qCritical and not shown to the operator; callers just see false or nullopt.
    if (Sql::inTransaction(ModuloDados::doPrograma().database()))
        return true;
    qCritical("%s: chamada fora de uma transação; nada foi gravado", rotina);
    return false;
}

} // namespace

QString TituloPesquisa() { return TfmPesquisa::tituloJanelaPrincipal(QStringLiteral("Módulo Operação")); }

namespace {
// A statement that failed: its error for the caller (when asked), no value.
std::optional<int> semValor(const SqlQuery &q, DatabaseError *erro)
{
    // erro may be null: the error is then dropped, and only the missing value tells of the
    // failure.
    if (erro)
        *erro = q.error();
    return std::nullopt;
}
}

std::optional<int> ProximoReciboNumero(DatabaseError *erro) { return ProximoReciboNumero(ModuloDados::doPrograma().database(), erro); }

std::optional<int> ProximoReciboNumero(QSqlDatabase db, DatabaseError *erro)
{
    // LAST_INSERT_ID(expr) keeps the new value for this connection alone.
    SqlQuery incremento(db, QStringLiteral("update config set recibonumero = LAST_INSERT_ID(coalesce(recibonumero, 0) + 1)"));
    if (!incremento.exec())
        return semValor(incremento, erro);
    // When no row changed (no config row), nullopt comes back with erro untouched.
    if (incremento.numRowsAffected() != 1)
        return std::nullopt;
    // Read back on the same connection: with the counter at 41 the update sets 42 and this returns
    // 42 even if another workstation has since raised it to 43. A null counter starts at 1.
    SqlQuery leitura(db, QStringLiteral("select LAST_INSERT_ID()"));
    if (!leitura.exec() || !leitura.next())
        return semValor(leitura, erro);
    return leitura.value(0).toInt();
}

std::optional<int> AbreHospedagem(const QString &desconto, int reciboNumero, int idQuarto, int idHospede, int acompanhantes,
                                  const QDateTime &prevSaida, Money vlDiaria, const QString &observacao, int idReserva,
                                  DatabaseError *erro)
{
    if (!dentroDeTransacao("AbreHospedagem"))
        return std::nullopt;
    const QSqlDatabase db = ModuloDados::doPrograma().database();
    const QString palavra = ModuloDados::doPrograma().DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : ModuloDados::doPrograma().DescricaoQuarto;

    // The room row is locked until the caller commits: a second workstation opening the same
    // room waits here and then finds this stay.
    SqlQuery quarto(db, QStringLiteral("select situacao, nome from quarto where idquarto = :pidquarto for update"));
    quarto.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!quarto.exec())
        return semValor(quarto, erro);
    if (!quarto.next()) {
        Messages::warning(palavra + QStringLiteral(" não encontrado."));
        return std::nullopt;
    }
    const QString situacao = quarto.value(0).toString();
    const QString nome = palavra + u' ' + quarto.value(1).toString();

    // Counting open stays under the same lock catches a room whose state says free while a stay is
    // still open in it.
    SqlQuery aberta(db, QStringLiteral("select count(*) from hospedagem where idquarto = :pidquarto and status = 'A' for update"));
    aberta.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!aberta.exec() || !aberta.next())
        return semValor(aberta, erro);
    if (aberta.value(0).toInt() > 0) {
        Messages::warning(nome + QStringLiteral(" já tem uma hospedagem aberta.\rNada foi gravado."));
        return std::nullopt;
    }

    bool livre = situacao == QLatin1String("D");
    // A room in "R" or "P" is accepted only for the check-in of a reservation on this same room
    // that is not cancelled; idReserva 0 never qualifies.
    if (!livre && (situacao == QLatin1String("R") || situacao == QLatin1String("P")) && idReserva > 0) {
        SqlQuery reserva(db, QStringLiteral("select count(*) from reserva where idreserva = :pidreserva and idquarto = :pidquarto "
                                            "and dtcancela is null"));
        reserva.bind(QStringLiteral("pidreserva"), idReserva).bind(QStringLiteral("pidquarto"), idQuarto);
        if (!reserva.exec() || !reserva.next())
            return semValor(reserva, erro);
        livre = reserva.value(0).toInt() > 0;
    }
    if (!livre) {
        // The message tells a reserved room apart from any other state.
        Messages::warning(situacao == QLatin1String("R")
                              ? nome + QStringLiteral(" está reservado para outra reserva.\rNada foi gravado.")
                              : nome + QStringLiteral(" não está livre.\rNada foi gravado."));
        return std::nullopt;
    }

    SqlQuery insere(db, QStringLiteral("insert into hospedagem ( entrada, desconto, status, recibonumero, idquarto, "
                                       " idhospede, acompanhantes, prevsaida, vldiaria, observacao)"
                                       " VALUES (:pentrada, :pdesconto, 'A', :precibonumero, :pidquarto, :pidhospede, "
                                       ":pacompanhantes, :pprevsaida, :pvldiaria, :pobservacao)"));
    bool descontoNumero = false;
    // The discount is a whole number or nothing: " 10 " stores 10, while "10%" or an empty text
    // stores 0.
    const int percentual = desconto.trimmed().toInt(&descontoNumero);
    insere.bind(QStringLiteral("pentrada"), Clock::now())
        .bind(QStringLiteral("pdesconto"), descontoNumero ? percentual : 0)
        .bind(QStringLiteral("precibonumero"), reciboNumero)
        .bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pidhospede"), idHospede)
        .bind(QStringLiteral("pacompanhantes"), acompanhantes)
        .bind(QStringLiteral("pprevsaida"), prevSaida)
        .bind(QStringLiteral("pvldiaria"), vlDiaria.toVariant())
        .bind(QStringLiteral("pobservacao"), observacao.isNull() ? QStringLiteral("") : observacao.left(60));  // required column
    if (!insere.exec())
        return semValor(insere, erro);
    // The stay's key is the one generated by this insert.
    return insere.lastInsertId().toInt();
}

std::optional<int> LancaAdiantamento(const QString &observacoes, int idQuarto, int idHospede, const QDateTime &dataAdiantamento,
                                     Money valor, int cntHospedagem)
{
    if (!dentroDeTransacao("LancaAdiantamento"))
        return std::nullopt;
    SqlQuery q(ModuloDados::doPrograma().database(),
               QStringLiteral("insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, idquarto, idhospede, "
                              "cnthospedagem, login) values (:pdataadiantamento, :pvaloradiantamento, :pobservacoes, :pidquarto, "
                              ":pidhospede, :pcnthospedagem, :plogin)"));
    // The notes are cut to 240 characters, and the login is the one signed in on the data module.
    q.bind(QStringLiteral("pdataadiantamento"), dataAdiantamento)
        .bind(QStringLiteral("pvaloradiantamento"), valor.toVariant())
        .bind(QStringLiteral("pobservacoes"), observacoes.left(240))
        .bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pidhospede"), idHospede)
        .bind(QStringLiteral("pcnthospedagem"), cntHospedagem)
        .bind(QStringLiteral("plogin"), ModuloDados::doPrograma().LoginAtual);
    if (!q.exec())
        return std::nullopt;
    return q.lastInsertId().toInt();
}

namespace {
// Shared writer of every room-state change; it does not check that the room exists, so an unknown
// key still returns true.
bool gravaSituacao(const QString &situacao, int idQuarto, const QDateTime &dataIni, const QDateTime &dataFim, DatabaseError *erro)
{
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("update quarto set situacao = :psituacao, dataini = :pdataini, datafim = :pdatafim "
                                                  "where idquarto = :pidquarto"));
    q.bind(QStringLiteral("psituacao"), situacao)
        .bind(QStringLiteral("pdataini"), dataIni)
        .bind(QStringLiteral("pdatafim"), dataFim)
        .bind(QStringLiteral("pidquarto"), idQuarto);
    if (q.exec())
        return true;
    if (erro)
        *erro = q.error();
    return false;
}
} // namespace

bool AtualizaSituacaoQuarto(const QString &situacao, int idQuarto, const QDateTime &dataFim, DatabaseError *erro)
{
    // dataini is read from the clock at the moment of the write.
    return gravaSituacao(situacao, idQuarto, Clock::now(), dataFim, erro);
}

bool IndisponibilizaQuarto(int idQuarto, const QDateTime &agora, DatabaseError *erro)
{
    // From 12:00:00 the room stays "A" until 12:57:36.
    return gravaSituacao(QStringLiteral("A"), idQuarto, agora, agora.addSecs(SegundosIndisponivel), erro);
}

bool MudaSituacaoQuarto(int idQuarto, const QString &de, const QString &para, const QDateTime &dataFim, DatabaseError *erro)
{
    if (!dentroDeTransacao("MudaSituacaoQuarto"))
        return false;
    // The row lock keeps another desk from changing the state between this comparison and the
    // update.
    SqlQuery trava(ModuloDados::doPrograma().database(), QStringLiteral("select situacao from quarto where idquarto = :pidquarto for update"));
    trava.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!trava.exec()) {
        *erro = trava.error();
        return false;
    }
    // A missing room or a state other than de returns false with erro untouched.
    if (!trava.next() || trava.value(0).toString() != de)
        return false;
    return AtualizaSituacaoQuarto(para, idQuarto, dataFim, erro);
}

bool ExcluiMovimentoHospedagem(int cntHospedagem, DatabaseError *erro)
{
    if (!dentroDeTransacao("ExcluiMovimentoHospedagem"))
        return false;
    const auto falhou = [erro](const SqlQuery &q) {
        if (erro)
            *erro = q.error();
        return false;
    };
    // An advance's money is in the cash book: it goes only through its reversal, never by a delete.
    SqlQuery adiantamentos(ModuloDados::doPrograma().database(), QStringLiteral("select count(*) from adiantamento where cnthospedagem = :pcnthospedagem"));
    adiantamentos.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!adiantamentos.exec() || !adiantamentos.next())
        return falhou(adiantamentos);
    // Any advance stops the deletion before anything is deleted, and erro stays untouched.
    if (adiantamentos.value(0).toInt() != 0)
        return false;
    for (const char *tabela : {"consumo", "acompanha"}) {
        // The table names come from the list above, never from input.
        SqlQuery q(ModuloDados::doPrograma().database(),
                   QStringLiteral("delete from %1 where cnthospedagem = :pcnthospedagem").arg(QLatin1String(tabela)));
        // Only consumption and companions are deleted, not the stay's own row; a failure on
        // companions leaves consumption deleted until the caller rolls back.
        q.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
        if (!q.exec())
            return falhou(q);
    }
    return true;
}

bool AlteraHospedeReserva(int idReserva, int idHospede, DatabaseError *erro)
{
    // Runs without the transaction check the writers above make; a reservation key that matches
    // nothing still returns true.
    SqlQuery q(ModuloDados::doPrograma().database(), QStringLiteral("Update reserva set idhospede = :pidhospede where idreserva = :pidreserva"));
    q.bind(QStringLiteral("pidhospede"), idHospede).bind(QStringLiteral("pidreserva"), idReserva);
    if (q.exec())
        return true;
    if (erro)
        *erro = q.error();
    return false;
}

} // namespace Rotinas
