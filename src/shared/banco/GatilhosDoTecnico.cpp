/*
 * Finds the triggers on the hotel's tables that a row of the saved definitions made again, takes
 * them off, and later makes them again from their rows. salvos() reads those rows and keeps only
 * the ones whose trigger still has the creation time the row recorded. refeitos() uses that to
 * filter lines of FormaBanco::de(). tira() has FormaBanco::comoDesfazer print the save-and-drop
 * statements for those triggers alone, runs them through the mariadb client and collects the ids
 * of the rows they saved. repoe() needs those ids, so it is only meaningful with the Tirados of a
 * tira() that returned true.
 */
#include "banco/GatilhosDoTecnico.h"

#include "banco/ClienteMariadb.h"
#include "banco/DefinicaoGuardada.h"
#include "banco/FormaBanco.h"

#include <QTemporaryFile>

namespace GatilhosDoTecnico {

namespace {

// The saved-definitions table with its database, as the messages name it.
QString guardadas(const QString &banco) { return FormaBanco::bancoExtras(banco) + QStringLiteral(".definicoes_guardadas"); }

// Why the saved rows were not read, in *erro; false.
bool naoLeu(const QString &banco, const SqlQuery &q, QString *erro)
{
    *erro = QStringLiteral("Os textos guardados em %1 não puderam ser lidos: %2").arg(guardadas(banco), q.error().message);
    return false;
}

} // namespace

// Fields 1 and 2 of the line are the trigger's and the table's names. Control characters are shown
// escaped, and names with other than letters, digits, _ and $ are backquoted, so the message stays
// one readable line. A line with fewer fields gives empty names.
QString oGatilho(const QString &linha)
{
    const QStringList c = FormaBanco::campos(linha);
    return QStringLiteral("o gatilho %1 da tabela %2")
        .arg(FormaBanco::campo(FormaBanco::legivel(c.value(1))), FormaBanco::campo(FormaBanco::legivel(c.value(2))));
}

bool tabelasDoExtras(QSqlDatabase db, const QString &banco, QStringList *tabelas, QString *erro)
{
    // Ordered by name, the order OndeDesfazer::tabelasDoExtras expects.
    SqlQuery q(db, QStringLiteral("select table_name from information_schema.tables where table_schema = :pbanco order by table_name"));
    q.bind(QStringLiteral("pbanco"), FormaBanco::bancoExtras(banco));
    if (!q.exec()) {
        *erro = QStringLiteral("As tabelas de %1 não puderam ser lidas: %2").arg(FormaBanco::bancoExtras(banco), q.error().message);
        return false;
    }
    // Cleared only after the query has run, so on failure *tabelas is left as it was.
    tabelas->clear();
    while (q.next())
        *tabelas << q.value(0).toString();
    return true;
}

namespace {

// The lines of de() of the triggers of banco's tables made again by the command from a row saved
// to be made in banco itself (one on a table that moved is made beside, with it), each still the
// one the command made: the server made it when the row says (one made again by hand, under
// the same name, with another text maybe, is someone's new trigger).
bool salvos(QSqlDatabase db, const QString &banco, QStringList *linhas, QString *erro)
{
    // Cleared first, so every true return, early ones included, leaves no stale lines.
    linhas->clear();
    // A table of an older upgrade's, without the column, has no row made again by this command.
    SqlQuery coluna(db, QStringLiteral("select count(*) from information_schema.columns where table_schema = :pbanco "
                                       "and table_name = 'definicoes_guardadas' and column_name = 'refeito_em'"));
    coluna.bind(QStringLiteral("pbanco"), FormaBanco::bancoExtras(banco));
    if (!coluna.exec() || !coluna.next())
        return naoLeu(banco, coluna, erro);
    // No refeito_em column means no row was made again this way: true, with no lines.
    if (coluna.value(0).toInt() == 0)
        return true;
    // refeito_em is when the row's text was made again. distinct drops rows that repeat the same
    // trigger, table and time.
    SqlQuery q(db, QStringLiteral("select distinct nome, tabela, refeito_em from %1 where tipo = 'TRIGGER' and banco = :pbanco "
                                  "and refeito_em is not null")
                       .arg(DefinicaoGuardada::tabela(banco)));
    q.bind(QStringLiteral("pbanco"), banco);
    if (!q.exec())
        return naoLeu(banco, q, erro);
    while (q.next()) {
        // By its table: by the schema alone the server opens every table it has.
        SqlQuery feito(db, QStringLiteral("select count(*) from information_schema.triggers where event_object_schema = :pbanco "
                                          "and event_object_table = :ptabela and trigger_name = :pnome and created = :pcriado"));
        // The trigger counts only while its creation time equals refeito_em. Dropped and created
        // by hand later, it has another time and is no longer taken for one this command made.
        feito.bind(QStringLiteral("pbanco"), banco)
            .bind(QStringLiteral("ptabela"), q.value(1))
            .bind(QStringLiteral("pnome"), q.value(0))
            .bind(QStringLiteral("pcriado"), q.value(2));
        if (!feito.exec() || !feito.next())
            return naoLeu(banco, feito, erro);
        // The table is lowercased and both names go through campo, the same form refeitos()
        // rebuilds from its lines to compare.
        if (feito.value(0).toInt() > 0)
            *linhas << QStringLiteral("gatilho %1 %2").arg(FormaBanco::campo(q.value(0).toString()),
                                                           FormaBanco::campo(q.value(1).toString().toLower()));
    }
    return true;
}

} // namespace

bool refeitos(QSqlDatabase db, const QString &banco, const QStringList &linhas, QStringList *gatilhos, QString *erro)
{
    gatilhos->clear();
    QStringList guardados;
    if (!salvos(db, banco, &guardados, erro))
        return false;
    for (const QString &linha : linhas) {
        const QStringList c = FormaBanco::campos(linha);
        // The line's names are requoted and its table lowercased, as salvos() built them, so a
        // line matches whatever the case of its table. Lines of another kind or another field
        // count never match.
        if (c.size() == 3 && c[0] == QLatin1String("gatilho")
            && guardados.contains(QStringLiteral("gatilho %1 %2").arg(FormaBanco::campo(c[1]), FormaBanco::campo(c[2].toLower()))))
            *gatilhos << linha;
    }
    return true;
}

bool tira(QSqlDatabase db, const ConnectionParameters &conexao, Tirados *tirados, QString *erro)
{
    // Reset first, so on any false return nothing is listed as taken off.
    const QString &banco = conexao.database;
    *tirados = {};
    QStringList guardados;
    if (!salvos(db, banco, &guardados, erro))
        return false;
    if (guardados.isEmpty())
        return true;  // read the database's form only when it may have such a trigger
    const QStringList forma = FormaBanco::de(db, banco);
    QStringList gatilhos;
    if (!refeitos(db, banco, forma, &gatilhos, erro))
        return false;
    if (gatilhos.isEmpty())
        return true;
    // The statements an upgrade prints for what the database has over the schema, for these
    // triggers alone: each saved as it is now, then dropped.
    QStringList sobras;
    // Each trigger is given as a difference the database has over its own form, so comoDesfazer,
    // with forma as the reference, prints only the save and the drop of these triggers.
    for (const QString &linha : gatilhos)
        sobras << QStringLiteral("sobra: ") + linha;
    // padroes stays empty; tabelasDoExtras is filled just below.
    FormaBanco::OndeDesfazer onde{banco, ClienteMariadb::linhaDeComando(conexao, banco), {}};
    if (!tabelasDoExtras(db, banco, &onde.tabelasDoExtras, erro))
        return false;
    onde.textos = FormaBanco::textosDefinicoes(db, banco, sobras);
    onde.refaz = DefinicaoGuardada::comando(conexao);
    const QStringList texto = FormaBanco::comoDesfazer(sobras, forma, onde);
    QStringList comandos;
    // Of the printed text, only the lines indented by four spaces are statements; the rest is
    // explanation.
    for (const QString &linha : texto)
        if (linha.startsWith(QLatin1String("    ")))
            comandos << linha;
    // A trigger whose text could not be read with certainty is saved commented out and would not
    // be made again, so in that case nothing runs at all.
    const QStringList semRefazer = comandos.filter(QStringLiteral("comentado e sem ser refeito"));
    if (comandos.isEmpty() || !semRefazer.isEmpty()) {
        *erro = QStringLiteral("Os gatilhos do técnico nas tabelas do hotel saem das tabelas enquanto as mudanças rodam e são "
                               "refeitos depois; um deles não seria refeito como está, e nada foi mudado:\n%1")
                    .arg((comandos.isEmpty() ? texto : semRefazer).join(u'\n'));
        return false;
    }
    // The highest id before running: afterwards, the rows above it are the ones these statements
    // saved. An empty table gives 0.
    SqlQuery ultimo(db, QStringLiteral("select coalesce(max(id), 0) from %1").arg(DefinicaoGuardada::tabela(banco)));
    if (!ultimo.exec() || !ultimo.next())
        return naoLeu(banco, ultimo, erro);
    const int antes = ultimo.value(0).toInt();
    // The file is removed when arquivo goes out of scope, after the client has run it.
    QTemporaryFile arquivo;
    if (!arquivo.open()) {
        *erro = QStringLiteral("não foi possível escrever os comandos que tiram os gatilhos do técnico: ") + arquivo.errorString();
        return false;
    }
    // Flushed so the client, which opens the file by its name, reads every statement.
    arquivo.write(comandos.join(u'\n').toUtf8() + '\n');
    arquivo.flush();
    QString falhou;
    if (!ClienteMariadb::executa(conexao, banco, arquivo.fileName(), &falhou)) {
        *erro = QStringLiteral("Os gatilhos do técnico nas tabelas do hotel não puderam ser tirados enquanto as mudanças rodam: %1")
                    .arg(falhou);
        return false;
    }
    // Read in id order, the order repoe() makes them again in.
    SqlQuery salvos(db, QStringLiteral("select id, nome, tabela from %1 where id > :pid order by id").arg(DefinicaoGuardada::tabela(banco)));
    salvos.bind(QStringLiteral("pid"), antes);
    if (!salvos.exec())
        return naoLeu(banco, salvos, erro);
    while (salvos.next()) {
        tirados->ids << salvos.value(0).toInt();
        // Here the table's name is used as it was saved, not lowercased.
        tirados->gatilhos << QStringLiteral("gatilho %1 %2").arg(FormaBanco::campo(salvos.value(1).toString()),
                                                                 FormaBanco::campo(salvos.value(2).toString()));
    }
    return true;
}

QStringList repoe(const ConnectionParameters &conexao, const Tirados &tirados, const std::function<void(const QString &)> &conta)
{
    // Connects with no default database; the database the trigger belongs to is passed separately,
    // as conexao.database.
    ConnectionParameters servidor = conexao;
    servidor.database.clear();
    QStringList naoRefeitos;
    for (qsizetype i = 0; i < tirados.ids.size(); ++i) {
        QString feito;
        QString erro;
        if (DefinicaoGuardada::refaz(servidor, conexao.database, tirados.ids[i], &feito, &erro)) {
            conta(feito);
            continue;
        }
        // The message goes on after erro with a new sentence, so erro is made to end with a
        // period.
        if (!erro.endsWith(u'.'))
            erro += u'.';
        // %4 appears twice and both take the id; %5 is the command that is run with that id to
        // make the trigger again.
        naoRefeitos << QStringLiteral("Não foi refeito %1, tirado dela enquanto as mudanças rodavam: %2 Seu texto fica em %3 (id %4): "
                                      "quando o que o impediu mudar, refaça-o com %5 %4; ou leia-o, ajuste-o e crie-o à mão.")
                           .arg(oGatilho(tirados.gatilhos.value(i)), erro, guardadas(conexao.database))
                           .arg(tirados.ids[i])
                           .arg(DefinicaoGuardada::comando(conexao));
    }
    return naoRefeitos;
}

} // namespace GatilhosDoTecnico
