#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a view, trigger, routine or event was declared with besides its body, as SQL expressions
// over the columns where the server keeps it (information_schema.views, .triggers, .events,
// mysql.proc): each object is made again with every clause it had.
namespace ClausulasDefinicao {

// A column's text as a string literal read back whole whether or not the object's sql_mode (modo,
// a column too) has NO_BACKSLASH_ESCAPES: for a COMMENT, which takes no hexadecimal literal.
QString literalNoModo(const QString &coluna, const QString &modo);

// " DEFINER=`user`@`host`" from a column holding "user@host" (a role: "role"); empty when none.
QString definidor(const QString &coluna);

// A view's clauses before VIEW (ALGORITHM, DEFINER, SQL SECURITY) and after its query (WITH ...
// CHECK OPTION), over information_schema.views.
QString antesDaVisao();
QString depoisDaVisao();

// An event's ON SCHEDULE, ON COMPLETION, ENABLE/DISABLE and COMMENT, over information_schema.events.
QString agendaDoEvento();

// Where a trigger runs among those of its table, event and time, when one of them stays (is not
// in refeitos, those made again in their order): " FOLLOWS `x`" after the one before it, else
// " PRECEDES `y`" before the first that stays; empty otherwise. ordem: its action order.
struct Ordem {
    QString clausula;
    int ordem = 0;
};
Ordem ordemDoGatilho(QSqlDatabase db, const QString &banco, const QString &tabela, const QString &gatilho,
                     const QStringList &refeitos);

} // namespace ClausulasDefinicao
