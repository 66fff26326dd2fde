#pragma once

#include "relatorios/LayoutLista.h"

// Descriptive summary: three lines per stay (amounts, daily rates, postings by kind).
class TfmRelResumoHospq : public LayoutLista {
public:
    TfmRelResumoHospq();
    ReportLabel *lbPeriodo = nullptr;
    ReportLabel *qrQtd = nullptr;
    ReportLabel *qrVDiaria = nullptr;
    ReportLabel *lbTotal = nullptr;
};
