#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos veículos dos hóspedes das hospedagens abertas. O título da coluna do quarto (QRLabel1) é a palavra da casa para quarto, que o menu escreve em maiúsculas.
class TfmRelPlacasq : public LayoutLista {
public:
    TfmRelPlacasq();
};
