#pragma once

#include "relatorios/LayoutLista.h"

// "Aniversariantes": the month's guests with their dates of birth, over the data module's qySQL.
class TfmRelAniversariantesq : public LayoutLista {
public:
    TfmRelAniversariantesq();

    ReportLabel *qrMes = nullptr;  // "MÊS: " and the month, under the title
};
