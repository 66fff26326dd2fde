#pragma once

#include "relatorios/LayoutLista.h"

// Expenses of a period: the amount blue when paid, red when not; the total in the summary.
class TfmRelDespesasq : public LayoutLista {
public:
    TfmRelDespesasq();
    ReportLabel *qrTotal = nullptr;
};
