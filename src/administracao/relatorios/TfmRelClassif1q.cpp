/*
 * Lists each weekday price (precoclassif) with its class description, in bold code order, with the
 * value as money.
 */
#include "relatorios/TfmRelClassif1q.h"

TfmRelClassif1q::TfmRelClassif1q()
    : LayoutLista(
      QStringLiteral("Relatório de classificação de preços"),
      {
        {QStringLiteral("Código"), QStringLiteral("idprecoclassif"), 22, Qt::AlignLeft, {}, true},
        {QStringLiteral("Descrição"), QStringLiteral("descricao"), 76},
        {QStringLiteral("Dia da semana"), QStringLiteral("ds"), 40},
        {QStringLiteral("Valor"), QStringLiteral("valor"), 40, Qt::AlignRight, ReportFormat::money()},
      })
{
}
