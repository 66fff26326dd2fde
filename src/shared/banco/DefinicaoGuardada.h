#pragma once

#include "Sql.h"

#include <QString>
#include <QStringList>

// A view, trigger, routine or event kept in `<banco>_extras`.`definicoes_guardadas` by the
// statements an upgrade prints, and made again from there by a command of our own: its CREATE
// statement is kept bare, with the settings it was made under (sql_mode, character set and
// collation of the client that made it, an event's time zone) and its SHA-256 in columns beside;
// the command checks the sum, takes those settings and sends the statement whole, so no client's splitting of statements or dropping of
// comments ever comes between the text and the server; it sends nothing but the CREATE of the
// row's own kind and name, and says it made it again once it finds it made. A text that cannot
// be made again as it was is kept commented out (refazivel 0) and the command refuses it.
namespace DefinicaoGuardada {

// The table of banco's extras that keeps the texts, as SQL names it.
QString tabela(const QString &banco);

// The statements that make the table in destino, or bring an older one (a client script in
// `definicao`, no settings) to the columns it has now.
QStringList criaTabela(const QString &destino);

// The statement that saves in destino's table what lido, a SELECT of one row, reads under the
// names tipo, nome, tabela (a trigger's), banco (where it is made again), definicao, modo,
// cliente, conexao, zona (an event's time zone, else NULL) and refazivel; with the sum of
// every column the command below reads (resumoDaLinha()).
QString insere(const QString &destino, const QString &lido);

// The SHA-256 of a row of the table, as an SQL expression over its columns, kept in its column
// resumo_linha: the command makes a text again only while the row still sums to it.
QString resumoDaLinha();

// The command line that makes a saved text again, as a person types it on the server, the text's
// id after it ("vesquim-servidor --socket /run/mysqld/mysqld.sock --banco hotel --refaz").
QString comando(const ConnectionParameters &conexao);

// Makes the text id of banco's extras again, as the server's administrator of servidor; what was
// made in *feito, or why nothing was in *erro.
bool refaz(const ConnectionParameters &servidor, const QString &banco, int id, QString *feito, QString *erro);

} // namespace DefinicaoGuardada
