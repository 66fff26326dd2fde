#pragma once

#include "relatorios/LayoutLista.h"

// Cash withdrawals of a period grouped by their kind, with each kind's total and the grand total.
class TFmRelSangriasQ : public LayoutLista {
public:
    TFmRelSangriasQ();
};
