#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a database is made of, as sorted lines that two databases can be compared by: the columns
// of its tables and views, its indexes, foreign keys, views, routines and triggers (the upgrade's
// own table `versaobanco` left out). Each line starts with its kind, the table and the name:
// "coluna quarto nome varchar(10) YES", "indice quarto PRIMARY 1 idquarto 0",
// "chave logestoque fk_logestoque_idestoque estoque", "visao vw_x", "rotina PROCEDURE sp_x",
// "gatilho tg_x quarto".
namespace FormaBanco {

// Read through db (any connection of the server) from the database named banco.
QStringList de(QSqlDatabase db, const QString &banco);

// The lines of referencia that banco lacks ("falta: ...") and those it has over ("sobra: ...").
QStringList diferencas(const QStringList &banco, const QStringList &referencia);

} // namespace FormaBanco
