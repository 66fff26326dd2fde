#include "LostCommit.h"
#include "UndecidedOperation.h"

#include "Refusal.h"
#include "SqlStatement.h"

#include <QHash>
#include <QScopeGuard>
#include <QUuid>

#include <optional>

namespace {
// Per connection of this program run.
struct Mark {
    QString station;                // its row's key, new for every program run
    quint64 serverConnection = 0;   // the server's id of the connection that sent the last marked COMMIT
    quint64 unsettled = 0;          // the operation whose COMMIT reply was lost and is not yet asked about
    quint64 undecided = 0;          // the operation left undecided whose answer nobody has had yet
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
const QLatin1String lockWaitTimeout("1205");

// The operation number in the connection's mark; nullopt when it could not be read (the error
// then in *error). Locking: a lost transaction the server has not ended yet holds the row (its
// mark is the last thing it wrote), so the row as it was before it is never taken for the answer.
std::optional<quint64> readMark(QSqlDatabase db, const Mark &mark, bool wait, DatabaseError *error)
{
    SqlQuery q(db, wait ? QStringLiteral("select operacao from gravacaoconfirmada where estacao = :estacao for update")
                        : QStringLiteral("select operacao from gravacaoconfirmada where estacao = :estacao for update nowait"));
    q.bind(QStringLiteral("estacao"), mark.station);
    if (!q.exec()) {
        *error = q.error();
        return std::nullopt;
    }
    return q.next() ? q.value(0).toULongLong() : 0;
}

LostCommit::Outcome lookUp(QSqlDatabase db, Mark &mark)
{
    if (mark.lookingUp)
        return LostCommit::Outcome::Unknown;  // the look-up's own reconnection
    mark.lookingUp = true;
    const auto done = qScopeGuard([&mark] { mark.lookingUp = false; });
    const quint64 operation = mark.unsettled;
    DatabaseError failure;
    std::optional<quint64> marked = readMark(db, mark, false, &failure);
    if (!marked && failure.code == lockWaitTimeout && mark.serverConnection != 0) {
        // The row is held: by the lost connection itself, left open on the server by a network
        // that failed silently, its transaction waiting for a COMMIT that may still come. Only
        // this connection of this program writes the row, so its holder is that connection, in
        // this very run of the server (after a restart the row is free, and the old number may be
        // another desk's now). Ended, its transaction rolls back; the read waits for that.
        SqlQuery end(db, QStringLiteral("kill connection :id"));
        end.bind(QStringLiteral("id"), qint64(mark.serverConnection));
        end.exec();  // gone meanwhile: nothing to end
        marked = readMark(db, mark, true, &failure);
    }
    if (!marked) {
        mark.lookUpError = failure;
        return LostCommit::Outcome::Unknown;
    }
    const auto outcome = *marked == operation ? LostCommit::Outcome::Written : LostCommit::Outcome::NotWritten;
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
        if (m.undecided == m.unsettled)
            m.undecided = 0;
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

namespace {
Outcome ask(QSqlDatabase db, Mark &m, quint64 operation, DatabaseError *error)
{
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
} // namespace

Outcome settle(QSqlDatabase db, quint64 operation, DatabaseError *error)
{
    Mark &m = markOf(db);
    if (const auto known = m.settled.constFind(operation); known != m.settled.constEnd()) {
        if (*known != Outcome::Unknown && m.undecided == operation)
            m.undecided = 0;
        return *known;
    }
    const Outcome outcome = ask(db, m, operation, error);
    if (outcome == Outcome::Unknown)
        m.undecided = operation;
    else if (m.undecided == operation)
        m.undecided = 0;
    return outcome;
}

quint64 unsettled(const QSqlDatabase &db) { return marks().value(db.connectionName()).unsettled; }

quint64 undecided(const QSqlDatabase &db) { return marks().value(db.connectionName()).undecided; }

quint64 undecidedBy(const DatabaseError &failure, const QSqlDatabase &db)
{
    return Sql::isLostUndecided(failure) ? undecided(db) : 0;
}

QString earlierWrittenText()
{
    return QStringLiteral("A operação anterior, que ficou sem resposta do servidor, foi gravada.\n"
                          "Nada mais foi gravado agora: confira e, se quiser fazer esta operação de novo, repita-a.");
}

QString earlierUndecidedText()
{
    return QStringLiteral("A operação anterior ficou sem resposta do servidor e ainda não se sabe se foi gravada.\n"
                          "Nada foi gravado agora: repita quando o servidor responder.");
}

bool isEarlierWritten(const DatabaseError &error) { return Refusal::is(error) && error.message == earlierWrittenText(); }

void readAgainIfEarlierWritten(const DatabaseError &error, const std::function<void()> &readAgain)
{
    if (readAgain && isEarlierWritten(error))
        readAgain();
}

namespace {
// Why an undecided operation is still unknown: out of reach, that box says it (once for a run of
// failures); otherwise that it is not known yet.
DatabaseError stillUnknown(const DatabaseError &failure)
{
    return failure.message == Sql::serverUnreachableText() ? failure : Refusal::of(earlierUndecidedText());
}
} // namespace

DatabaseError settleEarlier(QSqlDatabase db)
{
    const quint64 operation = undecided(db);
    if (operation == 0)
        return {};
    DatabaseError failure;
    switch (settle(db, operation, &failure)) {
    case Outcome::NotWritten:
        return {};
    case Outcome::Written:
        return Refusal::of(earlierWrittenText());
    case Outcome::Unknown:
        break;
    }
    return stillUnknown(failure);
}

void UndecidedOperation::keep(const QSqlDatabase &db, const DatabaseError &failure)
{
    m_operation = undecidedBy(failure, db);
}

Outcome UndecidedOperation::settle(QSqlDatabase db, DatabaseError *error)
{
    DatabaseError failure;
    const Outcome outcome = LostCommit::settle(db, m_operation, &failure);
    if (outcome != Outcome::Unknown)
        m_operation = 0;
    else if (error)
        *error = stillUnknown(failure);
    return outcome;
}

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
