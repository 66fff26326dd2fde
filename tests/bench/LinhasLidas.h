#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace MedicaoBench {

// The rows a statement read per table, from its ANALYZE FORMAT=JSON plan, before any sort or
// WHERE filter: each table access's loops times its rows per loop, summed over the plan
// (subqueries, derived tables, unions; temporary tables left out).
// - A read through a rowid filter reports the rows left after the filter: what it read is the
//   filter's lookups (a total over the loops), plus the filter index's rows read to build it.
// - A table reached by its unique key (eq_ref) reads one row for each row of the tables before
//   it: it is kept apart under "<name> por chave", since it grows only when they grow, and
//   those are judged on their own.
// The plan names each table by the statement's alias: given the statement (and the database's
// views, whose tables the plan names by the view's aliases), the rows are counted under the
// tables' names (two aliases of one table add up).
QMap<QString, double> linhasLidas(const QJsonObject &plano, const QString &comando = {}, const QHash<QString, QString> &visoes = {});

// A table of linhasLidas() judged for growth (a lookup by unique key is not).
bool julgadaPeloCrescimento(const QString &tabela);

// The rows read of the tables judged for growth, added up.
double lidasJulgadas(const QMap<QString, double> &linhas);

} // namespace MedicaoBench
