#pragma once

#include <QSqlDatabase>
#include <QString>

// A statement waits for the server's answer on the thread that sent it, the program's only one:
// a server or a network that stops answering (a cable pulled, a switch gone silent, a frozen
// server) would hold the desk until TCP gives up, minutes later. A watcher asks the server, on a
// connection of its own, about every wait longer than a few seconds. A server that answers and is
// still working on the statement (a long report, a lock wait) is left to finish it, and so is one
// merely slow to answer the watcher; one that cannot be reached at all, that no longer has the
// connection, or that finished the statement while its answer never came, is waited for no longer:
// the watcher shuts the connection's socket, and the statement fails as a lost connection does (a
// write or a COMMIT then undecided, LostCommit).
namespace ServerWait {

// How long a statement waits before the server is asked about it; also the bound of each question.
constexpr int askAfterSeconds = 5;

// The connection is open (again): where the watcher reaches the server, and the connection's
// socket and number on the server.
void opened(const QSqlDatabase &db);

// One wait for the server on the calling thread, watched from construction to destruction.
class Watch {
public:
    explicit Watch(const QSqlDatabase &db);
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;
    // The watcher ended this wait: the server had stopped answering.
    bool ended() const;

private:
    QString m_connection;
    quint64 m_serial = 0;
};

} // namespace ServerWait
