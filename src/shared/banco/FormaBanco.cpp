#include "banco/FormaBanco.h"

#include "Sql.h"

#include <QMap>
#include <algorithm>

namespace {

// A line of diferencas(): whether the database has it over, and its words ("indice", table, name...).
struct Diferenca {
    bool sobra = false;
    QStringList campos;
};

Diferenca le(const QString &linha)
{
    return {linha.startsWith(QLatin1String("sobra: ")), linha.section(u' ', 1).split(u' ')};
}

bool algumaComeca(const QStringList &linhas, const QString &inicio)
{
    return std::any_of(linhas.cbegin(), linhas.cend(), [&inicio](const QString &l) { return l.startsWith(inicio); });
}

bool tabelaDoEsquema(const QStringList &referencia, const QString &tabela)
{
    return algumaComeca(referencia, QStringLiteral("coluna ") + tabela + u' ');
}

// The tables of someone's own: the database has their columns, the reference no column of theirs.
QStringList tabelasAMais(const QStringList &diferencas, const QStringList &referencia)
{
    QStringList tabelas;
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        if (d.sobra && d.campos.size() >= 3 && d.campos[0] == QLatin1String("coluna") && !tabelas.contains(d.campos[1])
            && !diferencas.contains(QStringLiteral("sobra: visao ") + d.campos[1]) && !tabelaDoEsquema(referencia, d.campos[1]))
            tabelas << d.campos[1];
    }
    return tabelas;
}

bool colunaDoEsquema(const QStringList &referencia, const QString &tabela, const QString &coluna)
{
    return algumaComeca(referencia, QStringLiteral("coluna ") + tabela + u' ' + coluna + u' ');
}

void acrescenta(QStringList &comandos, const QString &comando)
{
    if (!comandos.contains(comando))
        comandos << comando;
}

// A text as SQL writes it between single quotes.
QString textoSql(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''")) + u'\'';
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
        const QStringList c = linha.split(u' ');
        if (c.size() >= 5 && c[0] == QLatin1String("indice") && c[1] == tabela && c[2] == QLatin1String("PRIMARY"))
            primaria.insert(c[3].toInt(), c[4]);
        else if (c.size() >= 3 && c[0] == QLatin1String("coluna") && c[1] == tabela)
            todas << c[2];
    }
    return primaria.isEmpty() ? todas : primaria.values();
}

// The statement that saves, in the table `definicoes_guardadas` of destino, the text that makes
// again the view, trigger or routine named in the line's words ("visao vw_x", "gatilho tg_x
// quarto", "rotina PROCEDURE sp_x") of the database banco, read when it runs.
QString guardaDefinicao(const QStringList &c, const QString &banco, const QString &destino)
{
    const QString insere = QStringLiteral("INSERT INTO %1.`definicoes_guardadas` (tipo, nome, tabela, definicao, guardada) ")
                               .arg(FormaBanco::nomeSql(destino));
    const QString tipo = c[0];
    if (tipo == QLatin1String("visao"))
        return insere
             + QStringLiteral("SELECT 'VIEW', table_name, NULL, concat('CREATE VIEW `', table_name, '` AS ', view_definition), now() "
                              "FROM information_schema.views WHERE table_schema = %1 AND table_name = %2;")
                   .arg(textoSql(banco), textoSql(c[1]));
    if (tipo == QLatin1String("gatilho"))
        return insere
             + QStringLiteral("SELECT 'TRIGGER', trigger_name, event_object_table, concat('CREATE TRIGGER `', trigger_name, '` ', "
                              "action_timing, ' ', event_manipulation, ' ON `', event_object_table, '` FOR EACH ROW ', "
                              "action_statement), now() FROM information_schema.triggers WHERE trigger_schema = %1 "
                              "AND trigger_name = %2;")
                   .arg(textoSql(banco), textoSql(c[1]));
    return insere
         + QStringLiteral("SELECT type, name, NULL, concat('CREATE ', type, ' `', name, '`(', convert(param_list USING utf8mb4), ')', "
                          "if(type = 'FUNCTION', concat(' RETURNS ', convert(`returns` USING utf8mb4)), ''), ' ', "
                          "convert(body USING utf8mb4)), now() FROM mysql.proc WHERE db = %1 AND type = %2 AND name = %3;")
               .arg(textoSql(banco), textoSql(c[1]), textoSql(c[2]));
}

} // namespace

namespace FormaBanco {

QString nomeSql(const QString &nome) { return u'`' + QString(nome).replace(u'`', QStringLiteral("``")) + u'`'; }

QStringList de(QSqlDatabase db, const QString &banco)
{
    const QStringList consultas{
        QStringLiteral("select concat_ws(' ', 'coluna', c.table_name, c.column_name, c.column_type, c.is_nullable, c.column_default) "
                       "from information_schema.columns c join information_schema.tables t "
                       "on t.table_schema = c.table_schema and t.table_name = c.table_name "
                       "where c.table_schema = :pbanco and t.table_type in ('BASE TABLE', 'VIEW') and c.table_name <> 'versaobanco'"),
        QStringLiteral("select concat_ws(' ', 'indice', table_name, index_name, seq_in_index, column_name, non_unique) "
                       "from information_schema.statistics where table_schema = :pbanco and table_name <> 'versaobanco'"),
        QStringLiteral("select concat_ws(' ', 'chave', table_name, constraint_name, referenced_table_name) "
                       "from information_schema.referential_constraints where constraint_schema = :pbanco"),
        QStringLiteral("select concat_ws(' ', 'visao', table_name) from information_schema.views where table_schema = :pbanco"),
        QStringLiteral("select concat_ws(' ', 'rotina', routine_type, routine_name) from information_schema.routines "
                       "where routine_schema = :pbanco"),
        QStringLiteral("select concat_ws(' ', 'gatilho', trigger_name, event_object_table) from information_schema.triggers "
                       "where trigger_schema = :pbanco"),
    };
    QStringList linhas;
    for (const QString &sql : consultas) {
        SqlQuery q(db, sql);
        q.bind(QStringLiteral("pbanco"), banco);
        if (!q.exec())
            return {QStringLiteral("erro ") + q.error().message};
        while (q.next())
            linhas << q.value(0).toString();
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

QString bancoExtras(const QString &banco) { return banco.left(57) + QStringLiteral("_extras"); }

QStringList comoDesfazer(const QStringList &diferencas, const QStringList &referencia, const OndeDesfazer &onde)
{
    const QString &banco = onde.banco;
    const QString destino = bancoExtras(banco);
    const QString guardadas = destino + QStringLiteral(".definicoes_guardadas");
    QStringList ocupados = onde.tabelasDoExtras;
    ocupados << QStringLiteral("definicoes_guardadas");
    // Whole, with their rows, to the database beside.
    const QStringList fora = tabelasAMais(diferencas, referencia);
    // In an order the server takes them in: what is kept goes before what is dropped, what leans
    // on a table or a column before it, and a table that has a trigger cannot move to another
    // database.
    QStringList definicoes, copias, visoes, gatilhos, rotinas, chaves, indices, colunas;
    bool resta = false;  // something the statements cannot bring back as the schema defines it
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        const QStringList &c = d.campos;
        const QString tipo = c.size() >= 2 ? c[0] : QString();
        if (!d.sobra || tipo.isEmpty()) {
            resta = true;
            continue;
        }
        if (tipo == QLatin1String("visao")) {
            acrescenta(definicoes, guardaDefinicao(c, banco, destino));
            acrescenta(visoes, QStringLiteral("DROP VIEW %1;   -- o texto da visão fica em %2").arg(nomeSql(c[1]), guardadas));
        } else if (c.size() < 3)
            resta = true;
        else if (tipo == QLatin1String("indice")) {
            if (!fora.contains(c[1]))
                acrescenta(indices, QStringLiteral("ALTER TABLE %1 DROP INDEX %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        } else if (tipo == QLatin1String("chave")) {
            // chave <tabela> <nome> <tabela referida>: a key of a moved table on one that stays
            // would go on holding the hotel's rows from the other database.
            if (!fora.contains(c[1]) || c.size() < 4 || !fora.contains(c[3]))
                acrescenta(chaves, QStringLiteral("ALTER TABLE %1 DROP FOREIGN KEY %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        } else if (tipo == QLatin1String("gatilho")) {
            acrescenta(definicoes, guardaDefinicao(c, banco, destino));
            acrescenta(gatilhos, QStringLiteral("DROP TRIGGER %1;   -- o texto do gatilho fica em %2").arg(nomeSql(c[1]), guardadas));
        } else if (tipo == QLatin1String("rotina")) {
            acrescenta(definicoes, guardaDefinicao(c, banco, destino));
            acrescenta(rotinas, QStringLiteral("DROP %1 %2;   -- o texto da rotina fica em %3").arg(c[1], nomeSql(c[2]), guardadas));
        } else if (tipo != QLatin1String("coluna"))
            resta = true;
        else if (diferencas.contains(QStringLiteral("sobra: visao ") + c[1]) || fora.contains(c[1]))
            continue;  // its columns go with the view or the table
        else if (!colunaDoEsquema(referencia, c[1], c[2])) {
            const QStringList chave = chaveDaLinha(referencia, c[1]);
            const QString copia = nomeLivre(c[1] + u'_' + c[2], ocupados);
            QStringList nomes;
            for (const QString &coluna : chave)
                nomes << nomeSql(coluna);
            copias << QStringLiteral("CREATE TABLE %1.%2 (PRIMARY KEY (%3)) SELECT %3, %4 FROM %5.%6;")
                          .arg(nomeSql(destino), nomeSql(copia), nomes.join(QStringLiteral(", ")), nomeSql(c[2]), nomeSql(banco),
                               nomeSql(c[1]));
            colunas << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;   -- os valores da coluna ficam em %3.%4, com %5")
                           .arg(nomeSql(c[1]), nomeSql(c[2]), destino, copia, chave.join(QStringLiteral(", ")));
        } else
            resta = true;  // a column of the schema, changed: its "falta:" line says how the schema defines it
    }
    QStringList comandos;
    if (!definicoes.isEmpty() || !copias.isEmpty() || !fora.isEmpty())
        comandos << QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4;").arg(nomeSql(destino));
    if (!definicoes.isEmpty())
        comandos << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`definicoes_guardadas` (id INT AUTO_INCREMENT PRIMARY KEY, "
                                   "tipo VARCHAR(20) NOT NULL, nome VARCHAR(64) NOT NULL, tabela VARCHAR(64), "
                                   "definicao LONGTEXT NOT NULL, guardada DATETIME NOT NULL);")
                        .arg(nomeSql(destino));
    comandos << definicoes << copias << visoes << gatilhos << rotinas << chaves << indices << colunas;
    for (const QString &tabela : fora) {
        const QString novo = nomeLivre(tabela, ocupados);
        const QString para = novo == tabela ? destino
                                            : QStringLiteral("%1 com o nome %2, pois %1 já tem uma tabela %3").arg(destino, novo, tabela);
        comandos << QStringLiteral("RENAME TABLE %1.%2 TO %3.%4;   -- a tabela não é do esquema: vai, com suas linhas, para %5")
                        .arg(nomeSql(banco), nomeSql(tabela), nomeSql(destino), nomeSql(novo), para);
    }
    QStringList texto;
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
    return texto;
}

} // namespace FormaBanco
