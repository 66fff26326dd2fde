#pragma once

#include "relatorios/LayoutLista.h"

// The consumption statement (landscape, striped): each posting with its guest, room and
// operator, and the total of the postings in the summary.
class TfmRelConsAnalq : public LayoutLista {
public:
    TfmRelConsAnalq();
    ReportLabel *TotalConsumo = nullptr;
};
