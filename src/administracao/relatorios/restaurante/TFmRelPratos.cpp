/*
 * Lays out the dishes report. Each idprato group has a bold header with the dish's code,
 * description, type and value, and the detail band lists each ingredient's quantity and item
 * beneath it.
 */
#include "relatorios/restaurante/TFmRelPratos.h"

#include "relatorios/periodo/EstiloRelatorio.h"

TFmRelPratos::TFmRelPratos()
    : LayoutLista(QStringLiteral("Pratos"),
                  {
                      {QStringLiteral("Quantidade"), QStringLiteral("quantidade"), 30, Qt::AlignRight,
                       ReportFormat::mask(QStringLiteral("0.000"))},
                      {QStringLiteral("Item"), QStringLiteral("item"), 120},
                  })
{
    using namespace EstiloRelatorio;
    // The group header is built here, while the detail band keeps the two list columns given to
    // LayoutLista.
    ReportGroup &prato = QuickRep1.addGroup(QStringLiteral("idprato"));
    prato.header.setHeight(6);
    const double y = 1.2;
    // The three text boxes sit side by side, each 2 past the previous one's end: 2+16=18 before
    // 20, and 20+100=120 before 122.
    for (const auto &[campo, x, largura] : {std::tuple{"idprato", 2.0, 16.0}, std::tuple{"Descricao", 20.0, 100.0},
                                            std::tuple{"tipo", 122.0, 30.0}}) {
        auto *texto = prato.header.addField(QString::fromLatin1(campo), QRectF(x, y, largura, 4.4),
                                            QString::fromLatin1(campo), negrito());
        texto->setAutoSize(false);
    }
    // The value is formatted as money and right-aligned in the last box, which ends at 188.
    prato.header.addField(QStringLiteral("valor"), QRectF(154, y, 34, 4.4), QStringLiteral("valor"), negrito(),
                          Qt::AlignRight, ReportFormat::money())
        ->setAutoSize(false);
    // A dish without ingredients prints only its header.
    QuickRep1.band(BandKind::Detail).beforePrint = [](ReportBand &, const ReportContext &c, BandPrint &impressao) {
        // The dish's row still exists, so its group header prints; only the empty ingredient line
        // is suppressed.
        impressao.print = !c.data->current(QStringLiteral("item")).isNull();
    };
}
