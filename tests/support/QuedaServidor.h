#pragma once

#include "TestDatabase.h"

#include <QSqlDatabase>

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
