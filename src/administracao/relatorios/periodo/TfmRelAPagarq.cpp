/*
 * Declares the payables list of a period: date, description and a money-formatted value. Rows are
 * striped with ListrasRelatorio::cremeEBranco(), the period is shown, and LayoutLista builds
 * everything from these arguments.
 */
#include "relatorios/periodo/TfmRelAPagarq.h"

#include "impressao/ListrasRelatorio.h"

TfmRelAPagarq::TfmRelAPagarq()
    : LayoutLista(QStringLiteral("Contas a pagar"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("data"), 25, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao"), 120},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 35, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.listras = ListrasRelatorio::cremeEBranco(), .periodo = true})
{
}
