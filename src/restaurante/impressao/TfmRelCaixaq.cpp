/*
 * Builds the restaurant's cash report on the suite's cash-book layout and reads one login's cash
 * rows for it. The constructor that takes only a login calls Linhas first and then this one.
 */
#include "impressao/TfmRelCaixaq.h"

#include "inicio/ModuloDados.h"
#include "Sql.h"

TfmRelCaixaq::TfmRelCaixaq(const QList<LinhaCaixa> &linhas, const QString &login, const QString &saldoTexto, QObject *parent)
    : TfmRelCaixq(linhas, parent)
{
    setObjectName(QStringLiteral("fmRelCaixaq"));
    preenche(login, saldoTexto, Money());
}

QList<LinhaCaixa> TfmRelCaixaq::Linhas(const QString &login)
{
    QList<LinhaCaixa> linhas;
    SqlQuery q(ModuloDados::atual()->database(),
               QStringLiteral("select idcaixa, datahora, memorando, tipolanc, sinal, valor, saldofinal from caixa\n"
                              "where login = :plogin order by datahora, idcaixa"));
    q.bind(QStringLiteral("plogin"), login);
    // A failed query is reported by execOrReport and gives an empty list, so the report opens with
    // no rows.
    if (!q.execOrReport())
        return linhas;
    while (q.next())
        linhas << LinhaCaixa{q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), Money::fromVariant(q.value(5)), Money::fromVariant(q.value(6))};
    return linhas;
}
