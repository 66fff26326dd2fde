#pragma once

#include "relatorios/LayoutLista.h"

// Closed stays of a period, with the counts and the grand total in the summary.
class TfmRelConsDescrq : public LayoutLista {
public:
    TfmRelConsDescrq();
    ReportLabel *lbHospedes = nullptr;
    ReportLabel *lbDiarias = nullptr;
    ReportLabel *lbTotal = nullptr;
};
