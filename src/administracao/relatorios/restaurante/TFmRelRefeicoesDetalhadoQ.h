#pragma once

#include "relatorios/LayoutLista.h"

// Meals (or self-services) with their items (portrait, items striped): each meal's header with
// its waiter, fee and values, its items, and its sums of quantities and items; the summary
// takes each meal's fee and final value once, however many items it has.
class TFmRelRefeicoesDetalhadoQ : public LayoutLista {
public:
    TFmRelRefeicoesDetalhadoQ();
};
