#pragma once

#include "relatorios/LayoutLista.h"

// The restaurant's service providers.
class TFmRelPrestadoresQ : public LayoutLista {
public:
    TFmRelPrestadoresQ();
};
