/*
 * Lays out the occupations list by room: guest name, the acompanhantes count and receipt number
 * right-aligned, then entry and expected exit, each shown as day/month/year hours:minutes.
 */
#include "relatorios/TfmRelOcupacoesq.h"

TfmRelOcupacoesq::TfmRelOcupacoesq()
    : LayoutLista(
      QStringLiteral("Relatório de Ocupações"),
      {
        {QStringLiteral("Quarto"), QStringLiteral("quarto"), 25},
        {QStringLiteral("Hóspede"), QStringLiteral("nome"), 54},
        {QStringLiteral("Pessoas"), QStringLiteral("acompanhantes"), 15, Qt::AlignRight},
        {QStringLiteral("Nº Recibo"), QStringLiteral("recibonumero"), 20, Qt::AlignRight},
        {QStringLiteral("Entrada"), QStringLiteral("entrada"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
        {QStringLiteral("Previsão saída"), QStringLiteral("prevsaida"), 30, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))},
      })
{
}
