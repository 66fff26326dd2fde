#pragma once

#include "relatorios/LayoutLista.h"

// Closings of the general cash in a period: a row blue when its sign is "+", red when "-".
class TfmRelCofreq : public LayoutLista {
public:
    TfmRelCofreq();
};
