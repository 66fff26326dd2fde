#pragma once

#include "relatorios/LayoutLista.h"

// Receipts of closed stays grouped by payment form.
class TfmRelFormaPgtoq : public LayoutLista {
public:
    TfmRelFormaPgtoq();

};
