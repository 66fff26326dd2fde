/*
 * Writes reservations and their advances, all inside the caller's transaction. Each writer checks
 * that a transaction is open, locks the reservation or the room rows with `for update`, and checks
 * availability. It ends by updating the room's state through `RecalculaSituacaoQuarto`. A refusal
 * is a DatabaseError built by `Recusa`, with a mark in `fieldName` so `MostraFalha` can pick the
 * box. Rates pass through `aplicaDireitoDePreco` before any insert. Advance money enters the cash
 * book as the difference from what was stored before.
 */
#include "reservas/Reservas.h"
#include "Refusal.h"

#include "caixa/DespesaTarifa.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "caixa/FormaPagamento.h"
#include "Clock.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "quartos/DiariaTabela.h"

#include <algorithm>

namespace Reservas {
namespace {
// How the reservation's own refusals are told, in the field name, which only a missing value
// uses: the plain box or the "AVISO" one. A refusal without either (the cash's limit, a room
// another desk took) is told as every refusal is.
const QString marcaMensagem = QStringLiteral("mensagem");
const QString marcaAviso = QStringLiteral("aviso");

// Every query here uses the current data module's connection, so it takes part in the transaction
// the caller opened on it.
QSqlDatabase db() { return ModuloDados::atual()->database(); }

// Returned before any write, so nothing is done outside a transaction.
DatabaseError foraDeTransacao()
{
    return Refusal::of(QStringLiteral("Operação de reserva fora de uma transação: nada foi gravado."));
}

// The reservation row, locked for the rest of the transaction.
struct LinhaReserva {
    int idQuarto = 0;
    int idHospede = 0;
    QDate chegada;
    QDate saida;
    QString nomeQuarto;
};
// Finds only reservations that are not cancelled and are of type P or R. The left join leaves
// `nomeQuarto` empty when the room row is gone. The lock lasts until the caller's transaction
// ends, and a missing row becomes a plain-box refusal.
std::optional<LinhaReserva> travaReserva(int idReserva, DatabaseError &erro)
{
    SqlQuery q(db(), QStringLiteral("select r.idquarto, r.idhospede, r.dtchegada, r.dtsaida, q.nome from reserva r\n"
                                    "left join quarto q on q.idquarto = r.idquarto\n"
                                    "where r.idreserva = :pidreserva and r.dtcancela is null and r.tipo in ('P', 'R')\n"
                                    "for update"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.exec()) {
        erro = q.error();
        return std::nullopt;
    }
    if (!q.next()) {
        erro = Reservas::Recusa(QStringLiteral("Esta reserva foi cancelada ou não existe mais. Nada foi gravado."));
        return std::nullopt;
    }
    return LinhaReserva{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate(), q.value(4).toString()};
}

// Records an anomaly code on the same connection, so the record commits or rolls back with the
// change it describes.
DatabaseError audita(int codigo, const QString &texto) { return Rotinas::RegistraAnormalidadeEm(db(), codigo, texto); }

// Turns the routine's bool and out-parameter into a returned error, the form every writer here
// returns.
DatabaseError caixa(const QString &memo, const QString &tipo, const QString &sinal, const QDateTime &agora, Money valor)
{
    DatabaseError erro;
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memo, tipo, sinal, agora, valor, &erro))
        return erro;
    return {};
}

// When the cash box cannot be opened and no database error came back, the caller gets a plain
// refusal saying the cash box is closed. `abertura` is passed on to the routine unchanged.
DatabaseError garanteCaixa(const std::optional<Money> &abertura, const QDateTime &agora)
{
    DatabaseError erro;
    if (!Rotinas::GaranteCaixaAberto(abertura, agora, &erro))
        return erro.isValid() ? erro : Reservas::Recusa(QStringLiteral("O caixa está fechado."));
    return {};
}

// The nights' sum shared by the nights, rounded half away from zero to the centavo.
Money mediaPorDiaria(Money soma, int diarias)
{
    // Example: a sum of 100.00 over 3 nights gives (20000+3)/6 = 3333 cents, which is 33.33. For
    // 0.05 over 2 nights, (10+2)/4 = 3 cents. A negative sum subtracts the half, so it rounds away
    // from zero the same way. `diarias` must be at least 1.
    const qint64 c = soma.cents();
    const qint64 metade = c < 0 ? -diarias : diarias;
    return Money::fromCents((2 * c + metade) / (2 * qint64(diarias)));
}
} // namespace

DatabaseError Recusa(const QString &texto, bool aviso)
{
    DatabaseError recusa = Refusal::of(texto);
    // `aviso` true makes `MostraFalha` use the AVISO warning box; false uses the plain information
    // box.
    recusa.fieldName = aviso ? marcaAviso : marcaMensagem;
    return recusa;
}

void MostraFalha(const DatabaseError &erro)
{
    // Only refusals marked by `Recusa` get the reservation's boxes. Other refusals and database
    // errors go to `showUndone`.
    if (Refusal::is(erro) && erro.fieldName == marcaAviso)
        Messages::show({erro.message, QStringLiteral("AVISO"), Messages::Icon::Warning, Messages::Buttons::Ok});
    else if (Refusal::is(erro) && erro.fieldName == marcaMensagem)
        Messages::information(erro.message);
    else
        FailureBox::showUndone(erro);
}

QString PalavraQuarto()
{
    const QString palavra = ModuloDados::atual()->DescricaoQuarto;
    // An empty setting falls back to "Quarto", the word every message here uses.
    return palavra.isEmpty() ? QStringLiteral("Quarto") : palavra;
}

int Diarias(const QDate &chegada, const QDate &saida)
{
    const qint64 n = chegada.daysTo(saida);
    // Example: from the 10th to the 13th is 3 nights. The 10th to the 10th, or a departure before
    // the arrival, still counts as 1 night.
    return n <= 0 ? 1 : int(n);
}

bool Pagamento::ehCartao() const
{
    return EhFormaCartao(formaPagamento);
}

std::optional<ValorReserva> CalculaValorReserva(int idQuarto, const QDate &chegada, const QDate &saida, QString *semPreco)
{
    ValorReserva v;
    v.diarias = Diarias(chegada, saida);
    SqlQuery quarto(db(), QStringLiteral("select idprecosimples from quarto where idquarto = :pidquarto"));
    quarto.bind(QStringLiteral("pidquarto"), idQuarto);
    // A query failure is reported here and gives no rate. A missing room reads as price id 0,
    // which is passed to the price table as it is.
    if (!quarto.execOrReport())
        return std::nullopt;
    const int idPrecoSimples = quarto.next() ? quarto.value(0).toInt() : 0;
    // With rates per weekday every night has its own price; with the simple table the arrival
    // day's price holds for the stay. A night without a price (unread or missing) gives no rate.
    const int noites = ModuloDados::atual()->PrecoDiversificado ? v.diarias : 1;
    Money soma;
    for (int k = 0; k < noites; ++k) {
        const std::optional<Money> preco = Rotinas::DiariaTabela(idPrecoSimples, chegada.addDays(k), semPreco);
        if (!preco)
            return std::nullopt;
        soma += *preco;
    }
    // The stay bills its daily rate per night: the agreed total is that rate times the nights,
    // so what the reservation shows and stores is what the check-out will bill.
    v.diaria = mediaPorDiaria(soma, noites);
    // Example with rates per weekday: nights at 100, 100 and 120 sum to 320, so the rate is 106.67
    // and the total is 320.01. With the simple table, the arrival price of 100 over 3 nights gives
    // 100 and 300.
    v.total = Money::fromCents(v.diaria.cents() * v.diarias);
    return v;
}

namespace {
// The rate is the table's for the room and dates unless the user may change prices, whatever
// the form sent: every writer of a new reservation passes its rate and total through here.
DatabaseError aplicaDireitoDePreco(int idQuarto, const QDate &chegada, const QDate &saida, Money &diaria, Money &total)
{
    // With the AlteraPreco right, the rate and total sent by the form are kept as they are.
    if (Rotinas::TemDireito(QStringLiteral("AlteraPreco")))
        return {};
    const std::optional<ValorReserva> tabela = CalculaValorReserva(idQuarto, chegada, saida);
    if (!tabela)
        return Reservas::Recusa(QStringLiteral("O preço da tabela não pôde ser lido. Nada foi gravado."));
    diaria = tabela->diaria;
    total = tabela->total;
    return {};
}
} // namespace

// `ignoraReserva` leaves the reservation being moved out of the check, so changing its own dates
// does not collide with itself. `texto` chooses between the period dialog's upper-case wording and
// the room form's lower-case wording.
DatabaseError VerificaReservaQuarto(int idQuarto, const QDate &chegada, const QDate &saida, int ignoraReserva,
                                    TextoConflito texto)
{
    DatabaseError erro;
    // A same-day reservation holds its arrival night.
    const QDate fim = saida > chegada ? saida : chegada.addDays(1);
    const auto disponibilidade = Rotinas::VerificaDisponibilidadeQuarto(idQuarto, chegada, fim, ignoraReserva, 0, &erro);
    if (!disponibilidade)
        return erro;
    const bool porPeriodo = texto == TextoConflito::Periodo;
    const QString palavra = porPeriodo ? PalavraQuarto().toUpper() : PalavraQuarto().toLower();
    switch (disponibilidade->ocupacao) {
    case Rotinas::OcupacaoQuarto::Livre:
        return {};
    case Rotinas::OcupacaoQuarto::Hospedado:
        return Reservas::Recusa(porPeriodo ? palavra + QStringLiteral(" ocupado nesta data! Favor, escolha outro.")
                                 : QStringLiteral("Este ") + palavra + QStringLiteral(" está ocupado nesta data"));
    case Rotinas::OcupacaoQuarto::Reservado:
        break;
    }
    if (porPeriodo) {
        // The period wording comes from `Rotinas`; if that read fails, its error is returned
        // instead of a refusal.
        const std::optional<QString> periodo = Rotinas::TextoReservadoNoPeriodo(disponibilidade->id, erro);
        return periodo ? Reservas::Recusa(*periodo) : erro;
    }
    SqlQuery q(db(), QStringLiteral("select h.nome from reserva r inner join hospede h on h.idhospede = r.idhospede\n"
                                    "where r.idreserva = :pidreserva"));
    q.bind(QStringLiteral("pidreserva"), disponibilidade->id);
    if (!q.exec())
        return q.error();
    // A reservation whose guest is missing gives a message with an empty name.
    const QString hospede = q.next() ? q.value(0).toString() : QString();
    return Reservas::Recusa(QStringLiteral("Este ") + palavra + QStringLiteral(" está reservado para ") + hospede + QStringLiteral(" nesta data!"));
}

// Writes one reservation, then its advance, then its room's state. The copy `r` takes any price
// replacement without touching the caller's reservation. Errors reach the caller only through a
// non-null `erro`; the return is then empty.
std::optional<int> GravaReserva(const NovaReserva &reserva, const std::optional<Money> &abertura, const QDateTime &agora,
                                DatabaseError *erro)
{
    auto falha = [erro](const DatabaseError &e) -> std::optional<int> {
        if (erro)
            *erro = e;
        return std::nullopt;
    };
    if (!Sql::inTransaction(db()))
        return falha(foraDeTransacao());
    NovaReserva r = reserva;
    // The rate is settled before the availability check and the insert, so the stored rate and
    // total are always the ones the rights allow.
    if (const DatabaseError e = aplicaDireitoDePreco(r.idQuarto, r.chegada, r.saida, r.diaria, r.total); e.isValid())
        return falha(e);
    if (const DatabaseError e = VerificaReservaQuarto(r.idQuarto, r.chegada, r.saida); e.isValid())
        return falha(e);
    SqlQuery insere(db(), QStringLiteral("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, vlcombinado, "
                                         "vldiaria, tipo, logincadastra, obs)\n"
                                         "values (:pidquarto, :pdtreserva, :pdtchegada, :pdtsaida, :pidhospede, :pvlcombinado, "
                                         ":pvldiaria, :ptipo, :plogincadastra, :pobs)"));
    insere.bind(QStringLiteral("pidquarto"), r.idQuarto)
        .bind(QStringLiteral("pdtreserva"), agora)
        .bind(QStringLiteral("pdtchegada"), r.chegada)
        .bind(QStringLiteral("pdtsaida"), r.saida)
        .bind(QStringLiteral("pidhospede"), r.idHospede)
        .bind(QStringLiteral("pvlcombinado"), r.total.toVariant())
        .bind(QStringLiteral("pvldiaria"), r.diaria.toVariant())
        .bind(QStringLiteral("ptipo"), r.adiantamento.valor == Money() ? QStringLiteral("P") : QStringLiteral("R"))
        .bind(QStringLiteral("plogincadastra"), ModuloDados::atual()->LoginAtual)
        .bind(QStringLiteral("pobs"), r.obs.left(250));
    if (!insere.exec())
        return falha(insere.error());
    const int idReserva = insere.lastInsertId().toInt();
    if (r.adiantamento.valor != Money())
        if (const DatabaseError e = LancaAdiantamentoReserva(idReserva, r.adiantamento, abertura, agora); e.isValid())
            return falha(e);
    // Runs after the insert, so the new reservation can count as due when the state is worked out.
    if (const DatabaseError e = RecalculaSituacaoQuarto(r.idQuarto, agora); e.isValid())
        return falha(e);
    return idReserva;
}

// Returns zero when the reservation has no advance. A failed query is reported here and gives no
// value.
std::optional<Money> AdiantamentoAtual(int idReserva)
{
    SqlQuery q(db(), QStringLiteral("select valoradiantamento from adiantamento where idreserva = :pidreserva "
                                    "order by idadiantamento limit 1"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.execOrReport())
        return std::nullopt;
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

// Sets the reservation's first advance to `p.valor`, either by updating it or by inserting it, and
// links it to the reservation. The cash book gets only the change: previously 100 and now 150
// books 50 in (E, +); previously 100 and now 80 books 20 out as a refund (S, -). A card fee is
// booked only when a card payment raises the amount.
DatabaseError LancaAdiantamentoReserva(int idReserva, const Pagamento &p, const std::optional<Money> &abertura,
                                       const QDateTime &agora)
{
    if (!Sql::inTransaction(db()))
        return foraDeTransacao();
    DatabaseError erro;
    const auto reserva = travaReserva(idReserva, erro);
    if (!reserva)
        return erro;
    const QString login = ModuloDados::atual()->LoginAtual;

    // Only the oldest advance is read and locked. Any later advance rows of the reservation are
    // left untouched.
    SqlQuery existente(db(), QStringLiteral("select idadiantamento, valoradiantamento from adiantamento\n"
                                            "where idreserva = :pidreserva order by idadiantamento limit 1 for update"));
    existente.bind(QStringLiteral("pidreserva"), idReserva);
    if (!existente.exec())
        return existente.error();
    Money anterior;
    int idAdiantamento = 0;
    if (existente.next()) {
        idAdiantamento = existente.value(0).toInt();
        anterior = Money::fromVariant(existente.value(1));
        SqlQuery troca(db(), QStringLiteral("update adiantamento set valoradiantamento = :pvalor, tipopagamento = :ptipopagamento\n"
                                            "where idadiantamento = :pidadiantamento"));
        troca.bind(QStringLiteral("pvalor"), p.valor.toVariant())
            .bind(QStringLiteral("ptipopagamento"), p.idFormaPag > 0 ? QVariant(p.idFormaPag) : QVariant())
            .bind(QStringLiteral("pidadiantamento"), idAdiantamento);
        if (!troca.exec())
            return troca.error();
    } else {
        SqlQuery insere(db(), QStringLiteral("insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, idquarto, "
                                             "idhospede, idreserva, tipopagamento, login)\n"
                                             "values (:pdata, :pvalor, :pobservacoes, :pidquarto, :pidhospede, :pidreserva, "
                                             ":ptipopagamento, :plogin)"));
        insere.bind(QStringLiteral("pdata"), agora)
            .bind(QStringLiteral("pvalor"), p.valor.toVariant())
            .bind(QStringLiteral("pobservacoes"),
                  (QStringLiteral("Pagamento antecipado em ") + p.formaPagamento + QStringLiteral(" na data da reserva do hóspede")).left(240))
            .bind(QStringLiteral("pidquarto"), reserva->idQuarto)
            .bind(QStringLiteral("pidhospede"), reserva->idHospede)
            .bind(QStringLiteral("pidreserva"), idReserva)
            .bind(QStringLiteral("ptipopagamento"), p.idFormaPag > 0 ? QVariant(p.idFormaPag) : QVariant())
            .bind(QStringLiteral("plogin"), login);
        if (!insere.exec())
            return insere.error();
        idAdiantamento = insere.lastInsertId().toInt();
    }
    // The link is written on updates too, so it always names the advance just changed or created.
    SqlQuery liga(db(), QStringLiteral("update reserva set idadiantamento = :pidadiantamento where idreserva = :pidreserva"));
    liga.bind(QStringLiteral("pidadiantamento"), idAdiantamento).bind(QStringLiteral("pidreserva"), idReserva);
    if (!liga.exec())
        return liga.error();

    // The cash book follows the money that changed hands now.
    const Money diferenca = p.valor - anterior;
    // An unchanged amount needs no cash entry, so it returns before the cash box has to be open.
    if (diferenca == Money())
        return {};
    if (const DatabaseError e = garanteCaixa(abertura, agora); e.isValid())
        return e;
    const QString memo = QStringLiteral("Pagamento antecipado em ") + p.formaPagamento + QStringLiteral(" na data da reserva");
    if (diferenca > Money())
        erro = caixa(memo, QStringLiteral("E"), QStringLiteral("+"), agora, diferenca);
    else
        erro = caixa(QStringLiteral("Devolução de adiantamento da reserva"), QStringLiteral("S"), QStringLiteral("-"), agora, -diferenca);
    if (erro.isValid())
        return erro;
    // Refunds and non-card payments end here. Any fee booked earlier stays on the advance.
    if (!p.ehCartao() || diferenca < Money())
        return {};

    // The advance keeps its fee (iddespesa, with the card), as a stay's card advance does, so the
    // reversal of the advance (a cancelled stay) gives the fee back too. A deposit raised by card
    // again keeps one fee: the one written before is booked back and written again with this one.
    Money tarifaAnterior;
    if (const DatabaseError e = AdiantamentoHospedagem::EstornaTarifa(idAdiantamento, agora, &tarifaAnterior); e.isValid())
        return e;
    // The earlier fee was just booked back into `tarifaAnterior`, so the new single fee is this
    // raise's percentage plus that earlier fee.
    const Money tarifa = diferenca.percent(p.percentualCartao) + tarifaAnterior;
    const QString palavra = PalavraQuarto().toLower();
    int idDespesa = 0;
    if (const DatabaseError e = LancaDespesaTarifa(QStringLiteral("Tarifa cartão de crédito ") + p.bandeira + u' ' + palavra + u' ' +
                                                       reserva->nomeQuarto,
                                                   tarifa, agora, &idDespesa);
        e.isValid())
        return e;
    // The fee leaves the cash book as well as being booked as an expense, under the same room
    // words.
    if (const DatabaseError e = caixa(QStringLiteral("Tarifa do cartão ") + p.bandeira.toLower() + u' ' + palavra + u' ' + reserva->nomeQuarto,
                                      QStringLiteral("S"), QStringLiteral("-"), agora, tarifa);
        e.isValid())
        return e;
    // A card id of 0 or less is stored as null.
    SqlQuery tarifaDoAdiantamento(db(), QStringLiteral("update adiantamento set iddespesa = :piddespesa, idcartao = :pidcartao\n"
                                                       "where idadiantamento = :pidadiantamento"));
    tarifaDoAdiantamento.bind(QStringLiteral("piddespesa"), idDespesa)
        .bind(QStringLiteral("pidcartao"), p.idCartao > 0 ? QVariant(p.idCartao) : QVariant())
        .bind(QStringLiteral("pidadiantamento"), idAdiantamento);
    return tarifaDoAdiantamento.exec() ? DatabaseError{} : tarifaDoAdiantamento.error();
}

// Books the payment through `LancaAdiantamentoReserva` first; that call also locks and checks the
// reservation. It then sets the type to R and the notes, whatever the amount paid.
DatabaseError ConfirmaReserva(int idReserva, const QString &obs, const Pagamento &pagamento,
                              const std::optional<Money> &abertura, const QDateTime &agora)
{
    if (const DatabaseError e = LancaAdiantamentoReserva(idReserva, pagamento, abertura, agora); e.isValid())
        return e;
    SqlQuery q(db(), QStringLiteral("update reserva set tipo = 'R', obs = :pobs where idreserva = :pidreserva"));
    q.bind(QStringLiteral("pobs"), obs.left(250)).bind(QStringLiteral("pidreserva"), idReserva);
    return q.exec() ? DatabaseError{} : q.error();
}

DatabaseError CancelaReserva(int idReserva, const QDateTime &agora)
{
    if (!Sql::inTransaction(db()))
        return foraDeTransacao();
    DatabaseError erro;
    const auto reserva = travaReserva(idReserva, erro);
    if (!reserva)
        return erro;
    // Anomaly 14 is recorded only when the arrival is still in the future on the cancel date.
    if (reserva->chegada > agora.date())
        if (const DatabaseError e = audita(14, QString::number(reserva->idQuarto)); e.isValid())
            return e;
    // The empty type is what `travaReserva` and the background processing skip. A second cancel of
    // the same reservation is therefore refused.
    SqlQuery q(db(), QStringLiteral("update reserva set dtcancela = :pdtcancela, logincancela = :plogincancela, tipo = ''\n"
                                    "where idreserva = :pidreserva"));
    q.bind(QStringLiteral("pdtcancela"), agora.date())
        .bind(QStringLiteral("plogincancela"), ModuloDados::atual()->LoginAtual)
        .bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.exec())
        return q.error();
    // With the reservation cancelled, the room may fall back from R to D.
    if (const DatabaseError e = RecalculaSituacaoQuarto(reserva->idQuarto, agora); e.isValid())
        return e;
    return audita(16, QString::number(reserva->idQuarto));
}

// Moves a reservation to a room and dates and can replace its agreed total. It locks the
// reservation, checks the target room without counting the reservation itself, updates the row,
// moves its advances along, and recalculates the old and the new room.
DatabaseError TransfereReserva(int idReserva, int idQuarto, const QDate &chegada, const QDate &saida,
                               const std::optional<Money> &vlCombinado, int codigoAuditoria, TextoConflito texto)
{
    if (!Sql::inTransaction(db()))
        return foraDeTransacao();
    DatabaseError erro;
    const auto reserva = travaReserva(idReserva, erro);
    if (!reserva)
        return erro;
    // Both rooms are locked in key order, so two transfers between the same rooms cannot
    // wait for each other.
    if (reserva->idQuarto != idQuarto && reserva->idQuarto < idQuarto) {
        SqlQuery antigo(db(), QStringLiteral("select idquarto from quarto where idquarto = :pidquarto for update"));
        antigo.bind(QStringLiteral("pidquarto"), reserva->idQuarto);
        if (!antigo.exec())
            return antigo.error();
    }
    if (const DatabaseError e = VerificaReservaQuarto(idQuarto, chegada, saida, idReserva, texto); e.isValid())
        return e;
    SqlQuery q(db(), QStringLiteral("update reserva set idquarto = :pidquarto, dtchegada = :pdtchegada, dtsaida = :pdtsaida,\n"
                                    "vlcombinado = coalesce(:pvlcombinado, vlcombinado) where idreserva = :pidreserva"));
    q.bind(QStringLiteral("pidquarto"), idQuarto)
        .bind(QStringLiteral("pdtchegada"), chegada)
        .bind(QStringLiteral("pdtsaida"), saida)
        .bind(QStringLiteral("pvlcombinado"), vlCombinado ? vlCombinado->toVariant() : QVariant())
        .bind(QStringLiteral("pidreserva"), idReserva);
    if (!q.exec())
        return q.error();
    // The room states use the clock read here, not a time from the caller.
    const QDateTime agora = Clock::now();
    // Only a change of room moves the advances and recalculates the old room, which may return to
    // D.
    if (reserva->idQuarto != idQuarto) {
        SqlQuery adiantamento(db(), QStringLiteral("update adiantamento set idquarto = :pnovo where idreserva = :pidreserva"));
        adiantamento.bind(QStringLiteral("pnovo"), idQuarto).bind(QStringLiteral("pidreserva"), idReserva);
        if (!adiantamento.exec())
            return adiantamento.error();
        if (const DatabaseError e = RecalculaSituacaoQuarto(reserva->idQuarto, agora); e.isValid())
            return e;
    }
    if (const DatabaseError e = RecalculaSituacaoQuarto(idQuarto, agora); e.isValid())
        return e;
    // The audit records the old room's id. A code of 0 or less records nothing.
    return codigoAuditoria > 0 ? audita(codigoAuditoria, QString::number(reserva->idQuarto)) : DatabaseError{};
}

// Changes only rooms whose state is exactly D or R, and it compares the whole string here. A room
// in any other state, or a missing room, is left as it is.
DatabaseError RecalculaSituacaoQuarto(int idQuarto, const QDateTime &agora)
{
    SqlQuery quarto(db(), QStringLiteral("select situacao from quarto where idquarto = :pidquarto for update"));
    quarto.bind(QStringLiteral("pidquarto"), idQuarto);
    if (!quarto.exec())
        return quarto.error();
    if (!quarto.next())
        return {};
    const QString situacao = quarto.value(0).toString();
    if (situacao != QLatin1String("D") && situacao != QLatin1String("R"))
        return {};
    // Due: arriving from today up to the look-ahead of config.bloqueio (none while it is empty).
    SqlQuery devida(db(), QStringLiteral("select r.dtsaida from reserva r, config c\n"
                                         "where r.idquarto = :pidquarto and r.dtcancela is null and r.tipo in ('P', 'R')\n"
                                         "and c.bloqueio is not null and r.dtchegada >= :phoje\n"
                                         "and r.dtchegada <= :phoje + interval c.bloqueio day\n"
                                         "order by r.dtchegada limit 1"));
    devida.bind(QStringLiteral("pidquarto"), idQuarto).bind(QStringLiteral("phoje"), agora.date());
    if (!devida.exec())
        return devida.error();
    const bool reservado = devida.next();
    // Nothing is written when the state already matches. Example: R with a due reservation, or D
    // with none.
    if (reservado == (situacao == QLatin1String("R")))
        return {};
    // Example: a D room with a due reservation leaving on the 15th becomes R until the 15th at
    // 00:00. An R room with none becomes D from now.
    const QDateTime fim = reservado ? QDateTime(devida.value(0).toDate(), QTime()) : agora;
    DatabaseError erro;
    Rotinas::AtualizaSituacaoQuarto(reservado ? QStringLiteral("R") : QStringLiteral("D"), idQuarto, fim, &erro);
    return erro;
}

// Example: 100.00 in 3 parts gives 33.33, 33.33 and 33.34; the last part takes the remainder. Zero
// or fewer parts give an empty list. A negative total truncates toward zero, so the last part
// still absorbs what is left.
QList<Money> DivideEmParcelas(Money total, int partes)
{
    QList<Money> parcelas;
    if (partes <= 0)
        return parcelas;
    const qint64 parcela = total.cents() / partes;
    for (int i = 0; i < partes; ++i)
        parcelas << Money::fromCents(parcela);
    parcelas.last() += Money::fromCents(total.cents() - parcela * partes);
    return parcelas;
}

// Writes one reservation per chosen room for the same guest, dates, rate and total, all or nothing
// within the caller's transaction. The advance is split among the rooms and booked as cash entries
// with advance rows, with no card fee. The new ids are appended to `chaves` in `r.quartos` order.
DatabaseError GravaReservaMultipla(const ReservaMultipla &r, const std::optional<Money> &abertura, const QDateTime &agora,
                                   QList<int> *chaves)
{
    if (!Sql::inTransaction(db()))
        return foraDeTransacao();
    // Rooms are locked in key order: two desks booking overlapping sets take turns.
    QList<QuartoEscolhido> ordem = r.quartos;
    std::sort(ordem.begin(), ordem.end(), [](const QuartoEscolhido &a, const QuartoEscolhido &b) { return a.idQuarto < b.idQuarto; });
    for (const QuartoEscolhido &q : ordem) {
        DatabaseError erro;
        const auto d = Rotinas::VerificaDisponibilidadeQuarto(q.idQuarto, r.chegada, r.saida, 0, 0, &erro);
        if (!d)
            return erro;
    }
    // Checked again in the caller's order, so the first conflicting room reported is the first one
    // chosen.
    for (const QuartoEscolhido &q : r.quartos) {
        DatabaseError erro;
        const auto d = Rotinas::VerificaDisponibilidadeQuarto(q.idQuarto, r.chegada, r.saida, 0, 0, &erro);
        if (!d)
            return erro;
        if (d->ocupacao == Rotinas::OcupacaoQuarto::Reservado)
            return Reservas::Recusa(QStringLiteral("Quarto ") + q.nome + QStringLiteral(" Ja Com Reserva Para Esta Data!!"));
        if (d->ocupacao == Rotinas::OcupacaoQuarto::Hospedado)
            return Reservas::Recusa(QStringLiteral("Quarto ") + q.nome + QStringLiteral(" Ja Com Hospedagem Para Esta Data!!"));
    }
    // The guest is checked only after the rooms, and the message uses the AVISO box.
    if (r.idHospede == 0)
        return Reservas::Recusa(QStringLiteral("Selecione Um Hospede!!"), true);
    // The cash box is made sure once, before any room is written, and only when there is an
    // advance to book.
    if (r.adiantamento != Money())
        if (const DatabaseError e = garanteCaixa(abertura, agora); e.isValid())
            return e;

    const QList<Money> parcelas = DivideEmParcelas(r.adiantamento, int(r.quartos.size()));
    for (int i = 0; i < r.quartos.size(); ++i) {
        const int idQuarto = r.quartos.at(i).idQuarto;
        // Example: an advance of 0.01 over 3 rooms gives parts 0, 0 and 0.01. Only the last room
        // is written as R with an advance; the others are P.
        const bool comAdiantamento = parcelas.at(i) != Money();
        Money diaria = r.diaria;
        Money total = r.totalPorQuarto;
        // Each room is priced separately, so without the AlteraPreco right each gets its own table
        // rate.
        if (const DatabaseError e = aplicaDireitoDePreco(idQuarto, r.chegada, r.saida, diaria, total); e.isValid())
            return e;
        SqlQuery insere(db(), QStringLiteral("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, vlcombinado, "
                                             "tipo, logincadastra, obs, vldiaria)\n"
                                             "values (:pidquarto, :pdtreserva, :pdtchegada, :pdtsaida, :pidhospede, :pvlcombinado, "
                                             ":ptipo, :plogincadastra, :pobs, :pvldiaria)"));
        insere.bind(QStringLiteral("pidquarto"), idQuarto)
            .bind(QStringLiteral("pdtreserva"), agora)
            .bind(QStringLiteral("pdtchegada"), r.chegada)
            .bind(QStringLiteral("pdtsaida"), r.saida)
            .bind(QStringLiteral("pidhospede"), r.idHospede)
            .bind(QStringLiteral("pvlcombinado"), total.toVariant())
            .bind(QStringLiteral("ptipo"), comAdiantamento ? QStringLiteral("R") : QStringLiteral("P"))
            .bind(QStringLiteral("plogincadastra"), ModuloDados::atual()->LoginAtual)
            .bind(QStringLiteral("pobs"), r.obs.left(250))
            .bind(QStringLiteral("pvldiaria"), diaria.toVariant());
        if (!insere.exec())
            return insere.error();
        const int idReserva = insere.lastInsertId().toInt();
        if (chaves)
            chaves->append(idReserva);
        if (comAdiantamento) {
            if (const DatabaseError e = caixa(QStringLiteral("Pagamento Antecipado Atraves Da Multi-Reserva"), QStringLiteral("E"),
                                              QStringLiteral("+"), agora, parcelas.at(i));
                e.isValid())
                return e;
            SqlQuery adiantamento(db(), QStringLiteral("insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, "
                                                       "idquarto, idhospede, idreserva, tipopagamento, login)\n"
                                                       "values (:pdata, :pvalor, '', :pidquarto, :pidhospede, :pidreserva, "
                                                       ":ptipopagamento, :plogin)"));
            adiantamento.bind(QStringLiteral("pdata"), agora)
                .bind(QStringLiteral("pvalor"), parcelas.at(i).toVariant())
                .bind(QStringLiteral("pidquarto"), idQuarto)
                .bind(QStringLiteral("pidhospede"), r.idHospede)
                .bind(QStringLiteral("pidreserva"), idReserva)
                .bind(QStringLiteral("ptipopagamento"), r.idFormaPag > 0 ? QVariant(r.idFormaPag) : QVariant())
                .bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual);
            if (!adiantamento.exec())
                return adiantamento.error();
            SqlQuery liga(db(), QStringLiteral("update reserva set idadiantamento = :pidadiantamento where idreserva = :pidreserva"));
            liga.bind(QStringLiteral("pidadiantamento"), adiantamento.lastInsertId().toInt()).bind(QStringLiteral("pidreserva"), idReserva);
            if (!liga.exec())
                return liga.error();
        }
        // Each room's state is recalculated right after its own reservation and advance are
        // written.
        if (const DatabaseError e = RecalculaSituacaoQuarto(idQuarto, agora); e.isValid())
            return e;
    }
    return {};
}

} // namespace Reservas
