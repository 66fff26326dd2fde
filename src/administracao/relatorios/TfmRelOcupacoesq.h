#pragma once

#include "relatorios/LayoutLista.h"

// Listagem das hospedagens abertas por quarto.
class TfmRelOcupacoesq : public LayoutLista {
public:
    TfmRelOcupacoesq();
};
