#pragma once

#include <QSqlDatabase>
#include <QString>

// A server that neither answers nor refuses (a silent network, a frozen host) holds whoever opens
// a connection to it for the whole connect limit (5 s). The polls of a window reopening their
// connection would then hold the window one such wait after another for as long as the silence
// lasts. Once an opening waited for nothing, or the watcher's question got no answer (ServerWait),
// the server is known out of reach at the connection's address: the program's thread does not try
// it (the statement fails at once in the unreachable words), and a probe on a thread of its own
// does, one attempt at a time, started from the program's event loop every second. The first
// answer, a login or a refusal (which makes nobody wait), ends it: the next statement reopens the
// connection as it always did. Other threads (no window) open their connections as before.
namespace ServerReach {

// The connection opened: the server answers at its address.
void opened(const QSqlDatabase &db);
// An opening of db failed (on db's thread) after waiting that long: a refusal comes at once, a wait
// of a second or more got no answer, and the server is out of reach at db's address.
void openingFailed(const QSqlDatabase &db, qint64 waitedForMilliseconds);
// The watcher's question about the named connection got no answer (any thread): its server is out
// of reach at the address it last opened on.
void noAnswer(const QString &connection);
// An opening of db on the program's thread would only wait for nothing: the server is known out of
// reach at db's address. The probe is under way meanwhile.
bool outOfReach(const QSqlDatabase &db);

} // namespace ServerReach
