// hotel-gera-historico --socket <mysql.sock> --banco <nome> [--usuario <conta>] [--anos 10] [--quartos 300]
//                      [--hospedes N] [--frequentes N] [--agora "aaaa-mm-dd hh:mm"]
// Fills an empty database made from db/ with a hotel's history (see GeradorHistorico.h). The
// password, when the account has one, comes from MYSQL_PWD. tools/gera-historico runs it on
// the project's own server. Without --usuario, the server's administrator over its socket (the
// account of this system user's name).
#include "AdministradorSocket.h"
#include "GeradorHistorico.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto opcao = [&args](const char *nome, const QString &padrao = {}) {
        const int i = args.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : padrao;
    };
    ConnectionParameters conexao;
    conexao.socket = opcao("--socket");
    conexao.host = QStringLiteral("localhost");
    conexao.user = opcao("--usuario", administradorDoSocket());
    conexao.password = qEnvironmentVariable("MYSQL_PWD");
    conexao.database = opcao("--banco");
    if (conexao.socket.isEmpty() || conexao.database.isEmpty()) {
        fprintf(stderr, "uso: hotel-gera-historico --socket <mysql.sock> --banco <nome> [--usuario <conta>] [--anos 10] "
                        "[--quartos 300] [--hospedes N] [--frequentes N] [--agora \"aaaa-mm-dd hh:mm\"]\n");
        return 2;
    }
    GeradorHistorico::Tamanho tamanho;
    tamanho.anos = opcao("--anos", QStringLiteral("10")).toInt();
    tamanho.quartos = opcao("--quartos", QStringLiteral("300")).toInt();
    tamanho.hospedes = opcao("--hospedes", QStringLiteral("0")).toInt();
    tamanho.frequentes = opcao("--frequentes", QStringLiteral("0")).toInt();
    if (const QString agora = opcao("--agora"); !agora.isEmpty()) {
        tamanho.agora = QDateTime::fromString(agora, QStringLiteral("yyyy-MM-dd hh:mm"));
        if (!tamanho.agora.isValid()) {
            fprintf(stderr, "--agora: use aaaa-mm-dd hh:mm\n");
            return 2;
        }
    }
    DatabaseError erro;
    if (!Sql::open(QStringLiteral("historico"), conexao, &erro)) {
        fprintf(stderr, "sem conexão: %s\n", qPrintable(erro.message));
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    const QString falha = GeradorHistorico::gera(QSqlDatabase::database(QStringLiteral("historico")), tamanho,
                                                 [](const QString &linha) { printf("  %s\n", qPrintable(linha)); fflush(stdout); });
    if (!falha.isEmpty()) {
        fprintf(stderr, "erro: %s\n", qPrintable(falha));
        return 1;
    }
    printf("histórico de %d anos e %d quartos gerado em %s em %.0f s\n", tamanho.anos, tamanho.quartos, qPrintable(conexao.database),
           relogio.elapsed() / 1000.0);
    return 0;
}
