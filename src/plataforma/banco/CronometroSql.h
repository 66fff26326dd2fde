#pragma once

#include <QString>

#include <functional>

namespace Sql {
// Told of every statement a SqlQuery ran: its text with "?" for its values and the nanoseconds
// it took (sent, run by the server, its rows brought over), not what the caller then does with
// the rows. The benchmark takes one statement's own time out of its operation's this way; none
// is set in the programs (an empty one: nothing is timed).
using StatementTimer = std::function<void(const QString &sql, qint64 nanoseconds)>;
void setStatementTimer(StatementTimer timer);
}
