#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos preços por dia da semana de cada classificação: precoclassif com a descrição da classe.
class TfmRelClassif1q : public LayoutLista {
public:
    TfmRelClassif1q();
};
