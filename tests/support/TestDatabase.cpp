#include "TestDatabase.h"

#include "banco/AtualizacaoBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace TestDatabase {
namespace {

QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) {
        fprintf(stderr, "%s is not set: run the tests through tools/test\n", name);
        std::exit(2);
    }
    return value;
}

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
    client.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                                            QStringLiteral("--socket=") + env("HOTEL_TEST_SOCKET"),
                                            QStringLiteral("--user=") + env("HOTEL_TEST_USER"), dbName()});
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
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

QStringList &tables()
{
    static QStringList t;
    return t;
}

} // namespace

ConnectionParameters parameters()
{
    ConnectionParameters p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = env("HOTEL_TEST_PORT").toInt();
    p.user = env("HOTEL_TEST_USER");
    p.password = env("HOTEL_TEST_PASSWORD");
    p.database = dbName();
    return p;
}

QString name() { return dbName(); }

void create()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    dbName() = QStringLiteral("t_%1_%2").arg(program).arg(QCoreApplication::applicationPid());
    ConnectionParameters admin = parameters();
    admin.database.clear();
    DatabaseError error;
    if (!Sql::open(QStringLiteral("test_admin"), admin, &error)) {
        fprintf(stderr, "cannot reach the test server: %s\n", qPrintable(error.message));
        std::exit(2);
    }
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test_admin")));
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(dbName()));
    if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(dbName()))) {
        fprintf(stderr, "cannot create the test database\n");
        std::exit(2);
    }
    // The database is made the way a hotel's is: db/'s changes applied in order, its version kept.
    ConnectionParameters porSocket = parameters();
    porSocket.socket = env("HOTEL_TEST_SOCKET");
    AtualizacaoBanco atualizacao(porSocket, schemaDir());
    if (!atualizacao.aplica()) {
        fprintf(stderr, "cannot build the test database: %s\n", qPrintable(atualizacao.erro()));
        std::exit(2);
    }
    if (!Sql::open(QString::fromLatin1(connectionName), parameters(), &error)) {
        fprintf(stderr, "cannot open the test database: %s\n", qPrintable(error.message));
        std::exit(2);
    }
    // reset() empties every table but the schema's version, which a new installation keeps.
    q.exec(QStringLiteral("select table_name from information_schema.tables where table_schema = '%1' and table_type = 'BASE TABLE' "
                          "and table_name <> 'versaobanco'")
               .arg(dbName()));
    while (q.next())
        tables() << q.value(0).toString();
}

void drop()
{
    for (const QString &c : QSqlDatabase::connectionNames())
        if (c != QLatin1String("test_admin"))
            QSqlDatabase::database(c, false).close();
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test_admin")));
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(dbName()));
}

QSqlDatabase connection() { return QSqlDatabase::database(QString::fromLatin1(connectionName)); }

QSqlDatabase otherWorkstation(const QString &connectionName)
{
    DatabaseError error;
    EXPECT_TRUE(Sql::open(connectionName, parameters(), &error)) << error.message.toStdString();
    return QSqlDatabase::database(connectionName);
}

void reset()
{
    QSqlDatabase db = connection();
    if (!db.isOpen() || !QSqlQuery(db).exec(QStringLiteral("select 1")))
        Sql::reconnect(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString &t : tables())
        q.exec(QStringLiteral("DELETE FROM `%1`").arg(t));
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    for (const QString &file : schemaFiles())
        if (QFileInfo(file).fileName().contains(QLatin1String("initial-rows")))
            loadFile(file);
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
        ADD_FAILURE() << sql.toStdString() << ": " << q.error().message.toStdString();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

} // namespace TestDatabase
