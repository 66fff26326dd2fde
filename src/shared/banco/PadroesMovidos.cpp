/*
 * Finds column defaults that call nextval, lastval or setval and remakes them for tables that
 * moved to another database. le reads those defaults for one schema. ajustes then rewrites each
 * default whose table is in lugar.movidas through LeituraSql::comNomesDeAgora. It yields either an
 * ALTER TABLE statement for the destination or a comment line asking for the default to be set by
 * hand.
 */
#include "banco/PadroesMovidos.h"

#include "Sql.h"
#include "banco/FormaBanco.h"

#include <algorithm>

namespace PadroesMovidos {

QList<Padrao> le(QSqlDatabase db, const QString &banco)
{
    SqlQuery q(db, QStringLiteral("select table_name, column_name, column_default from information_schema.columns "
                                  "where table_schema = :pbanco and column_default regexp '(nextval|lastval|setval)[(]'"));
    q.bind(QStringLiteral("pbanco"), banco);
    QList<Padrao> padroes;
    // A failed query returns an empty list, which looks the same as a schema with no such
    // defaults.
    if (!q.exec())
        return padroes;
    while (q.next())
        padroes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return padroes;
}

QList<Ajuste> ajustes(const QList<Padrao> &padroes, const LeituraSql::Lugar &lugar)
{
    QList<Ajuste> feitos;
    for (const Padrao &padrao : padroes) {
        // Tables are compared without regard to case, and only against each moved table's name in
        // banco.
        const auto movida = std::find_if(lugar.movidas.cbegin(), lugar.movidas.cend(), [&padrao](const auto &m) {
            return m.first.compare(padrao.tabela, Qt::CaseInsensitive) == 0;
        });
        if (movida == lugar.movidas.cend())
            continue;
        // Read as a query's expression, which is where the server reads a default.
        const QString consulta = QStringLiteral("SELECT ");
        // No sql_mode and no parameters are passed, so the default is read under the empty mode.
        const LeituraSql::Reescrita lida = LeituraSql::comNomesDeAgora(consulta + padrao.expressao, {}, {}, lugar);
        // The prefix is removed by its length, leaving only the rewritten expression.
        const QString agora = lida.texto.mid(consulta.size());
        // If nothing is in doubt and the expression is unchanged, the default names no moved
        // sequence and needs no adjustment.
        if (lida.duvidas.isEmpty() && agora == padrao.expressao)
            continue;  // names nothing that moved
        const QString coluna = QStringLiteral("%1.%2.%3").arg(FormaBanco::nomeSql(lugar.destino), FormaBanco::nomeSql(movida->second),
                                                             FormaBanco::nomeSql(padrao.coluna));
        // A '?' may be a character information_schema cannot show; a control character would
        // not keep the statement on its line.
        const bool legivel = std::none_of(agora.cbegin(), agora.cend(), [](QChar c) { return c == u'?' || c.category() == QChar::Other_Control; });
        // If there are doubts, the message lists them joined with "; ". Otherwise the reason given
        // is the unreadable character.
        if (!lida.duvidas.isEmpty() || !legivel) {
            feitos.append({padrao.tabela, padrao.coluna,
                           QStringLiteral("-- O padrão da coluna %1 nomeia uma sequência que sai do banco, mas não foi lido com "
                                          "certeza (%2): dê-lhe à mão o padrão que ela tinha, nomeando a sequência em %3.")
                               .arg(coluna,
                                    FormaBanco::legivel(lida.duvidas.isEmpty() ? QStringLiteral("tem um caractere que o servidor não mostra inteiro")
                                                                              : lida.duvidas.join(QStringLiteral("; "))),
                                    lugar.destino)});
            continue;
        }
        // The new default is wrapped in parentheses and set on the table under its new name in
        // lugar.destino.
        feitos.append({padrao.tabela, padrao.coluna,
                       QStringLiteral("ALTER TABLE %1.%2 ALTER COLUMN %3 SET DEFAULT (%4);   -- o padrão da coluna nomeia uma sequência que "
                                      "também vai para %5: passa a nomeá-la lá")
                           .arg(FormaBanco::nomeSql(lugar.destino), FormaBanco::nomeSql(movida->second), FormaBanco::nomeSql(padrao.coluna),
                                agora, lugar.destino)});
    }
    // Adjustments come in the order of padroes, and only for defaults of moved tables that changed
    // or left doubts.
    return feitos;
}

} // namespace PadroesMovidos
