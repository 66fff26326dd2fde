#pragma once

#include "LayoutLista.h"

// Listagem dos fornecedores.
class TfmRelFornecq : public LayoutLista {
public:
    TfmRelFornecq();
};
