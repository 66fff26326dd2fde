/*
 * Adds the table's "Mesa:" caption and the table's name to the title band of the shared receipt
 * layout, both bold, at the account block's top.
 */
#include "impressao/TFmReciboMesaQ.h"

#include "ReportBand.h"

TFmReciboMesaQ::TFmReciboMesaQ(const ReciboRestaurante::Recibo &r, QObject *parent) : LayoutReciboRestaurante(r, 7, parent)
{
    titulo().addLabel(QStringLiteral("QRLabelMesa"), QRectF(0, contaTopo(), 15, 5), QStringLiteral("Mesa:"), fonte(10, true));
    QRMesa = titulo().addLabel(QStringLiteral("QRMesa"), QRectF(16, contaTopo(), 60, 5), r.conta.mesa, fonte(10, true));
}
