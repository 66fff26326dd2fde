#include "SqlStatement.h"

#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QTime>

#include <cstring>
#include <memory>
#include <mysql.h>

namespace {
// The type a column's values take, as Qt's MySQL driver gives them.
QMetaType typeOf(const MYSQL_FIELD &field)
{
    const bool unsignedColumn = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        return QMetaType(unsignedColumn ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT:
        return QMetaType(unsignedColumn ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(unsignedColumn ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(unsignedColumn ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_TIME:
        return QMetaType(QMetaType::QString);  // a TIME may pass 24 hours or be negative: not a QTime
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_JSON:
        return QMetaType(field.charsetnr == 63 ? QMetaType::QByteArray : QMetaType::QString);
    default:
        return QMetaType(QMetaType::QString);
    }
}

bool isBlob(enum_field_types type)
{
    return type == MYSQL_TYPE_TINY_BLOB || type == MYSQL_TYPE_BLOB || type == MYSQL_TYPE_MEDIUM_BLOB
        || type == MYSQL_TYPE_LONG_BLOB || type == MYSQL_TYPE_JSON;
}

bool isTimeOrDate(enum_field_types type)
{
    return type == MYSQL_TYPE_DATE || type == MYSQL_TYPE_DATETIME || type == MYSQL_TYPE_TIMESTAMP || type == MYSQL_TYPE_TIME;
}

bool isInteger(int typeId)
{
    switch (typeId) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

DatabaseError errorOf(MYSQL_STMT *stmt, const char *what)
{
    DatabaseError e;
    e.code = QString::number(mysql_stmt_errno(stmt));
    e.message = QString::fromUtf8(mysql_stmt_error(stmt));
    e.status = QString::fromLatin1(what);
    if (e.message.isEmpty())
        e.message = e.status;
    return e;
}

// A parameter's value as the client library sends it (the driver's binding: int as LONG, bool
// as TINY, qint64 as LONGLONG, double as DOUBLE, dates and times as such, bytes as BLOB, anything
// else as its text); owns what the binding points to.
struct Parameter {
    QByteArray bytes;
    MYSQL_TIME time{};
    qint64 integer = 0;
    qint32 int32 = 0;
    char flag = 0;
    double real = 0;
    my_bool isNull = 0;
};

void bindParameter(const QVariant &value, Parameter &p, MYSQL_BIND &bind)
{
    std::memset(&bind, 0, sizeof bind);
    p.isNull = value.isNull() ? 1 : 0;
    bind.is_null = &p.isNull;
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        p.bytes = value.toByteArray();
        bind.buffer_type = MYSQL_TYPE_BLOB;
        bind.buffer = p.bytes.data();
        bind.buffer_length = p.bytes.size();
        return;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        const int type = value.typeId();
        const QDate date = value.toDate();
        const QTime time = value.toTime();
        if (type != QMetaType::QTime) {
            p.time.year = date.year();
            p.time.month = date.month();
            p.time.day = date.day();
        }
        if (type != QMetaType::QDate) {
            p.time.hour = time.hour();
            p.time.minute = time.minute();
            p.time.second = time.second();
            p.time.second_part = time.msec() * 1000;
        }
        p.time.time_type = type == QMetaType::QTime   ? MYSQL_TIMESTAMP_TIME
                           : type == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE
                                                      : MYSQL_TIMESTAMP_DATETIME;
        bind.buffer_type = type == QMetaType::QTime ? MYSQL_TYPE_TIME : type == QMetaType::QDate ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
        bind.buffer = &p.time;
        bind.buffer_length = sizeof p.time;
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
        bind.buffer_type = MYSQL_TYPE_LONG;
        bind.is_unsigned = value.typeId() == QMetaType::UInt;
        p.int32 = value.typeId() == QMetaType::Int ? value.toInt() : qint32(value.toUInt());
        bind.buffer = &p.int32;
        bind.buffer_length = sizeof p.int32;
        return;
    case QMetaType::Bool:
        p.flag = value.toBool() ? 1 : 0;
        bind.buffer_type = MYSQL_TYPE_TINY;
        bind.buffer = &p.flag;
        bind.buffer_length = sizeof p.flag;
        return;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        p.integer = value.typeId() == QMetaType::LongLong ? value.toLongLong() : qint64(value.toULongLong());
        bind.buffer_type = MYSQL_TYPE_LONGLONG;
        bind.is_unsigned = value.typeId() == QMetaType::ULongLong;
        bind.buffer = &p.integer;
        bind.buffer_length = sizeof p.integer;
        return;
    case QMetaType::Double:
        p.real = value.toDouble();
        bind.buffer_type = MYSQL_TYPE_DOUBLE;
        bind.buffer = &p.real;
        bind.buffer_length = sizeof p.real;
        return;
    default:
        p.bytes = value.toString().toUtf8();
        bind.buffer_type = MYSQL_TYPE_STRING;
        bind.buffer = p.bytes.data();
        bind.buffer_length = p.bytes.size();
        return;
    }
}
}

// One result column: its type, the buffer the library writes a row's value into, its length
// and null flag.
struct SqlStatement::Column {
    QMetaType type;
    enum_field_types fieldType = MYSQL_TYPE_NULL;  // as prepared: how the value is read
    enum_field_types describedType = MYSQL_TYPE_NULL;  // as last described
    unsigned int flags = 0;
    unsigned int charset = 0;
    unsigned long declaredLength = 0;
    std::vector<char> buffer;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

MYSQL *SqlStatement::handleOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    const char *name = handle.typeName();
    if (!name || (qstrcmp(name, "MYSQL*") != 0 && qstrcmp(name, "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

quint64 SqlStatement::connectionId(const QSqlDatabase &db)
{
    MYSQL *mysql = db.isOpen() ? handleOf(db) : nullptr;
    return mysql ? mysql_thread_id(mysql) : 0;
}

bool SqlStatement::runWhole(const QSqlDatabase &db, const QByteArray &statement, DatabaseError *error)
{
    MYSQL *mysql = db.isOpen() ? handleOf(db) : nullptr;
    *error = {};
    if (!mysql) {
        error->message = QStringLiteral("a conexão não é do MySQL");
        return false;
    }
    const auto falhou = [mysql, error] {
        error->code = QString::number(mysql_errno(mysql));
        error->message = QString::fromUtf8(mysql_error(mysql));
        return false;
    };
    if (mysql_set_server_option(mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
        return falhou();
    if (mysql_real_query(mysql, statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
        return falhou();
    if (MYSQL_RES *rows = mysql_store_result(mysql))
        mysql_free_result(rows);
    return true;
}

int SqlStatement::socketOf(const QSqlDatabase &db)
{
    MYSQL *mysql = db.isOpen() ? handleOf(db) : nullptr;
    return mysql ? int(mysql_get_socket(mysql)) : -1;
}

SqlStatement::SqlStatement(const QSqlDriver *driver, MYSQL_STMT *stmt) : QSqlResult(driver), m_stmt(stmt) {}

SqlStatement::~SqlStatement()
{
    // Closing a statement sends no reply; on a connection already closed it only frees memory.
    mysql_stmt_close(m_stmt);
}

SqlStatement *SqlStatement::prepare(const QSqlDatabase &db, const QString &sql, DatabaseError *error)
{
    MYSQL *mysql = handleOf(db);
    if (!mysql) {
        *error = {};
        error->message = QStringLiteral("a conexão não é do MySQL");
        return nullptr;
    }
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    if (!stmt) {
        *error = {};
        error->code = QString::number(mysql_errno(mysql));
        error->message = QString::fromUtf8(mysql_error(mysql));
        return nullptr;
    }
    std::unique_ptr<SqlStatement> statement(new SqlStatement(db.driver(), stmt));
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt, text.constData(), text.size()) != 0) {
        *error = errorOf(stmt, "Unable to prepare statement");
        return nullptr;
    }
    statement->describeColumns(true);
    statement->setQuery(sql);
    return statement.release();
}

// The columns as the server describes them. A "?" in the select list has its type only once
// executed with a value: as Qt's driver does, the values keep the kind the statement was
// prepared with (read as text), while record() follows the server's latest description.
void SqlStatement::describeColumns(bool prepared)
{
    MYSQL_RES *meta = mysql_stmt_result_metadata(m_stmt);
    const unsigned int count = meta ? mysql_num_fields(meta) : 0;
    const MYSQL_FIELD *fields = meta ? mysql_fetch_fields(meta) : nullptr;
    const bool rebuild = prepared || m_columns.size() != count;
    bool changed = rebuild;
    for (unsigned int i = 0; !changed && i < count; ++i) {
        const Column &c = m_columns[i];
        changed = c.describedType != fields[i].type || c.flags != fields[i].flags || c.charset != fields[i].charsetnr
               || c.declaredLength != fields[i].length;
    }
    if (!changed) {
        mysql_free_result(meta);
        return;
    }
    if (rebuild) {
        m_columns.assign(count, Column());
        m_hasBlobs = false;
    }
    m_record.clear();
    for (unsigned int i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        Column &c = m_columns[i];
        c.describedType = f.type;
        c.flags = f.flags;
        c.charset = f.charsetnr;
        c.declaredLength = f.length;
        QSqlField field(QString::fromUtf8(f.name), typeOf(f), QString::fromUtf8(f.table));
        field.setRequiredStatus((f.flags & NOT_NULL_FLAG) ? QSqlField::Required : QSqlField::Optional);
        field.setLength(int(f.length));
        field.setPrecision(int(f.decimals));
        field.setAutoValue(f.flags & AUTO_INCREMENT_FLAG);
        m_record.append(field);
        if (rebuild) {
            c.type = typeOf(f);
            c.fieldType = f.type;
            if (isBlob(f.type))
                m_hasBlobs = true;  // sized after the rows are read
            else if (isTimeOrDate(f.type))
                c.buffer.resize(sizeof(MYSQL_TIME));
            else if (isInteger(c.type.id()))
                c.buffer.resize(8);
        }
        // Text read into a buffer holds the longest value the server announces.
        if (!isBlob(c.fieldType) && !isTimeOrDate(c.fieldType) && !isInteger(c.type.id()) && c.buffer.size() < f.length + 1)
            c.buffer.resize(f.length + 1);
    }
    mysql_free_result(meta);
    const my_bool updateMaxLength = m_hasBlobs ? 1 : 0;
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
}

bool SqlStatement::bindResult(DatabaseError *error)
{
    std::vector<MYSQL_BIND> binds(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Column &c = m_columns[i];
        MYSQL_BIND &b = binds[i];
        std::memset(&b, 0, sizeof b);
        const bool integer = isInteger(c.type.id());
        b.buffer_type = integer || isTimeOrDate(c.fieldType) ? c.fieldType : MYSQL_TYPE_STRING;
        if (isBlob(c.fieldType))
            b.buffer_type = c.fieldType;
        b.buffer = c.buffer.data();
        b.buffer_length = c.buffer.size();
        b.length = &c.length;
        b.is_null = &c.isNull;
        b.error = &c.error;
        b.is_unsigned = c.type.id() == QMetaType::UChar || c.type.id() == QMetaType::UShort || c.type.id() == QMetaType::UInt
                     || c.type.id() == QMetaType::ULongLong;
    }
    if (mysql_stmt_bind_result(m_stmt, binds.data()) != 0) {
        *error = errorOf(m_stmt, "Unable to bind outvalues");
        return false;
    }
    return true;
}

bool SqlStatement::run(const QList<QVariant> &values, DatabaseError *error)
{
    freeRows();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    if (mysql_stmt_param_count(m_stmt) != unsigned(values.size())) {
        *error = {};
        error->message = QStringLiteral("Parameter count mismatch");
        error->status = error->message;
        return false;
    }
    std::vector<Parameter> parameters(values.size());
    std::vector<MYSQL_BIND> binds(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        bindParameter(values.at(i), parameters[i], binds[i]);
    if (!binds.empty() && mysql_stmt_bind_param(m_stmt, binds.data()) != 0) {
        *error = errorOf(m_stmt, "Unable to bind value");
        return false;
    }
    if (mysql_stmt_execute(m_stmt) != 0) {
        *error = errorOf(m_stmt, "Unable to execute statement");
        return failed();
    }
    m_rowsAffected = mysql_stmt_affected_rows(m_stmt);
    describeColumns(false);
    setSelect(!m_columns.empty());
    setActive(true);
    if (m_columns.empty())
        return true;
    m_holdsRows = true;
    if (!m_hasBlobs && !bindResult(error))
        return failed();
    if (mysql_stmt_store_result(m_stmt) != 0) {
        *error = errorOf(m_stmt, "Unable to store statement results");
        return failed();
    }
    if (m_hasBlobs) {
        // A blob's buffer holds the longest value of the rows read.
        if (MYSQL_RES *meta = mysql_stmt_result_metadata(m_stmt)) {
            const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
            for (size_t i = 0; i < m_columns.size(); ++i)
                if (isBlob(m_columns[i].fieldType))
                    m_columns[i].buffer.resize(fields[i].max_length + 1);
            mysql_free_result(meta);
        }
        if (!bindResult(error))
            return failed();
    }
    return true;
}

// A result the server ended with an error after its first rows (a locking read chosen as a
// deadlock's victim, a lock-wait timeout, a killed query) leaves the client library expecting the
// rest of it: executed again as it stands, the statement would wait for rows that never come, and
// the retry of the operation would never reach the server. A reset (one round trip, on failures
// only) puts it back to prepared; the library first drains what is left of a result the server is
// still sending, and skips the server on a connection already lost.
bool SqlStatement::failed()
{
    mysql_stmt_reset(m_stmt);
    freeRows();
    setActive(false);
    return false;
}

bool SqlStatement::fetchNext()
{
    if (!m_holdsRows)
        return false;
    const int r = mysql_stmt_fetch(m_stmt);
    m_onRow = r == 0 || r == MYSQL_DATA_TRUNCATED;
    if (m_onRow)
        setAt(at() < 0 ? 0 : at() + 1);
    return m_onRow;
}

// The rows are read forward only, as SqlQuery asks.
bool SqlStatement::fetchFirst() { return at() == QSql::BeforeFirstRow && fetchNext(); }

bool SqlStatement::fetch(int row) { return row == (at() < 0 ? 0 : at() + 1) && fetchNext(); }

bool SqlStatement::fetchLast() { return false; }

bool SqlStatement::reset(const QString &) { return false; }

QVariant SqlStatement::data(int column) { return value(column); }

bool SqlStatement::isNull(int column) { return value(column).isNull(); }

QVariant SqlStatement::value(int column) const
{
    if (!m_onRow || column < 0 || column >= int(m_columns.size()))
        return {};
    const Column &c = m_columns[column];
    if (c.isNull)
        return QVariant(c.type);
    const int id = c.type.id();
    if (isInteger(id)) {
        QVariant v(c.type, c.buffer.data());
        // never a char: a TINYINT reads as a number
        if (id == QMetaType::UChar)
            return v.toUInt();
        if (id == QMetaType::Char)
            return v.toInt();
        return v;
    }
    if (isTimeOrDate(c.fieldType)) {
        const auto *t = reinterpret_cast<const MYSQL_TIME *>(c.buffer.data());
        QDate date;
        QTime time;
        if (id != QMetaType::QTime)
            date = QDate(int(t->year), int(t->month), int(t->day));
        if (id != QMetaType::QDate)
            time = QTime(int(t->hour), int(t->minute), int(t->second), int(t->second_part / 1000));
        if (id == QMetaType::QDateTime)
            return QDateTime(date, time);
        if (id == QMetaType::QDate)
            return date;
        if (id == QMetaType::QTime)
            return time;
        return QStringLiteral("%1%2:%3:%4")
            .arg(t->neg ? QStringLiteral("-") : QString())
            .arg(t->hour, 2, 10, QLatin1Char('0'))
            .arg(t->minute, 2, 10, QLatin1Char('0'))
            .arg(t->second, 2, 10, QLatin1Char('0'));
    }
    const qsizetype length = qsizetype(std::min<size_t>(c.length, c.buffer.size()));
    if (id == QMetaType::QByteArray)
        return QByteArray(c.buffer.data(), length);
    // DECIMAL and floating columns come as their text: exact, as the driver's high precision.
    return QString::fromUtf8(c.buffer.data(), length);
}

QVariant SqlStatement::lastInsertId() const
{
    if (!isActive())
        return {};
    const quint64 id = mysql_stmt_insert_id(m_stmt);
    return id ? QVariant(id) : QVariant();
}

void SqlStatement::freeRows()
{
    if (m_holdsRows)
        mysql_stmt_free_result(m_stmt);
    // A kept statement does not hold on to the largest picture or template it read.
    for (Column &c : m_columns)
        if (isBlob(c.fieldType))
            std::vector<char>().swap(c.buffer);
    m_holdsRows = false;
    m_onRow = false;
    m_rowsAffected = 0;
}

void SqlStatement::detachFromResultSet() { freeRows(); }
