/*
 * Runs the restaurant tables report: counts each table's closed occupations in the chosen period
 * and sums their final values, for every table or the one chosen, then previews TFmRelMesasQ with
 * the period caption.
 */
#include "relatorios/parametros/TFmRelMesas.h"

#include "DataSet.h"
#include "Messages.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TFmRelMesasQ.h"

TFmRelMesas::TFmRelMesas(QWidget *parent)
    : DialogoParametros(parent, QStringLiteral("FmRelMesas"), QStringLiteral("Relatório de Mesas"))
{
    // The table group is built before the period, so it shows above it; "TODAS" is the box text
    // while IdMesa is 0.
    edMesas = novaEscolha(novoGrupo(QStringLiteral("Selecione a Mesa")), QStringLiteral("edMesas"), Pesquisas::mesas(), IdMesa,
                          &btMesas, QStringLiteral("TODAS"));
    // The start picker gets no label, the end one "Ate"; the start is a week before today.
    periodo = novoPeriodo(QStringLiteral("Periodo"), 7, QString(), QStringLiteral("Ate"));
    DataIni = periodo.ini;
    DataFim = periodo.fim;
}

void TFmRelMesas::executa()
{
    // A table's meals are its occupations (regmesa) closed in the period, the whole last day included.
    const PeriodoRelatorio dias = periodoDe(periodo);
    // Tables only come from their occupations, so a table with none closed in the period is left
    // out rather than shown with zeros; coalesce turns a table whose VFinal values are all null
    // into 0.
    QStringList sql{QStringLiteral("select mes.idmesa, mes.nome, count(reg.IdRegMesa) as TotalRefeicoes,"),
                    QStringLiteral(" coalesce(sum(reg.VFinal), 0) as TotalConsumo"),
                    // The period's occupations by their date, then their tables: from the tables the
                    // server reads each one's whole past.
                    QStringLiteral("from regmesa reg force index (ix_regmesa_datahora)"
                                   " straight_join mesa mes on mes.idmesa = reg.IdMesa"),
                    QStringLiteral("where reg.Status = 'F' and reg.DataHora >= :pini and reg.DataHora < :pfim")};
    QVariantMap parametros = dias.parametros();
    // IdMesa 0 means every table, so neither the condition nor pidmesa is added.
    if (IdMesa > 0) {
        sql << QStringLiteral(" and mes.idmesa = :pidmesa");
        parametros.insert(QStringLiteral("pidmesa"), IdMesa);
    }
    sql << QStringLiteral("group by mes.idmesa, mes.nome order by mes.idmesa");
    if (!AbreConsulta(*dmzDados->qySQL, sql, parametros))
        return;
    // An empty result gives the notice and no report.
    if (dmzDados->qySQL->isEmpty()) {
        Messages::information(QStringLiteral("Não Ha Mesas Para Exibir"), QStringLiteral("AVISO"));
        return;
    }
    TFmRelMesasQ layout;
    layout.qrPeriodo->setText(dias.legenda());
    // The counter is reset before each preview so a previous report's count does not carry over.
    dmzDados->ContadorLinhas = 0;
    layout.QuickRep1.preview(this);
}
