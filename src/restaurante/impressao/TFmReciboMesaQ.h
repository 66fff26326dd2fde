#pragma once

#include "impressao/LayoutReciboRestaurante.h"

// The report receipt of a table: its name in the title band.
class TFmReciboMesaQ : public LayoutReciboRestaurante {
    Q_OBJECT
public:
    explicit TFmReciboMesaQ(const ReciboRestaurante::Recibo &r, QObject *parent = nullptr);
    ReportLabel *QRMesa;
};
