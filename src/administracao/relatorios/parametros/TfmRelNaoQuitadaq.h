#pragma once

#include "relatorios/LayoutLista.h"

// Unpaid stays, or the stays' history (landscape, striped, title in red): room, guest, receipt,
// dates, days, rate, payment and totals, with the number of stays and both sums in the summary.
class TfmRelNaoQuitadaq : public LayoutLista {
public:
    TfmRelNaoQuitadaq();
    ReportLabel *qrQuantidade = nullptr;
    ReportLabel *qrPago = nullptr;
    ReportLabel *qrTotal = nullptr;
};
