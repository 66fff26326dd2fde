#include "banco/DefinicaoGuardada.h"

#include "SqlStatement.h"
#include "banco/ClienteMariadb.h"
#include "banco/ConexaoPropria.h"
#include "banco/FormaBanco.h"

#include <QRegularExpression>

namespace DefinicaoGuardada {

namespace {

// The columns a table of an older upgrade lacks (its rows keep them empty: older texts).
const char *const colunasNovas =
    "banco VARCHAR(64), sql_mode TEXT, character_set_client VARCHAR(64), collation_connection VARCHAR(64), "
    "refazivel TINYINT NOT NULL DEFAULT 0, resumo CHAR(64), time_zone VARCHAR(64)";

QString tabela(const QString &banco)
{
    return FormaBanco::nomeSql(FormaBanco::bancoExtras(banco)) + QStringLiteral(".`definicoes_guardadas`");
}

bool falha(QString *erro, const QString &texto)
{
    *erro = FormaBanco::legivel(texto);
    return false;
}

} // namespace

QStringList criaTabela(const QString &destino)
{
    const QString nome = FormaBanco::nomeSql(destino) + QStringLiteral(".`definicoes_guardadas`");
    QStringList novas;
    for (const QString &coluna : QString::fromLatin1(colunasNovas).split(QStringLiteral(", ")))
        novas << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + coluna;
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INT AUTO_INCREMENT PRIMARY KEY, tipo VARCHAR(20) NOT NULL, "
                           "nome VARCHAR(64) NOT NULL, tabela VARCHAR(64), definicao LONGTEXT NOT NULL, guardada DATETIME NOT NULL, %2);")
                .arg(nome, QString::fromLatin1(colunasNovas)),
            QStringLiteral("ALTER TABLE %1 %2;").arg(nome, novas.join(QStringLiteral(", ")))};
}

QString insere(const QString &destino, const QString &lido)
{
    return QStringLiteral("INSERT INTO %1.`definicoes_guardadas` (tipo, nome, tabela, banco, definicao, sql_mode, character_set_client, "
                          "collation_connection, time_zone, refazivel, resumo, guardada) SELECT tipo, nome, tabela, banco, definicao, modo, "
                          "cliente, conexao, zona, refazivel, sha2(definicao, 256), now() FROM (%2) lido;")
        .arg(FormaBanco::nomeSql(destino), lido);
}

QString comando(const ConnectionParameters &conexao)
{
    QString linha = QStringLiteral("vesquim-servidor");
    if (!conexao.socket.isEmpty())
        linha += QStringLiteral(" --socket ") + ClienteMariadb::paraShell(conexao.socket);
    return linha + QStringLiteral(" --banco %1 --refaz").arg(ClienteMariadb::paraShell(conexao.database));
}

bool refaz(const ConnectionParameters &servidor, const QString &banco, int id, QString *feito, QString *erro)
{
    ConnectionParameters p = servidor;
    p.database.clear();
    // Its own connection: the settings it takes are the saved text's, for nothing else.
    const ConexaoPropria propria("definicao_guardada");
    const QString &conexao = propria.nome();
    DatabaseError aberta;
    if (!Sql::open(conexao, p, &aberta))
        return falha(erro, QStringLiteral("sem conexão com o servidor: ") + aberta.message);
    QSqlDatabase db = QSqlDatabase::database(conexao);
    SqlQuery le(db, QStringLiteral("SELECT tipo, nome, banco, sql_mode, character_set_client, collation_connection, refazivel, "
                                   "resumo IS NULL, sha2(definicao, 256) = resumo, time_zone FROM %1 WHERE id = :id")
                        .arg(tabela(banco)));
    le.bind(QStringLiteral("id"), id);
    if (!le.exec())
        return falha(erro, QStringLiteral("não leu o texto guardado %1 em %2: %3").arg(id).arg(tabela(banco), le.error().message));
    if (!le.next())
        return falha(erro, QStringLiteral("%1 não tem texto guardado com o id %2.").arg(tabela(banco)).arg(id));
    const QString oQue = QStringLiteral("%1 %2 (id %3)").arg(le.value(0).toString(), FormaBanco::campo(le.value(1).toString())).arg(id);
    const QString ondeLer = QStringLiteral("SELECT definicao FROM %1 WHERE id = %2").arg(tabela(banco)).arg(id);
    if (le.value(7).toBool())
        return falha(erro, QStringLiteral("%1 foi guardado por uma versão anterior, como script do cliente mariadb, sem soma que o "
                                          "confira: leia-o (%2) e faça-o à mão.").arg(oQue, ondeLer));
    if (!le.value(6).toBool())
        return falha(erro, QStringLiteral("%1 foi guardado comentado e não é refeito (a nota do texto diz por quê): leia-o (%2), "
                                          "ajuste-o e crie-o à mão.").arg(oQue, ondeLer));
    if (!le.value(8).toBool())
        return falha(erro, QStringLiteral("%1 mudou depois de guardado (a soma SHA-256 não confere): nada foi feito.").arg(oQue));
    // The character set names a conversion below, where no bound value can go.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    const QString conjunto = le.value(4).toString();
    const QString onde = le.value(2).toString();
    if (!nomeSimples.match(conjunto).hasMatch())
        return falha(erro, QStringLiteral("%1: conjunto de caracteres inválido: %2").arg(oQue, conjunto));
    // The statement in the bytes of the client that made it: its strings, introducers and
    // comments are read as they were then.
    SqlQuery bytes(db, QStringLiteral("SELECT cast(convert(definicao USING %1) AS BINARY), "
                                      "cast(convert(convert(definicao USING %1) USING utf8mb4) AS BINARY) = cast(definicao AS BINARY) "
                                      "FROM %2 WHERE id = :id")
                           .arg(conjunto, tabela(banco)));
    bytes.bind(QStringLiteral("id"), id);
    if (!bytes.exec() || !bytes.next())
        return falha(erro, QStringLiteral("não leu o texto guardado %1: %2").arg(oQue, bytes.error().message));
    if (!bytes.value(1).toBool())
        return falha(erro, QStringLiteral("%1 tem caracteres que o conjunto %2, em que foi feito, não escreve: nada foi feito.")
                               .arg(oQue, conjunto));
    const QByteArray criacao = bytes.value(0).toByteArray();
    DatabaseError recusa;
    SqlQuery ajusta(db, QStringLiteral("SET SESSION sql_mode = :modo, collation_connection = :colacao, character_set_client = :conjunto"));
    ajusta.bind(QStringLiteral("modo"), le.value(3).toString())
        .bind(QStringLiteral("colacao"), le.value(5).toString())
        .bind(QStringLiteral("conjunto"), conjunto);
    if (!SqlStatement::runWhole(db, QStringLiteral("USE %1").arg(FormaBanco::nomeSql(onde)).toUtf8(), &recusa) || !ajusta.exec())
        return falha(erro, QStringLiteral("%1: %2").arg(oQue, recusa.isValid() ? recusa.message : ajusta.error().message));
    // An event's times are read in the time zone it was made in.
    if (!le.value(9).isNull()) {
        SqlQuery zona(db, QStringLiteral("SET SESSION time_zone = :zona"));
        zona.bind(QStringLiteral("zona"), le.value(9).toString());
        if (!zona.exec())
            return falha(erro, QStringLiteral("%1: %2").arg(oQue, zona.error().message));
    }
    if (!SqlStatement::runWhole(db, criacao, &recusa))
        return falha(erro, QStringLiteral("%1 não foi refeito: %2").arg(oQue, recusa.message));
    *feito = FormaBanco::legivel(QStringLiteral("Refeito: %1 em %2.").arg(oQue, FormaBanco::campo(onde)));
    return true;
}

} // namespace DefinicaoGuardada
