#pragma once

#include "relatorios/LayoutLista.h"

// The restaurant tables of a period (portrait, not striped): code, name, the occupations
// closed and what they came to, with both sums in the summary.
class TFmRelMesasQ : public LayoutLista {
public:
    TFmRelMesasQ();
    ReportLabel *qrRefeicoes = nullptr;
    ReportLabel *qrConsumo = nullptr;
};
