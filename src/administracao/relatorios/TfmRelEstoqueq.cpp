/*
 * Lists stock items with quantity and profit percent as numbers and cost and sale as money, across
 * 174 mm of columns.
 */
#include "relatorios/TfmRelEstoqueq.h"

TfmRelEstoqueq::TfmRelEstoqueq()
    : LayoutLista(
      QStringLiteral("Estoque"),
      {
        {QStringLiteral("Codigo"), QStringLiteral("idestoque"), 16},
        {QStringLiteral("Descrição"), QStringLiteral("descricao"), 56},
        {QStringLiteral("Quantidade"), QStringLiteral("quantidade"), 24, Qt::AlignRight, ReportFormat::number()},
        {QStringLiteral("Custo"), QStringLiteral("custo"), 28, Qt::AlignRight, ReportFormat::money()},
        {QStringLiteral("Lucro (%)"), QStringLiteral("perc_lucro"), 22, Qt::AlignRight, ReportFormat::number()},
        {QStringLiteral("Venda"), QStringLiteral("venda"), 28, Qt::AlignRight, ReportFormat::money()},
      })
{
}
