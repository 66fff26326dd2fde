#include "banco/ClienteMariadb.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace ClienteMariadb {

bool executa(const ConnectionParameters &conexao, const QString &banco, const QString &arquivo, QString *erro)
{
    QStringList argumentos{QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                           QStringLiteral("--user=") + conexao.user};
    if (!conexao.socket.isEmpty())
        argumentos << QStringLiteral("--socket=") + conexao.socket;
    else
        argumentos << QStringLiteral("--protocol=TCP") << QStringLiteral("--host=") + conexao.host
                   << QStringLiteral("--port=") + QString::number(conexao.port);
    argumentos << banco;
    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("MYSQL_PWD"));
    if (!conexao.password.isEmpty())
        ambiente.insert(QStringLiteral("MYSQL_PWD"), conexao.password);
    cliente.setProcessEnvironment(ambiente);
    cliente.setStandardInputFile(arquivo);
    cliente.start(QStringLiteral("mariadb"), argumentos);
    if (!cliente.waitForStarted()) {
        *erro = QStringLiteral("o cliente mariadb não pôde ser executado: ") + cliente.errorString();
        return false;
    }
    // A schema change may rebuild a large table: no time limit.
    cliente.waitForFinished(-1);
    if (cliente.exitStatus() == QProcess::NormalExit && cliente.exitCode() == 0)
        return true;
    *erro = QString::fromUtf8(cliente.readAllStandardError()).trimmed();
    return false;
}

} // namespace ClienteMariadb
