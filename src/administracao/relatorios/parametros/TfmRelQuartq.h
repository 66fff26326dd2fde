#pragma once

#include "relatorios/LayoutLista.h"

// The rooms by state (landscape, striped): name, extension, client, price class, state (in
// its colour), start and expected end (blank for a free room) and the note.
class TfmRelQuartq : public LayoutLista {
public:
    TfmRelQuartq();
};
