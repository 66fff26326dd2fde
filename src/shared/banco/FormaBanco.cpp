#include "banco/FormaBanco.h"

#include "Sql.h"

namespace FormaBanco {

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

} // namespace FormaBanco
