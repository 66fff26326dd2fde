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

// Where the statements move the tables of someone's own, beside the hotel's database.
QString bancoDasTabelasAMais(const QString &banco) { return banco.left(57) + QStringLiteral("_extras"); }

void acrescenta(QStringList &comandos, const QString &comando)
{
    if (!comandos.contains(comando))
        comandos << comando;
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
        // An index of a table of someone's own goes with the table, which stops the upgrade.
        if (algumaComeca(referencia, QStringLiteral("indice ") + chave + u' ') || !tabelaDoEsquema(referencia, d.campos[1]))
            continue;
        if (d.campos[5] != QLatin1String("1"))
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

QStringList comoDesfazer(const QStringList &diferencas, const QStringList &referencia, const QString &banco)
{
    // Whole, with their rows, to a database of their own.
    const QStringList fora = tabelasAMais(diferencas, referencia);
    // In an order the server takes them in: what leans on a table or a column goes before it, and
    // a table that has a trigger cannot move to another database.
    QStringList visoes, gatilhos, rotinas, chaves, indices, colunas;
    bool resta = false;  // something the statements cannot bring back as the schema defines it
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        const QStringList &c = d.campos;
        const QString tipo = c.size() >= 2 ? c[0] : QString();
        if (!d.sobra || tipo.isEmpty()) {
            resta = true;
            continue;
        }
        if (tipo == QLatin1String("visao"))
            acrescenta(visoes, QStringLiteral("DROP VIEW %1;").arg(nomeSql(c[1])));
        else if (c.size() < 3)
            resta = true;
        else if (tipo == QLatin1String("indice")) {
            if (!fora.contains(c[1]))
                acrescenta(indices, QStringLiteral("ALTER TABLE %1 DROP INDEX %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        } else if (tipo == QLatin1String("chave")) {
            // chave <tabela> <nome> <tabela referida>: a key of a moved table on one that stays
            // would go on holding the hotel's rows from the other database.
            if (!fora.contains(c[1]) || c.size() < 4 || !fora.contains(c[3]))
                acrescenta(chaves, QStringLiteral("ALTER TABLE %1 DROP FOREIGN KEY %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        } else if (tipo == QLatin1String("gatilho"))
            acrescenta(gatilhos, QStringLiteral("DROP TRIGGER %1;").arg(nomeSql(c[1])));
        else if (tipo == QLatin1String("rotina"))
            acrescenta(rotinas, QStringLiteral("DROP %1 %2;").arg(c[1], nomeSql(c[2])));
        else if (tipo != QLatin1String("coluna"))
            resta = true;
        else if (diferencas.contains(QStringLiteral("sobra: visao ") + c[1]) || fora.contains(c[1]))
            continue;  // its columns go with the view or the table
        else if (!algumaComeca(referencia, QStringLiteral("coluna ") + c[1] + u' ' + c[2] + u' '))
            acrescenta(colunas, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;   -- guarde antes o que a coluna tem, se servir a alguém")
                                    .arg(nomeSql(c[1]), nomeSql(c[2])));
        else
            resta = true;  // a column of the schema, changed: its "falta:" line says how the schema defines it
    }
    QStringList comandos = visoes + gatilhos + rotinas + chaves + indices + colunas;
    if (!fora.isEmpty()) {
        const QString destino = bancoDasTabelasAMais(banco);
        comandos << QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4;").arg(nomeSql(destino));
        for (const QString &tabela : fora)
            comandos << QStringLiteral("RENAME TABLE %1.%2 TO %3.%2;   -- a tabela não é do esquema: vai, com suas linhas, para %4")
                            .arg(nomeSql(banco), nomeSql(tabela), nomeSql(destino), destino);
    }
    QStringList texto;
    if (!comandos.isEmpty()) {
        texto << QStringLiteral("O que sobra foi acrescentado ao banco fora das atualizações. Como administrador do servidor "
                                "(mariadb %1), desfaça-o com:").arg(banco);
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
