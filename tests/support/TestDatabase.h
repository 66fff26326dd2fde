#pragma once

#include "Sql.h"

#include <QSqlDatabase>

// Each test program works in a database of its own on the test server that tools/test starts
// (HOTEL_TEST_* in the environment), created from db/ when the program starts and dropped
// when it ends, so programs run in parallel without seeing each other's rows. The server's
// administrator (HOTEL_TEST_USER) creates it and loads the schema, as on a hotel's server; the
// program's connections use an account of its own holding exactly the rights a hotel's
// installation gives the programs (banco/ContaProgramas), so a statement they lack the right
// for fails here.
namespace TestDatabase {

constexpr const char *connectionName = "hotel";

void create();
void drop();
QString name();
// The programs' account on the program's database, over TCP.
ConnectionParameters parameters();
// The server's administrator, over TCP, on the program's database.
ConnectionParameters administratorParameters();
// Runs one statement as the server's administrator on the program's database (what the
// programs' account may not do: triggers, other databases, schema changes); fails the test
// when it fails.
void execAsAdministrator(const QString &sql);
// The server's administrator's connection, on the program's database.
QSqlDatabase administrator();
// The program's connection (the one the forms use).
QSqlDatabase connection();
// Opens a second, independent connection, as another workstation would.
QSqlDatabase otherWorkstation(const QString &connectionName = QStringLiteral("outra_estacao"));
// Back to a new installation: every table emptied and the initial rows loaded again.
void reset();
// Runs one statement and fails the test when it fails; returns the first column of the first row.
QVariant scalar(const QString &sql, const QVariantMap &values = {});
void exec(const QString &sql, const QVariantMap &values = {});

} // namespace TestDatabase
