#pragma once

#include "relatorios/LayoutLista.h"

// Stock postings of a period: entries in blue, exits in red.
class TfmRelLogEstoqueq : public LayoutLista {
public:
    TfmRelLogEstoqueq();
};
