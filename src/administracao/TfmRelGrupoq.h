#pragma once

#include "LayoutLista.h"

// Listagem dos grupos do plano de contas.
class TfmRelGrupoq : public LayoutLista {
public:
    TfmRelGrupoq();
};
