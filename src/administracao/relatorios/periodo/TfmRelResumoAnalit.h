#pragma once

#include "Money.h"
#include "relatorios/LayoutLista.h"

// Analytic stay summary: one row per payment form, the period's sums in the summary.
class TfmRelResumoAnalit : public LayoutLista {
public:
    // The period-wide sums the opener reads (consumption of closed stays by kind, expenses).
    struct SomasPeriodo {
        Money estoque, geral, frigobar, restaurante, telefonia, despesas;
    };
    TfmRelResumoAnalit();
    SomasPeriodo somas;
    ReportLabel *lbPeriodo = nullptr;
};
