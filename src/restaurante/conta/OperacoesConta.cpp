/*
 * Writes the payments, advances and finalizing of a restaurant account to the database. tabelas
 * maps the account's kind to its table, key and open states, which every query splices in.
 * Adiciona and Exclui lock the account's row and change one payment or advance. Finaliza first
 * moves the account to "F", then re-reads its rows, compares them with what the window showed, and
 * only then writes card fees, cash entries and totals. Every check that can refuse runs before the
 * first cash write. Each public write runs its steps inside one Transaction::run, and an error
 * returned by any helper ends it.
 */
#include "conta/OperacoesConta.h"
#include "Refusal.h"

#include "caixa/DespesaTarifa.h"
#include "caixa/FormaPagamento.h"
#include "caixa/LimiteValor.h"
#include "DataSet.h"
#include "FailureBox.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "Messages.h"

#include <algorithm>

namespace OperacoesConta {

namespace {

// Every helper's query goes through the data module's current database, the same one
// Transaction::run is given, so the helpers' statements belong to the caller's transaction.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }

DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// Shared by the lock check and the finalizing's status update, so both ways of finding the account
// closed show the same message.
const QString contaEncerrada = QStringLiteral("Conta já encerrada");

// Every cash row the restaurant writes says so.
QString memoRestaurante(const QString &memo) { return QStringLiteral("Restaurante - ") + memo; }

// The tables and columns of each kind of account (fixed names, never typed by anyone).
struct Tabelas {
    const char *conta;        // the account's table
    const char *chave;        // its key, also the account's column in the lines and payments
    const char *chaveAdiant;  // the account's column in adiantamento
    const char *abertos;      // the states of an open account
};
// The strings are spliced into SQL with arg, so they must stay fixed literals. abertos is a ready
// SQL list for "Status in (...)": an order is open in A, P or E, the other kinds only in A.
Tabelas tabelas(TipoConta tipo)
{
    switch (tipo) {
    case TipoConta::Mesa: return {"regmesa", "IdRegMesa", "idregmesa", "'A'"};
    case TipoConta::Pedido: return {"refeicao", "IdRefeicao", "IdRefeicao", "'A', 'P', 'E'"};
    case TipoConta::SelfService: return {"selfservice", "IdSelfService", "IdSelfService", "'A'"};
    }
    return {};
}

// Inside the caller's transaction: the account's row locked, and still open.
DatabaseError TravaContaAberta(const Conta &conta)
{
    const Tabelas t = tabelas(conta.tipo);
    // "for update" holds the row until the caller's transaction ends, so a second workstation
    // working on the same account waits here.
    SqlQuery q(conexao(), QStringLiteral("select Status in (%1) from %2 where %3 = :pid for update")
                              .arg(QLatin1String(t.abertos), QLatin1String(t.conta), QLatin1String(t.chave)));
    q.bind(QStringLiteral("pid"), conta.idConta);
    if (!q.exec())
        return q.error();
    // A missing row reads as a closed account too.
    if (!q.next() || !q.value(0).toBool())
        return motivo(contaEncerrada);
    return {};
}

// Writes one row to anormal under the current login. An empty description from textoAnormalidade
// is stored as NULL.
DatabaseError Auditoria(int codigo, const QString &detalhe, const QDateTime &agora)
{
    ModuloDados *dados = ModuloDados::atual();
    SqlQuery q(conexao(), QStringLiteral("insert into anormal (datahora, codigo, descricao, login)\n"
                                         "values (:pdatahora, :pcodigo, :pdescricao, :plogin)"));
    const QString descricao = dados->textoAnormalidade(codigo, detalhe);
    q.bind(QStringLiteral("pdatahora"), agora)
        .bind(QStringLiteral("pcodigo"), codigo)
        .bind(QStringLiteral("pdescricao"), descricao.isEmpty() ? QVariant() : QVariant(descricao))
        .bind(QStringLiteral("plogin"), dados->LoginAtual);
    return q.exec() ? DatabaseError() : q.error();
}

// The money the account already holds (payments and advances) and the login's cash balance
// (its latest row): the finalizing books it all as one entry on top of that balance.
DatabaseError CabeNoCaixa(const Conta &conta, Money valor)
{
    // The account's payments and advances are summed separately, each coalesced to 0. Payments are
    // matched on the key column, advances on chaveAdiant.
    const Tabelas t = tabelas(conta.tipo);
    SqlQuery q(conexao(), QStringLiteral("select (select coalesce(sum(Valor), 0) from pagrefeicao where %1 = :pid)\n"
                                         "     + (select coalesce(sum(valoradiantamento), 0) from adiantamento where %2 = :pid),\n"
                                         "       (select saldofinal from caixa where login = :plogin order by idcaixa desc limit 1)")
                              .arg(QLatin1String(t.chave), QLatin1String(t.chaveAdiant)));
    q.bind(QStringLiteral("pid"), conta.idConta).bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual);
    if (!q.exec() || !q.next())
        return q.error();
    // A negative cash balance counts as zero. For example, a balance of -50,00 with 30,00 already
    // held gives a base of 30,00 before valor is added.
    return LimiteValor::ConfereCaixa(std::max(Money::fromVariant(q.value(1)), Money()) + Money::fromVariant(q.value(0)), valor,
                                     QStringLiteral("esta conta"));
}

// The audit code used both for a removed payment or advance and for a finalizing with a discount.
constexpr int codigoEncerramento = 23;

// Turns Rotinas' bool-and-out-parameter result into a DatabaseError and prefixes the memo with
// "Restaurante - ". Callers pass "E"/"+" for money in and "S"/"-" for money out.
DatabaseError LancaCaixa(const QString &memo, const QString &tipo, const QString &sinal, Money valor, const QDateTime &agora)
{
    DatabaseError erro;
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memoRestaurante(memo), tipo, sinal, agora, valor, &erro))
        return erro;
    return {};
}

// The login's cash box open on its locked rows, opened with the amount asked when it is closed.
DatabaseError GaranteCaixa(const std::optional<Money> &abertura, const QDateTime &agora)
{
    // TravaCaixa locks the login's cash rows. An open box needs nothing more. A closed one is
    // refused unless the window asked for an opening amount, and is otherwise opened with it.
    DatabaseError erro;
    const auto caixa = Rotinas::TravaCaixa(&erro);
    if (!caixa)
        return erro;
    if (caixa->aberto)
        return {};
    if (!abertura)
        return motivo(QStringLiteral("O caixa está fechado."));
    if (!Rotinas::AbreCaixaSeFechado(memoRestaurante(QStringLiteral("Abertura do caixa")), agora, *abertura, &erro))
        return erro;
    return {};
}

// Columns are read by position (id, date, form, value, card, card percent), so both callers'
// selects must list them in that order. ok is reported separately because erro may be null, and an
// empty list is a valid result.
QList<Lancamento> leLancamentos(const QString &sql, int idConta, DatabaseError *erro, bool *ok)
{
    QList<Lancamento> lista;
    SqlQuery q(conexao(), sql);
    q.bind(QStringLiteral("pid"), idConta);
    *ok = q.exec();
    if (!*ok) {
        if (erro)
            *erro = q.error();
        return lista;
    }
    while (q.next()) {
        Lancamento l;
        l.id = q.value(0).toInt();
        l.dataHora = q.value(1).toDateTime();
        l.forma = q.value(2).toString();
        l.valor = Money::fromVariant(q.value(3));
        l.idCartao = q.value(4).toInt();
        l.percentualCartao = Percentual::fromVariant(q.value(5));
        lista << l;
    }
    return lista;
}

// The fee's expense is stamped segundos after the closing (advances 1, payments 2), so that an
// advance's fee and a payment's fee of one closing do not share their time.
DatabaseError TarifaCartao(const Conta &conta, const Lancamento &l, const QDateTime &agora, int segundos)
{
    // Only card forms with a card chosen pay a fee. A fee of 3% on 100,00 is written as a 3,00
    // expense and as a 3,00 cash exit.
    if (!EhFormaCartao(l.forma) || l.idCartao == 0)
        return {};
    const Money tarifa = l.valor.percent(l.percentualCartao);
    // The expense is stamped at agora plus segundos, but the cash exit keeps agora.
    if (const DatabaseError e = LancaDespesaTarifa(QStringLiteral("Tarifa cartão de crédito ") + conta.rotulo(), tarifa, agora.addSecs(segundos));
        e.isValid())
        return e;
    return LancaCaixa(QStringLiteral("Tarifa De Cartão De Credito ") + conta.rotulo(), QStringLiteral("S"), QStringLiteral("-"), tarifa,
                      agora);
}

// The entry of the money received; a self-service's reads "Nº" where its other rows read "nº".
QString memoPagamento(const Conta &conta)
{
    // Kept apart from rotulo because of the upper-case "Nº".
    if (conta.tipo == TipoConta::SelfService)
        return QStringLiteral("Pagamento Self-Service Nº %1").arg(conta.idConta);
    return QStringLiteral("Pagamento ") + conta.rotulo();
}

} // namespace

// A table is named by its stored name as it is; orders and self-services by their id.
QString Conta::rotulo() const
{
    switch (tipo) {
    case TipoConta::Mesa: return mesa;
    case TipoConta::Pedido: return QStringLiteral("Pedido nº %1").arg(idConta);
    case TipoConta::SelfService: return QStringLiteral("Self-Service nº %1").arg(idConta);
    }
    return {};
}

QString Conta::nomeada() const
{
    switch (tipo) {
    case TipoConta::Mesa: return QStringLiteral("da mesa ") + mesa;
    case TipoConta::Pedido: return QStringLiteral("do pedido nº %1").arg(idConta);
    case TipoConta::SelfService: return QStringLiteral("do self-service nº %1").arg(idConta);
    }
    return {};
}

namespace {
// An empty list sums to zero.
Money soma(const QList<Lancamento> &lista)
{
    Money s;
    for (const Lancamento &l : lista)
        s += l.valor;
    return s;
}
} // namespace

Money Movimentos::somaPagamentos() const { return soma(pagamentos); }
Money Movimentos::somaAdiantamentos() const { return soma(adiantamentos); }

// Three reads in order: consumption, payments, advances. The first failure returns nullopt and
// copies the query's error into erro when one is given.
std::optional<Movimentos> LeMovimentos(const Conta &conta, DatabaseError *erro)
{
    const Tabelas t = tabelas(conta.tipo);
    Movimentos m;
    // coalesce makes an account with no lines read as 0 consumption rather than fail.
    SqlQuery consumo(conexao(), QStringLiteral("select coalesce(sum(VTotal), 0) from consumorefeicao where %1 = :pid").arg(QLatin1String(t.chave)));
    consumo.bind(QStringLiteral("pid"), conta.idConta);
    if (!consumo.exec() || !consumo.next()) {
        if (erro)
            *erro = consumo.error();
        return std::nullopt;
    }
    m.consumo = Money::fromVariant(consumo.value(0));
    bool ok = false;
    // The left joins keep a payment whose form or card row is gone, with an empty form and no
    // percentage. Rows come in id order.
    m.pagamentos = leLancamentos(QStringLiteral("select pag.IdPagRefeicao, pag.DataHora, form.descricao, pag.Valor, pag.IdCartao, cart.percentual\n"
                                                "from pagrefeicao pag\n"
                                                "left join formapagamento form on form.idformapag = pag.IdFormaPagamento\n"
                                                "left join cartao cart on cart.idcartao = pag.IdCartao\n"
                                                "where pag.%1 = :pid order by pag.IdPagRefeicao")
                                     .arg(QLatin1String(t.chave)),
                                 conta.idConta, erro, &ok);
    if (!ok)
        return std::nullopt;
    m.adiantamentos = leLancamentos(QStringLiteral("select adia.idadiantamento, adia.dataadiantamento, form.descricao, adia.valoradiantamento,\n"
                                                   "adia.idcartao, cart.percentual\n"
                                                   "from adiantamento adia\n"
                                                   "left join formapagamento form on form.idformapag = adia.tipopagamento\n"
                                                   "left join cartao cart on cart.idcartao = adia.idcartao\n"
                                                   "where adia.%1 = :pid order by adia.idadiantamento")
                                        .arg(QLatin1String(t.chaveAdiant)),
                                    conta.idConta, erro, &ok);
    if (!ok)
        return std::nullopt;
    return m;
}

DatabaseError Adiciona(const Conta &conta, Tipo tipo, int idFormaPag, int idCartao, Money valor, int *id)
{
    // These checks touch no database and run before any transaction starts.
    if (valor <= Money())
        return motivo(QStringLiteral("Informe um valor maior que zero."));
    if (idFormaPag <= 0)
        return motivo(QStringLiteral("Escolha Uma Forma De Pagamento"));
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        if (const DatabaseError e = TravaContaAberta(conta); e.isValid())
            return e;
        // The form must exist. Its description decides whether a card brand is required.
        SqlQuery forma(conexao(), QStringLiteral("select descricao from formapagamento where idformapag = :pid"));
        forma.bind(QStringLiteral("pid"), idFormaPag);
        if (!forma.exec())
            return forma.error();
        if (!forma.next())
            return motivo(QStringLiteral("Escolha Uma Forma De Pagamento"));
        const bool cartao = EhFormaCartao(forma.value(0).toString());
        if (cartao && idCartao <= 0)
            return motivo(QStringLiteral("Escolha a bandeira do cartão."));
        // Checked after the lock, so the amounts CabeNoCaixa sums cannot change underneath it.
        if (const DatabaseError e = CabeNoCaixa(conta, valor); e.isValid())
            return e;
        const Tabelas t = tabelas(conta.tipo);
        SqlQuery q(conexao(), tipo == Tipo::Pagamento
                                  ? QStringLiteral("insert into pagrefeicao (%1, IdFormaPagamento, IdCartao, Valor, DataHora)\n"
                                                   "values (:pid, :pforma, :pcartao, :pvalor, now())")
                                        .arg(QLatin1String(t.chave))
                                  : QStringLiteral("insert into adiantamento (%1, tipopagamento, idcartao, valoradiantamento, Login,\n"
                                                   "dataadiantamento) values (:pid, :pforma, :pcartao, :pvalor, :plogin, now())")
                                        .arg(QLatin1String(t.chaveAdiant)));
        q.bind(QStringLiteral("pid"), conta.idConta)
            .bind(QStringLiteral("pforma"), idFormaPag)
            .bind(QStringLiteral("pcartao"), cartao ? QVariant(idCartao) : QVariant())
            .bind(QStringLiteral("pvalor"), valor.toVariant());
        // Only an advance records the login; a payment's insert has no such column.
        if (tipo == Tipo::Adiantamento)
            q.bind(QStringLiteral("plogin"), ModuloDados::atual()->LoginAtual);
        if (!q.exec())
            return q.error();
        if (id)
            *id = q.lastInsertId().toInt();
        return {};
    });
}

DatabaseError Exclui(const Conta &conta, Tipo tipo, int id, const QDateTime &agora)
{
    // The right is checked before the transaction, so a refusal here touches nothing.
    if (!Rotinas::TemDireito(QStringLiteral("DescontoP")))
        return motivo(Rotinas::semPermissao);
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        if (const DatabaseError e = TravaContaAberta(conta); e.isValid())
            return e;
        const Tabelas t = tabelas(conta.tipo);
        const bool pagamento = tipo == Tipo::Pagamento;
        // Matching on the account as well as the id means a row of another account is refused as
        // already removed. The lock keeps a second workstation from deleting it at the same time.
        SqlQuery valor(conexao(), pagamento ? QStringLiteral("select Valor from pagrefeicao where IdPagRefeicao = :pid and %1 = :pconta for update")
                                                  .arg(QLatin1String(t.chave))
                                            : QStringLiteral("select valoradiantamento from adiantamento\n"
                                                             "where idadiantamento = :pid and %1 = :pconta for update")
                                                  .arg(QLatin1String(t.chaveAdiant)));
        valor.bind(QStringLiteral("pid"), id).bind(QStringLiteral("pconta"), conta.idConta);
        if (!valor.exec())
            return valor.error();
        if (!valor.next())
            return motivo(pagamento ? QStringLiteral("Este pagamento já foi excluído em outra estação.")
                                    : QStringLiteral("Este adiantamento já foi excluído em outra estação."));
        // Read before the delete so the audit text can state it, for example "Pedido nº 12:
        // pagamento de R$ 20,00 excluído".
        const Money quantia = Money::fromVariant(valor.value(0));
        SqlQuery apaga(conexao(), pagamento ? QStringLiteral("delete from pagrefeicao where IdPagRefeicao = :pid")
                                            : QStringLiteral("delete from adiantamento where idadiantamento = :pid"));
        apaga.bind(QStringLiteral("pid"), id);
        if (!apaga.exec())
            return apaga.error();
        return Auditoria(codigoEncerramento,
                         QStringLiteral("%1: %2 de %3 excluído")
                             .arg(conta.rotulo(), pagamento ? QStringLiteral("pagamento") : QStringLiteral("adiantamento"),
                                  CalculoConta::FormataReais(quantia)),
                         agora);
    });
}

DatabaseError ConfereDesconto(const CalculoConta::Totais &totais)
{
    // The checks run in this order: sign, size, right. A discount of zero needs no right.
    if (totais.desconto < Money())
        return motivo(QStringLiteral("O desconto não pode ser negativo."));
    // vFinal plus the discount gives back what the account costs. With consumption 100,00, fee
    // 10,00 and a discount of 120,00, vFinal is -10,00 and the message shows R$ 110,00.
    if (totais.vFinal < Money())
        return motivo(QStringLiteral("O desconto não pode passar do valor da conta (%1).")
                          .arg(CalculoConta::FormataReais(totais.vFinal + totais.desconto)));
    if (totais.desconto > Money() && !Rotinas::TemDireito(QStringLiteral("DescontoP")))
        return motivo(Rotinas::semPermissao);
    return {};
}

DatabaseError Finaliza(const Finalizacao &f, const QDateTime &agora, CalculoConta::Totais *totais)
{
    const Conta &conta = f.conta;
    const Tabelas t = tabelas(conta.tipo);
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        // Only one workstation gets to finalize: the row goes to "F" where it is still open.
        SqlQuery encerra(conexao(), QStringLiteral("update %1 set Status = 'F' where %2 = :pid and Status in (%3)")
                                        .arg(QLatin1String(t.conta), QLatin1String(t.chave), QLatin1String(t.abertos)));
        encerra.bind(QStringLiteral("pid"), conta.idConta);
        if (!encerra.exec())
            return encerra.error();
        if (encerra.numRowsAffected() != 1)
            return motivo(contaEncerrada);

        DatabaseError erro;
        const auto m = LeMovimentos(conta, &erro);
        if (!m)
            return erro;
        // Rows re-read under the lock must equal the window's figures. A payment added elsewhere
        // after the window opened therefore stops the finalizing.
        if (m->consumo != f.consumo || m->somaPagamentos() != f.pagamentos || m->somaAdiantamentos() != f.adiantamentos)
            return motivo(QStringLiteral("A conta mudou depois que a janela foi aberta.\nConfira os valores e finalize novamente."));

        // Consumption, payments and advances come from the rows; the fees and discount come from
        // the window.
        const CalculoConta::Totais tot = CalculoConta::Totaliza({conta.tipo, m->consumo, f.txEntrega, f.percentualGarcon, f.desconto,
                                                                 m->somaPagamentos(), m->somaAdiantamentos()});
        if (const DatabaseError e = ConfereDesconto(tot); e.isValid())
            return e;
        // The fees on top of the consumption, and the money received on top of the cash balance
        // (the opening included), must still be storable: refused here, nothing is written.
        if (const DatabaseError e = LimiteValor::Confere(tot.consumo, tot.txEntrega + tot.txGarcon, QStringLiteral("O total da conta"),
                                                         QStringLiteral("a taxa desta conta"));
            e.isValid())
            return e;
        // This may open the cash box. The box is locked and read again after it, so the balance
        // checked below includes the opening.
        if (const DatabaseError e = GaranteCaixa(f.abertura, agora); e.isValid())
            return e;
        const auto caixa = Rotinas::TravaCaixa(&erro);
        if (!caixa)
            return erro;
        const auto outros = Rotinas::OutrosCaixas(&erro);
        if (!outros)
            return erro;
        // The balance the entry would land on, plus the money received, is checked against the
        // other logins' open books.
        if (const DatabaseError e = LimiteValor::ConfereCaixa(*outros, Rotinas::SaldoSobOLancamento(*caixa, QStringLiteral("+"), agora),
                                                              QStringLiteral("+"), tot.recebido,
                                                              QStringLiteral("esta conta"));
            e.isValid())
            return e;
        // Advances are stamped one second after the closing and payments two, as TarifaCartao's
        // stamp.
        for (const Lancamento &l : m->adiantamentos)
            if (const DatabaseError e = TarifaCartao(conta, l, agora, 1); e.isValid())
                return e;
        for (const Lancamento &l : m->pagamentos)
            if (const DatabaseError e = TarifaCartao(conta, l, agora, 2); e.isValid())
                return e;
        // All money received goes in as one entry, not one per payment.
        if (tot.recebido > Money())
            if (const DatabaseError e = LancaCaixa(memoPagamento(conta), QStringLiteral("E"), QStringLiteral("+"),
                                                   tot.recebido, agora);
                e.isValid())
                return e;
        // The change leaves the drawer: the book keeps what stays in it.
        if (tot.troco > Money())
            if (const DatabaseError e = LancaCaixa(QStringLiteral("Troco ") + conta.rotulo(), QStringLiteral("S"), QStringLiteral("-"),
                                                   tot.troco, agora);
                e.isValid())
                return e;

        // Each kind has its own columns. An order stores the discount in PDesconto plus its
        // delivery fee. A self-service's vTotal goes to VConsumo, and it is reached by falling out
        // of the switch.
        SqlQuery valores(conexao(), [&] {
            switch (conta.tipo) {
            case TipoConta::Mesa:
                return QStringLiteral("update regmesa set TxGarcon = :ptxgarcon, VTotal = :pvtotal, VDesconto = :pvdesconto,\n"
                                      "VFinal = :pvfinal where IdRegMesa = :pid");
            case TipoConta::Pedido:
                return QStringLiteral("update refeicao set VTotal = :pvtotal, PDesconto = :pvdesconto, VFinal = :pvfinal,\n"
                                      "TxEntrega = :ptxentrega where IdRefeicao = :pid");
            case TipoConta::SelfService:
                break;
            }
            return QStringLiteral("update selfservice set TxGarcon = :ptxgarcon, VConsumo = :pvtotal, VDesconto = :pvdesconto,\n"
                                  "VFinal = :pvfinal where IdSelfService = :pid");
        }());
        // Only the placeholder the chosen statement contains is bound.
        if (conta.tipo == TipoConta::Pedido)
            valores.bind(QStringLiteral("ptxentrega"), tot.txEntrega.toVariant());
        else
            valores.bind(QStringLiteral("ptxgarcon"), tot.txGarcon.toVariant());
        valores.bind(QStringLiteral("pvtotal"), tot.vTotal.toVariant())
            .bind(QStringLiteral("pvdesconto"), tot.desconto.toVariant())
            .bind(QStringLiteral("pvfinal"), tot.vFinal.toVariant())
            .bind(QStringLiteral("pid"), conta.idConta);
        if (!valores.exec())
            return valores.error();
        // The audit row is written only when a discount was given.
        if (tot.desconto > Money())
            if (const DatabaseError e = Auditoria(codigoEncerramento,
                                                  QStringLiteral("%1 com desconto de %2").arg(conta.rotulo(), CalculoConta::FormataReais(tot.desconto)),
                                                  agora);
                e.isValid())
                return e;
        // Filled only after every write above succeeded.
        if (totais)
            *totais = tot;
        return {};
    });
}

void MostraFalha(const DatabaseError &erro) { FailureBox::showUndone(erro); }

QDateTime DataHoraServidor()
{
    SqlQuery q(conexao(), QStringLiteral("select now()"));
    // Falls back to the workstation's clock when the query fails, so callers always get a time.
    return q.exec() && q.next() ? q.value(0).toDateTime() : QDateTime::currentDateTime();
}

} // namespace OperacoesConta
