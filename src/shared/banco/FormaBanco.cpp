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
        if (algumaComeca(referencia, QStringLiteral("indice ") + chave + u' '))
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
    QStringList comandos;
    bool resta = false;  // something the statements cannot bring back as the schema defines it
    const auto acrescenta = [&comandos](const QString &comando) {
        if (!comandos.contains(comando))
            comandos << comando;
    };
    for (const QString &linha : diferencas) {
        const Diferenca d = le(linha);
        const QStringList &c = d.campos;
        const QString tipo = c.size() >= 2 ? c[0] : QString();
        if (!d.sobra || tipo.isEmpty()) {
            resta = true;
            continue;
        }
        if (tipo == QLatin1String("visao"))
            acrescenta(QStringLiteral("DROP VIEW %1;").arg(nomeSql(c[1])));
        else if (c.size() < 3)
            resta = true;
        else if (tipo == QLatin1String("indice"))
            acrescenta(QStringLiteral("ALTER TABLE %1 DROP INDEX %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        else if (tipo == QLatin1String("chave"))
            acrescenta(QStringLiteral("ALTER TABLE %1 DROP FOREIGN KEY %2;").arg(nomeSql(c[1]), nomeSql(c[2])));
        else if (tipo == QLatin1String("gatilho"))
            acrescenta(QStringLiteral("DROP TRIGGER %1;").arg(nomeSql(c[1])));
        else if (tipo == QLatin1String("rotina"))
            acrescenta(QStringLiteral("DROP %1 %2;").arg(c[1], nomeSql(c[2])));
        else if (tipo != QLatin1String("coluna"))
            resta = true;
        else if (diferencas.contains(QStringLiteral("sobra: visao ") + c[1]))
            continue;  // the view's own columns go with it
        else if (!algumaComeca(referencia, QStringLiteral("coluna ") + c[1] + u' '))
            // A table of someone's own: moved out with its rows, not dropped.
            acrescenta(QStringLiteral("RENAME TABLE %1.%2 TO outro_banco.%2;   -- a tabela não é do esquema: leve-a, com suas linhas, para outro banco (crie-o antes)")
                           .arg(nomeSql(banco), nomeSql(c[1])));
        else if (!algumaComeca(referencia, QStringLiteral("coluna ") + c[1] + u' ' + c[2] + u' '))
            acrescenta(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2;   -- guarde antes o que a coluna tem, se servir a alguém")
                           .arg(nomeSql(c[1]), nomeSql(c[2])));
        else
            resta = true;  // a column of the schema, changed: its "falta:" line says how the schema defines it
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
