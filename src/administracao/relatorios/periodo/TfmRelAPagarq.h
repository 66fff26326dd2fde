#pragma once

#include "relatorios/LayoutLista.h"

// Expenses of a period not yet paid.
class TfmRelAPagarq : public LayoutLista {
public:
    TfmRelAPagarq();

};
