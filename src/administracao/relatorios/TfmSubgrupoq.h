#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos subgrupos do plano de contas com o seu grupo, em papel Carta.
class TfmSubgrupoq : public LayoutLista {
public:
    TfmSubgrupoq();
};
