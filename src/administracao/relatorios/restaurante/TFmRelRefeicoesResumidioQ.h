#pragma once

#include "relatorios/LayoutLista.h"

// Meals (or self-services), one line each (portrait, striped): the count, the waiter fees and
// the final values summed in the summary.
class TFmRelRefeicoesResumidioQ : public LayoutLista {
public:
    TFmRelRefeicoesResumidioQ();
};
