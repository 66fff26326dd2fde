#pragma once

#include "Sql.h"

#include <QString>

// The mariadb command-line client, as a technician runs it: `mariadb banco < arquivo`. It reads
// everything a file of statements holds (DELIMITER, comments after a statement) and stops at the
// first statement that fails. The password travels in its environment, never on its command line.
namespace ClienteMariadb {

// The command line that starts the client on banco as the connection's account, as a person
// types it in a shell ("-p" asks for the password when the account has one).
QString linhaDeComando(const ConnectionParameters &conexao, const QString &banco);

// An argument as a shell reads it back whole.
QString paraShell(const QString &argumento);

// Runs the statements of arquivo on banco as the connection's account; false with the client's
// error in *erro when it could not start or a statement failed.
bool executa(const ConnectionParameters &conexao, const QString &banco, const QString &arquivo, QString *erro);

} // namespace ClienteMariadb
