#include "LostCommit.h"

#include "SqlStatement.h"

#include <QHash>
#include <QUuid>

namespace {
// Per connection of this program run.
struct Mark {
    QString station;                // its row's key, new for every program run
    quint64 serverConnection = 0;   // the server's id of the connection that sent the last marked COMMIT
    quint64 unsettled = 0;          // the operation whose COMMIT reply was lost and is not yet asked about
    QHash<quint64, LostCommit::Outcome> settled;
    DatabaseError lookUpError;      // why the last question got no answer
    bool lookingUp = false;
};

QHash<QString, Mark> &marks()
{
    static QHash<QString, Mark> byConnection;
    return byConnection;
}

Mark &markOf(const QSqlDatabase &db)
{
    Mark &mark = marks()[db.connectionName()];
    if (mark.station.isEmpty())
        mark.station = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return mark;
}

const QLatin1String noSuchTable("1146");

// Reads the mark with a locking read: a lost transaction the server has not ended yet still holds
// the row, and the read waits for its end instead of taking the row as it was before it.
LostCommit::Outcome lookUp(QSqlDatabase db, Mark &mark)
{
    if (mark.lookingUp)
        return LostCommit::Outcome::Unknown;  // the look-up's own reconnection
    mark.lookingUp = true;
    const quint64 operation = mark.unsettled;
    // A network that failed silently leaves the lost connection open on the server, its
    // transaction waiting for a COMMIT that never came: ended now, it rolls back at once.
    if (mark.serverConnection != 0 && mark.serverConnection != SqlStatement::connectionId(db)) {
        SqlQuery end(db, QStringLiteral("kill connection :id"));
        end.bind(QStringLiteral("id"), qint64(mark.serverConnection));
        end.exec();  // already gone: nothing to end
    }
    SqlQuery q(db, QStringLiteral("select operacao from gravacaoconfirmada where estacao = :estacao for update"));
    q.bind(QStringLiteral("estacao"), mark.station);
    const bool read = q.exec();
    mark.lookingUp = false;
    if (!read) {
        mark.lookUpError = q.error();
        return LostCommit::Outcome::Unknown;
    }
    const auto outcome = q.next() && q.value(0).toULongLong() == operation ? LostCommit::Outcome::Written
                                                                           : LostCommit::Outcome::NotWritten;
    mark.settled.insert(operation, outcome);
    mark.unsettled = 0;
    mark.lookUpError = {};
    return outcome;
}
} // namespace

namespace LostCommit {

DatabaseError mark(QSqlDatabase db, quint64 operation)
{
    Mark &m = markOf(db);
    // This commit rewrites the row: an earlier lost one is asked about first, or never known.
    if (m.unsettled != 0 && lookUp(db, m) == Outcome::Unknown) {
        m.settled.insert(m.unsettled, Outcome::Unknown);
        m.unsettled = 0;
    }
    SqlQuery q(db, QStringLiteral("insert into gravacaoconfirmada (estacao, operacao, datahora) values (:estacao, :operacao, now())\n"
                                  "on duplicate key update operacao = :operacao, datahora = now()"));
    q.bind(QStringLiteral("estacao"), m.station).bind(QStringLiteral("operacao"), qint64(operation));
    if (!q.exec())
        return q.error().code == noSuchTable ? DatabaseError() : q.error();
    m.serverConnection = SqlStatement::connectionId(db);
    return {};
}

Outcome settle(QSqlDatabase db, quint64 operation, DatabaseError *error)
{
    Mark &m = markOf(db);
    if (const auto known = m.settled.constFind(operation); known != m.settled.constEnd())
        return *known;
    DatabaseError failure;
    if (m.unsettled != operation) {
        // Just lost: the connection is dead, whatever Qt thinks of it.
        m.unsettled = operation;
        m.lookUpError = {};
        if (!Sql::reconnect(db, &failure)) {
            if (error)
                *error = failure;
            return Outcome::Unknown;
        }
    } else if (!Sql::ensureOpen(db, &failure)) {
        if (error)
            *error = failure;
        return Outcome::Unknown;
    }
    // The reopening asked already.
    Outcome outcome = m.settled.value(operation, Outcome::Unknown);
    if (outcome == Outcome::Unknown && m.unsettled == operation)
        outcome = lookUp(db, m);
    if (outcome == Outcome::Unknown && error)
        *error = m.lookUpError;
    return outcome;
}

quint64 unsettled(const QSqlDatabase &db) { return marks().value(db.connectionName()).unsettled; }

void connectionReopened(QSqlDatabase db)
{
    const auto it = marks().find(db.connectionName());
    if (it != marks().end() && it->unsettled != 0)
        lookUp(db, *it);
}

void removeOldMarks(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("delete from gravacaoconfirmada where datahora < now() - interval 30 day"));
    q.exec();  // a database of an older schema has no such table: nothing to remove
}

} // namespace LostCommit
