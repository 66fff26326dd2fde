/*
 * Closes a stay's account in one database transaction, and computes the change and the amount the
 * stay keeps. FecharConta locks the stay row and compares it, and the consumption and advance
 * counts, with the snapshots (estada, lido) taken when the window opened, refusing on any
 * difference. It then makes sure the cash box is open and lets Escrita write both payments. After
 * that it books the change, stamps the guest's last visit, marks the stay closed and makes the
 * room unavailable. Refusals are DatabaseErrors built by motivo, so they stop the closing the same
 * way query failures do.
 */
#include "checkout/FechamentoConta.h"
#include "Refusal.h"

#include "caixa/DespesaTarifa.h"
#include "checkout/CalculoCheckout.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"

#include <algorithm>

namespace FechamentoConta {

namespace {

// Every query runs on the current data module's connection, so all of them share the transaction
// FecharConta opens on it.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }
// The logged-in user stamped on receivables, audit rows and the closed stay.
QString login() { return ModuloDados::atual()->LoginAtual; }

// A refusal carries the message shown to the operator and is returned like any database error.
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// Every text is cut to its column's width before it is bound.
constexpr int larguraFormaReceber = 20;
constexpr int larguraObsDesconto = 60;
// The cheque's account number is cut to this same width.
constexpr int larguraAgencia = 10;

} // namespace

DatabaseError LancaDespesaTarifa(const QString &cartao, const QString &doQuarto, Money tarifa, const QDateTime &datagravacao, int *idDespesa);
DatabaseError RegistraChequeReceber(const Cheque &c, int reciboNumero, const QDateTime &agora, int *idReceber);

namespace {

// Writes one closing's payments and cash entries inside the caller's transaction, all dated with
// the same agora. It holds a reference to the Fechamento, so it must not outlive it.
class Escrita {
public:
    Escrita(const Fechamento &f, const QDateTime &agora) : f(f), agora(agora) {}

    // indice: 0 for the first payment, 1 for the second (also the seconds its card fee's expense
    // is dated after the closing, so the two keep their order).
    DatabaseError pagamento(const Pagamento &p, int indice)
    {
        const int segundosDespesa = indice;
        // An unused payment slot writes nothing.
        if (p.forma.isEmpty())
            return {};
        const CalculoCheckout::TipoForma tipo = CalculoCheckout::TipoDaForma(p.forma);
        // A cheque takes its own path: its receivable waits to be cashed and its cash entry is
        // made there, so none of the steps below run for it.
        if (tipo == CalculoCheckout::TipoForma::Cheque)
            return cheque(p, indice);
        // The card fee is charged only when a brand was chosen; a card form without a brand goes
        // on as a plain payment.
        if (tipo == CalculoCheckout::TipoForma::Cartao && !p.cartao.isEmpty())
            if (const DatabaseError e = tarifaCartao(p, segundosDespesa); e.isValid())
                return e;
        // The company pays later: its money enters the cash book when the companies' form
        // records the payment, and its receivable stays open until then.
        const bool convenio = tipo == CalculoCheckout::TipoForma::Convenio;
        // A company paying nothing leaves nothing to receive from it: the stay keeps what it still
        // owes, which "Quitar débito anterior" takes, and no receivable of zero waits to be confirmed.
        if (convenio && p.valor <= Money())
            return {};
        // Example memo: "Valor recebido do quarto 101 em dinheiro"; MinusculasAZ leaves accented
        // capitals as they are.
        if (!convenio)
            if (const DatabaseError e = caixa(QStringLiteral("Valor recebido do %1 em %2").arg(doQuarto(), CalculoCheckout::MinusculasAZ(p.forma)),
                                              QStringLiteral("E"), QStringLiteral("+"), p.valor);
                e.isValid())
                return e;
        // Every payment except a cheque gets a receivable. It is paid ("S") when its money entered
        // the cash now, and open ("N") for a company.
        SqlQuery q(conexao(), QStringLiteral("INSERT INTO receber (idhospede, recibonumero, data, pago, login, valor, formapagamento)\n"
                                             "VALUES (:pidhospede, :precibonumero, :pdata, :ppago, :plogin, :pvalor, :pformapagamento)"));
        q.bind(QStringLiteral("pidhospede"), f.idHospede)
            .bind(QStringLiteral("precibonumero"), f.reciboNumero)
            .bind(QStringLiteral("pdata"), agora.date())
            .bind(QStringLiteral("ppago"), convenio ? QStringLiteral("N") : QStringLiteral("S"))
            .bind(QStringLiteral("plogin"), login())
            .bind(QStringLiteral("pvalor"), p.valor.toVariant())
            .bind(QStringLiteral("pformapagamento"), CalculoCheckout::MaiusculasAZ(p.forma).left(larguraFormaReceber));
        return q.exec() ? DatabaseError() : q.error();
    }

    DatabaseError caixa(const QString &memorando, const QString &tipo, const QString &sinal, Money valor)
    {
        DatabaseError erro;
        // LancaMovimentoCaixaComSaldo reports failure through its return value and fills erro;
        // success gives an invalid error.
        if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, tipo, sinal, agora, valor, &erro))
            return erro;
        return {};
    }

    // "quarto 101": the house's word in lower case and the room's name. The closing's memos change
    // the case of A to Z only, as the books have always held them ("em cartÃo").
    QString doQuarto() const { return CalculoCheckout::MinusculasAZ(f.descricaoQuarto) + QLatin1Char(' ') + f.quarto; }

private:
    DatabaseError tarifaCartao(const Pagamento &p, int segundosDespesa)
    {
        // The fee is the payment's own percentage of its value; the same amount goes out both as
        // an expense and as a cash exit.
        const Money tarifa = p.valor.percent(p.percCartao);
        // The expense is dated agora plus the payment's index in seconds, so a second card's fee
        // sorts after the first.
        if (const DatabaseError e = LancaDespesaTarifa(p.cartao, doQuarto(), tarifa, agora.addSecs(segundosDespesa)); e.isValid())
            return e;
        if (const DatabaseError e = caixa(QStringLiteral("Tarifa do cartão %1 %2").arg(CalculoCheckout::MinusculasAZ(p.cartao), doQuarto()),
                                          QStringLiteral("S"), QStringLiteral("-"), tarifa);
            e.isValid())
            return e;
        // The stay keeps the card of the last payment that had a fee, because the second payment
        // overwrites the first.
        SqlQuery cartao(conexao(), QStringLiteral("update hospedagem set idcartao = :pidcartao where cnthospedagem = :pcnthospedagem"));
        cartao.bind(QStringLiteral("pidcartao"), p.idCartao).bind(QStringLiteral("pcnthospedagem"), f.cntHospedagem);
        return cartao.exec() ? DatabaseError() : cartao.error();
    }

    // The cheque becomes a receivable still to be cashed, with its audit row and its cash entry.
    DatabaseError cheque(const Pagamento &p, int indice)
    {
        // A cheque form without cheque data is refused, which stops the whole closing.
        if (!p.cheque)
            return motivo(QStringLiteral("Informe o cheque do pagamento em %1.").arg(p.forma));
        const Cheque &c = *p.cheque;
        // For example "pagamento 2 em CHEQUE", which names the slot in the duplicate-cheque
        // message.
        const QString qual = QStringLiteral("pagamento %1 em %2").arg(indice + 1).arg(p.forma);
        if (const DatabaseError e = RegistraChequeReceber(c, f.reciboNumero, agora, nullptr, qual); e.isValid())
            return e;
        // The cash entry carries the cheque's good-for date, its number and the room, for the
        // cheque's full value.
        return caixa(QStringLiteral("Cheque p/ %1 - Nº %2 do %3").arg(c.bomPara.toString(QStringLiteral("dd/MM/yy"))).arg(c.numero).arg(doQuarto()),
                     QStringLiteral("E"), QStringLiteral("+"), c.valor);
    }

    const Fechamento &f;
    const QDateTime agora;
};

} // namespace

// The expense description is "Tarifa cartão de crédito <brand> quarto 101", with the brand as
// given and its case unchanged.
DatabaseError LancaDespesaTarifa(const QString &cartao, const QString &doQuarto, Money tarifa, const QDateTime &datagravacao, int *idDespesa)
{
    return ::LancaDespesaTarifa(QStringLiteral("Tarifa cartão de crédito %1 %2").arg(cartao, doQuarto), tarifa, datagravacao, idDespesa);
}

DatabaseError RegistraChequeReceber(const Cheque &c, int reciboNumero, const QDateTime &agora, int *idReceber, const QString &qual)
{
    // A cheque is a duplicate when the same number already has a receivable under the same receipt
    // number; the same number on another receipt is allowed.
    SqlQuery repetido(conexao(), QStringLiteral("select count(*) from receber where numcheque = :pnumcheque and recibonumero = :precibonumero"));
    repetido.bind(QStringLiteral("pnumcheque"), c.numero).bind(QStringLiteral("precibonumero"), reciboNumero);
    if (!repetido.exec() || !repetido.next())
        return repetido.error();
    // With qual empty the short message is used; otherwise the message names the cheque's number
    // and the payment.
    if (repetido.value(0).toInt() > 0)
        return motivo(qual.isEmpty() ? QStringLiteral("Cheque já cadastrado anteriormente!")
                                     : QStringLiteral("Cheque já cadastrado anteriormente: Nº %1 do %2.").arg(c.numero).arg(qual));
    SqlQuery receber(conexao(), QStringLiteral("INSERT INTO receber (idhospede, idbanco, recibonumero, data, numcheque,\n"
                                               "agencia, conta, pago, login, valor, formapagamento) VALUES (\n"
                                               ":pidhospede, :pidbanco, :precibonumero, :pdata, :pnumcheque,\n"
                                               ":pagencia, :pconta, :ppago, :plogin, :pvalor, :pformapagamento)"));
    // The receivable is dated the cheque's good-for date, not the day it was taken, and stays
    // unpaid until the cheque is cashed.
    receber.bind(QStringLiteral("pidhospede"), c.idHospede)
        .bind(QStringLiteral("pidbanco"), c.idBanco)
        .bind(QStringLiteral("precibonumero"), reciboNumero)
        .bind(QStringLiteral("pdata"), c.bomPara)
        .bind(QStringLiteral("pnumcheque"), c.numero)
        .bind(QStringLiteral("pagencia"), c.agencia.left(larguraAgencia))
        .bind(QStringLiteral("pconta"), c.conta.left(larguraAgencia))
        .bind(QStringLiteral("ppago"), QStringLiteral("N"))
        .bind(QStringLiteral("plogin"), login())
        .bind(QStringLiteral("pvalor"), c.valor.toVariant())
        .bind(QStringLiteral("pformapagamento"), QStringLiteral("CHEQUE"));
    if (!receber.exec())
        return receber.error();
    // The id comes from lastInsertId, and an invalid last id gives 0; a null pointer skips it.
    if (idReceber)
        *idReceber = receber.lastInsertId().toInt();
    SqlQuery auditoria(conexao(), QStringLiteral("insert into anormal (datahora, codigo, descricao, login)\n"
                                                 "values (:pdatahora, :pcodigo, :pdescricao, :plogin)"));
    // Every cheque registered leaves an audit row with code 16 and its number, dated agora.
    auditoria.bind(QStringLiteral("pdatahora"), agora)
        .bind(QStringLiteral("pcodigo"), 16)
        .bind(QStringLiteral("pdescricao"), QStringLiteral("Cadastro de cheque Nº %1").arg(c.numero))
        .bind(QStringLiteral("plogin"), login());
    return auditoria.exec() ? DatabaseError() : auditoria.error();
}

DatabaseError TravaEstadaAberta(int cntHospedagem, int *idQuarto, int *idHospede)
{
    // FOR UPDATE holds the stay's row until the transaction ends. Another station closing the same
    // stay waits, then finds the status no longer 'A'.
    SqlQuery estada(conexao(), QStringLiteral("select status, idquarto, idhospede from hospedagem\n"
                                              "where cnthospedagem = :pcnthospedagem for update"));
    estada.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    if (!estada.exec())
        return estada.error();
    if (!estada.next())
        return motivo(QStringLiteral("Hospedagem não encontrada."));
    // Any status other than 'A' is taken as an account already closed elsewhere.
    if (estada.value(0).toString() != QLatin1String("A"))
        return motivo(QStringLiteral("Esta conta já foi encerrada em outra estação."));
    if (idQuarto)
        *idQuarto = estada.value(1).toInt();
    if (idHospede)
        *idHospede = estada.value(2).toInt();
    return {};
}

std::optional<EstadaLida> LeEstada(int cntHospedagem, bool trava, DatabaseError *erro)
{
    // With trava the row is locked as in TravaEstadaAberta; without it the read is a plain
    // snapshot for the window.
    SqlQuery estada(conexao(), QStringLiteral("select status, idquarto, vldiaria, vltransferencia, diastransferencia, vlaltera, diasaltera\n"
                                              "from hospedagem where cnthospedagem = :pcnthospedagem")
                                   + (trava ? QStringLiteral(" for update") : QString()));
    estada.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    auto falha = [erro](const DatabaseError &e) -> std::optional<EstadaLida> {
        if (erro)
            *erro = e;
        return std::nullopt;
    };
    if (!estada.exec())
        return falha(estada.error());
    if (!estada.next())
        return falha(motivo(QStringLiteral("Hospedagem não encontrada.")));
    if (estada.value(0).toString() != QLatin1String("A"))
        return falha(motivo(QStringLiteral("Esta conta já foi encerrada em outra estação.")));
    EstadaLida e;
    e.idQuarto = estada.value(1).toInt();
    e.vlDiaria = Money::fromVariant(estada.value(2));
    // A null transfer value leaves vlTransferencia at its default, so a stay never transferred
    // compares equal to the window's snapshot.
    if (!estada.value(3).isNull())
        e.vlTransferencia = Money::fromVariant(estada.value(3));
    e.diasTransferencia = estada.value(4).toInt();
    e.vlAltera = Money::fromVariant(estada.value(5));
    e.diasAltera = estada.value(6).toInt();
    return e;
}

std::optional<Conferencia> LeConferencia(int cntHospedagem, DatabaseError *erro)
{
    // The restaurant sum uses the kind exactly 'RESTAURANTE', the same rule as ValorConsumo.
    // Coalesce makes a stay with no rows give 0 instead of null.
    SqlQuery consumo(conexao(), QStringLiteral("select count(*), coalesce(sum(total), 0),\n"
                                               "coalesce(sum(case when tipo = 'RESTAURANTE' then total else 0 end), 0)\n"
                                               "from consumo where cnthospedagem = :pcnthospedagem"));
    consumo.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    SqlQuery adiantamento(conexao(), QStringLiteral("select count(*), coalesce(sum(valoradiantamento), 0)\n"
                                                    "from adiantamento where cnthospedagem = :pcnthospedagem"));
    adiantamento.bind(QStringLiteral("pcnthospedagem"), cntHospedagem);
    // On a failure erro gets the failed query's error and nullopt is returned; the advances query
    // does not run when the consumption query failed.
    if (!consumo.exec() || !consumo.next()) {
        if (erro)
            *erro = consumo.error();
        return std::nullopt;
    }
    if (!adiantamento.exec() || !adiantamento.next()) {
        if (erro)
            *erro = adiantamento.error();
        return std::nullopt;
    }
    Conferencia c;
    c.linhasConsumo = consumo.value(0).toInt();
    c.somaConsumo = Money::fromVariant(consumo.value(1));
    c.somaRestaurante = Money::fromVariant(consumo.value(2));
    c.adiantamentos = adiantamento.value(0).toInt();
    c.somaAdiantamentos = Money::fromVariant(adiantamento.value(1));
    return c;
}

namespace {
// What a company pays later ("CONVENIO"), out of the closing's payments.
Money PagoPorConvenio(const Fechamento &f)
{
    Money convenio;
    // Payments with an empty form are skipped; both slots count, so two company payments add up.
    for (const Pagamento *p : {&f.pagamento1, &f.pagamento2})
        if (!p->forma.isEmpty() && CalculoCheckout::TipoDaForma(p->forma) == CalculoCheckout::TipoForma::Convenio)
            convenio += p->valor;
    return convenio;
}
} // namespace

Money Troco(const Fechamento &f)
{
    // The cap adds the advances back because totalGeral already has them taken off. Example:
    // totalGeral 20, cash 10, company 100 and no advances. Payments of 110 leave 90, but the cap
    // is 110 - 100 + 0 = 10, so only 10 goes back.
    Money troco = f.totalPagamentos - f.totalGeral;
    // Change is paid out of money handed over (or advanced), never out of what a company will pay.
    if (const Money convenio = PagoPorConvenio(f); convenio > Money())
        troco = std::min(troco, f.totalPagamentos - convenio + f.lido.somaAdiantamentos);
    // A negative balance means money is still missing, which gives no change.
    return troco > Money() ? troco : Money();
}

Money Recebido(const Fechamento &f)
{
    // Example: cash 200 and company 150 against a totalGeral of 300 give change of 50, so the stay
    // keeps 350 - 150 - 50 = 150.
    const Money convenio = PagoPorConvenio(f);
    if (convenio == Money())
        return f.totalPagamentos;
    // With a company paying the rest, the stay keeps only what was not given back.
    return f.totalPagamentos - convenio - Troco(f);
}

DatabaseError FecharConta(const Fechamento &f, const QDateTime &agora)
{
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        DatabaseError erro;
        // The row is locked before the comparison, so nothing can change it between the check and
        // the writes below.
        const auto estada = LeEstada(f.cntHospedagem, true, &erro);
        if (!estada)
            return erro;
        // A room, rate, transfer or changed period that differs from the window's snapshot means
        // the totals on screen no longer match the stay.
        if (!(*estada == f.estada))
            return motivo(QStringLiteral("Esta hospedagem foi alterada em outra estação (quarto, diária ou transferência)\n"
                                         "depois que a janela foi aberta. Feche a janela e abra o check-out novamente."));

        const auto agoraLido = LeConferencia(f.cntHospedagem, &erro);
        if (!agoraLido)
            return erro;
        // Any new consumption line or advance, or any changed sum, would leave the window's totals
        // wrong, so the operator must reopen.
        if (!(*agoraLido == f.lido))
            return motivo(QStringLiteral("Houve lançamentos ou adiantamentos nesta conta depois que a janela foi aberta.\n"
                                         "Feche a janela e abra o check-out novamente."));

        // Runs before any cash entry, so each entry finds the box open; f.abertura is the amount
        // passed for an opening.
        if (!Rotinas::GaranteCaixaAberto(f.abertura, agora, &erro))
            return erro;
        Escrita escrita(f, agora);
        // Payment 1 is written before payment 2, which keeps their cash entries and fee expenses
        // in slot order; the first failure stops the closing.
        if (const DatabaseError e = escrita.pagamento(f.pagamento1, 0); e.isValid())
            return e;
        if (const DatabaseError e = escrita.pagamento(f.pagamento2, 1); e.isValid())
            return e;
        // The change is booked as a cash exit only after both payments entered, as "Troco Do
        // quarto 101".
        if (const Money troco = Troco(f); troco > Money())
            if (const DatabaseError e = escrita.caixa(QStringLiteral("Troco Do %1").arg(escrita.doQuarto()), QStringLiteral("S"),
                                                      QStringLiteral("-"), troco);
                e.isValid())
                return e;

        SqlQuery visita(conexao(), QStringLiteral("update hospede set ultimavisita = :pultimavisita where idhospede = :pidhospede"));
        visita.bind(QStringLiteral("pultimavisita"), agora).bind(QStringLiteral("pidhospede"), f.idHospede);
        if (!visita.exec())
            return visita.error();

        // The status = 'A' condition and the affected-row check below refuse a stay closed in the
        // meantime instead of overwriting it.
        SqlQuery fecha(conexao(), QStringLiteral(
            "update hospedagem set status = 'I', taxahospedagem = :ptaxahospedagem, taxageral = :ptaxageral,\n"
            "datahora = :pdatahora, idformapag = :pidformapag, vlpago = :pvlpago, datapagamento = :pdatapagamento,\n"
            "saida = :psaida, obsdesconto = :pobservacao, diarias = :pdiarias, total = :ptotal,\n"
            "vldesconto = :pvldesconto, login = :plogin, percrestaurante = :ppercrestaurante,\n"
            "comissaogarcon = :pcomissaogarcon, totalgeral = :ptotalgeral\n"
            "where cnthospedagem = :pcnthospedagem and status = 'A'"));
        // The stay records the first payment's form, or the second's when the first slot is empty.
        const int idFormaPag = f.pagamento1.forma.isEmpty() ? f.pagamento2.idFormaPag : f.pagamento1.idFormaPag;
        // The charged total uses the daily rate read under lock times the days charged, plus the
        // changed period's value, rather than figures from the window.
        fecha.bind(QStringLiteral("ptaxahospedagem"), f.taxaHospedagem.toVariant())
            .bind(QStringLiteral("ptaxageral"), f.taxaGeral.toVariant())
            .bind(QStringLiteral("pdatahora"), agora)
            .bind(QStringLiteral("pidformapag"), idFormaPag)
            .bind(QStringLiteral("pvlpago"), Recebido(f).toVariant())
            .bind(QStringLiteral("pdatapagamento"), agora)
            .bind(QStringLiteral("psaida"), agora)
            .bind(QStringLiteral("pobservacao"), f.obsDesconto.left(larguraObsDesconto))
            .bind(QStringLiteral("pdiarias"), f.diarias)
            .bind(QStringLiteral("ptotal"), (estada->vlDiaria.times(f.diarias) + estada->vlAltera).toVariant())
            .bind(QStringLiteral("pvldesconto"), f.vlDesconto.toVariant())
            .bind(QStringLiteral("plogin"), login())
            .bind(QStringLiteral("ppercrestaurante"), Percentual::inteiro(f.percRestaurante).toVariant())
            .bind(QStringLiteral("pcomissaogarcon"), f.comissaoGarcon.toVariant())
            .bind(QStringLiteral("ptotalgeral"), f.totalGeral.toVariant())
            .bind(QStringLiteral("pcnthospedagem"), f.cntHospedagem);
        if (!fecha.exec())
            return fecha.error();
        if (fecha.numRowsAffected() != 1)
            return motivo(QStringLiteral("Esta conta já foi encerrada em outra estação."));

        DatabaseError quarto;
        // The room is made unavailable last; its error, if any, comes back through quarto and
        // decides the transaction's outcome.
        Rotinas::IndisponibilizaQuarto(estada->idQuarto, agora, &quarto);
        return quarto;
    });
}

} // namespace FechamentoConta
