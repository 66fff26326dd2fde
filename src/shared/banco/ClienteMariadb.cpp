/*
 * Runs the mariadb command-line client against a database. argumentos builds the options: no
 * option files, utf8mb4, socket or TCP host and port, user, and the database last. executa feeds a
 * file to the client on its standard input, puts the password in MYSQL_PWD and waits with no time
 * limit. linhaDeComando gives the same command for a person to type, quoted for a shell, with -p
 * so the client asks for the password.
 */
#include "banco/ClienteMariadb.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace ClienteMariadb {

namespace {

// The client's arguments for banco, the password left out.
QStringList argumentos(const ConnectionParameters &conexao, const QString &banco)
{
    // --no-defaults keeps the client from reading option files, so only these arguments apply.
    QStringList argumentos{QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4")};
    // A socket, when given, wins; host and port are then left out.
    if (!conexao.socket.isEmpty())
        argumentos << QStringLiteral("--socket=") + conexao.socket;
    else
        argumentos << QStringLiteral("--protocol=TCP") << QStringLiteral("--host=") + conexao.host
                   << QStringLiteral("--port=") + QString::number(conexao.port);
    argumentos << QStringLiteral("--user=") + conexao.user << banco;
    return argumentos;
}

} // namespace

QString paraShell(const QString &argumento)
{
    // Arguments made only of these characters pass as they are. Any other is single-quoted, with
    // each quote written as '\'', so o'x becomes 'o'\''x'.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_./=:@%+-]+$"));
    if (simples.match(argumento).hasMatch())
        return argumento;
    return u'\'' + QString(argumento).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

QString linhaDeComando(const ConnectionParameters &conexao, const QString &banco)
{
    QStringList partes{QStringLiteral("mariadb")};
    for (const QString &argumento : argumentos(conexao, banco))
        partes << paraShell(argumento);
    if (!conexao.password.isEmpty())
        partes.insert(partes.size() - 1, QStringLiteral("-p"));
    return partes.join(u' ');
}

bool executa(const ConnectionParameters &conexao, const QString &banco, const QString &arquivo, QString *erro)
{
    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // An inherited MYSQL_PWD is removed first so that an empty password is not replaced by the
    // environment's.
    ambiente.remove(QStringLiteral("MYSQL_PWD"));
    if (!conexao.password.isEmpty())
        ambiente.insert(QStringLiteral("MYSQL_PWD"), conexao.password);
    cliente.setProcessEnvironment(ambiente);
    cliente.setStandardInputFile(arquivo);
    cliente.start(QStringLiteral("mariadb"), argumentos(conexao, banco));
    if (!cliente.waitForStarted()) {
        *erro = QStringLiteral("o cliente mariadb não pôde ser executado: ") + cliente.errorString();
        return false;
    }
    // A schema change may rebuild a large table: no time limit.
    cliente.waitForFinished(-1);
    // A crash or a nonzero exit both fail, with the client's standard error as the message.
    if (cliente.exitStatus() == QProcess::NormalExit && cliente.exitCode() == 0)
        return true;
    *erro = QString::fromUtf8(cliente.readAllStandardError()).trimmed();
    return false;
}

} // namespace ClienteMariadb
