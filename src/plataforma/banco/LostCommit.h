#pragma once

#include "Sql.h"

#include <QSqlDatabase>

// What became of a transaction whose COMMIT got no reply (the network or the server failed after
// the COMMIT left the desk). Every outermost transaction that wrote leaves its number in the
// connection's row of `gravacaoconfirmada`, inside itself, just before its COMMIT: once the server
// answers again, that row says whether the transaction was written, so the operation is neither
// shown as unsaved nor written twice. Transaction::commit asks at once; when the server cannot be
// reached then, the question waits for the connection to reopen and is asked before anything else
// is sent on it.
namespace LostCommit {

enum class Outcome { Written, NotWritten, Unknown };

// Leaves the mark of `operation` (Sql::transactionSerial) in the transaction about to commit.
// A database without the table gets none (its lost commits stay unknown).
DatabaseError mark(QSqlDatabase db, quint64 operation);
// The reply to the COMMIT of `operation` was lost: reopens the connection when needed and reads
// the mark. Unknown while the server cannot be reached or does not let the mark be read (the
// error then says why).
Outcome settle(QSqlDatabase db, quint64 operation, DatabaseError *error = nullptr);
// The connection's operation whose outcome is not known yet; 0 when there is none.
quint64 unsettled(const QSqlDatabase &db);
// Sql::reconnect calls it once the connection is open again, before any other statement.
void connectionReopened(QSqlDatabase db);
// Removes the rows of connections that have written nothing for a month (programs run long ended).
void removeOldMarks(QSqlDatabase db);

} // namespace LostCommit
