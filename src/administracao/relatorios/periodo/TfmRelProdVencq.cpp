/*
 * Lays out the list of expiring stock products, with three columns: expiry date, invoice number
 * and description. The period line is on, and LayoutLista builds the bands from these column
 * specs.
 */
#include "relatorios/periodo/TfmRelProdVencq.h"

TfmRelProdVencq::TfmRelProdVencq()
    : LayoutLista(QStringLiteral("Vencimento de Produtos do Estoque"),
                  {
                      {QStringLiteral("Vencimento"), QStringLiteral("datavencimento"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("Nota Fiscal"), QStringLiteral("numeronota"), 30, Qt::AlignRight},
                      {QStringLiteral("Descrição"), QStringLiteral("descricao"), 120},
                  },
                  OpcoesLayout{.periodo = true})
{
}
