/*
 * Lists receipts of a period with payment time, guest, receipt number, total and amount paid. The
 * list uses the default ReportStripes and shows the period. Rows are grouped on descricao, the
 * payment form.
 */
#include "relatorios/periodo/TfmRelFormaPgtoq.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TfmRelFormaPgtoq::TfmRelFormaPgtoq()
    : LayoutLista(QStringLiteral("Forma de Pagamento"),
                  {
                      {QStringLiteral("DATA"), QStringLiteral("datapagamento"), 34, Qt::AlignLeft, ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      {QStringLiteral("HÓSPEDE"), QStringLiteral("nome"), 70},
                      {QStringLiteral("Nº RECIBO"), QStringLiteral("recibonumero"), 20, Qt::AlignRight},
                      {QStringLiteral("TOTAL"), QStringLiteral("total"), 28, Qt::AlignRight, ReportFormat::money()},
                      {QStringLiteral("VAOR PAGO"), QStringLiteral("vlpago"), 26, Qt::AlignRight, ReportFormat::money()},
                  },
                  OpcoesLayout{.listras = ReportStripes{}, .periodo = true})
{
    // The group gets only a header band, showing descricao in bold in a 6-high band; with no
    // footer configured, no per-form subtotal is printed.
    ReportGroup &forma = QuickRep1.addGroup(QStringLiteral("descricao"));
    forma.header.setHeight(6);
    forma.header.addField(QStringLiteral("descricao"), QRectF(2, 1.2, 120, 4.4), QStringLiteral("descricao"),
                          EstiloRelatorio::negrito());
}
