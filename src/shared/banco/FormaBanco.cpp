#include "banco/FormaBanco.h"

#include "Sql.h"
#include "banco/ClausulasDefinicao.h"
#include "banco/CorpoInteiro.h"
#include "banco/DefinicaoGuardada.h"
#include "banco/LeituraSql.h"
#include "banco/OrdemDasDefinicoes.h"

#include <QSqlRecord>

#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A line of diferencas(): whether the database has it over, and its words ("indice", table, name...).
struct Diferenca {
    bool sobra = false;
    QStringList campos;
};

Diferenca le(const QString &linha)
{
    return {linha.startsWith(QLatin1String("sobra: ")), FormaBanco::campos(linha.mid(linha.indexOf(u' ') + 1))};
}

using FormaBanco::campo;

bool algumaComeca(const QStringList &linhas, const QString &inicio)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [&inicio](const QString &l) { return l.startsWith(inicio); });
}

bool tabelaDoEsquema(const QStringList &referencia, const QString &tabela)
{
    return algumaComeca(referencia, QStringLiteral("coluna ") + campo(tabela) + u' ');
}

// The tables of someone's own: the database has their columns, the reference no column of theirs.
QStringList tabelasAMais(const QStringList &diferencas, const QStringList &referencia)
{
    QStringList tabelas;
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        if (d.sobra && d.campos.size() >= 3 && d.campos[0] == QLatin1String("coluna") && !tabelas.contains(d.campos[1])
            && !diferencas.contains(QStringLiteral("sobra: visao ") + campo(d.campos[1])) && !tabelaDoEsquema(referencia, d.campos[1]))
            tabelas << d.campos[1];
    }
    return tabelas;
}

bool colunaDoEsquema(const QStringList &referencia, const QString &tabela, const QString &coluna)
{
    return algumaComeca(referencia, QStringLiteral("coluna ") + campo(tabela) + u' ' + campo(coluna) + u' ');
}

void acrescenta(QStringList &comandos, const QString &comando)
{
    if (!comandos.contains(comando))
        comandos << comando;
}

// A text as an SQL literal the client and the server read alike under every sql_mode (a quoted
// one reads a backslash otherwise under NO_BACKSLASH_ESCAPES): its UTF-8 in hexadecimal.
QString textoSql(const QString &texto)
{
    return QStringLiteral("_utf8mb4 x'%1'").arg(QString::fromLatin1(texto.toUtf8().toHex()));
}

// A table name that none in ocupados has (the server folds names to lower case): the name
// itself, else it with "_2", "_3"...; taken into ocupados.
QString nomeLivre(const QString &nome, QStringList &ocupados)
{
    QString livre = nome.left(64);
    for (int n = 2; ocupados.contains(livre, Qt::CaseInsensitive); ++n) {
        const QString sufixo = u'_' + QString::number(n);
        livre = nome.left(64 - sufixo.size()) + sufixo;
    }
    ocupados << livre;
    return livre;
}

// The columns that tell a row of the schema's table apart: its primary key, else all its columns.
QStringList chaveDaLinha(const QStringList &referencia, const QString &tabela)
{
    QMap<int, QString> primaria;
    QStringList todas;
    for (const QString &linha : referencia) {
        const QStringList c = FormaBanco::campos(linha);
        if (c.size() >= 5 && c[0] == QLatin1String("indice") && c[1] == tabela && c[2] == QLatin1String("PRIMARY"))
            primaria.insert(c[3].toInt(), c[4]);
        else if (c.size() >= 3 && c[0] == QLatin1String("coluna") && c[1] == tabela)
            todas << c[2];
    }
    return primaria.isEmpty() ? todas : primaria.values();
}

// A text as an SQL expression of hexadecimal digits: whatever it holds (quotes, backslashes, line
// breaks), the client and the server read it alike, under any sql_mode.
QString textoHex(const QString &texto)
{
    if (texto.isEmpty())
        return QStringLiteral("''");
    return QStringLiteral("convert(0x%1 using utf8mb4)").arg(QString::fromLatin1(texto.toUtf8().toHex()));
}

const QString linhaSql = QStringLiteral("char(10 using utf8mb4)");

// The client's line that reads the rest of a script in its sandbox, so that no text of someone's
// own is ever taken for one of the client's commands (\! runs a shell).
QString caixaDeAreia() { return textoSql(QStringLiteral("/*M!999999\\- enable the sandbox mode */")); }

// What is saved of a text that could not be read with certainty: no script that makes it again,
// but its statement as the server kept it, each line commented out, after why (duvidas).
QString comentado(const QString &criacao, const QStringList &duvidas)
{
    const QString nota = QStringLiteral("-- Não refeito: o texto abaixo nomeia uma tabela, visão ou rotina que não fica onde ele é "
                                        "refeito, onde não foi lido com certeza (%1). Ajuste-o e crie-o à mão.")
                             .arg(duvidas.join(QStringLiteral("; ")));
    const QString quebra = QStringLiteral("concat(%1, '-- ')").arg(linhaSql);
    return QStringLiteral("concat(%1, %2, %3, %2, '-- ', replace(replace(%4, char(13 using utf8mb4), %5), %2, %5), %2)")
        .arg(caixaDeAreia(), linhaSql, textoHex(FormaBanco::legivel(nota)), criacao, quebra);
}

// Where information_schema finds a trigger (a line of de()'s fields: gatilho, name, table): by its
// table, which is all the server opens; by the trigger's schema alone it opens every table of the
// server, and fails on one another connection is changing.
QString condicaoDoGatilho(const QStringList &c, const QString &banco)
{
    return QStringLiteral("event_object_schema = %1 AND event_object_table = %2 AND trigger_name = %3")
        .arg(textoSql(banco), textoSql(c.value(2)), textoSql(c.value(1)));
}

// The statement that saves, in the table `definicoes_guardadas` of destino, the text that makes
// again the view, trigger, routine or event named in the line's fields ("visao vw_x", "gatilho
// tg_x quarto", "rotina PROCEDURE sp_x", "evento ev_x") of the database banco. What the server
// keeps beside the body (a routine's parameters and characteristics, a trigger's event) is read
// when the statement runs; the body is the one read now (lido), which the block's first statement
// checks is still the one there, naming where it is now each table, view or routine that is not
// where the text is made again (lugar). The text is its bare CREATE statement with every clause it
// had (ClausulasDefinicao), its definer too, as the server had it: the block never chooses another
// account for it. Beside it, the sql_mode, client's character set and collation it was made under
// and an event's time zone (DefinicaoGuardada makes it again); a view, routine or event, and a
// trigger on a moved table, are made again in destino; a trigger on a table of the hotel, on it. A
// body that cannot be read with certainty (or was not read) is saved commented out, with why: the
// duvidas returned.
struct Guarda {
    QString comando;
    QStringList duvidas;
};
LeituraSql::Lugar ondeRodaEm(LeituraSql::Lugar lugar, const QString &ondeRoda)
{
    lugar.ondeRoda = ondeRoda;
    return lugar;
}
Guarda guardaDefinicao(const QStringList &c, const LeituraSql::Lugar &lugar, const FormaBanco::TextoDefinicao *lido)
{
    const QString &banco = lugar.banco;
    const QString &destino = lugar.destino;
    const auto &movidas = lugar.movidas;
    const QString tipo = c[0];
    QString ondeRoda = destino;
    QString tabela;  // a trigger's, where it is made again
    if (tipo == QLatin1String("gatilho")) {
        tabela = c[2];
        const auto movida = std::find_if(movidas.cbegin(), movidas.cend(),
                                         [&c](const auto &m) { return m.first.compare(c[2], Qt::CaseInsensitive) == 0; });
        if (movida != movidas.cend())
            tabela = movida->second;
        else
            ondeRoda = banco;
    }
    const LeituraSql::Reescrita lida =
        !lido                    ? LeituraSql::Reescrita{{}, {QStringLiteral("o texto não pôde ser lido")}}
        : !lido->duvida.isEmpty() ? LeituraSql::Reescrita{{}, {lido->duvida}}
                                 : LeituraSql::comNomesDeAgora(lido->texto, lido->sqlMode, lido->parametros, ondeRodaEm(lugar, ondeRoda));
    // The body: the one read now, named anew; in doubt, as the server keeps it, to be commented out.
    const auto corpo = [&lida](const QString &guardado) { return lida.duvidas.isEmpty() ? textoHex(lida.texto) : guardado; };
    // The row saved: what it is, its statement (in doubt, commented out) and the settings it was
    // made under, read where the server keeps them (de: a FROM and its WHERE); zona, an event's.
    const auto salva = [&](const QString &oQue, const QString &criacao, const QString &modo, const QString &de,
                           const QString &zona = QStringLiteral("NULL")) {
        const bool refazivel = lida.duvidas.isEmpty();
        return Guarda{DefinicaoGuardada::insere(destino, QStringLiteral("SELECT %1, %2 AS banco, %3 AS definicao, %4 AS modo, "
                                                                        "character_set_client AS cliente, collation_connection AS conexao, "
                                                                        "%7 AS zona, %5 AS refazivel %6")
                                                             .arg(oQue, textoSql(ondeRoda), refazivel ? criacao : comentado(criacao, lida.duvidas),
                                                                  modo, refazivel ? QStringLiteral("1") : QStringLiteral("0"), de, zona)),
                      lida.duvidas};
    };
    if (tipo == QLatin1String("visao"))
        // The server writes a view's query itself, its strings escaped with backslashes.
        return salva(QStringLiteral("'VIEW' AS tipo, table_name AS nome, NULL AS tabela"),
                     QStringLiteral("concat('CREATE', %1, %2, %3, %4)")
                         .arg(ClausulasDefinicao::antesDaVisao(), textoSql(QStringLiteral(" VIEW %1 AS ").arg(FormaBanco::nomeSql(c[1]))),
                              corpo(QStringLiteral("view_definition")), ClausulasDefinicao::depoisDaVisao()),
                     QStringLiteral("''"),
                     QStringLiteral("FROM information_schema.views WHERE table_schema = %1 AND table_name = %2")
                         .arg(textoSql(banco), textoSql(c[1])));
    if (tipo == QLatin1String("gatilho"))
        return salva(QStringLiteral("'TRIGGER' AS tipo, trigger_name AS nome, %1 AS tabela").arg(textoSql(tabela)),
                     QStringLiteral("concat('CREATE', %4, %1, ' ', action_timing, ' ', event_manipulation, %2, %3)")
                         .arg(textoSql(QStringLiteral(" TRIGGER ") + FormaBanco::nomeSql(c[1])),
                              textoSql(QStringLiteral(" ON %1 FOR EACH ROW%2 ").arg(FormaBanco::nomeSql(tabela), lido ? lido->ordem : QString())),
                              corpo(QStringLiteral("action_statement")), ClausulasDefinicao::definidor(QStringLiteral("definer"))),
                     QStringLiteral("sql_mode"),
                     QStringLiteral("FROM information_schema.triggers WHERE %1").arg(condicaoDoGatilho(c, banco)));
    if (tipo == QLatin1String("evento"))
        // Its times are read in its time zone: the command sets that zone before it.
        return salva(QStringLiteral("'EVENT' AS tipo, event_name AS nome, NULL AS tabela"),
                     QStringLiteral("concat('CREATE', %1, %2, %3, ' DO ', %4)")
                         .arg(ClausulasDefinicao::definidor(QStringLiteral("definer")),
                              textoSql(QStringLiteral(" EVENT ") + FormaBanco::nomeSql(c[1])), ClausulasDefinicao::agendaDoEvento(),
                              corpo(QStringLiteral("event_definition"))),
                     QStringLiteral("sql_mode"),
                     QStringLiteral("FROM information_schema.events WHERE event_schema = %1 AND event_name = %2")
                         .arg(textoSql(banco), textoSql(c[1])),
                     QStringLiteral("time_zone"));
    // A routine keeps what it was declared to be: a function made again without DETERMINISTIC (or
    // NO SQL, READS SQL DATA) is refused by a server that keeps a binary log. Its parameters and
    // type are kept in the bytes of the client that made it, as its body. Written under ORACLE, a
    // function declares its type after RETURN; a package (ORACLE's only) has no parameters and
    // takes no DETERMINISTIC nor data access.
    const QString conjunto = lido ? lido->conjunto : QStringLiteral("utf8mb4");
    return salva(QStringLiteral("type AS tipo, name AS nome, NULL AS tabela"),
                 QStringLiteral("concat('CREATE', %5, if(aggregate = 'GROUP', ' AGGREGATE ', ' '), %1, "
                                "if(type LIKE 'PACKAGE%', '', concat('(', convert(convert(param_list USING %3) USING utf8mb4), ')')), "
                                "if(type = 'FUNCTION', concat(if(find_in_set('ORACLE', sql_mode), ' RETURN ', ' RETURNS '), "
                                "convert(convert(`returns` USING %3) USING utf8mb4)), ''), "
                                "if(type LIKE 'PACKAGE%', '', concat(if(is_deterministic = 'YES', ' DETERMINISTIC', ' NOT DETERMINISTIC'), ' ', "
                                "replace(sql_data_access, '_', ' '))), ' SQL SECURITY ', security_type, "
                                "if(comment = '', '', concat(' COMMENT ', %4)), ' ', %2)")
                     .arg(textoSql(QStringLiteral("%1 %2").arg(c[1], FormaBanco::nomeSql(c[2]))),
                          corpo(QStringLiteral("convert(convert(body USING %1) USING utf8mb4)").arg(conjunto)), conjunto,
                          ClausulasDefinicao::literalNoModo(QStringLiteral("comment"), QStringLiteral("sql_mode")),
                          ClausulasDefinicao::definidor(QStringLiteral("definer"))),
                 QStringLiteral("sql_mode"),
                 QStringLiteral("FROM mysql.proc WHERE db = %1 AND type = %2 AND name = %3").arg(textoSql(banco), textoSql(c[1]), textoSql(c[2])));
}

// The triggers the differences have over: each is dropped and saved.
QStringList gatilhosQueSaem(const QStringList &diferencas)
{
    QStringList nomes;
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        if (d.sobra && d.campos.size() >= 3 && d.campos[0] == QLatin1String("gatilho"))
            nomes << d.campos[1];
    }
    return nomes;
}

// Where the server keeps the body of a view, trigger, routine or event (a line of de()'s fields): the
// table, the condition that finds it in banco and the body's column.
struct OndeOTexto {
    QString tabela;
    QString condicao;
    QString corpo;
};
OndeOTexto ondeOTexto(const QStringList &c, const QString &banco)
{
    if (c.value(0) == QLatin1String("visao"))
        return {QStringLiteral("information_schema.views"),
                QStringLiteral("table_schema = %1 AND table_name = %2").arg(textoSql(banco), textoSql(c.value(1))),
                QStringLiteral("view_definition")};
    if (c.value(0) == QLatin1String("gatilho"))
        return {QStringLiteral("information_schema.triggers"),
                condicaoDoGatilho(c, banco),
                QStringLiteral("action_statement")};
    if (c.value(0) == QLatin1String("evento"))
        return {QStringLiteral("information_schema.events"),
                QStringLiteral("event_schema = %1 AND event_name = %2").arg(textoSql(banco), textoSql(c.value(1))),
                QStringLiteral("event_definition")};
    if (c.value(0) == QLatin1String("rotina") && c.size() >= 3)
        return {QStringLiteral("mysql.proc"),
                QStringLiteral("db = %1 AND type = %2 AND name = %3").arg(textoSql(banco), textoSql(c[1]), textoSql(c[2])),
                QStringLiteral("body")};
    return {};
}

// The character set of the client that made a routine (where ondeOTexto finds it): mysql.proc
// keeps its body and parameters in that client's bytes. Empty when it cannot be read or is not
// a plain name (it goes into a conversion, where no bound value can).
QString conjuntoDaRotina(QSqlDatabase db, const OndeOTexto &onde)
{
    SqlQuery q(db, QStringLiteral("SELECT character_set_client FROM %1 WHERE %2").arg(onde.tabela, onde.condicao));
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!q.exec() || !q.next() || !nomeSimples.match(q.value(0).toString()).hasMatch())
        return {};
    return q.value(0).toString();
}

// Whether the thing a line of de() names (its kind, then its names) is still in banco: an
// expression for the server, read where information_schema keeps things of that kind, by the
// same names; empty for a line of another kind.
QString aindaExiste(const QStringList &c, const QString &banco)
{
    struct Onde {
        const char *tipo;
        const char *tabela;
        const char *colunaDoBanco;
        QList<const char *> colunasDosNomes;  // of the line's fields after its kind, in order
    };
    static const Onde ondes[]{
        {"coluna", "columns", "table_schema", {"table_name", "column_name"}},
        {"indice", "statistics", "table_schema", {"table_name", "index_name"}},
        {"chave", "referential_constraints", "constraint_schema", {"table_name", "constraint_name"}},
        {"visao", "views", "table_schema", {"table_name"}},
        {"gatilho", "triggers", "event_object_schema", {"trigger_name", "event_object_table"}},
        {"rotina", "routines", "routine_schema", {"routine_type", "routine_name"}},
        {"evento", "events", "event_schema", {"event_name"}},
    };
    for (const Onde &onde : ondes) {
        if (c.value(0) != QLatin1String(onde.tipo) || c.size() <= onde.colunasDosNomes.size())
            continue;
        QString condicao = QStringLiteral("%1 = %2").arg(QLatin1String(onde.colunaDoBanco), textoSql(banco));
        for (qsizetype i = 0; i < onde.colunasDosNomes.size(); ++i)
            condicao += QStringLiteral(" AND %1 = %2").arg(QLatin1String(onde.colunasDosNomes[i]), textoSql(c[i + 1]));
        return QStringLiteral("EXISTS (SELECT 1 FROM information_schema.%1 WHERE %2)").arg(QLatin1String(onde.tabela), condicao);
    }
    return {};
}

// The statement that drops a routine of a kind (c[1] of its line) and name. A package is known
// to the server's parser under ORACLE alone: the statement takes that sql_mode for its drop, and
// gives the session back the one it had; IF EXISTS, since a package dropped takes its body with it.
QString quedaDaRotina(const QString &tipo, const QString &nome)
{
    if (!tipo.startsWith(QLatin1String("PACKAGE")))
        return QStringLiteral("DROP %1 %2").arg(tipo, FormaBanco::nomeSql(nome));
    return QStringLiteral("SET @sql_mode_do_bloco = @@session.sql_mode, SESSION sql_mode = 'ORACLE'; DROP %1 IF EXISTS %2; "
                          "SET SESSION sql_mode = @sql_mode_do_bloco")
        .arg(tipo, FormaBanco::nomeSql(nome));
}

// Whether a name can be written in a printed statement: a line break or another control character
// would not keep it on its line (a comment after it would end there, and what follows would run).
bool cabeNoBloco(const QString &nome)
{
    return std::none_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A name as a person reads it, each control character shown as \n, \r, \t or \xHH.
QString visivel(const QString &nome) { return campo(FormaBanco::legivel(nome)); }

// The first statement of a block: it stops the client, saying why, when the block is out of
// date, that is when the database is no longer the one it was printed for: something it has over
// the schema (what the block drops, moves or saves) is gone, or the tables of destino are not
// those it was printed for (the same block run twice, or another printed before it and run
// first: their names would collide there).
QStringList aindaDeAgora(const QStringList &diferencas, const FormaBanco::OndeDesfazer &onde, const QString &destino)
{
    QString esperadas;
    for (const QString &tabela : onde.tabelasDoExtras)
        esperadas += FormaBanco::nomeSql(tabela);
    QStringList mudou{QStringLiteral("coalesce((SELECT group_concat(concat('`', replace(table_name, '`', '``'), '`') "
                                     "ORDER BY table_name SEPARATOR '') FROM information_schema.tables WHERE table_schema = %1), '') "
                                     "<> %2")
                          .arg(textoSql(destino), textoSql(esperadas))};
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        const QString existe = d.sobra ? aindaExiste(d.campos, onde.banco) : QString();
        if (!existe.isEmpty() && !mudou.contains(QStringLiteral("NOT ") + existe))
            mudou << QStringLiteral("NOT ") + existe;
        // A text saved as it was read when the block was printed: still that text.
        const auto lido = onde.textos.constFind(linha.mid(linha.indexOf(u' ') + 1));
        if (d.sobra && lido != onde.textos.cend()) {
            const OndeOTexto texto = ondeOTexto(d.campos, onde.banco);
            mudou << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE %2 AND sha2(%3, 256) = %4)")
                         .arg(texto.tabela, texto.condicao, texto.corpo, textoSql(lido->resumo));
        }
    }
    return {QStringLiteral("DELIMITER ;;"),
            QStringLiteral("BEGIN NOT ATOMIC IF %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = %2; END IF; END;;")
                .arg(mudou.join(QStringLiteral(" OR ")), textoSql(FormaBanco::blocoDesatualizado())),
            QStringLiteral("DELIMITER ;")};
}

// Where each object a saved text may name is once the block has run: the moved tables, and the
// views and routines, in the database beside; the schema's tables and routines in banco.
LeituraSql::Lugar ondeFicaCada(const QStringList &diferencas, const QStringList &referencia, const QString &banco,
                               const QList<QPair<QString, QString>> &movidas)
{
    LeituraSql::Lugar lugar{banco, FormaBanco::bancoExtras(banco), {}, movidas};
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        if (d.sobra && d.campos.size() == 2 && d.campos[0] == QLatin1String("visao"))
            lugar.movidas.append({d.campos[1], d.campos[1]});
        else if (d.sobra && d.campos.size() == 3 && d.campos[0] == QLatin1String("rotina"))
            lugar.rotinas.append({d.campos[1], d.campos[2], lugar.destino});
    }
    for (const QString &linha : referencia) {
        const QStringList c = FormaBanco::campos(linha);
        if (c.size() >= 3 && c[0] == QLatin1String("coluna") && !lugar.ficam.contains(c[1]))
            lugar.ficam << c[1];
        else if (c.size() == 3 && c[0] == QLatin1String("rotina"))
            lugar.rotinas.append({c[1], c[2], banco});
    }
    return lugar;
}

// The differences with the triggers of each table in the order they run: each is saved, and made
// again, after the one before it.
QStringList naOrdemDosGatilhos(const QStringList &diferencas, const QMap<QString, FormaBanco::TextoDefinicao> &textos)
{
    QList<qsizetype> lugares;
    QStringList gatilhos;
    for (qsizetype i = 0; i < diferencas.size(); ++i)
        if (diferencas[i].startsWith(QLatin1String("sobra: gatilho "))) {
            lugares << i;
            gatilhos << diferencas[i];
        }
    const auto chave = [&textos](const QString &linha) {
        const QString semSobra = linha.mid(linha.indexOf(u' ') + 1);
        return std::make_pair(FormaBanco::campos(semSobra).value(2), textos.value(semSobra).posicao);
    };
    std::stable_sort(gatilhos.begin(), gatilhos.end(), [&chave](const QString &a, const QString &b) { return chave(a) < chave(b); });
    QStringList ordenadas = diferencas;
    for (qsizetype i = 0; i < lugares.size(); ++i)
        ordenadas[lugares[i]] = gatilhos[i];
    return ordenadas;
}

// What the saved texts name a column of a table with (a view's query, a trigger of that table, a
// routine or event that names both): made again as saved, each fails once the column has left.
QString quemLeAColuna(const QMap<QString, FormaBanco::TextoDefinicao> &textos, const QString &tabela, const QString &coluna)
{
    QStringList quem;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        const QStringList c = FormaBanco::campos(it.key());
        const bool daTabela = c.value(0) == QLatin1String("gatilho") && c.value(2).compare(tabela, Qt::CaseInsensitive) == 0;
        if (!LeituraSql::nomeia(it->texto, it->sqlMode, {coluna})
            || (!daTabela && !LeituraSql::nomeia(it->texto, it->sqlMode, {tabela})))
            continue;
        const QString tipo = c.value(0);
        const QString nome = visivel(tipo == QLatin1String("rotina") ? c.value(2) : c.value(1));
        quem << (tipo == QLatin1String("visao")     ? QStringLiteral("a visão ") + nome
                 : tipo == QLatin1String("gatilho") ? QStringLiteral("o gatilho ") + nome
                 : tipo == QLatin1String("evento")  ? QStringLiteral("o evento ") + nome
                                                    : QStringLiteral("a rotina ") + nome);
    }
    if (quem.isEmpty())
        return {};
    return QStringLiteral("; sem ela, falha o que a nomeia, refeito como foi guardado: %1").arg(quem.join(QStringLiteral(", ")));
}

} // namespace

namespace FormaBanco {

QString nomeSql(const QString &nome) { return u'`' + QString(nome).replace(u'`', QStringLiteral("``")) + u'`'; }

QString legivel(const QString &texto)
{
    QString lido;
    for (const QChar c : texto) {
        if (c == u'\n')
            lido += QStringLiteral("\\n");
        else if (c == u'\r')
            lido += QStringLiteral("\\r");
        else if (c == u'\t')
            lido += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            lido += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            lido += c;
    }
    return lido;
}

QMap<QString, TextoDefinicao> textosDefinicoes(QSqlDatabase db, const QString &banco, const QStringList &diferencas)
{
    QMap<QString, TextoDefinicao> textos;
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        const OndeOTexto onde = ondeOTexto(d.campos, banco);
        if (!d.sobra || onde.tabela.isEmpty())
            continue;
        const bool rotina = d.campos[0] == QLatin1String("rotina");
        const QString conjunto = rotina ? conjuntoDaRotina(db, onde) : QStringLiteral("utf8mb4");
        if (conjunto.isEmpty())
            continue;  // saved as a text not read
        SqlQuery q(db, QStringLiteral("SELECT %1, %2, %3, sha2(%4, 256) FROM %5 WHERE %6")
                           .arg(rotina ? QStringLiteral("convert(convert(body USING %1) USING utf8mb4)").arg(conjunto) : onde.corpo,
                                d.campos[0] == QLatin1String("visao") ? QStringLiteral("''") : QStringLiteral("sql_mode"),
                                rotina ? QStringLiteral("convert(convert(param_list USING %1) USING utf8mb4)").arg(conjunto)
                                       : QStringLiteral("''"),
                                onde.corpo, onde.tabela, onde.condicao));
        if (!q.exec() || !q.next())
            continue;  // saved as a text not read
        TextoDefinicao texto{q.value(0).toString(), q.value(1).toString(), {}, q.value(3).toString(), conjunto};
        if (rotina)
            texto.parametros = LeituraSql::parametros(q.value(2).toString(), texto.sqlMode);
        else if (texto.texto.contains(u'?')) {
            // Maybe a character information_schema cannot show: read whole where the server shows it all.
            const CorpoInteiro::Lido inteiro = CorpoInteiro::le(db, banco, d.campos, texto.texto);
            texto.texto = inteiro.corpo;
            texto.duvida = inteiro.duvida;
        }
        if (d.campos[0] == QLatin1String("gatilho")) {
            const auto ordem = ClausulasDefinicao::ordemDoGatilho(db, banco, d.campos.value(2), d.campos.value(1), gatilhosQueSaem(diferencas));
            texto.ordem = ordem.clausula;
            texto.posicao = ordem.ordem;
        }
        textos.insert(linha.mid(linha.indexOf(u' ') + 1), texto);
    }
    return textos;
}

QString campo(const QString &nome)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_$]+$"));
    return simples.match(nome).hasMatch() ? nome : nomeSql(nome);
}

QStringList campos(const QString &linha)
{
    QStringList lidos;
    for (qsizetype i = 0; i < linha.size();) {
        if (linha[i] == u' ') {
            ++i;
            continue;
        }
        QString lido;
        if (linha[i] != u'`') {
            const qsizetype fim = linha.indexOf(u' ', i);
            lido = linha.mid(i, fim < 0 ? -1 : fim - i);
            i = fim < 0 ? linha.size() : fim;
        } else {
            for (++i; i < linha.size(); ++i) {
                if (linha[i] == u'`' && (i + 1 >= linha.size() || linha[i + 1] != u'`')) {
                    ++i;
                    break;
                }
                lido += linha[i];
                if (linha[i] == u'`')
                    ++i;  // `` is one backquote of the name
            }
        }
        lidos << lido;
    }
    return lidos;
}

QStringList de(QSqlDatabase db, const QString &banco)
{
    // Each line's kind, then what the statement reads: its first `nomes` values are names.
    struct Consulta {
        const char *tipo;
        int nomes;
        QString sql;
    };
    const Consulta consultas[]{
        {"coluna", 2,
         QStringLiteral("select c.table_name, c.column_name, c.column_type, c.is_nullable, c.column_default "
                        "from information_schema.columns c join information_schema.tables t "
                        "on t.table_schema = c.table_schema and t.table_name = c.table_name "
                        "where c.table_schema = :pbanco and t.table_type in ('BASE TABLE', 'VIEW', 'SEQUENCE') and c.table_name <> 'versaobanco'")},
        {"indice", 2,
         QStringLiteral("select table_name, index_name, seq_in_index, column_name, non_unique "
                        "from information_schema.statistics where table_schema = :pbanco and table_name <> 'versaobanco'")},
        {"chave", 3,
         QStringLiteral("select table_name, constraint_name, referenced_table_name "
                        "from information_schema.referential_constraints where constraint_schema = :pbanco")},
        {"visao", 1, QStringLiteral("select table_name from information_schema.views where table_schema = :pbanco")},
        {"rotina", 0,
         QStringLiteral("select routine_type, routine_name from information_schema.routines where routine_schema = :pbanco")},
        {"gatilho", 2,
         QStringLiteral("select trigger_name, event_object_table from information_schema.triggers where event_object_schema = :pbanco")},
        {"evento", 1, QStringLiteral("select event_name from information_schema.events where event_schema = :pbanco")},
    };
    QStringList linhas;
    for (const Consulta &consulta : consultas) {
        SqlQuery q(db, consulta.sql);
        q.bind(QStringLiteral("pbanco"), banco);
        if (!q.exec())
            return {QStringLiteral("erro ") + q.error().message};
        const QString tipo = QString::fromLatin1(consulta.tipo);
        while (q.next()) {
            QStringList linha{tipo};
            for (int i = 0; i < q.record().count(); ++i) {
                if (q.value(i).isNull())
                    continue;
                const QString valor = q.value(i).toString();
                // The index's column (its fourth value) and the routine's name are names too; so is
                // the routine's kind, one field though it be two words ("PACKAGE BODY").
                const bool nome = i < consulta.nomes || (tipo == QLatin1String("indice") && i == 3)
                               || tipo == QLatin1String("rotina");
                linha << (nome ? campo(valor) : valor);
            }
            linhas << linha.join(u' ');
        }
    }
    linhas.sort();
    return linhas;
}

QStringList diferencas(const QStringList &banco, const QStringList &referencia)
{
    QStringList texto;
    for (const QString &linha : referencia)
        if (!banco.contains(linha))
            texto << QStringLiteral("falta: ") + linha;
    for (const QString &linha : banco)
        if (!referencia.contains(linha))
            texto << QStringLiteral("sobra: ") + linha;
    return texto;
}

QList<IndiceAMais> indicesAMais(const QStringList &diferencas, const QStringList &referencia)
{
    QMap<QString, IndiceAMais> porNome;  // "tabela nome"
    QStringList unicos;
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        // indice <tabela> <nome> <posição> <coluna> <non_unique>
        if (!d.sobra || d.campos.size() != 6 || d.campos[0] != QLatin1String("indice"))
            continue;
        const QString chave = d.campos[1] + u' ' + d.campos[2];
        // An index of a table of someone's own goes with the table, and one on a column of
        // someone's own with the column: either stops the upgrade.
        if (algumaComeca(referencia, QStringLiteral("indice ") + chave + u' ') || !tabelaDoEsquema(referencia, d.campos[1]))
            continue;
        if (d.campos[5] != QLatin1String("1") || !colunaDoEsquema(referencia, d.campos[1], d.campos[4]))
            unicos << chave;
        IndiceAMais &indice = porNome[chave];
        indice.tabela = d.campos[1];
        indice.nome = d.campos[2];
        indice.colunas << d.campos[4];
        indice.diferencas << linha;
    }
    QList<IndiceAMais> aMais;
    for (auto it = porNome.cbegin(); it != porNome.cend(); ++it)
        if (!unicos.contains(it.key()))
            aMais << it.value();
    return aMais;
}

QString blocoDesatualizado()
{
    return QStringLiteral("Comandos desatualizados: o banco mudou desde que foram impressos. Nada foi feito: rode a atualização "
                          "de novo.");
}

QString bancoExtras(const QString &banco) { return banco.left(57) + QStringLiteral("_extras"); }

QStringList comoDesfazer(const QStringList &diferencas, const QStringList &referencia, const OndeDesfazer &onde)
{
    const QString &banco = onde.banco;
    const QString destino = bancoExtras(banco);
    const QString guardadas = destino + QStringLiteral(".definicoes_guardadas");
    QStringList ocupados = onde.tabelasDoExtras;
    ocupados << QStringLiteral("definicoes_guardadas");
    // Whole, with their rows, to the database beside, each by the name it gets there.
    const QStringList fora = tabelasAMais(diferencas, referencia);
    QList<QPair<QString, QString>> movidas;
    for (const QString &tabela : fora)
        movidas.append({tabela, nomeLivre(tabela, ocupados)});
    // In an order the server takes them in: what is kept goes before what is dropped, what leans
    // on a table or a column before it, and a table that has a trigger cannot move to another
    // database.
    QStringList definicoes, copias, visoes, gatilhos, rotinas, eventos, chaves, indices, colunas;
    bool resta = false;  // something the statements cannot bring back as the schema defines it
    // The names the statements would write that they cannot carry: what each names (o que), with
    // how to rename it (como).
    QStringList semLugar;
    const auto cabe = [&semLugar](const QString &nome, const QString &oQue, const QString &como) {
        if (!cabeNoBloco(nome))
            semLugar << QStringLiteral("  - %1: %2").arg(oQue, como);
    };
    const LeituraSql::Lugar lugar = ondeFicaCada(diferencas, referencia, banco, movidas);
    QStringList guardadasNaLeitura;     // the lines of de() of the texts saved, as read (a table's triggers in their order)
    QMap<QString, QString> guardaCada;  // each saved text's statement, by its line
    // Saves the text of a view, trigger, routine or event; what its drop's comment adds of it.
    const auto guarda = [&](const QString &linha, const QStringList &c) {
        const QString definicao = linha.mid(linha.indexOf(u' ') + 1);
        const auto lido = onde.textos.constFind(definicao);
        const Guarda g = guardaDefinicao(c, lugar, lido == onde.textos.cend() ? nullptr : &*lido);
        if (!guardaCada.contains(definicao))
            guardadasNaLeitura << definicao;
        guardaCada.insert(definicao, g.comando);
        if (g.duvidas.isEmpty())
            return QString();
        return QStringLiteral(", comentado e sem ser refeito: nomeia uma tabela, visão ou rotina que não fica onde ele é refeito, "
                              "onde não foi lido com certeza (%1)")
            .arg(legivel(g.duvidas.join(QStringLiteral("; "))));
    };
    const auto cabeTabela = [&cabe](const QString &tabela) {
        cabe(tabela, QStringLiteral("a tabela ") + visivel(tabela), QStringLiteral("RENAME TABLE"));
    };
    cabe(banco, QStringLiteral("o banco ") + visivel(banco), QStringLiteral("copie-o para um banco de outro nome"));
    for (const QString &tabela : fora)
        cabeTabela(tabela);
    for (const QString &linha : naOrdemDosGatilhos(diferencas, onde.textos)) {
        const Diferenca d = le(linha);
        const QStringList &c = d.campos;
        const QString tipo = c.size() >= 2 ? c[0] : QString();
        if (!d.sobra || tipo.isEmpty()) {
            resta = true;
            continue;
        }
        if (tipo == QLatin1String("visao")) {
            cabe(c[1], QStringLiteral("a visão ") + visivel(c[1]), QStringLiteral("RENAME TABLE"));
            // Made again beside, it is out of the programs' reach: their account's rights are on banco alone.
            const QString dito = guarda(linha, c);
            acrescenta(visoes, QStringLiteral("DROP VIEW %1;   -- o texto da visão fica em %2").arg(nomeSql(c[1]), guardadas) + dito
                                   + (dito.isEmpty() ? QStringLiteral("; refeita, fica em %1, onde a conta dos programas não a lê: os direitos "
                                                                      "dela são só no banco %2").arg(destino, banco)
                                                     : QString()));
        } else if (tipo == QLatin1String("evento")) {
            cabe(c[1], QStringLiteral("o evento ") + visivel(c[1]), QStringLiteral("ALTER EVENT ... RENAME TO"));
            acrescenta(eventos, QStringLiteral("DROP EVENT %1;   -- o texto do evento fica em %2").arg(nomeSql(c[1]), guardadas)
                                    + guarda(linha, c));
        } else if (c.size() < 3)
            resta = true;
        else if (tipo == QLatin1String("indice")) {
            // indice <tabela> <nome> <posição> <coluna> <non_unique>: not one kept as a technician's own
            // (those are left out of the differences), so unique or on a column that is dropped.
            if (!fora.contains(c[1])) {
                cabeTabela(c[1]);
                cabe(c[2], QStringLiteral("o índice %1 da tabela %2").arg(visivel(c[2]), visivel(c[1])), QStringLiteral("ALTER TABLE ... RENAME INDEX"));
                acrescenta(indices, QStringLiteral("ALTER TABLE %1 DROP INDEX %2;   -- %3")
                                        .arg(nomeSql(c[1]), nomeSql(c[2]),
                                             c.size() >= 5 && !colunaDoEsquema(referencia, c[1], c[4])
                                                 ? QStringLiteral("sai com a sua coluna, que o esquema não define")
                                                 : QStringLiteral("o esquema não define este índice único, que recusaria linhas que "
                                                                  "os programas gravam; nenhum dado se perde")));
            }
        } else if (tipo == QLatin1String("chave")) {
            // chave <tabela> <nome> <tabela referida>: a key of a moved table on one that stays
            // would go on holding the hotel's rows from the other database.
            if (!fora.contains(c[1]) || c.size() < 4 || !fora.contains(c[3])) {
                cabeTabela(c[1]);
                cabe(c[2], QStringLiteral("a chave %1 da tabela %2").arg(visivel(c[2]), visivel(c[1])), QStringLiteral("ALTER TABLE ... DROP FOREIGN KEY e ADD CONSTRAINT com outro nome"));
                acrescenta(chaves, QStringLiteral("ALTER TABLE %1 DROP FOREIGN KEY %2;   -- %3")
                                       .arg(nomeSql(c[1]), nomeSql(c[2]),
                                            fora.contains(c[1]) || (c.size() >= 4 && fora.contains(c[3]))
                                                ? QStringLiteral("liga uma tabela que sai do banco a uma que fica; uma chave não "
                                                                 "guarda dados")
                                                : QStringLiteral("o esquema não define esta chave; uma chave não guarda dados")));
            }
        } else if (tipo == QLatin1String("gatilho")) {
            cabeTabela(c[2]);
            cabe(c[1], QStringLiteral("o gatilho %1 da tabela %2").arg(visivel(c[1]), visivel(c[2])), QStringLiteral("DROP TRIGGER e CREATE TRIGGER com outro nome"));
            acrescenta(gatilhos, QStringLiteral("DROP TRIGGER %1;   -- o texto do gatilho fica em %2").arg(nomeSql(c[1]), guardadas)
                                     + guarda(linha, c));
        } else if (tipo == QLatin1String("rotina")) {
            cabe(c[2], QStringLiteral("a rotina ") + visivel(c[2]), QStringLiteral("DROP e CREATE com outro nome"));
            acrescenta(rotinas, QStringLiteral("%1;   -- o texto da rotina fica em %2").arg(quedaDaRotina(c[1], c[2]), guardadas)
                                    + guarda(linha, c));
        } else if (tipo != QLatin1String("coluna"))
            resta = true;
        else if (diferencas.contains(QStringLiteral("sobra: visao ") + campo(c[1])) || fora.contains(c[1]))
            continue;  // its columns go with the view or the table
        else if (!colunaDoEsquema(referencia, c[1], c[2])) {
            cabeTabela(c[1]);
            cabe(c[2], QStringLiteral("a coluna %1 da tabela %2").arg(visivel(c[2]), visivel(c[1])), QStringLiteral("ALTER TABLE ... RENAME COLUMN"));
            const QStringList chave = chaveDaLinha(referencia, c[1]);
            const QString copia = nomeLivre(c[1] + u'_' + c[2], ocupados);
            QStringList nomes, ditos;
            for (const QString &coluna : chave) {
                nomes << nomeSql(coluna);
                ditos << campo(coluna);
            }
            copias << QStringLiteral("CREATE TABLE %1.%2 (PRIMARY KEY (%3)) SELECT %3, %4 FROM %5.%6;")
                          .arg(nomeSql(destino), nomeSql(copia), nomes.join(QStringLiteral(", ")), nomeSql(c[2]), nomeSql(banco),
                               nomeSql(c[1]));
            colunas << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;   -- os valores da coluna ficam em %3.%4, com %5")
                           .arg(nomeSql(c[1]), nomeSql(c[2]), destino, campo(copia), ditos.join(QStringLiteral(", ")))
                           + quemLeAColuna(onde.textos, c[1], c[2]);
        } else
            resta = true;  // a column of the schema, changed: its "falta:" line says how the schema defines it
    }
    // Saved in the order they are made again.
    for (const QString &definicao : OrdemDasDefinicoes::ordena(guardadasNaLeitura, onde.textos))
        acrescenta(definicoes, guardaCada.value(definicao));
    QStringList comandos;
    if (!definicoes.isEmpty() || !copias.isEmpty() || !fora.isEmpty() || !visoes.isEmpty() || !gatilhos.isEmpty()
        || !rotinas.isEmpty() || !eventos.isEmpty() || !chaves.isEmpty() || !indices.isEmpty() || !colunas.isEmpty())
        comandos << aindaDeAgora(diferencas, onde, destino);
    if (!definicoes.isEmpty() || !copias.isEmpty() || !fora.isEmpty())
        comandos << QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4;").arg(nomeSql(destino));
    if (!definicoes.isEmpty())
        comandos << DefinicaoGuardada::criaTabela(destino);
    comandos << definicoes << copias << visoes << gatilhos << rotinas << eventos << chaves << indices << colunas;
    for (const auto &[tabela, novo] : std::as_const(movidas)) {
        const QString para = novo == tabela
                               ? destino
                               : QStringLiteral("%1 com o nome %2, pois %1 já tem uma tabela %3").arg(destino, campo(novo), campo(tabela));
        comandos << QStringLiteral("RENAME TABLE %1.%2 TO %3.%4;   -- a tabela não é do esquema: vai, com suas linhas, para %5")
                        .arg(nomeSql(banco), nomeSql(tabela), nomeSql(destino), nomeSql(novo), para);
    }
    for (const PadroesMovidos::Ajuste &ajuste : PadroesMovidos::ajustes(onde.padroes, ondeRodaEm(lugar, destino))) {
        cabe(ajuste.coluna, QStringLiteral("a coluna %1 da tabela %2").arg(visivel(ajuste.coluna), visivel(ajuste.tabela)),
             QStringLiteral("ALTER TABLE ... RENAME COLUMN"));
        comandos << ajuste.comando;
    }
    QStringList texto;
    semLugar.removeDuplicates();
    if (!semLugar.isEmpty()) {
        texto << QStringLiteral("Os comandos que desfazem o que sobra não são impressos: um comando impresso não leva com "
                                "segurança um nome com quebra de linha ou outro caractere de controle (mostrado aqui como \\n, "
                                "\\t, \\x..). Como administrador do servidor (%1), dê outro nome, sem esses caracteres, a:").arg(onde.cliente);
        texto << semLugar;
        comandos.clear();
    }
    if (!comandos.isEmpty()) {
        texto << QStringLiteral("O que sobra foi acrescentado ao banco fora das atualizações. Como administrador do servidor "
                                "(%1), desfaça-o com:").arg(onde.cliente);
        for (const QString &comando : std::as_const(comandos))
            texto << QStringLiteral("    ") + comando;
    }
    if (resta)
        texto << QStringLiteral("O que falta ou difere (a linha \"falta:\" diz como o esquema o define) foi mudado fora das "
                                "atualizações ou perdido numa queda do servidor: ajuste-o como os arquivos do esquema o "
                                "definem, ou restaure a última cópia de segurança do banco.");
    texto << QStringLiteral("Depois rode a atualização de novo: ela confere o banco outra vez.");
    if (!comandos.isEmpty() && !definicoes.isEmpty())
        texto << QStringLiteral("Para refazer um texto guardado em %1 (pelo id da sua linha; vários, um a um na ordem dos "
                                "ids; um comentado diz por que não é refeito): %2 <id>").arg(guardadas, onde.refaz);
    return texto;
}

} // namespace FormaBanco
