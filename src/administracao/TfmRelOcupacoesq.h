#pragma once

#include "LayoutLista.h"

// Listagem das hospedagens abertas por quarto.
class TfmRelOcupacoesq : public LayoutLista {
public:
    TfmRelOcupacoesq();
};
