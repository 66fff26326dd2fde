#pragma once

#include "relatorios/LayoutLista.h"

// Orders with their items (landscape, items striped): each order's header with client,
// provider, delivery fee and values, its items, and its sums; the summary takes each order's
// value and delivery fee once, however many items it has.
class TFmRelPedidosDetalhadoQ : public LayoutLista {
public:
    TFmRelPedidosDetalhadoQ();
};
