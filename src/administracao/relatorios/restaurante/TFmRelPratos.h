#pragma once

#include "relatorios/LayoutLista.h"

// The restaurant's dishes, each under a bold header with its ingredients one per line.
class TFmRelPratos : public LayoutLista {
public:
    TFmRelPratos();
};
