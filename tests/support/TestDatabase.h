#pragma once

#include "Sql.h"

#include <QSqlDatabase>

// Each test program works in a database of its own on the test server that tools/test starts
// (HOTEL_TEST_* in the environment), created from db/ when the program starts and dropped
// when it ends, so programs run in parallel without seeing each other's rows.
namespace TestDatabase {

constexpr const char *connectionName = "hotel";

void create();
void drop();
QString name();
ConnectionParameters parameters();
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
