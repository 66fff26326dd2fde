#pragma once

#include "Sql.h"

#include <QSqlDatabase>
#include <QString>

// The schema's version: the two-digit prefix of the last db/ file applied to a database, kept
// in the database's table `versaobanco` (one row per change applied). A program runs only on
// the version it was built with: an older database is upgraded on the server first, a newer
// one needs the program of its version.
namespace VersaoBanco {

// db/10-tables.sql, 15-foreign-keys.sql and 20-initial-rows.sql: a database made before the
// version was kept has at least these.
constexpr int inicial = 20;

// The highest prefix of the db/ files this program was built with.
int doPrograma();

// The version of this build's packages, which names the schema's version it carries.
QString doPacote();

// The database's version: the highest change recorded; `inicial` for a database with the
// tables but no record of changes; 0 for an empty database; -1 (with the error) when it
// cannot be read.
int doBanco(QSqlDatabase db, DatabaseError *erro = nullptr);

// The box a program shows before ending when the database is not at its version; empty when
// it is.
QString textoIncompativel(int versaoBanco, int versaoPrograma, const QString &nomeBanco);

} // namespace VersaoBanco
