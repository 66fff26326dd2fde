/*
 * Lists holidays and seasons on Letter paper, with two blocks of date and description side by
 * side.
 */
#include "relatorios/TfmRelFeriadosq.h"

TfmRelFeriadosq::TfmRelFeriadosq()
    : LayoutLista(
      QStringLiteral("Feriados e Temporadas"),
      {
        {QStringLiteral("Data"), QStringLiteral("dia"), 25, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("Descrição"), QStringLiteral("descricao"), 66},
      },
      QPageSize(QPageSize::Letter), 2)
{
}
