#include "CodificacaoSenha.h"
#include "IniFile.h"
#include "Sql.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString iniPath = QCoreApplication::applicationDirPath() + QStringLiteral("/HOTEL.INI");
    IniFile ini(iniPath);
    ConnectionParameters p;
    p.host = ini.readString(QStringLiteral("BANCO"), QStringLiteral("HostName"));
    p.user = ini.readString(QStringLiteral("BANCO"), QStringLiteral("User"), QStringLiteral("root"));
    p.password = DecodificaSenha(ini.readString(QStringLiteral("BANCO"), QStringLiteral("Password")));
    p.database = ini.readString(QStringLiteral("BANCO"), QStringLiteral("database"), QStringLiteral("hotel"));
    p.port = ini.readInteger(QStringLiteral("BANCO"), QStringLiteral("Porta"), 3306);
    DatabaseError error;
    if (!Sql::open(QStringLiteral("hotel"), p, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Erro"), QStringLiteral("Problemas de conexão ao servidor. Mensagem:\r") + error.message);
        return 1;
    }
    QMessageBox::information(nullptr, QStringLiteral("Aviso"), QStringLiteral("Conectado ao banco ") + p.database);
    return 0;
}
