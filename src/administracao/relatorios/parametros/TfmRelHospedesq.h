#pragma once

#include "relatorios/LayoutLista.h"

// Guest cards (portrait, not striped): one block per guest, bold captions before the values,
// on seven lines.
class TfmRelHospedesq : public LayoutLista {
public:
    TfmRelHospedesq();
};
