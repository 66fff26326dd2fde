/*
 * Declares the audit list of a period: counter, timestamp with seconds, description and operator
 * login. Rows are striped and the period is shown, and all layout comes from LayoutLista.
 */
#include "relatorios/periodo/TfmRelAnormalq.h"

#include "impressao/ListrasRelatorio.h"

TfmRelAnormalq::TfmRelAnormalq()
    : LayoutLista(QStringLiteral("Anormalidades"),
                  {
                      {QStringLiteral("Contador"), QStringLiteral("idanormal"), 18, Qt::AlignRight},
                      {QStringLiteral("Data/Hora"), QStringLiteral("datahora"), 34, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao"), 106},
                      {QStringLiteral("Operador"), QStringLiteral("login"), 24},
                  },
                  OpcoesLayout{.listras = ListrasRelatorio::cremeEBranco(), .periodo = true})
{
}
