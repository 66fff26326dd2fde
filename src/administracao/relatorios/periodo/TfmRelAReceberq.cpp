/*
 * Declares the receivables list of a period: eight columns covering the guest, the cheque's
 * number, bank, branch and account, the money value and the pago flag. Rows are striped and the
 * period is shown. The constructor body only adds a per-row colour to the pago cell.
 */
#include "relatorios/periodo/TfmRelAReceberq.h"

#include "impressao/ListrasRelatorio.h"
#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelAReceberq::TfmRelAReceberq()
    : LayoutLista(QStringLiteral("Contas a receber"),
                  {
                      {QStringLiteral("Data"), QStringLiteral("data"), 20, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy"))},
                      {QStringLiteral("Hóspede"), QStringLiteral("nome"), 44},
                      {QStringLiteral("Nº Cheque"), QStringLiteral("numcheque"), 20, Qt::AlignRight},
                      {QStringLiteral("Banco"), QStringLiteral("banco"), 25},
                      {QStringLiteral("Agência"), QStringLiteral("agencia"), 14},
                      {QStringLiteral("Conta"), QStringLiteral("conta"), 16},
                      {QStringLiteral("Valor"), QStringLiteral("valor"), 24, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("Pago"), QStringLiteral("pago"), 9, Qt::AlignCenter},
                  },
                  OpcoesLayout{.listras = ListrasRelatorio::cremeEBranco(), .periodo = true})
{
    using namespace EstiloRelatorio;
    // The colour is decided per row from the current record. Only the exact text "S" turns the
    // cell blue; "N", an empty or null value, or a lowercase "s" all give red.
    coreLinha(QuickRep1.band(BandKind::Detail), QStringLiteral("pago"), [](const ReportDataSource &d) {
        return d.current(QStringLiteral("pago")).toString() == QLatin1String("S") ? azul() : vermelho();
    });
}
