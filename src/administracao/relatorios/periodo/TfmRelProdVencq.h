#pragma once

#include "relatorios/LayoutLista.h"

// Products whose stock entries expire in a period.
class TfmRelProdVencq : public LayoutLista {
public:
    TfmRelProdVencq();
};
