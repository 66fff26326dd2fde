/*
 * Lays out the products below minimum stock: description and unit, then current and minimum
 * quantities as numbers and the cost and sale prices as money, all four right-aligned.
 */
#include "relatorios/TfmRelMinimoq.h"

// Each entry gives the column title, the dataset field it prints and its width; the numeric
// entries add right alignment and a format.
TfmRelMinimoq::TfmRelMinimoq()
    : LayoutLista(
      QStringLiteral("Estoque abaixo do mínimo"),
      {
        {QStringLiteral("Produto"), QStringLiteral("descricao"), 56},
        {QStringLiteral("Unidade"), QStringLiteral("unidade"), 22},
        {QStringLiteral("Estoque atual"), QStringLiteral("quantidade"), 26, Qt::AlignRight, ReportFormat::number()},
        {QStringLiteral("Mínimo"), QStringLiteral("minimo"), 22, Qt::AlignRight, ReportFormat::number()},
        {QStringLiteral("Custo"), QStringLiteral("custo"), 24, Qt::AlignRight, ReportFormat::money()},
        {QStringLiteral("Venda"), QStringLiteral("venda"), 24, Qt::AlignRight, ReportFormat::money()},
      })
{
}
