#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A failed statement as the forms see it: MySQL's code as text ("1062", "1451", "2006"),
// the server's message and the driver's status text. A required column left empty is
// reported the way the data sets report it: requiredField with the column's name.
struct DatabaseError {
    QString code;
    QString message;
    QString status;
    bool requiredField = false;
    QString fieldName;
    // A lock-wait timeout's: the one table whose row was waited for, when that is sure.
    QString lockedTable;
    // A connection lost because the server stopped answering and the wait was ended (ServerWait).
    bool serverSilent = false;

    bool isValid() const { return !code.isEmpty() || !message.isEmpty() || requiredField; }
    static DatabaseError fromSqlError(const QSqlError &error);
    static DatabaseError missingValue(const QString &field);
};

struct ConnectionParameters {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;
    QString socket;  // empty: TCP to host:port
};

namespace Sql {
// The words of every failure while the database server cannot be reached (the message boxes show
// the first of a run of them only), and how many times a connection was opened: a new opening ends
// the run.
QString serverUnreachableText();
quint64 connectionsOpened();
// Called after every opening of a connection (the server answers), on the thread that opened it.
void whenConnectionOpens(std::function<void()> listener);
// The words of a connection the server dropped in the middle of a transaction (the server rolled
// it back: nothing of it stays written), and of one dropped before a write's or a commit's reply
// came (it may have been written or not). The client library's own text stays in the status.
QString connectionLostText();
QString connectionLostUncertainText();
// The same two when the server stopped answering and the program ended the wait itself
// (ServerWait): they say how long it waited.
QString silentServerText();
QString silentServerUncertainText();
// The failure left a write or a commit undecided: it may have been written or not.
bool isLostUndecided(const DatabaseError &error);
// Opens (or reopens) the named connection; the error says why when it fails.
bool open(const QString &connectionName, const ConnectionParameters &parameters, DatabaseError *error = nullptr);
// The server's clock ("select now()").
QDateTime serverNow(QSqlDatabase db);
// Reopens a connection that the server dropped (codes 2006/2013). When the server cannot be
// reached the connection stays closed and the error (when asked for) says so in the user's words
// (serverUnreachableText()).
bool reconnect(QSqlDatabase db, DatabaseError *error = nullptr);
bool isConnectionLost(const DatabaseError &error);
// The connection dropped inside a transaction, so the server undid all of it (the message is
// connectionLostText()): an operation may say in its own words what stayed as it was.
bool isLostWithNothingWritten(const DatabaseError &error);
// The words of a statement the server interrupted before its end (1317: a query killed, a time
// limit reached); the server's own words stay in the status.
QString interruptedText();
// A failure whose message is the user's words alone (a refusal, a dropped connection, an
// interrupted statement, a deadlock or lock wait the retries did not get past): shown without a
// code; the server's own text is in the status and in the SQL trace.
bool isToldInUsersWords(const DatabaseError &error);
// The connection is open, or opened again now (a failed reopening left it closed): nothing was
// sent on a closed connection, so any statement may follow.
bool ensureOpen(QSqlDatabase db, DatabaseError *error);
// The server gave up waiting for a lock (deadlock 1213, lock-wait timeout 1205): the whole
// transaction can be tried again.
bool isLockConflict(const DatabaseError &error);
// A lock-wait timeout on a row that stands for something else (the login's row for its cash box)
// is told as a wait for a row of `table`.
void tellLockedRecordAs(DatabaseError &error, const QString &table);
// A statement that only reads (select, show, ...): safe to send again after a lost reply.
bool onlyReads(const QString &sql);
bool inTransaction(const QSqlDatabase &db);
// Tells the connection's open (outermost) transaction from every other one in this process:
// what an operation learned on rows it locked holds while this stays the same. 0: none open.
quint64 transactionSerial(const QSqlDatabase &db);

// Splits ":name" placeholders out of a statement (outside quotes and comments):
// returns the statement with "?" in their place and fills names in order of appearance.
QString positionalPlaceholders(const QString &sql, QStringList *names);

// Closes the statements the connection keeps prepared (the next ones are prepared afresh).
void forgetPreparedStatements(const QSqlDatabase &db);
}

// One statement with named parameters (":pidquarto"), traced, bound by name (a name that
// appears twice is bound twice), DECIMAL read exactly. Outside a transaction a dropped
// connection is reopened and a statement that only reads is tried once more (a write whose
// reply was lost may have been done: it is never sent twice).
// Each connection keeps the statements it prepared, by text: a statement sent again (by this
// object or a later one) executes the one the server already has instead of preparing it again.
// Reopening the connection or changing its database ("use") starts afresh.
class SqlQuery {
public:
    SqlQuery(QSqlDatabase db, const QString &sql);
    ~SqlQuery();
    SqlQuery(SqlQuery &&other) noexcept;
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    SqlQuery &bind(const QString &name, const QVariant &value);
    bool exec();
    // exec() and, on failure, the shared error box; true on success.
    bool execOrReport();

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QSqlRecord record() const { return m_query.record(); }
    const DatabaseError &error() const { return m_error; }
    QSqlQuery &query() { return m_query; }
    QString sql() const { return m_sql; }
    QSqlDatabase database() const { return m_db; }

private:
    bool prepareAndRun();
    bool prepare();
    void giveBackStatement();

    QSqlDatabase m_db;
    QString m_sql;
    QString m_positional;
    QStringList m_names;
    QHash<QString, QVariant> m_values;  // lower-case names
    QSqlQuery m_query;
    quint64 m_generation = 0;  // of the connection's kept statements m_query was prepared in; 0: none
    DatabaseError m_error;
};

// One database transaction; rolled back unless committed. Writers of rows that belong
// together (money rows and what they pay, a deletion and its children) run inside one.
// A Transaction created while another is open on the same connection joins it: only the
// outermost commits (Qt's driver would otherwise commit the open transaction). A nested one is a
// savepoint: its rollback undoes its own part only, so a refused or failed operation inside
// another leaves the other free to go on. A lock the server gave up on, or a connection lost,
// inside a nested run() makes the whole roll back instead (the server may have ended it already):
// the outermost commit then fails with that error, and an outermost run() tries it all again.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool isNested() const { return m_nested; }
    const DatabaseError &error() const { return m_error; }
    // The outermost commits. When its reply is lost, the connection is reopened and the
    // transaction's mark read (LostCommit): written, it counts as committed; not written, the
    // error says nothing was; while the server cannot be asked, that it may have been.
    bool commit();
    void rollback();

    // Runs operation inside a transaction and commits it when the operation returns no error.
    // When this is the outermost transaction and the server gave up on a lock, the whole
    // operation runs again before the error is returned: after a deadlock up to 5 attempts in
    // all, after a lock-wait timeout once more (the error then says how long the attempts
    // waited); a nested call leaves the retrying to the outermost.
    static DatabaseError run(QSqlDatabase db, const std::function<DatabaseError()> &operation);
    // One statement that is an operation of its own (a person's single write): run() on the
    // statement's connection. `readResult` takes what the statement left (its new id, the rows it
    // changed) before the commit, which may reopen the connection.
    static DatabaseError runOne(SqlQuery &statement, const std::function<void()> &readResult = {});
    // How many times run() started an operation again after a lock conflict, in this process.
    static int lockConflictRetries();
    // What the program shows while an outermost run() is under way, which may wait for rows
    // another workstation holds (a busy cursor): called with true before it starts, false when it returns.
    static void setRunningIndicator(std::function<void(bool running)> indicator);

private:
    bool settleLostCommit(const DatabaseError &lost, quint64 operation, bool wrote);

    QSqlDatabase m_db;
    bool m_active = false;
    bool m_nested = false;
    DatabaseError m_error;
};

namespace Sql {
// An IN list of count values: ":prefix0, :prefix1, ..."; bindList binds values to those names.
QString listPlaceholders(const QString &prefix, int count);
void bindList(SqlQuery &q, const QString &prefix, const QVariantList &values);
}
