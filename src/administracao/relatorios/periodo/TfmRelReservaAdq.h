#pragma once

#include "relatorios/LayoutLista.h"

// Reservations of a period, each advance on its own line under its reservation (landscape);
// the title, its colour and the total are set by the opener.
class TfmRelReservaAdq : public LayoutLista {
public:
    TfmRelReservaAdq();
    ReportLabel *lbTotalAdiantamento = nullptr;  // "Total Adiantamento:"
    ReportLabel *qrTotal = nullptr;
};
