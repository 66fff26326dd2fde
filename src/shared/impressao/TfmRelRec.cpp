/*
 * Builds the A4 receipt layout on the base's title and summary. Two labels in the title hold the
 * day count and daily rate that the caller writes, and a detail band prints one consumption row
 * per record.
 */
#include "impressao/TfmRelRec.h"

TfmRelRec::TfmRelRec(ReportDataSource *linhas, ReportDataSource *config, QObject *parent)
    : LayoutReciboA4(linhas, config, parent)
{
    ReportBand &titulo = montaTitulo();
    QRLabelDiaria = titulo.addLabel(QStringLiteral("QRLabelDiaria"), QRectF(xValorEsquerdo, linhaDiarias, 25, 4),
                                    QStringLiteral("diarias"), tahoma(8));
    QRLabelValor = titulo.addLabel(QStringLiteral("QRLabelValor"), QRectF(xValorDireito, linhaDiarias, 25, 4),
                                   QStringLiteral("Valor"), tahoma(8));

    ReportBand &linha = QuickRep1.band(BandKind::Detail);
    linha.setHeight(5.6);
    const QFont fonte = arial(8);
    ReportDataField *descricao = linha.addField(QStringLiteral("descricao"), QRectF(9.3, 0.8, 47, 4),
                                                QStringLiteral("descricao"), fonte);
    // With auto size off, the description keeps its 47 width however long the text.
    descricao->setAutoSize(false);
    linha.addField(QStringLiteral("quantidade"), QRectF(58.7, 0.8, 10, 4), QStringLiteral("quantidade"), fonte,
                   Qt::AlignLeft, ReportFormat::number());
    // Right-aligned fields are placed at their right edge minus their width, so unitario ends at
    // 78.8 and total at 93.7.
    linha.addField(QStringLiteral("unitario"), QRectF(78.8 - 18, 0.8, 18, 4), QStringLiteral("unitario"), fonte,
                   Qt::AlignRight, ReportFormat::money());
    linha.addField(QStringLiteral("total"), QRectF(93.7 - 14, 0.8, 14, 4), QStringLiteral("total"), fonte,
                   Qt::AlignRight, ReportFormat::money());

    montaSumario({78, 28.6, QStringLiteral("TAXA DE SERVIÇO........:"), 33.1, 40.7, 46.3, 51.3, 59.3});
}
