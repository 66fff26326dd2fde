#pragma once

#include "relatorios/LayoutLista.h"

// Receivables of a period with the cheque's bank; "Pago" blue when received.
class TfmRelAReceberq : public LayoutLista {
public:
    TfmRelAReceberq();

};
