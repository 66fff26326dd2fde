/*
 * Lists the simple price classes with a six-digit zero-padded code, plus normal and season prices
 * as money.
 */
#include "relatorios/TfmRelClassifq.h"

TfmRelClassifq::TfmRelClassifq()
    : LayoutLista(
      QStringLiteral("Relatório de classificação de preços"),
      {
        {QStringLiteral("Código"), QStringLiteral("idprecosimples"), 22, Qt::AlignLeft, ReportFormat::mask(QStringLiteral("000000"))},
        {QStringLiteral("Descrição"), QStringLiteral("descricao"), 80},
        {QStringLiteral("Preço Normal"), QStringLiteral("preconormal"), 38, Qt::AlignRight, ReportFormat::money()},
        {QStringLiteral("Preço Temporada"), QStringLiteral("precotemporada"), 38, Qt::AlignRight, ReportFormat::money()},
      })
{
}
