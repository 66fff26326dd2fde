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

// A routine a text may call, and the database it is in when the text is made again.
struct Rotina {
    QString tipo;  // PROCEDURE or FUNCTION
    QString nome;
    QString banco;
};

// Where a text was written and where it is made again.
struct Lugar {
    QString banco;     // the database the text was written in: a bare table name is one of its tables
    QString destino;   // the database the moved tables are in now
    QString ondeRoda;  // the database the text is made again in
    QList<QPair<QString, QString>> movidas;  // each moved table or view: its name in banco, its name in destino
    QStringList ficam;      // the tables and views that stay in banco: named with it where the text runs elsewhere
    QList<Rotina> rotinas;  // the routines of banco, each where it is now
};

struct Reescrita {
    QString texto;       // the text naming each moved table where it is now; the text as it was when in doubt
    QStringList duvidas; // each mention of a moved table that could not be read with certainty, in words
};

// The text, with the sql_mode it was made under and the names of the routine's parameters.
Reescrita comNomesDeAgora(const QString &texto, const QString &sqlMode, const QStringList &parametros, const Lugar &lugar);

// Whether the text names any of nomes (as a name, not in a string or a comment).
bool nomeia(const QString &texto, const QString &sqlMode, const QStringList &nomes);

// The names of a routine's parameters, from its parameter list ("IN p INT, OUT q DECIMAL(10,2)").
QStringList parametros(const QString &lista, const QString &sqlMode);

} // namespace LeituraSql
