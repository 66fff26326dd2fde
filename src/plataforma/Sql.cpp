/*
 * Runs statements on Qt's MySQL driver: it opens and reopens named connections, turns QSqlError
 * into DatabaseError, rewrites :name placeholders to "?" and retries a statement once after a lost
 * connection. Transaction keeps a per-connection depth of open transactions, and exec() checks it
 * so that no statement is retried by reconnecting while a transaction is open. SqlQuery keeps
 * three things from its text: the original for the trace, the rewritten one for prepare(), and the
 * placeholder names in order of appearance.
 */
#include "Sql.h"

#include "Messages.h"
#include "SqlTrace.h"


#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace {
// Open transactions per connection name. Transaction's constructor raises the count and commit or
// rollback lowers it; a name never seen reads as zero.
QHash<QString, int> &transactionDepth()
{
    static QHash<QString, int> depth;
    return depth;
}
}

DatabaseError DatabaseError::fromSqlError(const QSqlError &error)
{
    DatabaseError result;
    if (error.type() == QSqlError::NoError)
        return result;
    result.code = error.nativeErrorCode();
    // The server's own text is preferred over the generic one, and "erro desconhecido" fills in
    // when both code and message are empty, so a failure always carries some message.
    result.message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    result.status = error.driverText();
    if (result.code.isEmpty() && result.message.isEmpty())
        result.message = QStringLiteral("erro desconhecido");
    return result;
}

DatabaseError DatabaseError::missingValue(const QString &field)
{
    DatabaseError e;
    e.requiredField = true;
    e.fieldName = field;
    e.message = QStringLiteral("Field '%1' must have a value").arg(field);
    return e;
}

namespace Sql {

bool open(const QString &connectionName, const ConnectionParameters &p, DatabaseError *error)
{
    // Reuses the named connection without opening it, or adds a QMYSQL one; an open connection is
    // closed so the new parameters take effect.
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    if (db.isOpen())
        db.close();
    db.setHostName(p.host.isEmpty() ? QStringLiteral("localhost") : p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setDatabaseName(p.database);
    // A five-second connect timeout, with the socket path added as UNIX_SOCKET only when one is
    // given.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5");
    if (!p.socket.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + p.socket;
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = DatabaseError::fromSqlError(db.lastError());
        return false;
    }
    // The character set is set to utf8mb4 after every open; this statement's result is not
    // checked.
    QSqlQuery setup(db);
    setup.exec(QStringLiteral("SET NAMES utf8mb4"));
    return true;
}

QDateTime serverNow(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("select now()"));
    // An invalid QDateTime when the query fails or returns no row.
    if (q.exec() && q.next())
        return q.value(0).toDateTime();
    return {};
}

bool reconnect(QSqlDatabase db)
{
    // Reopens with the parameters already stored on the connection and repeats open()'s character
    // set statement.
    db.close();
    if (!db.open())
        return false;
    QSqlQuery setup(db);
    setup.exec(QStringLiteral("SET NAMES utf8mb4"));
    return true;
}

bool isConnectionLost(const DatabaseError &error)
{
    // The two codes treated as a dropped connection; any other code, or none, is not one.
    return error.code == QLatin1String("2006") || error.code == QLatin1String("2013");
}

bool inTransaction(const QSqlDatabase &db) { return transactionDepth().value(db.connectionName()) > 0; }

// Replaces each :name with "?" and appends the names in order, so the nth "?" binds names[n]: "a =
// :x and b = ':y'" gives "a = ? and b = ':y'" with names {x}.
QString positionalPlaceholders(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            // Quoted text is copied as it stands; a doubled quote or a backslash escapes.
            out += c;
            for (++i; i < n; ++i) {
                out += sql.at(i);
                // Inside single or double quotes a backslash carries the next character along, but
                // not inside backticks. A doubled quote stays in the text, and an unclosed quote
                // copies through to the end.
                if (sql.at(i) == u'\\' && c != u'`' && i + 1 < n) {
                    out += sql.at(++i);
                } else if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        out += sql.at(++i);
                    else
                        break;
                }
            }
            continue;
        }
        // A -- comment is copied through its newline, so a colon inside it is never taken as a
        // placeholder.
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                out += sql.at(i++);
            if (i < n)
                out += sql.at(i);
            continue;
        }
        // A name starts only at a colon followed by a letter or underscore and not preceded by a
        // letter, digit or colon: "= :id" becomes "= ?", while "x:y" and "a::b" stay as they are.
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')
            && !(i > 0 && (sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u':'))) {
            qsizetype end = i + 1;
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            if (names)
                names->append(sql.mid(i + 1, end - i - 1));
            out += u'?';
            // Lands on the name's last character, so the loop's ++i resumes right after it.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Sql

SqlQuery::SqlQuery(QSqlDatabase db, const QString &sql) : m_db(db), m_sql(sql), m_query(db)
{
    // The text is rewritten once here, and every exec() reuses it.
    m_positional = Sql::positionalPlaceholders(sql, &m_names);
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    // Names match without regard to case and with or without a leading colon: bind(":ID") and
    // bind("id") set the same value.
    QString key = name.toLower();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    m_values.insert(key, value);
    return *this;
}

bool SqlQuery::prepareAndRun()
{
    // A fresh QSqlQuery on each run lets a retry prepare on the reopened connection. HighPrecision
    // keeps numeric values exact rather than turning them into doubles.
    m_query = QSqlQuery(m_db);
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_positional)) {
        m_error = DatabaseError::fromSqlError(m_query.lastError());
        return false;
    }
    // Each "?" gets the value bound under its name, so a name used twice in the SQL is bound at
    // both positions.
    for (int i = 0; i < m_names.size(); ++i)
        m_query.bindValue(i, m_values.value(m_names.at(i).toLower()));
    if (!m_query.exec()) {
        m_error = DatabaseError::fromSqlError(m_query.lastError());
        return false;
    }
    // On success, any error left by the first attempt is cleared.
    m_error = {};
    return true;
}

bool SqlQuery::exec()
{
    // The trace gets the original text with its :names, once per exec() even when the statement is
    // retried.
    SqlTrace::statement(m_sql);
    if (prepareAndRun())
        return true;
    // Retried once, and only outside any transaction after a successful reopen; inside one, the
    // reopened connection would no longer hold the transaction's earlier work.
    if (Sql::isConnectionLost(m_error) && !Sql::inTransaction(m_db) && Sql::reconnect(m_db))
        return prepareAndRun();
    return false;
}

bool SqlQuery::execOrReport()
{
    if (exec())
        return true;
    Messages::error(QStringLiteral("Erro no banco de dados: %1\r\r%2").arg(m_error.code, m_error.message));
    return false;
}

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    SqlTrace::statement(QStringLiteral("START TRANSACTION"));
    bool started = m_db.transaction();
    // A start that fails on a lost connection is tried once more after reopening, since no
    // transaction is open yet.
    if (!started && Sql::isConnectionLost(DatabaseError::fromSqlError(m_db.lastError())) && Sql::reconnect(m_db))
        started = m_db.transaction();
    // A failed start leaves m_active false and the depth unraised, so commit() returns false and
    // the destructor's rollback does nothing.
    if (!started) {
        m_error = DatabaseError::fromSqlError(m_db.lastError());
        return;
    }
    m_active = true;
    // Counted only once started; each count is matched by exactly one decrement, because commit
    // and rollback both clear m_active.
    ++transactionDepth()[m_db.connectionName()];
}

// A Transaction left uncommitted is rolled back on destruction; after a commit this does nothing.
Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!m_active)
        return false;
    SqlTrace::statement(QStringLiteral("COMMIT"));
    const bool ok = m_db.commit();
    if (!ok) {
        m_error = DatabaseError::fromSqlError(m_db.lastError());
        // A failed commit rolls back, which also lowers the depth, and m_error keeps the commit's
        // error.
        rollback();
        return false;
    }
    m_active = false;
    --transactionDepth()[m_db.connectionName()];
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    SqlTrace::statement(QStringLiteral("ROLLBACK"));
    m_db.rollback();
    m_active = false;
    --transactionDepth()[m_db.connectionName()];
}
