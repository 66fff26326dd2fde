#pragma once

#include "LayoutLista.h"

// Listagem dos produtos do estoque com custo, lucro e venda.
class TfmRelEstoqueq : public LayoutLista {
public:
    TfmRelEstoqueq();
};
