#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct DatabaseError;
class QSqlDatabase;
typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

// A statement prepared once on the server and executed there again and again through the client
// library's statement calls, on the connection Qt's driver opened. Qt's driver resets a prepared
// statement on the server before every execution (a round trip of its own that a statement whose
// rows were all read does not need); this one executes straight away. Values go and come as the
// driver gives them (its binding of parameters, its types per column: DECIMAL as text, DATE,
// DATETIME and TIME as QDate, QDateTime and QTime, BLOB as bytes, text as UTF-8, NULL as a null
// value of the column's type), so SqlQuery's callers see no difference.
class SqlStatement {
public:
    // The connection's handle in the client library; null when the connection is not MySQL's.
    static MYSQL *handleOf(const QSqlDatabase &db);
    // Prepares sql on the connection; null (and the error filled) when the server refuses it.
    static std::shared_ptr<SqlStatement> prepare(MYSQL *mysql, const QString &sql, DatabaseError *error);
    ~SqlStatement();
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    // Executes with the values in the order of the statement's "?"; the rows of a reading
    // statement are all read into the client before it returns.
    bool execute(const QList<QVariant> &values, DatabaseError *error);
    bool next();
    QVariant value(int column) const;
    const QSqlRecord &record() const { return m_record; }
    QVariant lastInsertId() const;
    int numRowsAffected() const { return int(m_rowsAffected); }
    // Frees the rows read; the statement stays prepared on the server.
    void finish();

private:
    struct Column;
    SqlStatement(MYSQL_STMT *stmt);
    void describeColumns(bool prepared);
    bool bindResult(DatabaseError *error);

    MYSQL_STMT *m_stmt;
    QSqlRecord m_record;
    std::vector<Column> m_columns;
    bool m_hasBlobs = false;
    bool m_onRow = false;
    bool m_active = false;
    quint64 m_rowsAffected = 0;
};
