#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos produtos do estoque com custo, lucro e venda.
class TfmRelEstoqueq : public LayoutLista {
public:
    TfmRelEstoqueq();
};
