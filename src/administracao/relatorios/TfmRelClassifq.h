#pragma once

#include "relatorios/LayoutLista.h"

// Listagem de preços das classificações (preços simples): precosimples.
class TfmRelClassifq : public LayoutLista {
public:
    TfmRelClassifq();
};
