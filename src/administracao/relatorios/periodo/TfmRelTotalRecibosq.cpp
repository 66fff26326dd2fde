/*
 * Lays out the list of settled receipts in landscape, with striped rows and the period line. It
 * has nine columns, from receipt number to total. The daily value, discount and total use money
 * format, and the payment date shows seconds. The field names are the columns the report's query
 * must supply, and no summary band is built here.
 */
#include "relatorios/periodo/TfmRelTotalRecibosq.h"

TfmRelTotalRecibosq::TfmRelTotalRecibosq()
    : LayoutLista(QStringLiteral("Recibos quitados"),
                  {
                      {QStringLiteral("Recibo"), QStringLiteral("recibonumero"), 16, Qt::AlignRight},
                      {QStringLiteral("Data Pgto"), QStringLiteral("datapagamento"), 32, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("Forma Pgto"), QStringLiteral("descricao"), 30},
                      {QStringLiteral("Quarto"), QStringLiteral("nome"), 20},
                      {QStringLiteral("Hóspede"), QStringLiteral("hospede"), 60},
                      {QStringLiteral("Qtd Diária"), QStringLiteral("diarias"), 18, Qt::AlignRight},
                      {QStringLiteral("Valor Diária"), QStringLiteral("vldiaria"), 25, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Desconto"), QStringLiteral("desconto"), 25, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Total Geral"), QStringLiteral("total"), 28, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.orientacao = QPageLayout::Landscape, .listras = ReportStripes{}, .periodo = true})
{
}
