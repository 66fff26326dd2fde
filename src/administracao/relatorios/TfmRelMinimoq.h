#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos produtos cujo estoque chegou ao mínimo.
class TfmRelMinimoq : public LayoutLista {
public:
    TfmRelMinimoq();
};
