/*
 * Opens a self-service account in one transaction: it inserts an open ("A") row stamped with the
 * server's now(), then reads LAST_INSERT_ID on the same connection. The key is returned only when
 * the transaction reports no error.
 */
#include "selfservice/ContaSelfService.h"

#include "inicio/TdmzDados.h"

namespace ContaSelfService {

std::optional<int> Abre(DatabaseError *erro)
{
    std::optional<int> chave;
    const DatabaseError e = Transaction::run(dmzDados->database(), [&]() -> DatabaseError {
        SqlQuery insere(dmzDados->database(), QStringLiteral("insert into selfservice (Status, DataHora) values ('A', now())"));
        if (!insere.exec())
            return insere.error();
        SqlQuery ultima(dmzDados->database(), QStringLiteral("select LAST_INSERT_ID()"));
        if (!ultima.exec() || !ultima.next())
            return ultima.error();
        chave = ultima.value(0).toInt();
        return {};
    });
    // The error is copied only when the caller passed somewhere to put it.
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return chave;
}

} // namespace ContaSelfService
