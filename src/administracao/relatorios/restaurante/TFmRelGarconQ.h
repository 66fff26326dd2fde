#pragma once

#include "relatorios/LayoutLista.h"

// The restaurant's waiters, one block of three lines each, the stripe colour behind the block.
class TFmRelGarconQ : public LayoutLista {
public:
    TFmRelGarconQ();
};
