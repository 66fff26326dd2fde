#include "Sql.h"
#include "LostCommit.h"
#include "UndecidedOperation.h"
#include "Refusal.h"
#include "ServerReach.h"
#include "ServerWait.h"

#include "SqlStatement.h"
#include "CronometroSql.h"
#include "SqlTrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>
#include <ctime>
#include <utility>
#include <vector>

namespace {
// Per connection: how many Transaction objects are open, and whether one of them rolled back
// (then the server-side transaction can only end in a rollback).
struct TransactionState {
    int depth = 0;
    bool rollbackOnly = false;
    quint64 serial = 0;
    DatabaseError undoneBy;  // what made the whole roll back, told by the outermost commit
    bool wrote = false;  // a statement that may write ran in it: its commit leaves a mark (LostCommit)
};

// Numbers transactions and generations of kept statements: never the same twice in a process.
quint64 nextSerial()
{
    static quint64 last = 0;
    return ++last;
}

QHash<QString, TransactionState> &transactionState()
{
    static QHash<QString, TransactionState> states;
    return states;
}

// Per connection and database: the prepared statements not in use, by their positional text. A
// statement is taken out while a SqlQuery uses it (so two open reads of one text never share a
// result) and given back when that SqlQuery ends. The server holds at most
// max_prepared_stmt_count statements for all its clients together, so each keeps only the texts
// it sent most recently. A statement stays bound to the database that was current when it was
// prepared, so a "use" switches to that database's own statements. Each set has a generation of
// its own, never reused: a statement of a set that was dropped (connection reopened) is dropped.
struct KeptStatements {
    quint64 generation = 0;
    QHash<QString, std::vector<QSqlQuery>> idle;
    QStringList recent;  // texts in idle, the least recently given back first
    int count = 0;
};
struct ConnectionStatements {
    QPointer<QSqlDriver> driver;
    QString database;  // the session's current one
    QHash<QString, KeptStatements> byDatabase;
};
constexpr int keptStatementsPerDatabase = 64;
// The server refused a new prepared statement: too many on it already.
const QLatin1String tooManyPreparedStatements("1461");

QHash<QString, ConnectionStatements> &keptStatements()
{
    static QHash<QString, ConnectionStatements> kept;
    return kept;
}

ConnectionStatements &statementsOf(const QSqlDatabase &db)
{
    ConnectionStatements &c = keptStatements()[db.connectionName()];
    if (c.driver != db.driver() || !db.isOpen()) {
        c = {};
        c.driver = db.driver();
        c.database = db.databaseName();
    }
    return c;
}

KeptStatements &keptFor(const QSqlDatabase &db)
{
    ConnectionStatements &statements = statementsOf(db);
    KeptStatements &kept = statements.byDatabase[statements.database];
    if (kept.generation == 0)
        kept.generation = nextSerial();
    return kept;
}

KeptStatements *keptOfGeneration(const QSqlDatabase &db, quint64 generation)
{
    auto c = keptStatements().find(db.connectionName());
    if (c == keptStatements().end() || c->driver != db.driver())
        return nullptr;
    for (KeptStatements &kept : c->byDatabase)
        if (kept.generation == generation)
            return &kept;
    return nullptr;
}

// The database a "use" statement changes to; empty when the statement is something else.
QString databaseOfUse(const QString &sql)
{
    static const QRegularExpression use(QStringLiteral("^\\s*use\\s+`?([^`\\s;]+)`?\\s*;?\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return use.match(sql).captured(1);
}

bool changesDatabase(const QString &sql)
{
    static const QRegularExpression use(QStringLiteral("^\\s*use\\s"), QRegularExpression::CaseInsensitiveOption);
    return use.match(sql).hasMatch();
}
}

DatabaseError DatabaseError::fromSqlError(const QSqlError &error)
{
    DatabaseError result;
    if (error.type() == QSqlError::NoError)
        return result;
    result.code = error.nativeErrorCode();
    result.message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    result.status = error.driverText();
    if (result.code.isEmpty() && result.message.isEmpty())
        result.message = QStringLiteral("erro desconhecido");
    return result;
}

namespace Refusal {
namespace {
// The mark the platform leaves in a refusal's status: the server never leaves a status without a code.
const QString mark = QStringLiteral("recusa");
}

DatabaseError of(const QString &why) { return DatabaseError{QString(), why, mark}; }

bool is(const DatabaseError &error) { return error.code.isEmpty() && error.status == mark && !error.message.isEmpty(); }

} // namespace Refusal

DatabaseError DatabaseError::missingValue(const QString &field)
{
    DatabaseError e;
    e.requiredField = true;
    e.fieldName = field;
    e.message = QStringLiteral("Field '%1' must have a value").arg(field);
    return e;
}

namespace Sql {
namespace {
// How long a statement waits for a row another connection holds. An operation that met such a
// wait runs once more (Transaction::run), so a desk waits at most twice this before it is told.
constexpr int lockWaitSeconds = 3;

void prepareSession(QSqlDatabase db)
{
    QSqlQuery setup(db);
    setup.exec(QStringLiteral("SET NAMES utf8mb4"));
    // Read committed: a locking read takes the rows it finds and no gaps, so workstations that
    // write different rows (each login its own cash) never wait for each other; what must not
    // change under an operation is locked by it (SELECT ... FOR UPDATE on the stay, the room,
    // the login), and plain reads see what others committed.
    setup.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    // A desk waits a few seconds for a row another desk holds, not the server's 50: the
    // operation is tried once more and then the user is told what is in use. A whole table held
    // (another session's LOCK TABLES, a backup's lock) is waited for as long, not the server's
    // day, and told the same way: the server ends both waits with the same error.
    setup.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, SESSION lock_wait_timeout = %1").arg(lockWaitSeconds));
}

// The table whose record a statement waited for, when it can only be one: a locking read of a
// single table. Any other statement may wait on another table's row (an insert's or update's
// foreign-key check locks the parent row, a delete's the children): then none is named.
QString tableWaitedFor(const QString &sql)
{
    const QString text = sql.simplified().toLower();
    static const QRegularExpression locking(QStringLiteral("\\b(?:for update|lock in share mode|for share)\\b"));
    static const QRegularExpression oneTable(QStringLiteral("\\bfrom `?(\\w+)`?(?: (?:as )?(?!where\\b|for\\b|lock\\b)\\w+)?(?: (?:where|for|lock)\\b)"));
    if (!text.startsWith(QLatin1String("select ")) || text.count(QLatin1String("select")) != 1
        || text.contains(QLatin1String(" join ")) || !locking.match(text).hasMatch())
        return {};
    return oneTable.match(text).captured(1);
}

// The user's words in place of the server's: its own text stays in the status and goes to the SQL trace.
DatabaseError inWords(DatabaseError error, const QString &words)
{
    SqlTrace::statement(QStringLiteral("-- erro %1: %2").arg(error.code, error.message.simplified()));
    error.status = error.message;
    error.message = words;
    return error;
}

// What a person at a desk calls the record a row of the table stands for, and the pronoun that
// takes its place. The table's own name means nothing to them: a table missing here is named by
// nothing ("este registro").
struct RecordWords {
    QString record;
    QString pronoun;
};

RecordWords recordWords(const QString &table)
{
    static const QHash<QString, RecordWords> words{
        {QStringLiteral("caixa"), {QStringLiteral("o caixa"), QStringLiteral("o")}},
        {QStringLiteral("caixageral"), {QStringLiteral("o caixa geral"), QStringLiteral("o")}},
        {QStringLiteral("quarto"), {QStringLiteral("o quarto"), QStringLiteral("o")}},
        {QStringLiteral("hospedagem"), {QStringLiteral("a hospedagem"), QStringLiteral("a")}},
        {QStringLiteral("reserva"), {QStringLiteral("a reserva"), QStringLiteral("a")}},
        {QStringLiteral("hospede"), {QStringLiteral("o cadastro do hóspede"), QStringLiteral("o")}},
        {QStringLiteral("adiantamento"), {QStringLiteral("o adiantamento"), QStringLiteral("o")}},
        {QStringLiteral("despesa"), {QStringLiteral("a despesa"), QStringLiteral("a")}},
        {QStringLiteral("receber"), {QStringLiteral("a conta a receber"), QStringLiteral("a")}},
        {QStringLiteral("notafiscal"), {QStringLiteral("a nota fiscal"), QStringLiteral("a")}},
        {QStringLiteral("estoque"), {QStringLiteral("o estoque do produto"), QStringLiteral("o")}},
        {QStringLiteral("mesa"), {QStringLiteral("a mesa"), QStringLiteral("a")}},
        {QStringLiteral("regmesa"), {QStringLiteral("a conta da mesa"), QStringLiteral("a")}},
        {QStringLiteral("refeicao"), {QStringLiteral("o pedido"), QStringLiteral("o")}},
        {QStringLiteral("pagrefeicao"), {QStringLiteral("o pagamento da conta"), QStringLiteral("o")}},
        // A table's, a delivery's or a self-service account's lines.
        {QStringLiteral("consumorefeicao"), {QStringLiteral("os itens da conta"), QStringLiteral("os")}},
    };
    return words.value(table, {QStringLiteral("este registro"), QStringLiteral("o")});
}

QString lockWaitText(const QString &table, int seconds)
{
    const RecordWords words = recordWords(table);
    return QStringLiteral("Outra estação está usando %1 e não %2 liberou em %3 segundos.\n"
                          "Aguarde que ela termine a operação e tente novamente.")
        .arg(words.record, words.pronoun)
        .arg(seconds);
}

}

void tellLockedRecordAs(DatabaseError &error, const QString &table)
{
    if (error.code != QLatin1String("1205"))
        return;
    error.lockedTable = table;
    error.message = lockWaitText(table, lockWaitSeconds);
}

namespace {
// A lock-wait timeout in the user's words: another workstation holds the record; a deadlock too. A statement the
// server interrupted (a query killed, a time limit) too.
DatabaseError serverStopInUsersWords(DatabaseError error, const QString &sql)
{
    if (error.code == QLatin1String("1317"))
        return inWords(error, Sql::interruptedText());
    if (error.code == QLatin1String("1213"))
        // Only reaches the user after every retry of the operation met the same conflict.
        return inWords(error, QStringLiteral("Outra estação alterava os mesmos registros ao mesmo tempo e a operação foi desfeita: "
                                             "nada foi gravado.\nRepita a operação."));
    if (error.code != QLatin1String("1205"))
        return error;
    error.lockedTable = tableWaitedFor(sql);
    return inWords(error, lockWaitText(error.lockedTable, lockWaitSeconds));
}
}

void forgetPreparedStatements(const QSqlDatabase &db)
{
    auto it = keptStatements().find(db.connectionName());
    if (it != keptStatements().end())
        it->byDatabase.clear();  // closed while the connection is up, so the server frees them too
}

namespace {
// Every DATETIME read becomes a local QDateTime, whose offset the C library works out: with TZ
// unset, glibc checks /etc/localtime on disk again for each value (a system call per row and
// column). Naming that same file keeps the zone and reads it once.
void pinLocalZone()
{
    static const bool pinned = [] {
        if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        return true;
    }();
    Q_UNUSED(pinned);
}

// A connection about to be reopened: its statements go, and its session starts again in the
// database it was opened on.
void forgetSession(const QSqlDatabase &db)
{
    forgetPreparedStatements(db);
    keptStatements().remove(db.connectionName());
}
}

namespace {
// Each opening ends a run of failures while the server could not be reached (see Messages::show).
std::atomic<quint64> connectionsOpenedCount{0};
std::function<void()> connectionOpenedListener;

void connectionOpened()
{
    ++connectionsOpenedCount;
    if (connectionOpenedListener)
        connectionOpenedListener();
}
}

void whenConnectionOpens(std::function<void()> listener) { connectionOpenedListener = std::move(listener); }

QString serverUnreachableText()
{
    return QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\n"
                          "Verifique se ele está ligado e se a rede está funcionando: "
                          "o programa volta a usá-lo sozinho assim que ele responder.");
}

quint64 connectionsOpened() { return connectionsOpenedCount; }

QString connectionLostText()
{
    return QStringLiteral("A conexão com o servidor do banco de dados caiu durante a operação.\n"
                          "Nada foi gravado: repita a operação quando o servidor responder.");
}

QString connectionLostUncertainText()
{
    return QStringLiteral("A conexão com o servidor do banco de dados caiu antes da resposta do servidor: "
                          "a operação pode ter sido gravada ou não.\n"
                          "Confira antes de repeti-la.");
}

namespace {
QString silentServerWaitEnded()
{
    return QStringLiteral("O servidor do banco de dados ficou mais de %1 segundos sem responder e a espera foi encerrada")
        .arg(ServerWait::askAfterSeconds);
}
}

QString silentServerText()
{
    return silentServerWaitEnded() + QStringLiteral(".\nNada foi gravado: repita a operação quando o servidor responder.");
}

QString silentServerUncertainText()
{
    return silentServerWaitEnded() + QStringLiteral(": a operação pode ter sido gravada ou não.\nConfira antes de repeti-la.");
}

bool isLostUndecided(const DatabaseError &error)
{
    return error.message == connectionLostUncertainText() || error.message == silentServerUncertainText();
}

QString interruptedText()
{
    return QStringLiteral("O servidor do banco de dados interrompeu a operação antes de terminá-la.\n"
                          "Repita a operação; se voltar a acontecer, avise o responsável pelo servidor.");
}

bool isToldInUsersWords(const DatabaseError &error)
{
    return Refusal::is(error) || isConnectionLost(error) || isLockConflict(error) || error.code == QLatin1String("1317");
}

bool isLostWithNothingWritten(const DatabaseError &error)
{
    return isConnectionLost(error) && (error.message == connectionLostText() || error.message == silentServerText());
}

namespace {
// A dropped connection in the user's words (`text`: nothing written, or undecided); what the client
// library said stays in the status. A wait the program ended on a silent server says so.
DatabaseError inUsersWords(DatabaseError error, const QString &text)
{
    if (!isConnectionLost(error))
        return error;
    if (error.serverSilent)
        return inWords(error, text == connectionLostText() ? silentServerText() : silentServerUncertainText());
    return inWords(error, text);
}
}

bool open(const QString &connectionName, const ConnectionParameters &p, DatabaseError *error)
{
    pinLocalZone();
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    forgetSession(db);
    if (db.isOpen())
        db.close();
    db.setHostName(p.host.isEmpty() ? QStringLiteral("localhost") : p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setDatabaseName(p.database);
    // Found rows, not changed rows: an update that stores what was there already still counts
    // its row, so "no row" means the row is gone.
    QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5;CLIENT_FOUND_ROWS=1");
    if (!p.socket.isEmpty())
        options += QStringLiteral(";UNIX_SOCKET=") + p.socket;
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = DatabaseError::fromSqlError(db.lastError());
        return false;
    }
    prepareSession(db);
    ServerWait::opened(db);
    ServerReach::opened(db);
    connectionOpened();
    LostCommit::removeOldMarks(db);
    return true;
}

QDateTime serverNow(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("select now()"));
    if (q.exec() && q.next())
        return q.value(0).toDateTime();
    return {};
}

bool reconnect(QSqlDatabase db, DatabaseError *error)
{
    forgetSession(db);
    db.close();
    // Each attempt would hold the window for the connect limit: the server is tried off it until it answers.
    if (ServerReach::outOfReach(db)) {
        if (error)
            *error = {QStringLiteral("2003"), serverUnreachableText(), QStringLiteral("sem resposta do servidor na última tentativa de conexão")};
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    if (!db.open()) {
        ServerReach::openingFailed(db, waited.elapsed());
        if (error) {
            // What the client library said stays in the status, for whoever looks into it.
            const DatabaseError refused = DatabaseError::fromSqlError(db.lastError());
            *error = refused;
            error->message = serverUnreachableText();
            error->status = refused.message;
        }
        return false;
    }
    prepareSession(db);
    ServerWait::opened(db);
    ServerReach::opened(db);
    connectionOpened();
    LostCommit::connectionReopened(db);
    return true;
}

bool ensureOpen(QSqlDatabase db, DatabaseError *error)
{
    return db.isOpen() || reconnect(db, error);
}

bool isConnectionLost(const DatabaseError &error)
{
    return error.code == QLatin1String("2006") || error.code == QLatin1String("2013");
}

bool isLockConflict(const DatabaseError &error)
{
    return error.code == QLatin1String("1213") || error.code == QLatin1String("1205");
}

bool onlyReads(const QString &sql)
{
    static const QRegularExpression firstWord(QStringLiteral("^(?:\\s|--[^\\n]*\\n|/\\*.*?\\*/)*(\\w+)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QString word = firstWord.match(sql).captured(1).toLower();
    return word == QLatin1String("select") || word == QLatin1String("show") || word == QLatin1String("describe")
        || word == QLatin1String("desc") || word == QLatin1String("explain");
}

bool inTransaction(const QSqlDatabase &db) { return transactionState().value(db.connectionName()).depth > 0; }

quint64 transactionSerial(const QSqlDatabase &db)
{
    const TransactionState state = transactionState().value(db.connectionName());
    return state.depth > 0 ? state.serial : 0;
}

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
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                out += sql.at(i++);
            if (i < n)
                out += sql.at(i);
            continue;
        }
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')
            && !(i > 0 && (sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u':'))) {
            qsizetype end = i + 1;
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            if (names)
                names->append(sql.mid(i + 1, end - i - 1));
            out += u'?';
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace Sql

SqlQuery::SqlQuery(QSqlDatabase db, const QString &sql) : m_db(db), m_sql(sql)
{
    m_positional = Sql::positionalPlaceholders(sql, &m_names);
}

SqlQuery::SqlQuery(SqlQuery &&other) noexcept
    : m_db(other.m_db), m_sql(other.m_sql), m_positional(other.m_positional), m_names(other.m_names),
      m_values(other.m_values), m_query(other.m_query), m_generation(other.m_generation), m_error(other.m_error)
{
    other.m_generation = 0;
    other.m_query = QSqlQuery();
}

SqlQuery::~SqlQuery() { giveBackStatement(); }

void SqlQuery::giveBackStatement()
{
    const quint64 generation = std::exchange(m_generation, 0);
    if (generation == 0)
        return;
    KeptStatements *set = keptOfGeneration(m_db, generation);
    if (!set)
        return;
    KeptStatements &kept = *set;
    m_query.finish();  // the rows read are freed now, the statement stays on the server
    kept.idle[m_positional].push_back(std::exchange(m_query, QSqlQuery()));
    ++kept.count;
    kept.recent.removeOne(m_positional);
    kept.recent.append(m_positional);
    while (kept.count > keptStatementsPerDatabase && !kept.recent.isEmpty()) {
        const QString oldest = kept.recent.takeFirst();
        kept.count -= int(kept.idle.value(oldest).size());
        kept.idle.remove(oldest);
    }
}

// Takes a kept statement of this text or prepares a new one.
bool SqlQuery::prepare()
{
    KeptStatements &kept = keptFor(m_db);
    if (m_generation == kept.generation)
        return true;  // this object's own statement, executed again
    m_generation = 0;
    auto idle = kept.idle.find(m_positional);
    if (idle != kept.idle.end()) {
        m_query = std::move(idle->back());
        idle->pop_back();
        --kept.count;
        if (idle->empty()) {
            kept.idle.erase(idle);
            kept.recent.removeOne(m_positional);
        }
        m_generation = kept.generation;
        return true;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (SqlStatement *statement = SqlStatement::prepare(m_db, m_positional, &m_error)) {
            m_query = QSqlQuery(statement);  // the query owns it
            m_query.setForwardOnly(true);
            m_generation = keptFor(m_db).generation;
            return true;
        }
        if (m_error.code != tooManyPreparedStatements)
            return false;
        Sql::forgetPreparedStatements(m_db);
    }
    return false;
}

QString Sql::listPlaceholders(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral(":%1%2").arg(prefix).arg(i);
    return names.join(QStringLiteral(", "));
}

void Sql::bindList(SqlQuery &q, const QString &prefix, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bind(prefix + QString::number(i), values.at(i));
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    QString key = name.toLower();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    m_values.insert(key, value);
    return *this;
}

bool SqlQuery::prepareAndRun()
{
    const ServerWait::Watch watch(m_db);
    if (!prepare()) {
        m_error.serverSilent = watch.ended();
        m_error = Sql::serverStopInUsersWords(m_error, m_sql);  // a prepare waiting for a table may be ended too
        return false;
    }
    QList<QVariant> values;
    values.reserve(m_names.size());
    for (const QString &name : m_names)
        values.append(m_values.value(name.toLower()));
    // Every kept statement is one of ours (prepare() made it).
    auto *statement = static_cast<SqlStatement *>(const_cast<QSqlResult *>(m_query.result()));
    if (!statement->run(values, &m_error)) {
        m_error.serverSilent = watch.ended();
        m_error = Sql::serverStopInUsersWords(m_error, m_sql);
        return false;
    }
    m_error = {};
    // Statements prepared before a change of database would go on reading the old one.
    if (changesDatabase(m_sql)) {
        const QString database = databaseOfUse(m_sql);
        if (database.isEmpty())
            Sql::forgetPreparedStatements(m_db);
        else
            statementsOf(m_db).database = database;
    }
    return true;
}

namespace {
Sql::StatementTimer &statementTimer()
{
    static Sql::StatementTimer timer;
    return timer;
}
} // namespace

void Sql::setStatementTimer(StatementTimer timer) { statementTimer() = std::move(timer); }

bool SqlQuery::exec()
{
    // Timed only while the benchmark asks (Sql::setStatementTimer), whichever way it returns.
    QElapsedTimer clock;
    if (statementTimer())
        clock.start();
    const auto tell = qScopeGuard([&] {
        if (clock.isValid() && statementTimer())
            statementTimer()(m_positional, clock.nsecsElapsed());
    });
    SqlTrace::statement(m_sql);
    if (!Sql::inTransaction(m_db) && !Sql::ensureOpen(m_db, &m_error))
        return false;
    if (Sql::inTransaction(m_db) && !Sql::onlyReads(m_sql))
        transactionState()[m_db.connectionName()].wrote = true;
    if (prepareAndRun())
        return true;
    if (!Sql::isConnectionLost(m_error))
        return false;
    // The server rolls back the transaction of a connection it lost: nothing of it stays.
    if (Sql::inTransaction(m_db)) {
        m_error = Sql::inUsersWords(m_error, Sql::connectionLostText());
        return false;
    }
    // Reopened when the server answers, so the next statement finds a connection (or opens it);
    // only a read is sent again.
    const DatabaseError lost = m_error;
    if (!Sql::reconnect(m_db, &m_error))
        return false;
    if (Sql::onlyReads(m_sql)) {
        if (prepareAndRun())
            return true;
        m_error = Sql::inUsersWords(m_error, Sql::connectionLostText());
        return false;
    }
    m_error = Sql::inUsersWords(lost, Sql::connectionLostUncertainText());
    return false;
}

namespace {
// A nested transaction is a savepoint named after its depth: a later one at the same depth
// replaces it, and the outermost's end drops them all, so none is released on its own.
QString savepointAt(int depth) { return QStringLiteral("nivel%1").arg(depth); }

// The whole transaction can only roll back now (the server may have ended it already: a deadlock
// or a lost connection); the outermost commit fails with the first cause.
void undoTheWhole(TransactionState &state, const DatabaseError &cause)
{
    if (!state.rollbackOnly)
        state.undoneBy = cause;
    state.rollbackOnly = true;
}

DatabaseError whyUndone(const TransactionState &state)
{
    if (state.undoneBy.isValid())
        return state.undoneBy;
    DatabaseError undone;
    undone.message = QStringLiteral("A operação foi desfeita.");
    return undone;
}

bool runSavepointStatement(QSqlDatabase db, const QString &sql, DatabaseError *error)
{
    SqlTrace::statement(sql);
    QSqlQuery q(db);
    const ServerWait::Watch watch(db);
    if (q.exec(sql))
        return true;
    DatabaseError failed = DatabaseError::fromSqlError(q.lastError());
    failed.serverSilent = watch.ended();
    *error = Sql::inUsersWords(failed, Sql::connectionLostText());
    return false;
}

// A failure of a nested operation that the outermost must see whatever the operations between
// make of it: the server gave up on a lock (the outermost runs everything again) or the
// connection is gone (the server rolled everything back).
bool undoesTheWhole(const DatabaseError &error) { return Sql::isLockConflict(error) || Sql::isConnectionLost(error); }
}

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    TransactionState &state = transactionState()[m_db.connectionName()];
    if (state.depth > 0) {
        m_nested = true;
        // Within a transaction that must roll back anyway no savepoint is needed (nor any use).
        if (!state.rollbackOnly && !runSavepointStatement(m_db, QStringLiteral("SAVEPOINT ") + savepointAt(state.depth + 1), &m_error)) {
            undoTheWhole(state, m_error);
            return;
        }
        m_active = true;
        ++state.depth;
        return;
    }
    SqlTrace::statement(QStringLiteral("START TRANSACTION"));
    if (!Sql::ensureOpen(m_db, &m_error))
        return;
    const auto start = [this] {
        const ServerWait::Watch watch(m_db);
        return m_db.transaction();
    };
    bool started = start();
    if (!started && Sql::isConnectionLost(DatabaseError::fromSqlError(m_db.lastError()))) {
        if (!Sql::reconnect(m_db, &m_error))
            return;
        started = start();
    }
    if (!started) {
        m_error = DatabaseError::fromSqlError(m_db.lastError());
        return;
    }
    m_active = true;
    state = {1, false, nextSerial()};
}

Transaction::~Transaction() { rollback(); }

bool Transaction::commit()
{
    if (!m_active)
        return false;
    TransactionState &state = transactionState()[m_db.connectionName()];
    if (m_nested) {
        m_active = false;
        --state.depth;
        if (state.rollbackOnly) {
            m_error = whyUndone(state);
            return false;
        }
        return true;
    }
    if (state.rollbackOnly) {
        const DatabaseError why = whyUndone(state);
        rollback();
        m_error = why;
        return false;
    }
    if (state.wrote) {
        const DatabaseError marked = LostCommit::mark(m_db, state.serial);
        if (marked.isValid()) {
            m_error = marked;
            rollback();
            return false;
        }
    }
    SqlTrace::statement(QStringLiteral("COMMIT"));
    const ServerWait::Watch watch(m_db);
    if (!m_db.commit()) {
        DatabaseError failed = DatabaseError::fromSqlError(m_db.lastError());
        failed.serverSilent = watch.ended();
        if (Sql::isConnectionLost(failed)) {
            const TransactionState lost = std::exchange(state, {});
            m_active = false;
            return settleLostCommit(failed, lost.serial, lost.wrote);
        }
        m_error = failed;
        rollback();
        return false;
    }
    m_active = false;
    state = {};
    return true;
}

bool Transaction::settleLostCommit(const DatabaseError &lost, quint64 operation, bool wrote)
{
    if (!wrote) {
        // Nothing of it to lose; the next statement finds the connection open again.
        Sql::reconnect(m_db);
        return true;
    }
    switch (LostCommit::settle(m_db, operation)) {
    case LostCommit::Outcome::Written:
        SqlTrace::statement(QStringLiteral("-- resposta do COMMIT perdida: a operação foi gravada"));
        return true;
    case LostCommit::Outcome::NotWritten:
        m_error = Sql::inUsersWords(lost, Sql::connectionLostText());
        return false;
    case LostCommit::Outcome::Unknown:
        break;
    }
    m_error = Sql::inUsersWords(lost, Sql::connectionLostUncertainText());
    return false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    TransactionState &state = transactionState()[m_db.connectionName()];
    m_active = false;
    if (m_nested) {
        // Only this part's work goes; what the enclosing operations wrote before it stays theirs.
        DatabaseError failed;
        if (!state.rollbackOnly && !runSavepointStatement(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointAt(state.depth), &failed))
            undoTheWhole(state, failed);
        --state.depth;
        return;
    }
    SqlTrace::statement(QStringLiteral("ROLLBACK"));
    const ServerWait::Watch watch(m_db);
    m_db.rollback();
    state = {};
}

namespace {
int retriesAfterConflict = 0;
std::function<void(bool)> runningIndicator;

// How long this connection waits for a row another holds, as the server has it now.
int lockWaitSecondsOf(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("select @@session.innodb_lock_wait_timeout"));
    return q.exec() && q.next() ? q.value(0).toInt() : Sql::lockWaitSeconds;
}
}

DatabaseError Transaction::runOne(SqlQuery &statement, const std::function<void()> &readResult)
{
    return run(statement.database(), [&] {
        if (!statement.exec())
            return statement.error();
        if (readResult)
            readResult();
        return DatabaseError();
    });
}

int Transaction::lockConflictRetries() { return retriesAfterConflict; }

void Transaction::setRunningIndicator(std::function<void(bool running)> indicator) { runningIndicator = std::move(indicator); }

DatabaseError Transaction::run(QSqlDatabase db, const std::function<DatabaseError()> &operation)
{
    // A deadlock is settled by the server at once (this desk's transaction was rolled back), so
    // the operation runs again up to `attempts` times; a lock-wait timeout has already waited
    // for the other desk, so it runs once more only: the person waits two lock waits at most.
    constexpr int attempts = 5;
    constexpr int lockWaitsAllowed = 2;
    const bool outermost = !Sql::inTransaction(db);
    if (outermost && runningIndicator)
        runningIndicator(true);
    const auto done = qScopeGuard([outermost] {
        if (outermost && runningIndicator)
            runningIndicator(false);
    });
    // An earlier operation of this connection left undecided by a lost reply is known before
    // anything else is written: written, the person hears of it before this runs (again).
    if (outermost)
        if (DatabaseError earlier = LostCommit::settleEarlier(db); earlier.isValid())
            return earlier;
    DatabaseError error;
    int lockWaits = 0;
    for (int attempt = 1;; ++attempt) {
        Transaction transaction(db);
        if (!transaction.isActive())
            return transaction.error();
        error = operation();
        if (!error.isValid()) {
            if (transaction.commit())
                return {};
            error = transaction.error();
        }
        if (transaction.isNested() && undoesTheWhole(error))
            undoTheWhole(transactionState()[db.connectionName()], error);
        transaction.rollback();
        if (transaction.isNested() || !Sql::isLockConflict(error))
            return error;
        if (error.code == QLatin1String("1205"))
            ++lockWaits;
        if (attempt == attempts || lockWaits == lockWaitsAllowed)
            break;
        ++retriesAfterConflict;
        SqlTrace::statement(QStringLiteral("-- conflito de travas (%1): repetindo a operação").arg(error.code));
    }
    // The wait told is every lock wait the attempts went through, not the last one's.
    if (error.code == QLatin1String("1205"))
        error.message = Sql::lockWaitText(error.lockedTable, lockWaits * lockWaitSecondsOf(db));
    return error;
}
