#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos fornecedores.
class TfmRelFornecq : public LayoutLista {
public:
    TfmRelFornecq();
};
