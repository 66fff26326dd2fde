#pragma once

#include "relatorios/LayoutLista.h"

// Receipts of settled stays, by the date of payment.
class TfmRelTotalRecibosq : public LayoutLista {
public:
    TfmRelTotalRecibosq();

};
