/*
 * Database queries behind the birthday dialog. The dialog checks that guests exist, opens a data
 * set on a month's guests for the report, and lists their unique e-mail addresses. Rows are chosen
 * by the month of "nascimento" and sorted the same way in both queries.
 */
#include "hospedes/Aniversariantes.h"

#include "DataSet.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QSet>

namespace Aniversariantes {
namespace {
QString ordenacao(Ordem ordem)
{
    // Sorting by birth date uses the name to break ties between guests born on the same day.
    return ordem == Ordem::Nascimento ? QStringLiteral(" order by nascimento, nome") : QStringLiteral(" order by nome");
}
} // namespace

bool haHospedes(bool *ok)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select 1 from hospede limit 1"));
    *ok = q.execOrReport();
    // Gives true only when the query ran and returned a row; *ok alone tells a failed query from
    // an empty registry.
    return *ok && q.next();
}

bool abreLista(DataSet &consulta, int mes, Ordem ordem)
{
    consulta.close();
    consulta.setSql(QStringLiteral("select nome, nascimento from hospede where month(nascimento) = :pmes") + ordenacao(ordem));
    consulta.setParam(QStringLiteral("pmes"), mes);
    return consulta.open();
}

QStringList enderecos(int mes, Ordem ordem, bool *ok)
{
    SqlQuery q(dmzDados->database(), QStringLiteral("select email from hospede where month(nascimento) = :pmes"
                                                    " and email like '%@%'") + ordenacao(ordem));
    q.bind(QStringLiteral("pmes"), mes);
    *ok = q.execOrReport();
    QStringList lista;
    QSet<QString> vistos;  // two guests of one address: it gets one message
    while (*ok && q.next()) {
        const QString endereco = q.value(0).toString().trimmed();
        if (!vistos.contains(endereco.toLower())) {
            vistos.insert(endereco.toLower());
            lista << endereco;
        }
    }
    return lista;
}

} // namespace Aniversariantes
