#pragma once

#include <QString>
#include <QStringList>

// The programs' own account on the hotel's server (one per host the desks connect from): what
// the three programs and the back office's backup send, and nothing that changes the schema or
// the accounts. Schema changes run as the server's administrator (hotel-instalacao esquema).
// The set-up scripts (through hotel-instalacao direitos) and the test fixture take the rights
// from here, so a statement the programs need and the account lacks fails the tests.
namespace ContaProgramas {

// Names that may be written into the statements as they are (they cannot be bound).
bool bancoValido(const QString &banco);
bool contaValida(const QString &conta);
bool hostValido(const QString &host);

// The statements, run by the server's administrator on an existing account, that leave it with
// exactly the programs' rights on banco: whatever it held on the server and on banco is taken
// first, so running them again on an older installation reduces what it may do. Rights on other
// databases are left alone. Empty when a name is not valid.
QStringList direitos(const QString &banco, const QString &conta, const QString &host);

} // namespace ContaProgramas
