/*
 * Sets an order's client or delivery person inside a transaction that first locks the order row
 * and refuses it unless it is still an open order. Clearing a link writes NULL. Setting a delivery
 * person may also move the order to state E when config's AlteraEntregador is 'S', and
 * DefinePrestador reports through entregando whether it did.
 */
#include "pedidos/OperacoesPedido.h"
#include "Refusal.h"

#include "consumo/LancamentoRestaurante.h"
#include "inicio/ModuloDados.h"

namespace OperacoesPedido {
namespace {

QSqlDatabase banco() { return ModuloDados::atual()->database(); }

// Locks the order and checks that it is still open.
DatabaseError travaPedidoAberto(int idPedido)
{
    // for update holds the row until the transaction ends, so a concurrent close cannot fall
    // between this check and the update. Tipo = 'P' limits the check to orders.
    SqlQuery q(banco(), QStringLiteral("select Status in ('A', 'P', 'E') from refeicao where IdRefeicao = :pid and Tipo = 'P' for update"));
    q.bind(QStringLiteral("pid"), idPedido);
    if (!q.exec())
        return q.error();
    // No row (a wrong id, or not an order) and a state outside A, P and E both give
    // contaEncerrada.
    if (!q.next() || q.value(0).toInt() != 1)
        return Refusal::of(LancamentoRestaurante::contaEncerrada);
    return {};
}

// Sets one link column of the order (the name comes from this file only).
DatabaseError defineVinculo(int idPedido, const char *coluna, std::optional<int> valor)
{
    SqlQuery q(banco(), QStringLiteral("update refeicao set %1 = :pvalor where IdRefeicao = :pid").arg(QLatin1String(coluna)));
    // nullopt binds a typed null, which sets the column to NULL.
    q.bind(QStringLiteral("pvalor"), valor ? QVariant(*valor) : QVariant(QMetaType::fromType<int>()))
        .bind(QStringLiteral("pid"), idPedido);
    return q.exec() ? DatabaseError() : q.error();
}

} // namespace

DatabaseError DefineCliente(int idPedido, std::optional<int> idCliente)
{
    return Transaction::run(banco(), [&]() -> DatabaseError {
        if (DatabaseError e = travaPedidoAberto(idPedido); e.isValid())
            return e;
        return defineVinculo(idPedido, "idcliente", idCliente);
    });
}

DatabaseError DefinePrestador(int idPedido, std::optional<int> idPrestador, bool *entregando)
{
    bool mudou = false;
    const DatabaseError erro = Transaction::run(banco(), [&]() -> DatabaseError {
        mudou = false;
        if (DatabaseError e = travaPedidoAberto(idPedido); e.isValid())
            return e;
        if (DatabaseError e = defineVinculo(idPedido, "idprestador", idPrestador); e.isValid())
            return e;
        // Removing the delivery person never changes the state.
        if (!idPrestador)
            return {};
        SqlQuery altera(banco(), QStringLiteral("update refeicao set Status = 'E' where IdRefeicao = :pid and Status <> 'E' "
                                                "and (select AlteraEntregador from config limit 1) = 'S'"));
        altera.bind(QStringLiteral("pid"), idPedido);
        if (!altera.exec())
            return altera.error();
        // Exactly one row changed means the state moved to E; an order already in E, or
        // AlteraEntregador not 'S', changes none.
        mudou = altera.numRowsAffected() == 1;
        return {};
    });
    if (entregando)
        *entregando = !erro.isValid() && mudou;
    return erro;
}

} // namespace OperacoesPedido
