/*
 * Builds the A4 receipt layout with a dated consumption line. The title gets two data fields,
 * diarias and vldiaria as money, in the places where TfmRelRec puts its labels. The detail band
 * prints the date, description, quantity, unit price and total of each record. The summary's
 * height comes from the constructor, so the two class constants pick it per caller.
 */
#include "impressao/TfmRelRec3.h"

TfmRelRec3::TfmRelRec3(ReportDataSource *linhas, ReportDataSource *config, double alturaSumario, QObject *parent)
    : LayoutReciboA4(linhas, config, parent)
{
    ReportBand &titulo = montaTitulo();
    titulo.addField(QStringLiteral("diarias"), QRectF(xValorEsquerdo, linhaDiarias, 25, 4), QStringLiteral("diarias"),
                    tahoma(8, true));
    titulo.addField(QStringLiteral("vldiaria"), QRectF(xValorDireito, linhaDiarias, 25, 4), QStringLiteral("vldiaria"),
                    tahoma(8, true), Qt::AlignLeft, ReportFormat::money());

    ReportBand &linha = QuickRep1.band(BandKind::Detail);
    linha.setHeight(6.3);
    const QFont fonte = arial(8);
    linha.addField(QStringLiteral("data"), QRectF(9.0, 1, 15, 4), QStringLiteral("data"), fonte, Qt::AlignLeft,
                   ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy")));
    ReportDataField *descricao = linha.addField(QStringLiteral("descricao"), QRectF(24.6, 1, 38, 4),
                                                QStringLiteral("descricao"), fonte);
    descricao->setAutoSize(false);
    // The right edges are 68.3, 83.6 and 98.7; each field starts its width to the left of them.
    linha.addField(QStringLiteral("quantidade"), QRectF(68.3 - 5, 1, 5, 4), QStringLiteral("quantidade"), fonte,
                   Qt::AlignRight, ReportFormat::number());
    linha.addField(QStringLiteral("unitario"), QRectF(83.6 - 14, 1, 14, 4), QStringLiteral("unitario"), fonte,
                   Qt::AlignRight, ReportFormat::money());
    linha.addField(QStringLiteral("total"), QRectF(98.7 - 14, 1, 14, 4), QStringLiteral("total"), fonte,
                   Qt::AlignRight, ReportFormat::money());

    montaSumario({alturaSumario, 28.3, QStringLiteral("TAXA DE SERVIÇO.........:"), 32.8, 38.6, 44.2, 49.2, 57.1});
}
