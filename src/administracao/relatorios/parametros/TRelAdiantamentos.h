#pragma once

#include "relatorios/LayoutLista.h"

// The advances of a period (landscape, cream and white stripes): day, time, guest, payment
// form, room, operator and amount, with the total of the amounts in the summary.
class TRelAdiantamentos : public LayoutLista {
public:
    TRelAdiantamentos();
    ReportLabel *qrTotal = nullptr;
};
