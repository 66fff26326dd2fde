/*
 * Implements the account writers over the connection of ModuloDados::atual(). Every writer but
 * AbreConta runs inside Transaction::run and first locks the account's row with a select … for
 * update (travaAberta or travaNoEstado), refusing when its Status is no longer one of the open
 * states. tabelaDe supplies the table, key column and open states, so one code path serves tables,
 * orders and self-services. LancaItem moves stock before it reads the price and inserts the line;
 * CancelaItem deletes the line before giving the stock back. State changes end in gravaEstado,
 * which writes only where Status still holds the state checked under the lock.
 */
#include "consumo/LancamentoRestaurante.h"
#include "Refusal.h"

#include "caixa/LimiteValor.h"
#include "inicio/Rotinas.h"
#include "inicio/ModuloDados.h"

#include <QList>
#include <QStringList>

namespace LancamentoRestaurante {
namespace {

// Every query here is built on this connection, the same one each writer hands to
// Transaction::run, so the locks and writes fall inside that transaction.
QSqlDatabase banco() { return ModuloDados::atual()->database(); }

// Wraps a message for the user as a DatabaseError, so refusals and server failures travel back
// through the same return value.
DatabaseError recusa(const QString &texto) { return Refusal::of(texto); }

// The account's table, key and open states: names from this list only, never from input.
struct Tabela {
    const char *tabela;
    const char *chave;
    const char *abertos;  // SQL list of the states in which lines may change
};
Tabela tabelaDe(TipoConta tipo)
{
    switch (tipo) {
    case TipoConta::Mesa: return {"regmesa", "IdRegMesa", "('A')"};
    case TipoConta::Pedido: return {"refeicao", "IdRefeicao", "('A', 'P', 'E')"};
    case TipoConta::SelfService: return {"selfservice", "IdSelfService", "('A')"};
    }
    // Reached only for a TipoConta outside the three cases; the table's names keep the SQL well
    // formed.
    return {"regmesa", "IdRegMesa", "('A')"};
}

// Locks the account's row and checks that it is still open.
DatabaseError travaAberta(const Conta &conta)
{
    const Tabela t = tabelaDe(conta.tipo);
    // "Status in (…)" yields 1 or 0 on the server. An unknown id (no row) and a closed state both
    // end as contaEncerrada. The row stays locked until the transaction ends, so another station
    // changing the account waits.
    SqlQuery q(banco(), QStringLiteral("select Status in %1 from %2 where %3 = :pid for update")
                            .arg(QLatin1String(t.abertos), QLatin1String(t.tabela), QLatin1String(t.chave)));
    q.bind(QStringLiteral("pid"), conta.id);
    if (!q.exec())
        return q.error();
    if (!q.next() || q.value(0).toInt() != 1)
        return recusa(contaEncerrada);
    return {};
}

// The quantity as the DECIMAL(15,3) text the server takes, digit for digit ("2.500").
QString quantidadeSql(qint64 milesimos)
{
    // Sign and magnitude are written separately, with the fraction padded to three digits: 1005
    // gives "1.005" and -2500 gives "-2.500".
    const qint64 a = milesimos < 0 ? -milesimos : milesimos;
    return QStringLiteral("%1%2.%3").arg(milesimos < 0 ? QStringLiteral("-") : QString()).arg(a / 1000).arg(a % 1000, 3, 10, QLatin1Char('0'));
}

// The largest quantity a line stores: Quantidade is DECIMAL(15,3).
constexpr qint64 maiorQuantidade = 999999999999999LL;

struct Preco {
    Money unitario;
    QString descricao;
};
// The product's sale price or the dish's price as it stands now, with its description.
std::optional<Preco> lePreco(const Item &item, DatabaseError *erro)
{
    // idEstoque non-zero selects the product's sale price; otherwise the dish's price is used.
    // LancaItem has already refused items with both ids set or neither.
    SqlQuery q(banco(), item.idEstoque != 0 ? QStringLiteral("select venda, descricao from estoque where idestoque = :pitem")
                                            : QStringLiteral("select valor, descricao from prato where idprato = :pitem"));
    q.bind(QStringLiteral("pitem"), item.idEstoque != 0 ? item.idEstoque : item.idPrato);
    if (!q.exec()) {
        *erro = q.error();
        return std::nullopt;
    }
    // No row means the code names no product or dish, for instance one deleted since it was typed.
    if (!q.next()) {
        *erro = recusa(QStringLiteral("Item não cadastrado."));
        return std::nullopt;
    }
    return Preco{Money::fromVariant(q.value(0)), q.value(1).toString()};
}

// The line's total, price × quantity rounded once to the centavo, while the account's total can
// still store it.
std::optional<Money> totalDaLinha(const Conta &conta, Money unitario, qint64 milesimos, DatabaseError *erro)
{
    const auto total = unitario.timesThousandths(milesimos);
    // Sums the lines already on this account. coalesce makes an account with no lines count as 0.
    SqlQuery soma(banco(), QStringLiteral("select coalesce(sum(VTotal), 0) from consumorefeicao where %1 = :pconta")
                               .arg(QLatin1String(tabelaDe(conta.tipo).chave)));
    soma.bind(QStringLiteral("pconta"), conta.id);
    if (!soma.exec() || !soma.next()) {
        *erro = soma.error();
        return std::nullopt;
    }
    *erro = LimiteValor::Confere(Money::fromVariant(soma.value(0)), total.value_or(Money::fromCents(Money::limit())),
                                 QStringLiteral("O total da conta"), QStringLiteral("esta conta"));
    // LimiteValor::Confere is given the current sum and the new line's total; a valid error from
    // it is the refusal.
    if (erro->isValid())
        return std::nullopt;
    return total;
}

// Takes out ("-") or gives back ("+") what a line moves.
DatabaseError movimentaEstoque(const Item &item, const QString &sinal)
{
    if (item.idEstoque != 0)
        return Rotinas::MovimentaEstoqueMilesimos(item.milesimos, item.idEstoque, sinal);
    // With neither id set there is nothing to move. CancelaItem can read such a line, since null
    // ids read as 0.
    if (item.idPrato == 0)
        return {};
    SqlQuery itens(banco(), QStringLiteral("select idestoque, quantidade from itemprato where idprato = :pidprato"));
    itens.bind(QStringLiteral("pidprato"), item.idPrato);
    if (!itens.exec())
        return itens.error();
    // The ingredients are read in full before any stock moves, so the select is finished before
    // the updates run on the same connection.
    QList<std::pair<int, qint64>> movimentos;
    while (itens.next())
        movimentos.append({itens.value(0).toInt(), Rotinas::Milesimos(itens.value(1)) * item.milesimos / 1000});
    // A movement that truncates to 0 is skipped. The first failing movement is returned, and the
    // ingredients after it are not moved.
    for (const auto &[produto, milesimos] : movimentos)
        if (milesimos != 0)
            if (DatabaseError falha = Rotinas::MovimentaEstoqueMilesimos(milesimos, produto, sinal); falha.isValid())
                return falha;
    return {};
}

} // namespace

std::optional<int> LancaItem(const Conta &conta, const Item &item, DatabaseError *erro)
{
    // Checked before the transaction opens, so an oversized quantity takes no lock. Quantities at
    // or below 0 are refused inside the body.
    if (item.milesimos > maiorQuantidade) {
        if (erro)
            *erro = recusa(QStringLiteral("Quantidade acima do permitido.\nA maior quantidade aceita é 999.999.999.999,999."));
        return std::nullopt;
    }
    std::optional<int> chave;
    const DatabaseError e = Transaction::run(banco(), [&]() -> DatabaseError {
        // chave is cleared at the start of the body, so it holds a key only from a run that
        // reached the insert.
        chave.reset();
        if (item.milesimos <= 0)
            return recusa(QStringLiteral("Informe a quantidade para consumo!"));
        // Exactly one of the two ids must be set: both 0 and both non-zero are refused.
        if ((item.idEstoque == 0) == (item.idPrato == 0))
            return recusa(QStringLiteral("Informe o item para consumo!"));
        if (DatabaseError falha = travaAberta(conta); falha.isValid())
            return falha;
        // The stock first, its rows locked for update before the insert reads the product: two
        // stations posting it then queue up instead of each holding a shared lock the other's
        // update waits for.
        if (DatabaseError falha = movimentaEstoque(item, QStringLiteral("-")); falha.isValid())
            return falha;
        DatabaseError falha;
        const auto preco = lePreco(item, &falha);
        if (!preco)
            return falha;
        const auto total = totalDaLinha(conta, preco->unitario, item.milesimos, &falha);
        if (!total)
            return falha;
        // The two statements differ only in the item's column. %1 becomes the key column of the
        // account's kind.
        const QString sql = item.idEstoque != 0
            ? QStringLiteral("insert into consumorefeicao (Quantidade, VUnitario, VTotal, IdEstoque, %1, Descricao, obs, DataHora) "
                             "values (:pquantidade, :punitario, :ptotal, :pitem, :pconta, :pdescricao, :pobs, now())")
            : QStringLiteral("insert into consumorefeicao (Quantidade, VUnitario, VTotal, IdPrato, %1, Descricao, obs, DataHora) "
                             "values (:pquantidade, :punitario, :ptotal, :pitem, :pconta, :pdescricao, :pobs, now())");
        SqlQuery insere(banco(), sql.arg(QLatin1String(tabelaDe(conta.tipo).chave)));
        // The quantity is bound as decimal text rather than a floating-point number, so 2500
        // thousandths is stored as exactly 2.500.
        insere.bind(QStringLiteral("pquantidade"), quantidadeSql(item.milesimos))
            .bind(QStringLiteral("punitario"), preco->unitario.toVariant())
            .bind(QStringLiteral("ptotal"), total->toVariant())
            .bind(QStringLiteral("pitem"), item.idEstoque != 0 ? item.idEstoque : item.idPrato)
            .bind(QStringLiteral("pconta"), conta.id)
            .bind(QStringLiteral("pdescricao"), preco->descricao)
            .bind(QStringLiteral("pobs"), item.obs.isEmpty() ? QVariant() : QVariant(item.obs.left(100)));
        if (!insere.exec())
            return insere.error();
        chave = insere.lastInsertId().toInt();
        return DatabaseError();
    });
    // erro is written only when the caller passed one; the failure is reported by returning
    // nullopt either way.
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return chave;
}

DatabaseError CancelaItem(const Conta &conta, int idConsumoRefeicao)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        if (DatabaseError falha = travaAberta(conta); falha.isValid())
            return falha;
        const Tabela t = tabelaDe(conta.tipo);
        // Matching the account's key as well means a line id from another account is treated as
        // already deleted. The line's row is also locked.
        SqlQuery le(banco(), QStringLiteral("select IdEstoque, IdPrato, Quantidade from consumorefeicao "
                                            "where IdConsumoRefeicao = :pid and %1 = :pconta for update")
                                 .arg(QLatin1String(t.chave)));
        le.bind(QStringLiteral("pid"), idConsumoRefeicao).bind(QStringLiteral("pconta"), conta.id);
        if (!le.exec())
            return le.error();
        if (!le.next())
            return recusa(QStringLiteral("Este item foi excluído em outra estação."));
        // Null ids read as 0, so the line's product or dish is what decides the stock movement.
        const Item item{le.value(0).toInt(), le.value(1).toInt(), Rotinas::Milesimos(le.value(2)), {}};
        SqlQuery apaga(banco(), QStringLiteral("delete from consumorefeicao where IdConsumoRefeicao = :pid"));
        apaga.bind(QStringLiteral("pid"), idConsumoRefeicao);
        if (!apaga.exec())
            return apaga.error();
        // Stock is given back only after the delete succeeded, and only for a positive quantity.
        return item.milesimos > 0 ? movimentaEstoque(item, QStringLiteral("+")) : DatabaseError();
    });
}

DatabaseError DefineGarcon(const Conta &conta, int idGarcon)
{
    // Orders are refused before any transaction or lock.
    if (conta.tipo == TipoConta::Pedido)
        return recusa(QStringLiteral("Pedidos não têm garçon."));
    return Transaction::run(banco(), [&]() -> DatabaseError {
        if (DatabaseError falha = travaAberta(conta); falha.isValid())
            return falha;
        const Tabela t = tabelaDe(conta.tipo);
        SqlQuery q(banco(), QStringLiteral("update %1 set IdGarcon = :pidgarcon where %2 = :pid").arg(QLatin1String(t.tabela), QLatin1String(t.chave)));
        q.bind(QStringLiteral("pidgarcon"), idGarcon).bind(QStringLiteral("pid"), conta.id);
        return q.exec() ? DatabaseError() : q.error();
    });
}

std::optional<Money> Consumo(const Conta &conta, DatabaseError *erro)
{
    const Tabela t = tabelaDe(conta.tipo);
    // Reads the open check and the sum of the lines in one statement without locking. coalesce
    // makes an empty account 0, and an unknown id gives no row, which is refused as
    // contaEncerrada.
    SqlQuery soma(banco(), QStringLiteral("select Status in %1, (select coalesce(sum(VTotal), 0) from consumorefeicao where %3 = :pid) "
                                          "from %2 where %3 = :pid")
                               .arg(QLatin1String(t.abertos), QLatin1String(t.tabela), QLatin1String(t.chave)));
    soma.bind(QStringLiteral("pid"), conta.id);
    DatabaseError falha;
    if (!soma.exec())
        falha = soma.error();
    else if (!soma.next() || soma.value(0).toInt() != 1)
        falha = recusa(contaEncerrada);
    else
        return Money::fromVariant(soma.value(1));
    if (erro)
        *erro = falha;
    return std::nullopt;
}

// An empty estadoMostrado lets the occupation be cancelled from any open state.
DatabaseError CancelaOcupacao(int idRegMesa) { return CancelaConta({TipoConta::Mesa, idRegMesa}); }

std::optional<int> AbreConta(TipoConta tipo, DatabaseError *erro)
{
    if (tipo == TipoConta::Mesa) {
        if (erro)
            *erro = recusa(QStringLiteral("Uma mesa é ocupada pelo mapa de mesas."));
        return std::nullopt;
    }
    std::optional<int> chave;
    const DatabaseError e = Transaction::run(banco(), [&]() -> DatabaseError {
        chave.reset();
        SqlQuery insere(banco(), tipo == TipoConta::Pedido
                                     ? QStringLiteral("insert into refeicao (Tipo, Status, Data) values ('P', 'A', now())")
                                     : QStringLiteral("insert into selfservice (Status, DataHora) values ('A', now())"));
        if (!insere.exec())
            return insere.error();
        // LAST_INSERT_ID is read on the same connection as the insert.
        SqlQuery ultima(banco(), QStringLiteral("select LAST_INSERT_ID()"));
        if (!ultima.exec() || !ultima.next())
            return ultima.error();
        chave = ultima.value(0).toInt();
        return {};
    });
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return chave;
}

namespace {
// Locks the open account and checks that it still holds the state the user saw (any open state
// when estadoMostrado is empty); atual gets the state it holds.
DatabaseError travaNoEstado(const Conta &conta, const QString &estadoMostrado, QString *atual)
{
    const Tabela t = tabelaDe(conta.tipo);
    SqlQuery q(banco(), QStringLiteral("select Status, Status in %1 from %2 where %3 = :pid for update")
                            .arg(QLatin1String(t.abertos), QLatin1String(t.tabela), QLatin1String(t.chave)));
    q.bind(QStringLiteral("pid"), conta.id);
    if (!q.exec())
        return q.error();
    if (!q.next() || q.value(1).toInt() != 1)
        return recusa(contaEncerrada);
    *atual = q.value(0).toString();
    if (!estadoMostrado.isEmpty() && *atual != estadoMostrado)
        return recusa(contaAlterada);
    return {};
}

// Writes the new state where the row still holds the one checked (one row, or nothing at all).
DatabaseError gravaEstado(const Conta &conta, const QString &de, const QString &para)
{
    const Tabela t = tabelaDe(conta.tipo);
    // Runs under the lock taken by travaNoEstado. The Status condition still guards the write, and
    // any count other than one row becomes contaAlterada.
    SqlQuery q(banco(), QStringLiteral("update %1 set Status = :ppara where %2 = :pid and Status = :pde")
                            .arg(QLatin1String(t.tabela), QLatin1String(t.chave)));
    q.bind(QStringLiteral("ppara"), para).bind(QStringLiteral("pid"), conta.id).bind(QStringLiteral("pde"), de);
    if (!q.exec())
        return q.error();
    return q.numRowsAffected() == 1 ? DatabaseError() : recusa(contaAlterada);
}
} // namespace

DatabaseError MudaEstado(const Conta &conta, const QString &estadoMostrado, const QString &novoEstado)
{
    // An order accepts "A", "P" or "E"; the other kinds accept only "A". Unlike CancelaConta, an
    // empty estadoMostrado is refused here.
    const bool valido = conta.tipo == TipoConta::Pedido
                            ? QStringList{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("E")}.contains(novoEstado)
                            : novoEstado == QLatin1String("A");
    if (!valido || estadoMostrado.isEmpty())
        return recusa(QStringLiteral("Situação inválida para esta conta."));
    return Transaction::run(banco(), [&]() -> DatabaseError {
        QString atual;
        if (DatabaseError falha = travaNoEstado(conta, estadoMostrado, &atual); falha.isValid())
            return falha;
        // Leaving the state as it is writes nothing. An update to the same value can report 0
        // affected rows (MySQL counts changed rows by default), which gravaEstado would take as
        // contaAlterada.
        if (estadoMostrado == novoEstado)
            return {};
        return gravaEstado(conta, estadoMostrado, novoEstado);
    });
}

DatabaseError CancelaConta(const Conta &conta, const QString &estadoMostrado)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        QString atual;
        if (DatabaseError falha = travaNoEstado(conta, estadoMostrado, &atual); falha.isValid())
            return falha;
        const Tabela t = tabelaDe(conta.tipo);
        // Counts the payments and advances that point at this account through its key column; any
        // at all refuses the cancellation.
        SqlQuery dinheiro(banco(), QStringLiteral("select (select count(*) from pagrefeicao where %1 = :pid) + "
                                                  "(select count(*) from adiantamento where %1 = :pid)")
                                       .arg(QLatin1String(t.chave)));
        dinheiro.bind(QStringLiteral("pid"), conta.id);
        if (!dinheiro.exec() || !dinheiro.next())
            return dinheiro.error();
        if (dinheiro.value(0).toInt() > 0)
            return recusa(contaComPagamentos);
        // Changes from atual, the state just read under the lock, which lets an empty
        // estadoMostrado work.
        return gravaEstado(conta, atual, QStringLiteral("C"));
    });
}

} // namespace LancamentoRestaurante
