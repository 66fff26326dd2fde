#pragma once

#include "EstacaoConcorrente.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// The database server out of the program's reach, as when it stops or the network fails: the
// program's connection is closed and pointed at a port where nothing listens, so each statement's
// attempt to open it again is refused at once, as during an outage. volta() points it at the
// server again: the program's next statement finds it. Other connections (another workstation,
// the administrator) go on as they were.
class QuedaServidor {
public:
    explicit QuedaServidor(QSqlDatabase db = TestDatabase::connection());
    ~QuedaServidor();  // back, when the test did not bring it back itself
    void volta();

private:
    QSqlDatabase m_db;
    int m_porta;
    bool m_fora = true;
};

// The program's connection dropped in the middle of an operation, as a server restart or a network
// failure drops it: another workstation holds what `trava` locks and, once the program's
// connection waits on it (its statement matches `esperaPor`, a LIKE pattern), kills that
// connection. The server rolls back whatever the operation had begun.
std::unique_ptr<EstacaoConcorrente> derrubaNoMeio(const QStringList &trava, const QString &esperaPor);

// A read of the program's that fails while the connection stays up, as a query another session
// interrupts makes it fail (nothing is reconnected or tried again): another session (the server's
// administrator: a workstation's account may not lock tables) holds `tabela` locked and, once the
// program's statement matching `esperaPor` (a LIKE pattern, on any connection of this test
// program's: its account on its database) is waiting for the table, interrupts every such
// statement (KILL QUERY ID); when they have left, the table is let go, so the program's later
// statements, the same read run again among them, run as usual. A program that never runs such a
// statement is interrupted in nothing. Every wait is bounded (`LimitesLeitura::espera`): a read that
// never comes, or never leaves, lets the table go, interrompeu() stays false and the test fails
// by saying so, instead of hanging.
struct LimitesLeitura {
    // Longer than any test waits for the server, far shorter than the test program's own limit.
    std::chrono::milliseconds espera = std::chrono::seconds(60);
    // false: the waiting read is found but left waiting, as a kill the server never carried out
    // would leave it (what the bound on its leaving is for).
    bool interrompe = true;
};
class LeituraInterrompida {
public:
    LeituraInterrompida(const QString &tabela, const QString &esperaPor, LimitesLeitura limites = {});
    ~LeituraInterrompida();  // lets the table go (when nothing waited) and joins
    // The read was found waiting for the table and ended interrupted.
    bool interrompeu() const { return m_interrompeu; }
    // The table was let go at the limit of a wait.
    bool esgotou() const { return m_esgotou; }

private:
    std::thread m_thread;
    std::atomic<bool> m_pronta{false};
    std::atomic<bool> m_fim{false};
    std::atomic<bool> m_interrompeu{false};
    std::atomic<bool> m_esgotou{false};
};
std::unique_ptr<LeituraInterrompida> interrompeLeitura(const QString &tabela, const QString &esperaPor);
