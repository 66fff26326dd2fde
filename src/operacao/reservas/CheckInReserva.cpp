/*
 * Turns a reservation into an open stay. executa reads the reservation, asks for confirmation, and
 * gets today's table rate, any existing advance and the rate the stay starts with. It then shows
 * the values dialog in check-in mode, and asks to open the cash box before any write when money is
 * to be received now. grava runs in one transaction: it relocks and rechecks the reservation,
 * checks the room is free and audits a changed rate. It then opens the stay, marks the room
 * occupied, posts the fees, moves or records the advance and deletes the reservation. The first
 * refusal or error stops the remaining steps and is shown by MostraFalha.
 */
#include "reservas/CheckInReserva.h"

#include "caixa/AberturaCaixa.h"
#include "Clock.h"
#include "inicio/FalhaOperacao.h"
#include "hospedagem/ImprimeFNRH.h"
#include "quartos/DiariaTabela.h"
#include "quartos/DisponibilidadeQuarto.h"
#include "Messages.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "quartos/TaxasQuarto.h"
#include "reservas/Reservas.h"
#include "inicio/TdmzDados.h"
#include "hospedagem/ValoresHospedagem.h"

#include <QString>

namespace CheckInReserva {
namespace {
// Falls back to "Quarto" when the configured room word is empty.
QString palavra() { return dmzDados->DescricaoQuarto.isEmpty() ? QStringLiteral("Quarto") : dmzDados->DescricaoQuarto; }

// Holds the reservation row joined with its room and guest, filled by leReserva by column
// position.
struct Reserva {
    int idReserva = 0;
    int idQuarto = 0;
    QString nomeQuarto;
    int idPrecoSimples = 0;
    int idHospede = 0;
    QString desconto;
    Money vlDiaria;
    QDate dtChegada;
    QDate dtSaida;
    // 0 means no advance was taken with the reservation; leAdiantamento, executa and grava each
    // branch on it.
    int idAdiantamento = 0;
    QString loginCadastra;
};

std::optional<Reserva> leReserva(int idReserva)
{
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select r.idreserva, r.idquarto, q.nome, q.idprecosimples, r.idhospede, h.desconto, r.vldiaria, "
                              "r.dtsaida, r.idadiantamento, r.dtchegada, r.logincadastra from reserva r inner join quarto q on q.idquarto = r.idquarto "
                              "inner join hospede h on h.idhospede = r.idhospede "
                              "where r.idreserva = :pidreserva and r.dtcancela is null"));
    q.bind(QStringLiteral("pidreserva"), idReserva);
    // A failed query and a missing or cancelled reservation both give nullopt, and executa then
    // stops without a message of its own.
    if (!q.execOrReport() || !q.next())
        return std::nullopt;
    Reserva r;
    r.idReserva = q.value(0).toInt();
    r.idQuarto = q.value(1).toInt();
    r.nomeQuarto = q.value(2).toString();
    r.idPrecoSimples = q.value(3).toInt();
    r.idHospede = q.value(4).toInt();
    // Trimmed so that a blank discount counts as empty and is sent as "0" when the stay opens.
    r.desconto = q.value(5).toString().trimmed();
    r.vlDiaria = Money::fromVariant(q.value(6));
    r.dtSaida = q.value(7).toDate();
    r.idAdiantamento = q.value(8).toInt();
    r.dtChegada = q.value(9).toDate();
    r.loginCadastra = q.value(10).toString();
    return r;
}

// The rate the stay takes: the reservation's when whoever booked it may change prices,
// otherwise the table's for the reservation's dates (a rate typed without the right stays out).
std::optional<Money> diariaDaReserva(const Reserva &r)
{
    // The right is checked on the login that booked the reservation, not on the current login.
    if (Rotinas::LoginTemDireito(r.loginCadastra, QStringLiteral("AlteraPreco")))
        return r.vlDiaria;
    const std::optional<Reservas::ValorReserva> tabela = Reservas::CalculaValorReserva(r.idQuarto, r.dtChegada, r.dtSaida);
    // A failed table calculation gives nullopt, and executa stops.
    if (!tabela)
        return std::nullopt;
    return tabela->diaria;
}

// The reservation's advance: its value, payment form and the form's description.
struct AdiantamentoReserva {
    Money valor;
    int idFormaPagamento = 0;
    QString descricaoForma;
};

std::optional<AdiantamentoReserva> leAdiantamento(const Reserva &r)
{
    AdiantamentoReserva a;
    // With no advance the result is zero-valued, not an error.
    if (r.idAdiantamento == 0)
        return a;
    SqlQuery q(dmzDados->database(),
               QStringLiteral("select a.valoradiantamento, a.tipopagamento, f.descricao from adiantamento a "
                              "left join formapagamento f on f.idformapag = a.tipopagamento "
                              "where a.idreserva = :Pidreserva and a.idadiantamento = :Pidadiantamento"));
    q.bind(QStringLiteral("Pidreserva"), r.idReserva).bind(QStringLiteral("Pidadiantamento"), r.idAdiantamento);
    if (!q.execOrReport())
        return std::nullopt;
    // A missing advance row leaves the zero values, which executa treats as no fixed advance.
    if (q.next()) {
        a.valor = Money::fromVariant(q.value(0));
        a.idFormaPagamento = q.value(1).toInt();
        a.descricaoForma = q.value(2).toString();
    }
    return a;
}

bool perguntaFnrh()
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select fnrh from config"));
    // The question is asked only when config.fnrh is 'S'; a failed query counts as no.
    return q.exec() && q.next() && q.value(0).toString() == QLatin1String("S")
           && Messages::ask(QStringLiteral("Deseja visualizar a impressão da Ficha Nacional de Registro de Hóspede?"));
}

// The period the new stay holds: from today to the reservation's departure, at least one night.
QDate fimDoPeriodo(const QDate &hoje, const QDate &saida) { return saida.isValid() && saida > hoje ? saida : hoje.addDays(1); }

DatabaseError grava(const Reserva &r, const ValoresHospedagem &v,
                    Money diariaTabela, const std::optional<Money> &abertura, const QDateTime &agora)
{
    const QSqlDatabase db = dmzDados->database();
    // The reservation is read again on its locked row: another desk may have cancelled,
    // moved or checked it in meanwhile.
    SqlQuery reserva(db, QStringLiteral("select idquarto, idadiantamento from reserva where idreserva = :pidreserva "
                                        "and dtcancela is null for update"));
    reserva.bind(QStringLiteral("pidreserva"), r.idReserva);
    if (!reserva.exec())
        return reserva.error();
    // The locked row must still point at the same room and advance that were read earlier. Any
    // difference refuses, so what the person confirmed is never applied to changed data.
    if (!reserva.next() || reserva.value(0).toInt() != r.idQuarto || reserva.value(1).toInt() != r.idAdiantamento)
        return Recusa(QStringLiteral("A reserva foi alterada ou cancelada em outra estação.\rNada foi gravado."));

    DatabaseError erro;
    // Availability is checked from today, not from the booked arrival, up to fimDoPeriodo, and the
    // reservation's id is passed along.
    const auto disponivel = Rotinas::VerificaDisponibilidadeQuarto(r.idQuarto, agora.date(), fimDoPeriodo(agora.date(), r.dtSaida),
                                                                   r.idReserva, 0, &erro);
    if (!disponivel)
        return erro;
    if (disponivel->ocupacao != Rotinas::OcupacaoQuarto::Livre)
        return Recusa(palavra() + u' ' + r.nomeQuarto
                      + (disponivel->ocupacao == Rotinas::OcupacaoQuarto::Hospedado ? QStringLiteral(" está ocupado no período.")
                                                                                     : QStringLiteral(" tem outra reserva no período."))
                      + QStringLiteral("\rNada foi gravado."));

    // Audit 19 is written only when the agreed rate differs from today's table price.
    if (v.diaria != diariaTabela)
        if (DatabaseError e = Rotinas::RegistraAnormalidadeEm(dmzDados->database(), 19, r.nomeQuarto); e.isValid())
            return e;
    // A missing receipt number still refuses even without an error, so the stay never opens
    // without one.
    const std::optional<int> recibo = Rotinas::ProximoReciboNumero(&erro);
    if (!recibo)
        return erro.isValid() ? erro : Recusa(QStringLiteral("Não foi possível obter o número do recibo."));
    // An empty discount is sent as "0", and the expected departure is the reservation's dtSaida at
    // the start of that day.
    const std::optional<int> cnt =
        Rotinas::AbreHospedagem(r.desconto.isEmpty() ? QStringLiteral("0") : r.desconto, *recibo, r.idQuarto, r.idHospede,
                                v.acompanhantes, r.dtSaida.startOfDay(), v.diaria, v.observacao, r.idReserva, &erro);
    if (!cnt)
        return erro.isValid() ? erro : Recusa(QStringLiteral("A hospedagem não foi aberta. Nada foi gravado."));
    if (DatabaseError e = Rotinas::RegistraAnormalidadeEm(dmzDados->database(), 9, r.nomeQuarto); e.isValid())
        return e;
    // The room is set to 'O' with the reservation's departure at the start of that day.
    if (!Rotinas::AtualizaSituacaoQuarto(QStringLiteral("O"), r.idQuarto, r.dtSaida.startOfDay(), &erro))
        return erro;
    // The fees are posted against the stay counter just returned by AbreHospedagem.
    erro = Rotinas::LancaTaxasQuarto(r.idQuarto, *cnt, r.idHospede, agora);
    if (erro.isValid())
        return erro;

    // An advance taken with the reservation is moved to the stay and detached from the
    // reservation. Otherwise a positive value typed in the dialog is recorded as a new advance.
    if (r.idAdiantamento > 0) {
        // Its payment form and cash row were written when the deposit was received.
        SqlQuery move(db, QStringLiteral("UPDATE adiantamento SET cnthospedagem = :pcnthospedagem, idquarto = :pidquarto, "
                                         "idreserva = Null WHERE idadiantamento = :pidadiantamento and idreserva = :pidreserva"));
        move.bind(QStringLiteral("pcnthospedagem"), *cnt)
            .bind(QStringLiteral("pidquarto"), r.idQuarto)
            .bind(QStringLiteral("pidadiantamento"), r.idAdiantamento)
            .bind(QStringLiteral("pidreserva"), r.idReserva);
        if (!move.exec())
            return move.error();
    } else if (v.adiantamento > Money()) {
        // Received now: recorded like the walk-in's, with its payment form and cash entry.
        if (!Rotinas::GaranteCaixaAberto(abertura, agora, &erro))
            return erro;
        SqlQuery insere(db, QStringLiteral("insert into adiantamento (dataadiantamento, valoradiantamento, observacoes, idquarto, "
                                           "idhospede, cnthospedagem, tipopagamento, Login) values (:pdataadiantamento, "
                                           ":pvaloradiantamento, :pobservacoes, :pidquarto, :pidhospede, :pcnthospedagem, "
                                           ":pTipoPagamento, :pLogin)"));
        insere.bind(QStringLiteral("pdataadiantamento"), agora)
            .bind(QStringLiteral("pvaloradiantamento"), v.adiantamento.toVariant())
            .bind(QStringLiteral("pobservacoes"), QStringLiteral("Pagamento antecipado na data da entrada do hóspede"))
            .bind(QStringLiteral("pidquarto"), r.idQuarto)
            .bind(QStringLiteral("pidhospede"), r.idHospede)
            .bind(QStringLiteral("pcnthospedagem"), *cnt)
            .bind(QStringLiteral("pTipoPagamento"), v.idFormaPagamento > 0 ? QVariant(v.idFormaPagamento) : QVariant())
            .bind(QStringLiteral("pLogin"), dmzDados->LoginAtual);
        if (!insere.exec())
            return insere.error();
        // The cash entry uses type "E" and sign "+", with the same timestamp as the advance row.
        if (!Rotinas::LancaMovimentoCaixaComSaldo(QStringLiteral("Pagamento antecipado ") + palavra().toLower() + u' ' + r.nomeQuarto,
                                                  QStringLiteral("E"), QStringLiteral("+"), agora, v.adiantamento, &erro))
            return erro;
    }

    // The reservation is deleted last; any advance was detached from it just above.
    SqlQuery apaga(db, QStringLiteral("delete from reserva where idreserva = :pidreserva"));
    apaga.bind(QStringLiteral("pidreserva"), r.idReserva);
    if (!apaga.exec())
        return apaga.error();
    return {};
}
} // namespace

bool executa(QWidget *pai, int idReserva)
{
    const std::optional<Reserva> r = leReserva(idReserva);
    if (!r)
        return false;
    if (!Messages::ask(QStringLiteral("Deseja abrir conta para ") + palavra().toLower() + QStringLiteral(" \"") + r->nomeQuarto
                       + u'?'))
        return false;

    // Today's table price decides only whether the agreed rate is audited as changed.
    const std::optional<Money> diariaTabela = Rotinas::DiariaTabela(r->idPrecoSimples, Clock::today());
    const std::optional<AdiantamentoReserva> adiantamento = leAdiantamento(*r);
    // If either read fails, check-in stops before the values dialog.
    if (!diariaTabela || !adiantamento)
        return false;
    const std::optional<Money> diaria = diariaDaReserva(*r);
    if (!diaria)
        return false;

    PedidoValores pedido;
    pedido.modo = ModoValores::CheckIn;
    pedido.nomeQuarto = r->nomeQuarto;
    pedido.idQuarto = r->idQuarto;
    pedido.inicial.diaria = *diaria;
    pedido.inicial.adiantamento = adiantamento->valor;
    pedido.inicial.idFormaPagamento = adiantamento->idFormaPagamento;
    pedido.inicial.prevSaida = r->dtSaida;
    // An advance already on the reservation is fixed in the dialog, and its payment form is shown
    // by description.
    pedido.adiantamentoFixo = adiantamento->valor > Money();
    pedido.descricaoFormaPagamento = adiantamento->descricaoForma;
    dmzDados->IdQuarto = r->idQuarto;
    const std::optional<ValoresHospedagem> valores = DialogoValores::pergunta(pai, pedido);
    if (!valores)
        return false;

    // Money received now needs the cash box open: asked before anything is written.
    std::optional<Money> abertura;
    // Only a new advance needs the cash box: none on the reservation and a positive value in the
    // dialog.
    const bool recebeAgora = r->idAdiantamento == 0 && valores->adiantamento > Money();
    if (recebeAgora && !PerguntaAberturaCaixa(pai, abertura))
        return false;

    dmzDados->IdHospede = r->idHospede;
    // The FNRH print runs before the transaction, so it is offered even when saving later fails.
    if (perguntaFnrh())
        ImprimeFNRH(pai, r->idHospede, r->nomeQuarto);

    // One timestamp is used for every write in the transaction.
    const QDateTime agora = Clock::now();
    const DatabaseError erro = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        return grava(*r, *valores, *diariaTabela, abertura, agora);
    });
    // The cash balance and state are refreshed whenever money was to be received, even when the
    // transaction failed.
    if (recebeAgora) {
        Rotinas::AtualizaSaldoCaixa();
        Rotinas::VerificaCaixaAberto();
    }
    if (erro.isValid()) {
        MostraFalha(erro);
        return false;
    }
    return true;
}

} // namespace CheckInReserva
