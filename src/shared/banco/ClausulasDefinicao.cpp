#include "banco/ClausulasDefinicao.h"

#include "Sql.h"

#include <algorithm>

namespace ClausulasDefinicao {
namespace {

// A name held in an SQL expression, between backquotes.
QString entreCrases(const QString &expressao)
{
    return QStringLiteral("concat('`', replace(%1, '`', '``'), '`')").arg(expressao);
}

QString crases(const QString &nome) { return u'`' + QString(nome).replace(u'`', QStringLiteral("``")) + u'`'; }

} // namespace

QString literalNoModo(const QString &coluna, const QString &modo)
{
    return QStringLiteral("concat('''', replace(if(find_in_set('NO_BACKSLASH_ESCAPES', %2), %1, "
                          "replace(%1, char(92 using utf8mb4), repeat(char(92 using utf8mb4), 2))), '''', ''''''), '''')")
        .arg(coluna, modo);
}

QString definidor(const QString &coluna)
{
    // The host never holds "@": the user is what comes before the last one.
    const QString usuario = QStringLiteral("left(%1, char_length(%1) - char_length(substring_index(%1, '@', -1)) - 1)").arg(coluna);
    return QStringLiteral("if(coalesce(%1, '') = '', '', concat(' DEFINER=', if(locate('@', %1) = 0, %2, concat(%3, '@', %4))))")
        .arg(coluna, entreCrases(coluna), entreCrases(usuario), entreCrases(QStringLiteral("substring_index(%1, '@', -1)").arg(coluna)));
}

QString antesDaVisao()
{
    return QStringLiteral("concat(' ALGORITHM=', algorithm, %1, ' SQL SECURITY ', security_type)").arg(definidor(QStringLiteral("definer")));
}

QString depoisDaVisao() { return QStringLiteral("if(check_option = 'NONE', '', concat(' WITH ', check_option, ' CHECK OPTION'))"); }

QString agendaDoEvento()
{
    // The times as the event's time zone shows them: it is set before the statement is made again.
    return QStringLiteral(
               "concat(' ON SCHEDULE ', if(event_type = 'ONE TIME', concat('AT ', quote(execute_at)), "
               "concat('EVERY ', quote(interval_value), ' ', interval_field, if(starts IS NULL, '', concat(' STARTS ', quote(starts))), "
               "if(ends IS NULL, '', concat(' ENDS ', quote(ends))))), ' ON COMPLETION ', on_completion, "
               "case status when 'ENABLED' then ' ENABLE' when 'DISABLED' then ' DISABLE' else ' DISABLE ON SLAVE' end, "
               "if(event_comment = '', '', concat(' COMMENT ', %1)))")
        .arg(literalNoModo(QStringLiteral("event_comment"), QStringLiteral("sql_mode")));
}

Ordem ordemDoGatilho(QSqlDatabase db, const QString &banco, const QString &tabela, const QString &gatilho, const QStringList &refeitos)
{
    // The triggers that run at the same time for the same change of the table, in their order.
    SqlQuery q(db, QStringLiteral("select o.trigger_name, o.action_order from information_schema.triggers t "
                                  "join information_schema.triggers o on o.event_object_schema = t.event_object_schema "
                                  "and o.event_object_table = t.event_object_table and o.action_timing = t.action_timing "
                                  "and o.event_manipulation = t.event_manipulation "
                                  "where t.event_object_schema = :pbanco and t.event_object_table = :ptabela "
                                  "and t.trigger_name = :pnome order by o.action_order"));
    q.bind(QStringLiteral("pbanco"), banco).bind(QStringLiteral("ptabela"), tabela).bind(QStringLiteral("pnome"), gatilho);
    Ordem ordem;
    if (!q.exec())
        return ordem;
    QStringList vez;
    bool algumFica = false;
    while (q.next()) {
        vez << q.value(0).toString();
        if (vez.last() == gatilho)
            ordem.ordem = q.value(1).toInt();
        algumFica = algumFica || !refeitos.contains(vez.last());
    }
    // Made again in their order, one after another, those made again keep it among themselves;
    // only around one that stays do they need to say where they go.
    const qsizetype minha = vez.indexOf(gatilho);
    if (!algumFica || minha < 0)
        return ordem;
    if (minha > 0) {
        ordem.clausula = QStringLiteral(" FOLLOWS ") + crases(vez[minha - 1]);
        return ordem;
    }
    // The first: before the first that stays (those made again after it follow it).
    const auto fica = std::find_if(vez.cbegin(), vez.cend(), [&refeitos](const QString &n) { return !refeitos.contains(n); });
    ordem.clausula = QStringLiteral(" PRECEDES ") + crases(*fica);
    return ordem;
}

} // namespace ClausulasDefinicao
