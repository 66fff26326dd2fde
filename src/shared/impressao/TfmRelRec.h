#pragma once

#include "impressao/LayoutReciboA4.h"

// Receipt layout "0" (config.tiporel): A4, logo, header and footer lines of the settings, the
// guest's company, and the days and daily rate as the caller writes them (QRLabelDiaria,
// QRLabelValor: "3 / 2" and "R$ 100,00 / R$ 80,00" after a room transfer).
class TfmRelRec : public LayoutReciboA4 {
    Q_OBJECT
public:
    explicit TfmRelRec(ReportDataSource *linhas = nullptr, ReportDataSource *config = nullptr,
                       QObject *parent = nullptr);

    ReportLabel *QRLabelDiaria = nullptr;
    ReportLabel *QRLabelValor = nullptr;
};
