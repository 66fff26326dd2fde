#pragma once

#include "relatorios/LayoutLista.h"

// Listagem dos grupos do plano de contas.
class TfmRelGrupoq : public LayoutLista {
public:
    TfmRelGrupoq();
};
