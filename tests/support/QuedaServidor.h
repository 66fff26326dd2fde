#pragma once

#include "EstacaoConcorrente.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <memory>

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
