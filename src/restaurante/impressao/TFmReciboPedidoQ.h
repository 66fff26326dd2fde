#pragma once

#include "impressao/LayoutReciboRestaurante.h"

// The report receipt of an order: its number, provider and client in the title band.
class TFmReciboPedidoQ : public LayoutReciboRestaurante {
    Q_OBJECT
public:
    explicit TFmReciboPedidoQ(const ReciboRestaurante::Recibo &r, QObject *parent = nullptr);
    ReportLabel *QRPedido, *QrPrestador, *QrCliente, *QrEndereco, *QrTelefone1, *QrTelefone2;
};
