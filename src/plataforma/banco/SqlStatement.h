#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <vector>

struct DatabaseError;
class QSqlDatabase;
class QSqlDriver;
typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

// A statement prepared once on the server and executed there again and again through the client
// library's statement calls, on the connection Qt's driver opened. Qt's driver resets a prepared
// statement on the server before every execution (a round trip of its own that a statement whose
// rows were all read does not need); this one executes straight away. Values go and come as the
// driver gives them (its binding of parameters, its types per column: DECIMAL as text, DATE,
// DATETIME as QDate and QDateTime, TIME as text, BLOB as bytes, text as UTF-8, NULL as a null
// value of the column's type), so SqlQuery's callers see no difference. It is a QSqlResult, so
// the kept QSqlQuery objects read it as they read the driver's own.
class SqlStatement : public QSqlResult {
public:
    // Prepares sql on the connection (MySQL's through Qt's driver); null (and the error filled)
    // when the server refuses it or the connection is not MySQL's. Give it to a QSqlQuery, which
    // owns it and reads its rows (next(), value(), record(), lastInsertId(), numRowsAffected()).
    static SqlStatement *prepare(const QSqlDatabase &db, const QString &sql, DatabaseError *error);
    ~SqlStatement() override;
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Executes with the values in the order of the statement's "?"; the rows of a reading
    // statement are all read into the client before it returns.
    // A failed run leaves the statement prepared: its next run reaches the server.
    bool run(const QList<QVariant> &values, DatabaseError *error);
    // The server's number for the connection (its KILL id); 0 when it is not MySQL's or not open.
    static quint64 connectionId(const QSqlDatabase &db);
    // Sends statement to the server as one statement, its bytes as they are (read in the
    // session's character_set_client), with the connection's multiple statements turned off: the
    // server runs it whole or refuses it, never a second statement from its text. For what
    // cannot be prepared (CREATE PROCEDURE, TRIGGER...); rows it returns are thrown away.
    static bool runWhole(const QSqlDatabase &db, const QByteArray &statement, DatabaseError *error);
    // The connection's socket; -1 when it is not MySQL's or not open.
    static int socketOf(const QSqlDatabase &db);

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString &sql) override;
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override { return -1; }
    int numRowsAffected() override { return int(m_rowsAffected); }
    QSqlRecord record() const override { return m_record; }
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;

private:
    struct Column;
    SqlStatement(const QSqlDriver *driver, MYSQL_STMT *stmt);
    static MYSQL *handleOf(const QSqlDatabase &db);
    void describeColumns(bool prepared);
    bool bindResult(DatabaseError *error);
    QVariant value(int column) const;
    void freeRows();
    bool failed();

    MYSQL_STMT *m_stmt;
    QSqlRecord m_record;
    std::vector<Column> m_columns;
    bool m_hasBlobs = false;
    bool m_onRow = false;
    bool m_holdsRows = false;
    quint64 m_rowsAffected = 0;
};
