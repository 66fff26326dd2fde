#pragma once

#include <QString>

// Why the database server (or the way to it) refused to open a connection, in the words of whoever
// sets the connection up, by the server's or the client library's error code: the program's own
// connection at start-up and the dump tool's of a backup. Empty for a code that is no such refusal.
namespace FalhaConexao {

QString texto(const QString &codigo);

} // namespace FalhaConexao
