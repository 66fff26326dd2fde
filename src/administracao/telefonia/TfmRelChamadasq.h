#pragma once

#include "DataSet.h"
#include "relatorios/LayoutLista.h"

// "Chamadas": the calls the front desk stored, one group per extension with its column
// headings and its own total, over the layout's own query ZQuery1.
class TfmRelChamadasq : public LayoutLista {
public:
    TfmRelChamadasq();

    DataSet ZQuery1;
    ReportLabel *qrTotalRamal = nullptr;
};
