#pragma once

#include "relatorios/LayoutLista.h"

// Orders, one line each (landscape, striped): the count, the delivery fees and the values
// summed in the summary.
class TFmRelPedidosResumidioQ : public LayoutLista {
public:
    TFmRelPedidosResumidioQ();
};
