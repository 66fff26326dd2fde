#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos feriados e temporadas, em papel Carta com duas colunas de linhas.
class TfmRelFeriadosq : public LayoutLista {
public:
    TfmRelFeriadosq();
};
