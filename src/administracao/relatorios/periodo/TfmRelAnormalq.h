#pragma once

#include "relatorios/LayoutLista.h"

// The audit log of a period.
class TfmRelAnormalq : public LayoutLista {
public:
    TfmRelAnormalq();

};
