#pragma once

#include "LayoutLista.h"

// Listagem de preços das classificações (preços simples): precosimples.
class TfmRelClassifq : public LayoutLista {
public:
    TfmRelClassifq();
};
