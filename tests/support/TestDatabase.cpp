/*
 * Builds and tears down the program's own test database and hands out its connections. create()
 * names the database after the program and its pid, opens the administrator connection test_admin
 * without a database, recreates the database and makes the programs' account. It then applies the
 * schema through AtualizacaoBanco over the socket, opens the forms' connection with that account
 * and lists the tables reset() empties; drop() undoes all of this at the end. A missing
 * HOTEL_TEST_* variable or a failed setup step ends the program with code 2, while exec, scalar
 * and execAsAdministrator fail only the running test.
 */
#include "TestDatabase.h"

#include "UndecidedOperation.h"

#include "banco/AtualizacaoBanco.h"
#include "banco/ContaProgramas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace TestDatabase {
namespace {

// An unset or empty variable ends the whole program with code 2 instead of failing a test, so
// callers can use the value without checking it.
QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) {
        fprintf(stderr, "%s is not set: run the tests through tools/test\n", name);
        std::exit(2);
    }
    return value;
}

// Empty until create() fills it; administratorParameters(), loadFile and drop() all read it, so
// they work only after create().
QString &dbName()
{
    static QString n;
    return n;
}

// Feeds one SQL file to the command-line client (it understands everything a schema file holds).
void loadFile(const QString &path)
{
    QProcess client;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("MYSQL_PWD"), env("HOTEL_TEST_PASSWORD"));
    client.setProcessEnvironment(e);
    client.setStandardInputFile(path);
    // The password reaches the client through MYSQL_PWD rather than the argument list, and
    // --no-defaults keeps option files from changing the connection; the SQL file arrives on
    // standard input and runs in the program's database.
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                                            QStringLiteral("--socket=") + env("HOTEL_TEST_SOCKET"),
                                            QStringLiteral("--user=") + env("HOTEL_TEST_USER"), dbName()});
    // Waits up to 120000 ms; a timeout or a non-zero exit prints the client's standard error and
    // ends the program with code 2.
    if (!client.waitForFinished(120000) || client.exitCode() != 0) {
        fprintf(stderr, "loading %s failed: %s\n", qPrintable(path), client.readAllStandardError().constData());
        std::exit(2);
    }
}

QString schemaDir() { return env("HOTEL_TEST_SCHEMA_DIR"); }

QStringList schemaFiles()
{
    QDir dir(schemaDir());
    QStringList files;
    // Only *.sql files, sorted by name, so reset() loads initial rows in file-name order.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

QStringList &tables()
{
    static QStringList t;
    return t;
}

// The programs' account of this test program: made when it starts, dropped when it ends.
QString &programsUser()
{
    static QString u;
    return u;
}

QString &programsPassword()
{
    static QString p;
    return p;
}

// Each host here gets its own account with the same name and password; both creation and drop()
// walk this list.
const QStringList programsHosts{QStringLiteral("127.0.0.1"), QStringLiteral("localhost")};

void failSetUp(const QString &what)
{
    fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(2);
}

void administratorOrExit(const QString &sql)
{
    QSqlQuery q(administrator());
    if (!q.exec(sql))
        failSetUp(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
}

// The account the programs connect with on a hotel's server, with the same rights.
void createProgramsAccount()
{
    // The pid keeps programs running in parallel from sharing an account: pid 4242 gives
    // programas_4242.
    programsUser() = QStringLiteral("programas_%1").arg(QCoreApplication::applicationPid());
    // Appends 20 letters from a to z, since bounded(26) gives 0 to 25; create() runs once per
    // program, so the string starts out empty.
    for (int i = 0; i < 20; ++i)
        programsPassword() += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    for (const QString &host : programsHosts) {
        const QString account = QStringLiteral("'%1'@'%2'").arg(programsUser(), host);
        // Dropping first lets CREATE USER succeed when an account with this name is left from an
        // earlier run.
        administratorOrExit(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
        // Letters only: the password can stand in the statement (CREATE USER takes no parameter).
        administratorOrExit(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'").arg(account, programsPassword()));
        const QStringList grants = ContaProgramas::direitos(dbName(), programsUser(), host);
        // If ContaProgramas gives no rights, setup stops, since an account without them could run
        // nothing.
        if (grants.isEmpty())
            failSetUp(QStringLiteral("no rights for the programs' account on ") + dbName());
        for (const QString &grant : grants)
            administratorOrExit(grant);
    }
    // A desk this program starts as a process of its own connects with the same account.
    qputenv("HOTEL_TEST_PROGRAMS_USER", programsUser().toUtf8());
    qputenv("HOTEL_TEST_PROGRAMS_PASSWORD", programsPassword().toUtf8());
}

} // namespace

ConnectionParameters administratorParameters()
{
    ConnectionParameters p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = env("HOTEL_TEST_PORT").toInt();
    p.user = env("HOTEL_TEST_USER");
    p.password = env("HOTEL_TEST_PASSWORD");
    p.database = dbName();
    return p;
}

ConnectionParameters parameters()
{
    ConnectionParameters p = administratorParameters();
    p.user = programsUser();
    p.password = programsPassword();
    return p;
}

QSqlDatabase administrator() { return QSqlDatabase::database(QStringLiteral("test_admin")); }

void execAsAdministrator(const QString &sql)
{
    QSqlQuery q(administrator());
    // On failure, ASSERT_TRUE returns from this function and fails the running test; the program
    // goes on to the next test.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QString name() { return dbName(); }

void create()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    // For example, a program tests_reservas with pid 4242 gets database t_tests_reservas_4242;
    // baseName drops the directory and the extension.
    dbName() = QStringLiteral("t_%1_%2").arg(program).arg(QCoreApplication::applicationPid());
    ConnectionParameters admin = administratorParameters();
    // Connects without a database, since the test database may not exist yet.
    admin.database.clear();
    DatabaseError error;
    if (!Sql::open(QStringLiteral("test_admin"), admin, &error)) {
        fprintf(stderr, "cannot reach the test server: %s\n", qPrintable(error.message));
        std::exit(2);
    }
    QSqlQuery q(administrator());
    // A leftover database with the same name is dropped; this statement's result isn't checked,
    // only the CREATE below.
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(dbName()));
    if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(dbName()))) {
        fprintf(stderr, "cannot create the test database\n");
        std::exit(2);
    }
    // From here on, test_admin works in the new database, and administrator() and
    // execAsAdministrator rely on that.
    administratorOrExit(QStringLiteral("USE `%1`").arg(dbName()));
    createProgramsAccount();
    // The database is made the way a hotel's is: db/'s changes applied in order by the server's
    // administrator, its version kept.
    ConnectionParameters porSocket = administratorParameters();
    // The schema is applied over the socket named by HOTEL_TEST_SOCKET, with the administrator's
    // account.
    porSocket.socket = env("HOTEL_TEST_SOCKET");
    AtualizacaoBanco atualizacao(porSocket, schemaDir());
    if (!atualizacao.aplica()) {
        fprintf(stderr, "cannot build the test database: %s\n", qPrintable(atualizacao.erro()));
        std::exit(2);
    }
    // Opened only after the schema exists, with parameters() read after createProgramsAccount has
    // set the account's user and password.
    if (!Sql::open(QString::fromLatin1(connectionName), parameters(), &error)) {
        fprintf(stderr, "cannot open the test database: %s\n", qPrintable(error.message));
        std::exit(2);
    }
    // reset() empties every table but the schema's version, which a new installation keeps.
    q.exec(QStringLiteral("select table_name from information_schema.tables where table_schema = '%1' and table_type = 'BASE TABLE' "
                          "and table_name <> 'versaobanco'")
               .arg(dbName()));
    // The table list is read once, here; reset() empties only these tables, so a table added later
    // by a test is not emptied.
    while (q.next())
        tables() << q.value(0).toString();
}

void drop()
{
    // Every other connection is closed, though not removed, before the drop; test_admin stays open
    // to run the DROP statements.
    for (const QString &c : QSqlDatabase::connectionNames())
        if (c != QLatin1String("test_admin"))
            QSqlDatabase::database(c, false).close();
    QSqlQuery q(administrator());
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(dbName()));
    for (const QString &host : programsHosts)
        q.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(programsUser(), host));
}

// Never opened behind the suite's back: a connection closed by an outage is opened again by the
// next statement (Sql::ensureOpen), with its session set up and counted as a new opening.
QSqlDatabase connection() { return QSqlDatabase::database(QString::fromLatin1(connectionName), false); }

QSqlDatabase otherWorkstation(const QString &connectionName)
{
    DatabaseError error;
    // EXPECT_TRUE records a failed open but does not return, so the connection is fetched by name
    // either way.
    EXPECT_TRUE(Sql::open(connectionName, parameters(), &error)) << error.message.toStdString();
    return QSqlDatabase::database(connectionName);
}

void reset()
{
    QSqlDatabase db = connection();
    // A closed connection, or one where select 1 fails, is reconnected through Sql::reconnect
    // before the tables are emptied.
    if (!db.isOpen() || !QSqlQuery(db).exec(QStringLiteral("select 1")))
        Sql::reconnect(db);
    QSqlQuery q(db);
    // Foreign key checks are off while deleting, so the tables can be emptied in any order; they
    // are set back to 1 before the test's own statements use this session.
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString &t : tables())
        q.exec(QStringLiteral("DELETE FROM `%1`").arg(t));
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // Only files whose name contains initial-rows are reloaded, through the command-line client,
    // in name order.
    for (const QString &file : schemaFiles())
        if (QFileInfo(file).fileName().contains(QLatin1String("initial-rows")))
            loadFile(file);
    // An operation an earlier test left undecided is not this test's to hear of.
    LostCommit::settleEarlier(db);
}

void exec(const QString &sql, const QVariantMap &values)
{
    SqlQuery q(connection(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.error().message.toStdString();
}

QVariant scalar(const QString &sql, const QVariantMap &values)
{
    SqlQuery q(connection(), sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        // ADD_FAILURE lets the caller go on with the null QVariant returned here.
        ADD_FAILURE() << sql.toStdString() << ": " << q.error().message.toStdString();
        return {};
    }
    // No row also gives a null QVariant, so an empty result looks like a null first column.
    return q.next() ? q.value(0) : QVariant();
}

} // namespace TestDatabase
