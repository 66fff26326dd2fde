#pragma once

#include "banco/PadroesMovidos.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a database is made of, as sorted lines that two databases can be compared by: the columns
// of its tables, views and sequences, its indexes, foreign keys, views, routines, triggers and events (the upgrade's
// own table `versaobanco` left out). Each line starts with its kind, the table and the name:
// "coluna quarto nome varchar(10) YES", "indice quarto PRIMARY 1 idquarto 0",
// "chave logestoque fk_logestoque_idestoque estoque", "visao vw_x", "rotina PROCEDURE sp_x",
// "gatilho tg_x quarto", "evento ev_x".
namespace FormaBanco {

// A name as a field of a line: as it is when it is letters, digits, _ and $ only, else as SQL
// writes it between backquotes ("coluna quarto `cor antiga` int(11) YES"); any name the server
// takes stays one field.
QString campo(const QString &nome);
// The fields of a line, each name as it is ("`cor antiga`" gives cor antiga).
QStringList campos(const QString &linha);

// Read through db (any connection of the server) from the database named banco.
QStringList de(QSqlDatabase db, const QString &banco);

// The lines of referencia that banco lacks ("falta: ...") and those it has over ("sobra: ...").
QStringList diferencas(const QStringList &banco, const QStringList &referencia);

// An index the database has over, on a table of the schema, by a name its table lacks in the
// reference, that refuses no row (not unique): made for someone's own queries, it changes no
// result of the programs.
struct IndiceAMais {
    QString tabela;
    QString nome;
    QStringList colunas;     // in the index's order
    QStringList diferencas;  // its "sobra: indice" lines
};
QList<IndiceAMais> indicesAMais(const QStringList &diferencas, const QStringList &referencia);

// A name as SQL writes it between backquotes.
QString nomeSql(const QString &nome);

// The database beside banco where the statements below keep what they take out of it.
QString bancoExtras(const QString &banco);

// What the first statement of an out-of-date block says when it stops the client.
QString blocoDesatualizado();

// A text as a person reads it on a terminal: each control character (a line break, a carriage
// return, an escape...) shown as \n, \r, \t or \xHH.
QString legivel(const QString &texto);

// The text of a view, trigger, routine or event as the server keeps it.
struct TextoDefinicao {
    QString texto;           // the view's query, the trigger's or routine's body
    QString sqlMode;         // the trigger's or routine's
    QStringList parametros;  // the routine's parameters' names
    QString resumo;          // its SHA-256 as the server computes it: the block checks it is still that text
    QString conjunto = QStringLiteral("utf8mb4");  // a routine's: the character set of the client that made it, its text's bytes
    QString ordem;           // a trigger's place among its table's: " FOLLOWS `x`", " PRECEDES `y`" or empty
    int posicao = 0;         // a trigger's action order
    QString duvida;          // why its text could not be read whole (it is saved commented out, saying so); empty when it was
};
// The texts of the views, triggers, routines and events the differences have over, by their line of de()
// ("gatilho tg_x quarto"), read through db from the database banco.
QMap<QString, TextoDefinicao> textosDefinicoes(QSqlDatabase db, const QString &banco, const QStringList &diferencas);

// Where the statements that undo the differences run.
struct OndeDesfazer {
    QString banco;                // the hotel's database
    QString cliente;              // the mariadb client's command line that reaches it as the upgrade did
    QStringList tabelasDoExtras;  // the tables bancoExtras(banco) holds already, in the server's order of their names
    QMap<QString, TextoDefinicao> textos;  // textosDefinicoes(): a text not there is saved as one not read
    QString refaz;                // DefinicaoGuardada::comando(): what makes a saved text again, by its id
    QList<PadroesMovidos::Padrao> padroes;  // PadroesMovidos::le(): a moved table's default names a moved sequence where it is now
};

// For the differences of the database from referencia, the statements that undo what was added
// to it without losing what anyone wrote, in an order the mariadb client runs them in as printed:
// first kept in bancoExtras(banco), which they create, then taken out. A table of someone's own
// moves there whole (by another name when one of its name is there already); the values of a
// column of someone's own are copied there with the key of their row; the text of a view,
// trigger, routine or event is saved in its table `definicoes_guardadas`, as the statement that makes
// it again with every clause it had, naming each moved table, view or routine where it is now
// (LeituraSql), or, when its text cannot be read with certainty, commented out, with why beside
// it; a column's drop names the saved texts that name it. Then a line on what cannot be
// undone that way. A name the statements would write that holds a line break or another control
// character cannot stay on its line: no statement is given, only each such name and how to
// rename it.
QStringList comoDesfazer(const QStringList &diferencas, const QStringList &referencia, const OndeDesfazer &onde);

} // namespace FormaBanco
