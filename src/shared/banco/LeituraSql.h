#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The text of a trigger, routine or view read as the server reads it: its strings, comments
// (executable ones included), quoted names (under the text's own sql_mode), declared variables
// and table aliases; to name a table that moved to another database where it is now, wherever
// the text names a table and nowhere else.
namespace LeituraSql {

// Where a text was written and where it is made again.
struct Lugar {
    QString banco;     // the database the text was written in: a bare table name is one of its tables
    QString destino;   // the database the moved tables are in now
    QString ondeRoda;  // the database the text is made again in
    QList<QPair<QString, QString>> movidas;  // each moved table: its name in banco, its name in destino
};

struct Reescrita {
    QString texto;       // the text naming each moved table where it is now; the text as it was when in doubt
    QStringList duvidas; // each mention of a moved table that could not be read with certainty, in words
};

// The text, with the sql_mode it was made under and the names of the routine's parameters.
Reescrita comNomesDeAgora(const QString &texto, const QString &sqlMode, const QStringList &parametros, const Lugar &lugar);

// The names of a routine's parameters, from its parameter list ("IN p INT, OUT q DECIMAL(10,2)").
QStringList parametros(const QString &lista, const QString &sqlMode);

} // namespace LeituraSql
