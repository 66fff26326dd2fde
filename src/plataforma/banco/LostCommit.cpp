#include "LostCommit.h"
#include "UndecidedOperation.h"

#include "Refusal.h"
#include "SqlStatement.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QUuid>

#include <optional>

namespace {
LostCommit::Doing &doing()
{
    static LostCommit::Doing now;
    return now;
}

// An operation left undecided, as it was being done when its reply was lost.
struct Undecided {
    quint64 operation = 0;
    QPointer<QObject> window;
    bool owned = false;
    bool background = false;  // nobody started it: its answer is nobody's to hear
    QString description;

    bool windowGone() const { return owned && !window; }
};

// Per connection of this program run.
struct Mark {
    QString station;                // its row's key, new for every program run
    quint64 serverConnection = 0;   // the server's id of the connection that sent the last marked COMMIT
    quint64 unsettled = 0;          // the operation whose COMMIT reply was lost and is not yet asked about
    // The operations left undecided whose answers nobody has had yet, oldest first: each waits for
    // its own window. Nothing is written while one is unknown, so only the last can be.
    QList<Undecided> undecided;
    QHash<quint64, LostCommit::Outcome> settled;
    DatabaseError lookUpError;      // why the last question got no answer
    bool lookingUp = false;
};

QHash<QString, Mark> &marks()
{
    static QHash<QString, Mark> byConnection;
    return byConnection;
}

const Undecided *undecidedOf(const Mark &mark, quint64 operation)
{
    for (const Undecided &undecided : mark.undecided)
        if (undecided.operation == operation)
            return &undecided;
    return nullptr;
}

// Its answer has been had (or never will be).
bool forget(Mark &mark, quint64 operation)
{
    return mark.undecided.removeIf([operation](const Undecided &undecided) { return undecided.operation == operation; }) > 0;
}

Mark &markOf(const QSqlDatabase &db)
{
    Mark &mark = marks()[db.connectionName()];
    if (mark.station.isEmpty())
        mark.station = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return mark;
}

std::function<void(QObject *, const QString &)> &tellerOf()
{
    static std::function<void(QObject *, const QString &)> teller;
    return teller;
}

void tellLater(const QString &connection, const Undecided &undecided, LostCommit::Outcome outcome);

// Captures what was being done when `operation` was left undecided. Its window closed before
// its answer is known: the answer is told as soon as it is (or at once when it is known already).
Undecided leftUndecided(const QString &connection, quint64 operation)
{
    const LostCommit::Doing &now = doing();
    if (now.window)
        QObject::connect(now.window, &QObject::destroyed, [connection, operation] {
            const auto it = marks().find(connection);
            if (it == marks().end())
                return;
            const Undecided *closed = undecidedOf(*it, operation);
            const LostCommit::Outcome known = it->settled.value(operation, LostCommit::Outcome::Unknown);
            if (!closed || known == LostCommit::Outcome::Unknown)
                return;
            tellLater(connection, *closed, known);
        });
    return {operation, now.window, now.owned, now.background, now.description};
}

// The answer of an operation whose window is gone, told as soon as what is under way has ended,
// unless an operation of a person has told it meanwhile (as its refusal).
void tellLater(const QString &connection, const Undecided &undecided, LostCommit::Outcome outcome)
{
    if (undecided.background || !QCoreApplication::instance()) {
        forget(marks()[connection], undecided.operation);
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [connection, operation = undecided.operation,
                                                             text = LostCommit::answerText(undecided.description, outcome)] {
        if (!forget(marks()[connection], operation))
            return;
        if (tellerOf())
            tellerOf()(nullptr, text);
    }, Qt::QueuedConnection);
}

// The operation just settled by a look-up nobody asked for: when nobody can hear its answer in
// its window, it is told now.
void tellWhenWindowGone(const QString &connection, Mark &mark, quint64 operation, LostCommit::Outcome outcome)
{
    const Undecided *undecided = undecidedOf(mark, operation);
    if (undecided && (undecided->background || undecided->windowGone()))
        tellLater(connection, *undecided, outcome);
}

QString waitingText()
{
    return QStringLiteral("Uma operação desta estação ficou sem resposta do servidor: nada é gravado até que se saiba se foi gravada.");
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
    tellWhenWindowGone(db.connectionName(), mark, operation, outcome);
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
        forget(m, m.unsettled);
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
        if (*known != Outcome::Unknown)
            forget(m, operation);
        return *known;
    }
    const Outcome outcome = ask(db, m, operation, error);
    if (outcome == Outcome::Unknown) {
        if (!undecidedOf(m, operation))
            m.undecided.append(leftUndecided(db.connectionName(), operation));
    } else {
        forget(m, operation);
    }
    return outcome;
}

quint64 unsettled(const QSqlDatabase &db) { return marks().value(db.connectionName()).unsettled; }

quint64 undecided(const QSqlDatabase &db)
{
    const auto it = marks().constFind(db.connectionName());
    if (it == marks().constEnd() || it->undecided.isEmpty())
        return 0;
    const quint64 latest = it->undecided.last().operation;
    return it->settled.value(latest, Outcome::Unknown) == Outcome::Unknown ? latest : 0;
}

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

QString writtenText(const QString &description)
{
    if (description.isEmpty())
        return earlierWrittenText();
    return description + QStringLiteral(", que ficou sem resposta do servidor, foi gravada.\n"
                                        "Nada mais foi gravado agora: confira e, se quiser fazer esta operação de novo, repita-a.");
}

QString undecidedText(const QString &description)
{
    if (description.isEmpty())
        return earlierUndecidedText();
    return description + QStringLiteral(" ficou sem resposta do servidor e ainda não se sabe se foi gravada.\n"
                                        "Nada foi gravado agora: repita quando o servidor responder.");
}

QString answerText(const QString &description, Outcome outcome)
{
    const QString what = description.isEmpty() ? QStringLiteral("A operação anterior") : description;
    return what + (outcome == Outcome::Written ? QStringLiteral(", que ficou sem resposta do servidor, foi gravada.")
                                               : QStringLiteral(", que ficou sem resposta do servidor, não foi gravada: nada dela ficou."));
}

bool isEarlierWritten(const DatabaseError &error)
{
    return Refusal::is(error) && error.message.contains(QLatin1String(", que ficou sem resposta do servidor, foi gravada.\nNada mais foi gravado agora"));
}

bool waitsForUndecided(const DatabaseError &error) { return Refusal::is(error) && error.message == waitingText(); }

void readAgainIfEarlierWritten(const DatabaseError &error, const std::function<void()> &readAgain)
{
    if (readAgain && isEarlierWritten(error))
        readAgain();
}

void setTeller(std::function<void(QObject *window, const QString &text)> teller) { tellerOf() = std::move(teller); }

MadeIn::MadeIn(QObject *window, const QString &description) : m_before(doing())
{
    doing() = {window, window != nullptr, true, description, false};
}

MadeIn::~MadeIn() { doing() = m_before; }

void MadeIn::describe(const QString &description)
{
    if (doing().made)
        doing().description = description;
}

bool MadeIn::isActive() { return doing().made; }

InBackground::InBackground() : m_before(doing()) { doing() = {nullptr, false, false, {}, true}; }

InBackground::~InBackground() { doing() = m_before; }

namespace {
// Why an undecided operation is still unknown: out of reach, that box says it (once for a run of
// failures); otherwise that it is not known yet.
DatabaseError stillUnknown(const DatabaseError &failure, const QString &description = {})
{
    return failure.message == Sql::serverUnreachableText() ? failure : Refusal::of(undecidedText(description));
}

} // namespace

DatabaseError settleEarlier(QSqlDatabase db)
{
    Mark &m = markOf(db);
    if (m.undecided.isEmpty())
        return {};
    const Doing &now = doing();
    const Undecided latest = m.undecided.last();
    if (m.settled.value(latest.operation, Outcome::Unknown) == Outcome::Unknown) {
        DatabaseError failure;
        if (ask(db, m, latest.operation, &failure) == Outcome::Unknown) {
            // Nothing is written meanwhile: a new commit would overwrite what tells the answer.
            if (now.background)
                return failure.message == Sql::serverUnreachableText() ? failure : Refusal::of(waitingText());
            return stillUnknown(failure, latest.description);
        }
    }
    // Each answer belongs to the window that did it: told there, when the person does something
    // there next (also when that is doing it again); when that window is gone, at once, or by the
    // next operation of a person, whichever comes first. Those of other windows keep waiting.
    // A box told may run the event loop, whose polls may open other connections: the mark is
    // looked up again after each.
    const QList<Undecided> earlier = m.undecided;
    for (const Undecided &one : earlier) {
        Mark &mark = markOf(db);
        if (!undecidedOf(mark, one.operation))
            continue;  // told meanwhile
        const Outcome outcome = mark.settled.value(one.operation, Outcome::Unknown);
        if (one.background) {
            forget(mark, one.operation);
            continue;
        }
        if (now.background) {
            if (one.windowGone())
                tellLater(db.connectionName(), one, outcome);
            continue;
        }
        if (one.owned && !one.windowGone() && one.window != now.window)
            continue;
        forget(mark, one.operation);
        if (outcome == Outcome::Written)
            return Refusal::of(writtenText(one.description));
        if (!one.description.isEmpty() && tellerOf())
            tellerOf()(one.window, answerText(one.description, outcome));
    }
    return {};
}

bool tellIfAnswered(const QSqlDatabase &db, const QObject *window)
{
    if (!marks().contains(db.connectionName()))
        return false;
    bool told = false;
    const QList<Undecided> undecided = marks().value(db.connectionName()).undecided;
    for (const Undecided &one : undecided) {
        if (!one.owned || one.window != window)
            continue;  // another window's, told there
        Mark &mark = markOf(db);  // looked up again after each box, as in settleEarlier
        const Outcome known = mark.settled.value(one.operation, Outcome::Unknown);
        if (known == Outcome::Unknown || !undecidedOf(mark, one.operation))
            continue;
        forget(mark, one.operation);
        if (tellerOf())
            tellerOf()(one.window, answerText(one.description, known));
        told = true;
    }
    return told;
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
