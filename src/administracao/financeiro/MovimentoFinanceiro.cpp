/*
 * Carries out the back office's money writes and totals on the current ModuloDados connection.
 * Each write (PagaDespesa, LancaCredito, LancaDebito) runs inside Transaction::run, checks or
 * writes its row, and posts to the cash book through lancaCaixa, which makes sure the cash box is
 * open before posting. RecebeConta only flips the receivable's flag and posts nothing. The two
 * Trava functions are checks a caller runs inside its own transaction on a locked expense; they
 * hand back a refusal text rather than an error. The sums build a query, bind the period and pass
 * it to soma, which turns a failed read into nullopt and an empty result into zero.
 */
#include "financeiro/MovimentoFinanceiro.h"
#include "Refusal.h"

#include "checkout/CalculoCheckout.h"
#include "hospede/OperacoesHospede.h"
#include "inicio/ModuloDados.h"
#include "inicio/Rotinas.h"
#include "TextCut.h"

namespace MovimentoFinanceiro {

namespace {

// Read on each call, so every query uses the connection ModuloDados holds at that moment.
QSqlDatabase conexao() { return ModuloDados::atual()->database(); }
// The current operator, stamped on the receber and despesa rows written here.
QString login() { return ModuloDados::atual()->LoginAtual; }
// Wraps a user-facing refusal as a DatabaseError, so callers handle it like any other failure.
DatabaseError motivo(const QString &texto) { return Refusal::of(texto); }

// Both Rotinas calls report through erro; an empty DatabaseError means the posting went through.
DatabaseError lancaCaixa(const QString &memorando, const QString &tipo, const QString &sinal, Money valor,
                         const std::optional<Money> &abertura, const QDateTime &agora)
{
    DatabaseError erro;
    // The box is opened first, with abertura when one was asked; if that fails, nothing is posted.
    if (!Rotinas::GaranteCaixaAberto(abertura, agora, &erro))
        return erro;
    // memorando, tipo and sinal go into the cash row as the callers pass them: "S" with "-" for an
    // exit, "E" with "+" for an entry.
    if (!Rotinas::LancaMovimentoCaixaComSaldo(memorando, tipo, sinal, agora, valor, &erro))
        return erro;
    return {};
}

// Reads only the first column of the first row.
std::optional<Money> soma(SqlQuery &q)
{
    // nullopt only when the query itself fails, so the caller shows no figure at all.
    if (!q.execOrReport())
        return std::nullopt;
    // No row at all gives zero, as for SaldoCaixaGeral over a period without rows; otherwise the
    // value goes through Money::fromVariant.
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

// The period and operator lines the cash viewers share.
QString filtroCaixa(const QString &login)
{
    // With login "caixa1" this yields " where datahora between :pinicio and :pfim and login =
    // :plogin"; with an empty login the operator clause is left out, so every login counts.
    return QStringLiteral(" where datahora between :pinicio and :pfim") + (login.isEmpty() ? QString() : QStringLiteral(" and login = :plogin"));
}
// Must mirror filtroCaixa: :plogin is bound only when the clause that names it was added.
void ligaFiltro(SqlQuery &q, const QDateTime &inicio, const QDateTime &fim, const QString &login)
{
    q.bind(QStringLiteral("pinicio"), inicio).bind(QStringLiteral("pfim"), fim);
    if (!login.isEmpty())
        q.bind(QStringLiteral("plogin"), login);
}

} // namespace

// Only reads and locks; recusa is left untouched when there is nothing to refuse, so the caller
// tests it.
DatabaseError TravaExclusaoDeDespesa(QSqlDatabase db, int idDespesa, QString *recusa)
{
    SqlQuery q(db, QStringLiteral("select pagamentorealizado from despesa where iddespesa = :piddespesa for update"));
    q.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!q.exec())
        return q.error();
    // A missing row is not refused here.
    if (q.next() && q.value(0).toString() == QLatin1String("S"))
        *recusa = QStringLiteral("Esta despesa já foi paga: o seu pagamento saiu do caixa e ela não pode ser excluída.");
    return {};
}

// The exists column is 1 when any notafiscal row points to this expense.
DatabaseError TravaAlteracaoDeDespesa(QSqlDatabase db, int idDespesa, bool mudaValorOuData, QString *recusa)
{
    SqlQuery q(db, QStringLiteral("select d.pagamentorealizado,\n"
                                  " exists (select 1 from notafiscal n where n.iddespesa = d.iddespesa)\n"
                                  " from despesa d where d.iddespesa = :piddespesa for update"));
    q.bind(QStringLiteral("piddespesa"), idDespesa);
    if (!q.exec())
        return q.error();
    // No row, or a change that touches neither amount nor date: nothing to refuse, though an
    // existing row is still locked by the select.
    if (!q.next() || !mudaValorOuData)
        return {};
    // Paid is checked first, so a paid expense that also belongs to an invoice gets the paid
    // message.
    if (q.value(0).toString() == QLatin1String("S"))
        *recusa = QStringLiteral("Esta despesa já foi paga: o valor e a data não podem mais ser alterados.");
    else if (q.value(1).toInt() != 0)
        *recusa = QStringLiteral("Esta despesa é a conta a pagar de uma nota fiscal: o valor e o vencimento "
                                 "se alteram na nota fiscal.");
    return {};
}

QString RecusaValor(Money valor)
{
    // Zero and negative amounts are refused: 0,00 yields the message, 0,01 an empty string.
    return valor > Money() ? QString() : QStringLiteral("O valor precisa ser maior que zero.");
}

DatabaseError PagaDespesa(int idDespesa, const std::optional<Money> &abertura, const QDateTime &agora)
{
    // The same conexao() serves the transaction and every query in the lambda.
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        SqlQuery d(conexao(), QStringLiteral("select descricao, valor, pagamentorealizado from despesa where iddespesa = :piddespesa for update"));
        d.bind(QStringLiteral("piddespesa"), idDespesa);
        if (!d.exec())
            return d.error();
        if (!d.next())
            return motivo(QStringLiteral("Esta despesa foi excluída em outra estação."));
        // Any value other than 'N' counts as paid here.
        if (d.value(2).toString() != QLatin1String("N"))
            return motivo(QStringLiteral("Esta despesa já foi paga."));
        const Money valor = Money::fromVariant(d.value(1));
        if (const QString recusa = RecusaValor(valor); !recusa.isEmpty())
            return motivo(recusa);
        // The update repeats the 'N' condition, and the row count below confirms that this call is
        // the one that set 'S'.
        SqlQuery paga(conexao(), QStringLiteral("update despesa set pagamentorealizado = 'S' where iddespesa = :piddespesa and pagamentorealizado = 'N'"));
        paga.bind(QStringLiteral("piddespesa"), idDespesa);
        if (!paga.exec())
            return paga.error();
        if (paga.numRowsAffected() != 1)
            return motivo(QStringLiteral("Esta despesa já foi paga."));
        // The memo uses the description in lower case; the cash row is dated agora and carries the
        // stored valor read above, not an amount from the caller.
        return lancaCaixa(QStringLiteral("Pagamento ") + d.value(0).toString().toLower(), QStringLiteral("S"), QStringLiteral("-"), valor,
                          abertura, agora);
    });
}

// Takes no abertura because nothing is posted to the cash book here.
DatabaseError RecebeConta(int idReceber)
{
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        SqlQuery conta(conexao(), QStringLiteral("select formapagamento from receber where idreceber = :pidreceber for update"));
        conta.bind(QStringLiteral("pidreceber"), idReceber);
        if (!conta.exec())
            return conta.error();
        // A company's money has not entered the cash book yet: it is received with its stay.
        if (conta.next() && CalculoCheckout::TipoDaForma(conta.value(0).toString()) == CalculoCheckout::TipoForma::Convenio)
            return motivo(QStringLiteral("Um convênio se recebe com a sua hospedagem: Empresas, \"Quitar débito anterior\"."));
        // A row that does not exist passes the company check and ends in the zero-row case below.
        SqlQuery q(conexao(), QStringLiteral("update receber set pago = 'S' where idreceber = :pidreceber and pago = 'N'"));
        q.bind(QStringLiteral("pidreceber"), idReceber);
        if (!q.exec())
            return q.error();
        // Both an already received row and a missing one end here.
        if (q.numRowsAffected() != 1)
            return motivo(QStringLiteral("Esta conta já foi recebida."));
        return {};
    });
}

DatabaseError LancaCredito(const QString &descricao, Money valor, const QDate &data, const std::optional<Money> &abertura,
                           const QDateTime &agora)
{
    // Checked before the transaction starts, so an invalid amount opens neither a transaction nor
    // the cash box.
    if (const QString recusa = RecusaValor(valor); !recusa.isEmpty())
        return motivo(recusa);
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        // The cash entry is written before the receber row; whichever fails first, its error is
        // returned from the lambda.
        if (const DatabaseError e = lancaCaixa(QStringLiteral("CRÉDITO ") + descricao, QStringLiteral("E"), QStringLiteral("+"), valor, abertura, agora);
            e.isValid())
            return e;
        // The receivable is recorded as already received, with the user's date rather than agora.
        SqlQuery q(conexao(), QStringLiteral("insert into receber (data, pago, login, valor, formapagamento) "
                                             "values (:pdata, 'S', :plogin, :pvalor, 'DINHEIRO')"));
        q.bind(QStringLiteral("pdata"), data).bind(QStringLiteral("plogin"), login()).bind(QStringLiteral("pvalor"), valor.toVariant());
        return q.exec() ? DatabaseError() : q.error();
    });
}

DatabaseError LancaDebito(const QString &descricao, const QString &obs, Money valor, const QDate &data,
                          const std::optional<Money> &abertura, const QDateTime &agora)
{
    if (const QString recusa = RecusaValor(valor); !recusa.isEmpty())
        return motivo(recusa);
    return Transaction::run(conexao(), [&]() -> DatabaseError {
        if (const DatabaseError e = lancaCaixa(QStringLiteral("DÉBITO ") + descricao, QStringLiteral("S"), QStringLiteral("-"), valor, abertura, agora);
            e.isValid())
            return e;
        // The expense is recorded as already paid, so it never shows among the open expenses and
        // cannot be paid again.
        SqlQuery q(conexao(), QStringLiteral("insert into despesa (datagravacao, data, descricao, obs, valor, pagamentorealizado, login) "
                                             "values (:pdatagravacao, :pdata, :pdescricao, :pobs, :pvalor, 'S', :plogin)"));
        // datagravacao takes agora and data the chosen date; descricao and obs are cut to 200
        // characters here, while the cash memo above keeps the full descricao.
        q.bind(QStringLiteral("pdatagravacao"), agora)
            .bind(QStringLiteral("pdata"), data)
            .bind(QStringLiteral("pdescricao"), cutToCharacters(descricao, 200))
            .bind(QStringLiteral("pobs"), cutToCharacters(obs, 200))
            .bind(QStringLiteral("pvalor"), valor.toVariant())
            .bind(QStringLiteral("plogin"), login());
        return q.exec() ? DatabaseError() : q.error();
    });
}

std::optional<Money> SomaDespesas(const QDate &inicio, const QDate &fim)
{
    // Filters on the expense's data column with both ends included; paid and open expenses both
    // count.
    SqlQuery q(conexao(), QStringLiteral("select sum(valor) as somavalor from despesa where data between :pinicio and :pfim"));
    q.bind(QStringLiteral("pinicio"), inicio).bind(QStringLiteral("pfim"), fim);
    return soma(q);
}

std::optional<Money> SomaDespesasAbertas(const QDate &inicio, const QDate &fim)
{
    SqlQuery q(conexao(), QStringLiteral("select sum(valor) as total from despesa where data between :pinicio and :pfim and pagamentorealizado = 'N'"));
    q.bind(QStringLiteral("pinicio"), inicio).bind(QStringLiteral("pfim"), fim);
    return soma(q);
}

std::optional<Money> SomaReceberAbertos(const QDate &inicio, const QDate &fim, const QString &formaPagamento)
{
    // Sums OperacoesHospede::sqlValorAReceber for alias r, the same expression TfmContasARec lists
    // per row, so the total matches its Valor column.
    SqlQuery q(conexao(), QStringLiteral("select sum(%1) as total from receber r where r.pago = 'N' and r.data between :pinicio and :pfim")
                              .arg(OperacoesHospede::sqlValorAReceber(QStringLiteral("r")))
                              + (formaPagamento.isEmpty() ? QString() : QStringLiteral(" and r.formapagamento = :pformapagamento")));
    q.bind(QStringLiteral("pinicio"), inicio).bind(QStringLiteral("pfim"), fim);
    if (!formaPagamento.isEmpty())
        q.bind(QStringLiteral("pformapagamento"), formaPagamento);
    return soma(q);
}

std::optional<Money> ResultadoCaixa(const QDateTime &inicio, const QDateTime &fim, const QString &login)
{
    // Each row counts with its sign: an opening of 100 and an entry of 50 with "+" and an exit of
    // 30 with "-" give 120; rows of any other tipolanc are left out.
    SqlQuery q(conexao(), QStringLiteral("select sum(if(sinal = '-', -valor, valor)) from caixa") + filtroCaixa(login)
                              + QStringLiteral(" and tipolanc in ('A', 'E', 'S')"));
    ligaFiltro(q, inicio, fim, login);
    return soma(q);
}

std::optional<Money> SaldoCaixaGeral(const QDateTime &inicio, const QDateTime &fim, const QString &login)
{
    // Only the row with the highest idcaixageral in the period is read, and its saldofinal is
    // taken as is, not summed.
    SqlQuery q(conexao(), QStringLiteral("select saldofinal from caixageral") + filtroCaixa(login)
                              + QStringLiteral(" order by idcaixageral desc limit 1"));
    ligaFiltro(q, inicio, fim, login);
    return soma(q);
}

std::optional<Money> SomaCaixaGeralPorMemorando(const QDateTime &inicio, const QDateTime &fim, const QString &login, const QString &prefixo)
{
    // Compared as written: the general collation would take "Crédito" or "CREDITO" for "CRÉDITO".
    SqlQuery q(conexao(), QStringLiteral("select sum(valor) as valor from caixageral") + filtroCaixa(login)
                              + QStringLiteral(" and memorando like :pmemorando collate utf8mb4_bin"));
    ligaFiltro(q, inicio, fim, login);
    // '%' is appended to the prefix, so "CRÉDITO " matches every memo that starts with it.
    q.bind(QStringLiteral("pmemorando"), prefixo + QLatin1Char('%'));
    return soma(q);
}

} // namespace MovimentoFinanceiro
