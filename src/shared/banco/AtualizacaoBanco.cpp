/*
 * Brings a database up to a folder of NN-prefixed .sql files. leMudancas groups the files by
 * prefix into ordered changes. aplica takes a named server lock, reads the version, makes sure
 * versaobanco exists, takes the technician's triggers off, then feeds each file of each pending
 * change to the mariadb client and records the change. It puts the triggers back before checking.
 * On an existing database, confere builds a reference database from all the files, and
 * comparaComReferencia adds back missing indexes and keys, keeps the technician's extras, and
 * refuses any other difference. Every failure goes through falha, which fills m_erro and returns
 * false.
 */
#include "banco/AtualizacaoBanco.h"

#include "banco/ClienteMariadb.h"
#include "banco/ConexaoPropria.h"
#include "banco/DefinicaoGuardada.h"
#include "banco/FormaBanco.h"
#include "banco/GatilhosDoTecnico.h"
#include "banco/VersaoBanco.h"
#include "inicio/TamanhoAcesso.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

AtualizacaoBanco::AtualizacaoBanco(const ConnectionParameters &conexao, const QString &pastaEsquema)
    : m_conexao(conexao), m_pasta(pastaEsquema)
{
}

void AtualizacaoBanco::conta(const QString &linha) const
{
    // informa may be left unset; then progress is simply not reported.
    if (informa)
        informa(FormaBanco::legivel(linha));
}

// Returns false so callers can end with "return falha(...)"; m_erro is replaced, not appended to.
bool AtualizacaoBanco::falha(const QString &texto)
{
    // What the client or the server said may hold a name's control characters too.
    QStringList linhas = texto.split(u'\n');
    for (QString &linha : linhas)
        linha = FormaBanco::legivel(linha);
    m_erro = linhas.join(u'\n');
    return false;
}

bool AtualizacaoBanco::leMudancas(QList<Mudanca> *mudancas)
{
    // Exactly two digits then a hyphen: "05-a.sql" gives version 5, while "5-a.sql" and
    // "123-a.sql" both stop the read.
    static const QRegularExpression prefixo(QStringLiteral("^([0-9]{2})-"));
    const QDir pasta(m_pasta);
    if (!pasta.exists())
        return falha(QStringLiteral("pasta do esquema não encontrada: ") + m_pasta);
    // On a badly named file the list keeps the changes read before it.
    mudancas->clear();
    // Sorting by name puts equal prefixes side by side, so comparing with the last change groups
    // them: 01-a.sql, 01-b.sql, 02-c.sql give version 1 with two files and version 2 with one.
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = prefixo.match(nome);
        if (!m.hasMatch())
            return falha(QStringLiteral("%1: o nome de um arquivo do esquema começa com dois dígitos e um hífen").arg(nome));
        const int versao = m.captured(1).toInt();
        if (mudancas->isEmpty() || mudancas->last().versao != versao)
            mudancas->append(Mudanca{versao, {}});
        mudancas->last().arquivos << pasta.filePath(nome);
    }
    return true;
}

bool AtualizacaoBanco::aplicaArquivo(const QString &arquivo, const QString &banco)
{
    QString erro;
    // banco is the hotel's database during the upgrade and the reference database during the
    // check.
    if (ClienteMariadb::executa(m_conexao, banco, arquivo, &erro))
        return true;
    return falha(QStringLiteral("%1 falhou: %2").arg(QFileInfo(arquivo).fileName(), erro));
}

bool AtualizacaoBanco::registra(QSqlDatabase db, const Mudanca &mudanca)
{
    QStringList nomes;
    for (const QString &arquivo : mudanca.arquivos)
        nomes << QFileInfo(arquivo).fileName();
    // The upsert lets a version recorded before be recorded again, with its files and time
    // refreshed, instead of failing on the primary key.
    SqlQuery q(db, QStringLiteral("insert into versaobanco (versao, arquivos, aplicada) values (:pversao, :parquivos, now()) "
                                  "on duplicate key update arquivos = values(arquivos), aplicada = values(aplicada)"));
    // The file names joined by spaces are cut to the 255 characters the column holds.
    q.bind(QStringLiteral("pversao"), mudanca.versao).bind(QStringLiteral("parquivos"), nomes.join(u' ').left(255));
    return q.exec() || falha(QStringLiteral("a versão %1 não foi registrada: %2").arg(mudanca.versao).arg(q.error().message));
}

bool AtualizacaoBanco::aplica(int ate)
{
    // Both are cleared so that one object can run aplica more than once without mixing results.
    m_erro.clear();
    m_avisoFinal.clear();
    QList<Mudanca> mudancas;
    if (!leMudancas(&mudancas))
        return false;
    const ConexaoPropria fecha("atualizacao_banco");
    DatabaseError erro;
    if (!Sql::open(fecha.nome(), m_conexao, &erro))
        return falha(QStringLiteral("sem conexão com o banco %1: %2").arg(m_conexao.database, erro.message));
    QSqlDatabase db = QSqlDatabase::database(fecha.nome());
    // Two upgrades of one database at once take turns (the lock ends with the connection).
    SqlQuery trava(db, QStringLiteral("select get_lock(concat(database(), '.versaobanco'), 3600)"));
    // get_lock returns 1 when taken, 0 after waiting 3600 s and NULL on error (read as 0). Only 1
    // lets the upgrade go on.
    if (!trava.exec() || !trava.next() || trava.value(0).toInt() != 1)
        return falha(QStringLiteral("outra atualização deste banco não terminou"));
    // Both start equal so a run that applies nothing reports no move; 0 or less is later treated
    // as a new database.
    m_versaoAnterior = m_versaoFinal = VersaoBanco::doBanco(db, &erro);
    if (m_versaoAnterior < 0)
        return falha(QStringLiteral("a versão do banco não pôde ser lida: ") + erro.message);
    // Made only after the version is read, so an empty database still reads as new.
    SqlQuery cria(db, QStringLiteral("create table if not exists versaobanco ("
                                     "versao SMALLINT NOT NULL, "
                                     "arquivos VARCHAR(255) NOT NULL, "
                                     "aplicada DATETIME NOT NULL, "
                                     "PRIMARY KEY (versao)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
    if (!cria.exec())
        return falha(QStringLiteral("a tabela versaobanco não pôde ser criada: ") + cria.error().message);
    // The technician's triggers on the hotel's tables are off them while changes run.
    const bool muda = std::any_of(mudancas.cbegin(), mudancas.cend(), [&](const Mudanca &m) {
        return m.versao > m_versaoFinal && (ate <= 0 || m.versao <= ate);
    });
    GatilhosDoTecnico::Tirados tirados;
    QString semTirar;
    // Triggers are only touched when a change will run on a database that already has a version.
    if (muda && m_versaoAnterior > 0 && !GatilhosDoTecnico::tira(db, m_conexao, &tirados, &semTirar))
        return falha(semTirar);
    for (const QString &gatilho : std::as_const(tirados.gatilhos))
        conta(QStringLiteral("Tirado, enquanto as mudanças rodam, %1 (do técnico).").arg(GatilhosDoTecnico::oGatilho(gatilho)));
    // Made again whatever became of the changes; what was not is told with the upgrade's end.
    const auto repoe = [&]() {
        return GatilhosDoTecnico::repoe(m_conexao, tirados, [this](const QString &feito) { conta(feito); }).join(u'\n');
    };
    // What could not be made again follows the error, so the operator learns of both.
    const auto falhaRepondo = [&](const QString &erro) {
        const QString naoRefeitos = repoe();
        return falha(naoRefeitos.isEmpty() ? erro : erro + u'\n' + naoRefeitos);
    };
    QStringList aplicadas;
    for (const Mudanca &mudanca : mudancas) {
        // Changes are in ascending order: earlier ones already applied are skipped, and the first
        // above ate ends the loop.
        if (mudanca.versao <= m_versaoFinal)
            continue;
        if (ate > 0 && mudanca.versao > ate)
            break;
        QStringList nomes;
        for (const QString &arquivo : mudanca.arquivos)
            nomes << QFileInfo(arquivo).fileName();
        conta(QStringLiteral("Aplicando %1: %2").arg(mudanca.versao).arg(nomes.join(QStringLiteral(", "))));
        // aplicaArquivo has already put the client's message in m_erro; this adds where the
        // database was left.
        for (const QString &arquivo : mudanca.arquivos)
            if (!aplicaArquivo(arquivo, m_conexao.database))
                return falhaRepondo(m_erro + QStringLiteral("\nO banco ficou na versão %1, com tudo o que tinha: corrija o que o erro "
                                                            "aponta e rode a atualização de novo (a mudança %2 recomeça do "
                                                            "primeiro arquivo).")
                                                 .arg(m_versaoFinal)
                                                 .arg(mudanca.versao));
        if (!registra(db, mudanca))
            return falhaRepondo(m_erro);
        // The version advances only once the change is recorded, so m_versaoFinal matches what
        // versaobanco holds.
        m_versaoFinal = mudanca.versao;
        aplicadas << QString::number(mudanca.versao);
    }
    // The triggers are back before the check, so comparaComReferencia sees the database as it will
    // stay.
    const QString naoRefeitos = repoe();
    // A new database is made by the files themselves; an existing one is checked against one,
    // also when nothing was left to apply (a run that refused it has recorded its changes).
    if (m_versaoAnterior <= 0 || confere(db, mudancas)) {
        // The warning about long logins is computed only when the upgrade is accepted.
        m_avisoFinal = TamanhoAcesso::avisoLoginsLongos(TamanhoAcesso::loginsLongos(db));
        if (!naoRefeitos.isEmpty())
            m_avisoFinal = m_avisoFinal.isEmpty() ? naoRefeitos : m_avisoFinal + u'\n' + naoRefeitos;
        return true;
    }
    if (!naoRefeitos.isEmpty())
        m_erro += u'\n' + naoRefeitos;
    // With nothing applied, confere's own message in m_erro stands without the note about
    // versions.
    if (aplicadas.isEmpty())
        return false;
    // Refused after changing it: whoever reads the refusal must know the database moved on.
    return falha(QStringLiteral("o banco passou da versão %1 à %2 (mudanças aplicadas e registradas: %3), mas a conferência "
                                "final o recusou: ")
                     .arg(m_versaoAnterior)
                     .arg(m_versaoFinal)
                     .arg(aplicadas.join(QStringLiteral(", ")))
                 + m_erro);
}

namespace {

using FormaBanco::nomeSql;

// Lines for the technician's terminal: a name's control character (a carriage return, an escape
// sequence) shown, never sent to it; the lines stay lines.
QString legiveis(const QStringList &linhas)
{
    QStringList lidas;
    for (const QString &linha : linhas)
        lidas << FormaBanco::legivel(linha);
    return lidas.join(u'\n');
}

// The statement that adds an index or a foreign key of the reference database to the same table
// of the upgraded one; empty when the line is neither (or a primary key, which is not added back).
QString comandoQueRepoe(QSqlDatabase db, const QString &referencia, const QString &linha)
{
    // A line needs at least type, table and name. A shorter one, or a query that fails, gives an
    // empty command, which the caller skips, so that difference stays.
    const QStringList partes = FormaBanco::campos(linha);
    if (partes.size() < 3)
        return {};
    const QString &tipo = partes[0];
    const QString &tabela = partes[1];
    const QString &nome = partes[2];
    // PRIMARY is excluded, so a missing primary key is reported rather than added.
    if (tipo == QLatin1String("indice") && nome != QLatin1String("PRIMARY")) {
        SqlQuery q(db, QStringLiteral("select column_name, sub_part, non_unique, index_type from information_schema.statistics "
                                      "where table_schema = :pbanco and table_name = :ptabela and index_name = :pnome "
                                      "order by seq_in_index"));
        q.bind(QStringLiteral("pbanco"), referencia).bind(QStringLiteral("ptabela"), tabela).bind(QStringLiteral("pnome"), nome);
        QStringList colunas;
        QString tipoIndice;
        if (!q.exec())
            return {};
        // One row per column in index order. A prefix length is appended after the column, as in
        // name(10). Every row of one index carries the same kind, so the last row's FULLTEXT or
        // UNIQUE (non_unique 0) applies to all of it.
        while (q.next()) {
            colunas << nomeSql(q.value(0).toString()) + (q.value(1).isNull() ? QString() : u'(' + q.value(1).toString() + u')');
            tipoIndice = q.value(3).toString() == QLatin1String("FULLTEXT") ? QStringLiteral("FULLTEXT ")
                         : q.value(2).toInt() == 0                         ? QStringLiteral("UNIQUE ")
                                                                           : QString();
        }
        if (colunas.isEmpty())
            return {};
        return QStringLiteral("ALTER TABLE %1 ADD %2INDEX %3 (%4)").arg(nomeSql(tabela), tipoIndice, nomeSql(nome), colunas.join(u','));
    }
    if (tipo == QLatin1String("chave")) {
        // key_column_usage gives one row per column of the key, in order. The referenced table and
        // the ON DELETE and ON UPDATE rules repeat on each row.
        SqlQuery q(db, QStringLiteral("select k.column_name, k.referenced_table_name, k.referenced_column_name, r.delete_rule, r.update_rule "
                                      "from information_schema.referential_constraints r "
                                      "join information_schema.key_column_usage k on k.constraint_schema = r.constraint_schema "
                                      "and k.table_name = r.table_name and k.constraint_name = r.constraint_name "
                                      "where r.constraint_schema = :pbanco and r.table_name = :ptabela and r.constraint_name = :pnome "
                                      "order by k.ordinal_position"));
        q.bind(QStringLiteral("pbanco"), referencia).bind(QStringLiteral("ptabela"), tabela).bind(QStringLiteral("pnome"), nome);
        QStringList colunas, referenciadas;
        QString tabelaReferenciada, regras;
        if (!q.exec())
            return {};
        while (q.next()) {
            colunas << nomeSql(q.value(0).toString());
            tabelaReferenciada = q.value(1).toString();
            referenciadas << nomeSql(q.value(2).toString());
            regras = QStringLiteral(" ON DELETE %1 ON UPDATE %2").arg(q.value(3).toString(), q.value(4).toString());
        }
        if (colunas.isEmpty())
            return {};
        return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)%6")
            .arg(nomeSql(tabela), nomeSql(nome), colunas.join(u','), nomeSql(tabelaReferenciada), referenciadas.join(u','), regras);
    }
    return {};
}

} // namespace

bool AtualizacaoBanco::confere(QSqlDatabase db, const QList<Mudanca> &mudancas)
{
    // The reference: a new database from the same files, beside the hotel's, dropped afterwards.
    const QString referencia = (m_conexao.database + QStringLiteral("_referencia")).left(64);
    const auto exec = [&db](const QString &sql) { return SqlQuery(db, sql).exec(); };
    // Dropped first, so a reference left by an interrupted run does not survive into this one.
    if (!exec(QStringLiteral("drop database if exists %1").arg(nomeSql(referencia)))
        || !exec(QStringLiteral("create database %1 character set utf8mb4").arg(nomeSql(referencia))))
        return falha(QStringLiteral("o banco de referência %1 não pôde ser criado para conferir o banco atualizado").arg(referencia));
    bool ok = true;
    // Every file of every change runs, not only the pending ones, so the reference is the whole
    // schema made from scratch. The first failure stops the remaining files.
    for (const Mudanca &mudanca : mudancas)
        for (const QString &arquivo : mudanca.arquivos)
            if (ok && !aplicaArquivo(arquivo, referencia))
                ok = false;
    if (ok)
        ok = comparaComReferencia(db, referencia);
    // The reference is dropped whatever the outcome; a failed drop does not change the result.
    exec(QStringLiteral("drop database if exists %1").arg(nomeSql(referencia)));
    return ok;
}

bool AtualizacaoBanco::comparaComReferencia(QSqlDatabase db, const QString &referencia)
{
    // The model is read once; the upgraded database is read again after repairs.
    const QStringList modelo = FormaBanco::de(db, referencia);
    QStringList diferentes = FormaBanco::diferencas(FormaBanco::de(db, m_conexao.database), modelo);
    if (diferentes.isEmpty())
        return true;
    // Indexes before foreign keys: a key needs an index on its columns.
    QStringList tentados, erros;
    // Two passes over the same list: all missing indexes first, then all missing keys.
    for (const char *tipo : {"falta: indice ", "falta: chave "})
        for (const QString &diferenca : std::as_const(diferentes)) {
            if (!diferenca.startsWith(QLatin1String(tipo)))
                continue;
            const QString linha = diferenca.mid(QStringLiteral("falta: ").size());
            const QString comando = comandoQueRepoe(db, referencia, linha);
            const QStringList campos = FormaBanco::campos(linha);
            const QString nome = QStringList{campos.value(0), FormaBanco::campo(campos.value(1)), FormaBanco::campo(campos.value(2))}
                                     .join(u' ');
            // tentados makes each index or key attempted at most once, even if it shows in more
            // than one line.
            if (comando.isEmpty() || tentados.contains(nome))
                continue;
            tentados << nome;
            SqlQuery repoe(db, comando);
            // A failed repair is noted and the loop goes on; the difference stays, so the error
            // reaches the final text.
            if (!repoe.exec()) {
                erros << QStringLiteral("%1 não pôde ser reposto: %2").arg(nome, repoe.error().message);
                continue;
            }
            conta(QStringLiteral("Reposto: ") + nome);
        }
    diferentes = FormaBanco::diferencas(FormaBanco::de(db, m_conexao.database), modelo);
    // A trigger of the hotel's technician made again on its table from what an upgrade saved is
    // his own, named once: kept, told.
    QStringList sobras, gatilhosDele;
    // A "sobra: " line is something the upgraded database has that the reference lacks.
    for (const QString &linha : std::as_const(diferentes))
        if (linha.startsWith(QLatin1String("sobra: ")))
            sobras << linha.mid(QStringLiteral("sobra: ").size());
    QString semLer;
    // Failing to tell the technician's triggers apart does not stop the check; the reason joins
    // the errors.
    if (!GatilhosDoTecnico::refeitos(db, m_conexao.database, sobras, &gatilhosDele, &semLer))
        erros << semLer;
    for (const QString &gatilho : std::as_const(gatilhosDele)) {
        diferentes.removeOne(QStringLiteral("sobra: ") + gatilho);
        conta(QStringLiteral("Mantido %1, do técnico, refeito de %2.definicoes_guardadas: o esquema não o define, mas é do hotel.")
                  .arg(GatilhosDoTecnico::oGatilho(gatilho), FormaBanco::bancoExtras(m_conexao.database)));
    }
    // An index of the hotel's technician for his own queries stays, told (not one on a column of
    // his own, which goes with the column).
    for (const FormaBanco::IndiceAMais &indice : FormaBanco::indicesAMais(diferentes, modelo)) {
        for (const QString &linha : indice.diferencas)
            diferentes.removeOne(linha);
        conta(QStringLiteral("Mantido o índice %1 %2 (%3), que o esquema não define: um índice a mais não muda o que "
                             "os programas leem e gravam.")
                  .arg(FormaBanco::campo(indice.tabela), FormaBanco::campo(indice.nome), indice.colunas.join(QStringLiteral(", "))));
    }
    // True when only kept triggers and indexes differed.
    if (diferentes.isEmpty())
        return true;
    QStringList texto{QStringLiteral("o banco difere do que o esquema define:")};
    texto << diferentes;
    texto << erros;
    FormaBanco::OndeDesfazer onde{m_conexao.database, ClienteMariadb::linhaDeComando(m_conexao, m_conexao.database), {}};
    QString semExtras;
    // Without the list of the extras' tables, the refusal goes out with what is known and no undo
    // steps.
    if (!GatilhosDoTecnico::tabelasDoExtras(db, m_conexao.database, &onde.tabelasDoExtras, &semExtras))
        return falha(legiveis(texto << semExtras));
    onde.textos = FormaBanco::textosDefinicoes(db, m_conexao.database, diferentes);
    onde.refaz = DefinicaoGuardada::comando(m_conexao);
    onde.padroes = PadroesMovidos::le(db, m_conexao.database);
    texto << FormaBanco::comoDesfazer(diferentes, modelo, onde);
    // Every line, the undo steps included, passes through legivel before reaching m_erro.
    return falha(legiveis(texto));
}
