#pragma once

#include <QSqlDatabase>
#include <QString>

// What a saved text may do when it is made again, and what must be there after it: the CREATE of
// the one object its row names, nothing else.
namespace ObjetoRefeito {

// Whether criacao is the bare CREATE statement of an object of that kind (VIEW, TRIGGER, EVENT,
// PROCEDURE, FUNCTION, PACKAGE, PACKAGE BODY) and name, as an upgrade saves it: CREATE, the
// clauses before the kind (ALGORITHM, DEFINER, SQL SECURITY, AGGREGATE), the kind, the name
// unqualified.
bool criaSo(const QString &criacao, const QString &tipo, const QString &nome);

// Whether the object of that kind and name is in banco (a trigger: on its table tabela); why not
// known in *erro when the server could not say.
bool existe(QSqlDatabase db, const QString &banco, const QString &tipo, const QString &nome, const QString &tabela, QString *erro);

} // namespace ObjetoRefeito
