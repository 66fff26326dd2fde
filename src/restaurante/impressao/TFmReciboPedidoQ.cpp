/*
 * Builds an order's report receipt on the shared receipt layout. Six captioned rows (order number,
 * provider, client name, address and two phones) are stacked in the title band, starting at the
 * account block's top.
 */
#include "impressao/TFmReciboPedidoQ.h"

#include "ReportBand.h"

TFmReciboPedidoQ::TFmReciboPedidoQ(const ReciboRestaurante::Recibo &r, QObject *parent) : LayoutReciboRestaurante(r, 36, parent)
{
    // An order without a client still prints the four client rows, with empty values.
    const ReciboRestaurante::Cliente cli = r.cliente.value_or(ReciboRestaurante::Cliente());
    const Rotulado linhas[] = {
        {"QRPedido", QStringLiteral("Pedido:"), QString::number(r.conta.idConta), &QRPedido},
        {"QrPrestador", QStringLiteral("Prestador:"), r.prestador, &QrPrestador},
        {"QrCliente", QStringLiteral("Cliente:"), cli.nome, &QrCliente},
        {"QrEndereco", QStringLiteral("Endereço"), cli.endereco, &QrEndereco},
        {"QrTelefone1", QStringLiteral("Telefone 1:"), cli.telefone1, &QrTelefone1},
        {"QrTelefone2", QStringLiteral("Telefone 2:"), cli.telefone2, &QrTelefone2},
    };
    // Each row is 5 high and 6 apart, so the six rows start at contaTopo() and end 35 below it
    // (last row at +30, plus 5).
    double y = contaTopo();
    for (const Rotulado &l : linhas) {
        // The caption's object name takes a "rotulo_" prefix, so caption and value never share a
        // name.
        titulo().addLabel(QStringLiteral("rotulo_") + QLatin1String(l.nome), QRectF(0, y, 22, 5), l.rotulo, fonte(9, true));
        *l.destino = titulo().addLabel(QLatin1String(l.nome), QRectF(23, y, 150, 5), l.valor, fonte());
        y += 6;
    }
}
