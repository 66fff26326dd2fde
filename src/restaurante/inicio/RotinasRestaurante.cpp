/*
 * The restaurant's database routines, run on the data module's connection: the server's clock, the
 * lookup of a table by name into the current-table state, and the opening of an occupation under a
 * row lock. Every failing path of OcupaMesa goes through recusa, which copies the reason into the
 * caller's optional error and returns no key.
 */
#include "inicio/RotinasRestaurante.h"
#include "Refusal.h"

#include "inicio/TdmzDados.h"

namespace Rotinas {
namespace {
std::optional<int> recusa(DatabaseError *erro, const DatabaseError &motivo)
{
    if (erro)
        *erro = motivo;
    return std::nullopt;
}
}

QDateTime DataHoraServidor() { return Sql::serverNow(dmzDados->database()); }

int BuscaIdMesa(const QString &nome)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select idmesa from mesa where nome = :pnome"));
    q.bind(QStringLiteral("pnome"), nome);
    // A failed query and an unknown name both give 0. Both also clear MesaAtual, so the current
    // table never keeps a stale name.
    const int id = (q.exec() && q.next()) ? q.value(0).toInt() : 0;
    dmzDados->IdMesaAtual = id;
    dmzDados->MesaAtual = id ? nome : QString();
    return id;
}

std::optional<int> OcupaMesa(int idMesa, DatabaseError *erro)
{
    const QSqlDatabase db = dmzDados->database();
    // Outside a transaction, the row lock taken below would end with its own statement and guard
    // nothing.
    if (!Sql::inTransaction(db))
        return recusa(erro, Refusal::of(QStringLiteral("Ocupação de mesa fora de uma transação.")));
    // The table's row is the lock of its occupations: a second workstation waits here and then
    // finds the occupation the first one opened.
    SqlQuery trava(db, QStringLiteral("select idmesa from mesa where idmesa = :pidmesa for update"));
    trava.bind(QStringLiteral("pidmesa"), idMesa);
    if (!trava.exec())
        return recusa(erro, trava.error());
    if (!trava.next())
        return recusa(erro, Refusal::of(QStringLiteral("Mesa não cadastrada.")));
    SqlQuery ultima(db, QStringLiteral("select Status from regmesa where IdMesa = :pidmesa order by IdRegMesa desc limit 1"));
    ultima.bind(QStringLiteral("pidmesa"), idMesa);
    if (!ultima.exec())
        return recusa(erro, ultima.error());
    // Only the table's latest occupation row counts. Status "A" there means taken; no row, or any
    // other status, means free.
    if (ultima.next() && ultima.value(0).toString() == QLatin1String("A"))
        return recusa(erro, Refusal::of(QStringLiteral("A mesa já está ocupada.")));
    SqlQuery insere(db, QStringLiteral("insert into regmesa (IdMesa, Status, DataHora) values (:pidmesa, 'A', now())"));
    insere.bind(QStringLiteral("pidmesa"), idMesa);
    if (!insere.exec())
        return recusa(erro, insere.error());
    // LAST_INSERT_ID is kept per connection, so it returns this insert's key even while other
    // workstations insert.
    SqlQuery chave(db, QStringLiteral("select LAST_INSERT_ID()"));
    if (!chave.exec() || !chave.next())
        return recusa(erro, chave.error());
    return chave.value(0).toInt();
}

} // namespace Rotinas
