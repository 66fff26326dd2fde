/*
 * Shows the wait cursor while a transaction runs: each start pushes it onto Qt's override stack
 * and each end pops it.
 */
#include "BusyCursor.h"

#include "Sql.h"

#include <QCursor>
#include <QGuiApplication>

namespace BusyCursor {

void installForOperations()
{
    Transaction::setRunningIndicator([](bool running) {
        if (running)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace BusyCursor
