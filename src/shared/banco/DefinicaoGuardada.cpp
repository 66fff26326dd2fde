/*
 * Keeps the CREATE texts of views, triggers, routines and events in a table of the extras database
 * and makes them again from there. criaTabela makes or widens that table, insere fills a row from
 * a one-row SELECT together with two SHA-256 sums, and resumoDaLinha gives the expression for the
 * row's sum that insere stores and refaz checks again. refaz takes a row through a fixed chain of
 * refusals, then sets the row's database and session settings, sends its bytes as one statement
 * and confirms that the object exists. For a trigger it also records in refeito_em when the server
 * made it.
 */
#include "banco/DefinicaoGuardada.h"

#include "SqlStatement.h"
#include "banco/ClienteMariadb.h"
#include "banco/ConexaoPropria.h"
#include "banco/FormaBanco.h"
#include "banco/ObjetoRefeito.h"

#include <QRegularExpression>

namespace DefinicaoGuardada {

namespace {

// The columns a table of an older upgrade lacks (its rows keep them empty: older texts).
const char *const colunasNovas =
    "banco VARCHAR(64), sql_mode TEXT, character_set_client VARCHAR(64), collation_connection VARCHAR(64), "
    "refazivel TINYINT NOT NULL DEFAULT 0, resumo CHAR(64), time_zone VARCHAR(64), resumo_linha CHAR(64), refeito_em DATETIME(2)";

// Always returns false, so callers can write `return falha(...)`; the text passes through legivel,
// which shows control characters in a name as \n, \x.. and the like.
bool falha(QString *erro, const QString &texto)
{
    *erro = FormaBanco::legivel(texto);
    return false;
}

} // namespace

QString tabela(const QString &banco)
{
    // bancoExtras keeps at most 57 characters of banco before "_extras", so the database name
    // stays within 64 characters.
    return FormaBanco::nomeSql(FormaBanco::bancoExtras(banco)) + QStringLiteral(".`definicoes_guardadas`");
}

QStringList criaTabela(const QString &destino)
{
    const QString nome = FormaBanco::nomeSql(destino) + QStringLiteral(".`definicoes_guardadas`");
    QStringList novas;
    // Splitting on ", " works only because no column definition in colunasNovas holds that
    // sequence itself; adding a column there that does (a DECIMAL(10, 2), say) would break the
    // ALTER.
    for (const QString &coluna : QString::fromLatin1(colunasNovas).split(QStringLiteral(", ")))
        novas << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + coluna;
    // The CREATE already has every column, so on a new table the ALTER's IF NOT EXISTS clauses add
    // nothing; on an older table the CREATE does nothing and the ALTER adds what it lacks. Both
    // must run, in this order.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INT AUTO_INCREMENT PRIMARY KEY, tipo VARCHAR(20) NOT NULL, "
                           "nome VARCHAR(64) NOT NULL, tabela VARCHAR(64), definicao LONGTEXT NOT NULL, guardada DATETIME NOT NULL, %2);")
                .arg(nome, QString::fromLatin1(colunasNovas)),
            QStringLiteral("ALTER TABLE %1 %2;").arg(nome, novas.join(QStringLiteral(", ")))};
}

QString resumoDaLinha()
{
    // Each value quoted: a NULL apart from the text 'NULL', no value running into the next.
    return QStringLiteral("sha2(concat_ws(',', quote(tipo), quote(nome), quote(tabela), quote(banco), quote(definicao), quote(sql_mode), "
                          "quote(character_set_client), quote(collation_connection), quote(time_zone), quote(refazivel)), 256)");
}

QString insere(const QString &destino, const QString &lido)
{
    // The sum is taken of the values as the table keeps them: every text in utf8mb4.
    const auto texto = [](const char *valor, const char *coluna) {
        // Each text is converted here so that the row sum computed at insert time sees the same
        // bytes resumoDaLinha later reads from the stored row; otherwise refaz would take a
        // freshly saved row for a changed one.
        return QStringLiteral("convert(%1 USING utf8mb4) AS %2").arg(QLatin1String(valor), QLatin1String(coluna));
    };
    const QStringList linha{texto("tipo", "tipo"),
                            texto("nome", "nome"),
                            texto("tabela", "tabela"),
                            texto("banco", "banco"),
                            texto("definicao", "definicao"),
                            texto("modo", "sql_mode"),
                            texto("cliente", "character_set_client"),
                            texto("conexao", "collation_connection"),
                            texto("zona", "time_zone"),
                            QStringLiteral("refazivel")};
    // The derived table `linha` gives its columns the stored table's names, so resumoDaLinha's
    // column references resolve against it unchanged. resumo sums only definicao, while
    // resumo_linha sums every column that refaz trusts.
    return QStringLiteral("INSERT INTO %1.`definicoes_guardadas` (tipo, nome, tabela, banco, definicao, sql_mode, character_set_client, "
                          "collation_connection, time_zone, refazivel, resumo, resumo_linha, guardada) SELECT tipo, nome, tabela, banco, "
                          "definicao, sql_mode, character_set_client, collation_connection, time_zone, refazivel, sha2(definicao, 256), "
                          "%3, now() FROM (SELECT %4 FROM (%2) lido) linha;")
        .arg(FormaBanco::nomeSql(destino), lido, resumoDaLinha(), linha.join(QStringLiteral(", ")));
}

QString comando(const ConnectionParameters &conexao)
{
    // The socket is written only when the connection names one; the id is left for the person to
    // type after --refaz.
    QString linha = QStringLiteral("vesquim-servidor");
    if (!conexao.socket.isEmpty())
        linha += QStringLiteral(" --socket ") + ClienteMariadb::paraShell(conexao.socket);
    return linha + QStringLiteral(" --banco %1 --refaz").arg(ClienteMariadb::paraShell(conexao.database));
}

bool refaz(const ConnectionParameters &servidor, const QString &banco, int id, QString *feito, QString *erro)
{
    ConnectionParameters p = servidor;
    // The connection opens with no default database; the later USE moves it into the row's own
    // banco.
    p.database.clear();
    // Its own connection: the settings it takes are the saved text's, for nothing else.
    const ConexaoPropria propria("definicao_guardada");
    const QString &conexao = propria.nome();
    DatabaseError aberta;
    if (!Sql::open(conexao, p, &aberta))
        return falha(erro, QStringLiteral("sem conexão com o servidor: ") + aberta.message);
    QSqlDatabase db = QSqlDatabase::database(conexao);
    // Read by position below: 0 tipo, 1 nome, 2 banco, 3 sql_mode, 4 client character set, 5
    // collation, 6 refazivel, 7 whether the sum is missing, 8 whether it still matches, 9
    // time_zone, 10 trigger's table, 11 definicao.
    SqlQuery le(db, QStringLiteral("SELECT tipo, nome, banco, sql_mode, character_set_client, collation_connection, refazivel, "
                                   "resumo_linha IS NULL, %2 = resumo_linha, time_zone, tabela, definicao FROM %1 WHERE id = :id")
                        .arg(tabela(banco), resumoDaLinha()));
    le.bind(QStringLiteral("id"), id);
    if (!le.exec())
        return falha(erro, QStringLiteral("não leu o texto guardado %1 em %2: %3").arg(id).arg(tabela(banco), le.error().message));
    if (!le.next())
        return falha(erro, QStringLiteral("%1 não tem texto guardado com o id %2.").arg(tabela(banco)).arg(id));
    const QString oQue = QStringLiteral("%1 %2 (id %3)").arg(le.value(0).toString(), FormaBanco::campo(le.value(1).toString())).arg(id);
    const QString ondeLer = QStringLiteral("SELECT definicao FROM %1 WHERE id = %2").arg(tabela(banco)).arg(id);
    // The sum covers every column read here: a row changed in any of them since it was saved,
    // by hand or by accident, is not made again.
    if (le.value(7).toBool())
        return falha(erro, QStringLiteral("%1 foi guardado por uma versão anterior, sem soma que confira todas as suas colunas: leia-o "
                                          "(%2) e faça-o à mão.").arg(oQue, ondeLer));
    if (!le.value(8).toBool())
        return falha(erro, QStringLiteral("%1 mudou depois de guardado (a soma SHA-256 não confere): nada foi feito.").arg(oQue));
    if (!le.value(6).toBool())
        return falha(erro, QStringLiteral("%1 foi guardado comentado e não é refeito (a nota do texto diz por quê): leia-o (%2), "
                                          "ajuste-o e crie-o à mão.").arg(oQue, ondeLer));
    const QString tipo = le.value(0).toString();
    const QString nome = le.value(1).toString();
    // Nothing runs unless ObjetoRefeito::criaSo accepts the text as the CREATE of the row's own
    // kind and name.
    if (!ObjetoRefeito::criaSo(le.value(11).toString(), tipo, nome))
        return falha(erro, QStringLiteral("o texto de %1 não é só o CREATE de %2 %3: nada foi feito.").arg(oQue, tipo, FormaBanco::campo(nome)));
    // The character set names a conversion below, where no bound value can go.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    const QString conjunto = le.value(4).toString();
    const QString onde = le.value(2).toString();
    // The name is pasted into the convert() below, so anything but letters, digits and underscores
    // is refused rather than quoted.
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
    // The round trip utf8mb4 → client set → utf8mb4 must give back the same bytes; a character the
    // client set cannot hold would come back altered, and the statement would then create
    // something different.
    if (!bytes.value(1).toBool())
        return falha(erro, QStringLiteral("%1 tem caracteres que o conjunto %2, em que foi feito, não escreve: nada foi feito.")
                               .arg(oQue, conjunto));
    const QByteArray criacao = bytes.value(0).toByteArray();
    DatabaseError recusa;
    SqlQuery ajusta(db, QStringLiteral("SET SESSION sql_mode = :modo, collation_connection = :colacao, character_set_client = :conjunto"));
    ajusta.bind(QStringLiteral("modo"), le.value(3).toString())
        .bind(QStringLiteral("colacao"), le.value(5).toString())
        .bind(QStringLiteral("conjunto"), conjunto);
    // The USE runs first, so the SET applies in the row's database. If USE failed, recusa holds
    // its error; otherwise the message is taken from the SET query.
    if (!SqlStatement::runWhole(db, QStringLiteral("USE %1").arg(FormaBanco::nomeSql(onde)).toUtf8(), &recusa) || !ajusta.exec())
        return falha(erro, QStringLiteral("%1: %2").arg(oQue, recusa.isValid() ? recusa.message : ajusta.error().message));
    // An event's times are read in the time zone it was made in.
    if (!le.value(9).isNull()) {
        SqlQuery zona(db, QStringLiteral("SET SESSION time_zone = :zona"));
        zona.bind(QStringLiteral("zona"), le.value(9).toString());
        if (!zona.exec())
            return falha(erro, QStringLiteral("%1: %2").arg(oQue, zona.error().message));
    }
    // The bytes go as one statement, with the client character set just chosen, so the server
    // reads strings and introducers as they were first written.
    if (!SqlStatement::runWhole(db, criacao, &recusa))
        return falha(erro, QStringLiteral("%1 não foi refeito: %2").arg(oQue, recusa.message));
    QString semResposta;
    const QString tabelaDoGatilho = le.value(10).toString();
    // An empty semResposta means the lookup ran and found nothing; text in it means the lookup
    // itself could not run.
    if (!ObjetoRefeito::existe(db, onde, tipo, nome, tabelaDoGatilho, &semResposta))
        return falha(erro, semResposta.isEmpty()
                               ? QStringLiteral("%1: o comando rodou, mas %2 %3 não está em %4%5: não foi refeito ali.")
                                     .arg(oQue, tipo, FormaBanco::campo(nome), FormaBanco::campo(onde),
                                          tabelaDoGatilho.isEmpty() ? QString() : QStringLiteral(", na tabela ") + FormaBanco::campo(tabelaDoGatilho))
                               : QStringLiteral("%1: o comando rodou, mas não se pôde conferir que foi refeito: %2").arg(oQue, semResposta));
    // A trigger is known afterwards as the one made from this row by when the server made it: the
    // hotel's own from then on, while it is that one (GatilhosDoTecnico).
    QString semRegistro;
    if (tipo == QLatin1String("TRIGGER")) {
        // If no trigger matches, the subquery yields NULL and refeito_em is cleared. A failed
        // UPDATE does not undo the trigger: it only adds a note, and refaz still returns true.
        SqlQuery registra(db, QStringLiteral("UPDATE %1 SET refeito_em = (SELECT created FROM information_schema.triggers "
                                             "WHERE event_object_schema = :pbanco AND event_object_table = :ptabela AND trigger_name = :pnome) "
                                             "WHERE id = :pid")
                                  .arg(tabela(banco)));
        registra.bind(QStringLiteral("pbanco"), onde)
            .bind(QStringLiteral("ptabela"), tabelaDoGatilho)
            .bind(QStringLiteral("pnome"), nome)
            .bind(QStringLiteral("pid"), id);
        if (!registra.exec())
            semRegistro = QStringLiteral(" Não se registrou que foi refeito daqui (%1): a próxima atualização o nomeia outra vez.")
                              .arg(registra.error().message);
    }
    *feito = FormaBanco::legivel(QStringLiteral("Refeito: %1 em %2.%3").arg(oQue, FormaBanco::campo(onde), semRegistro));
    return true;
}

} // namespace DefinicaoGuardada
