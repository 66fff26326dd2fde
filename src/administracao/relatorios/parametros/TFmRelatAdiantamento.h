#pragma once

#include "relatorios/parametros/DialogoHospedeQuarto.h"

// The advances report's dialog: the period, and optionally one guest and one room.
class TFmRelatAdiantamento : public DialogoHospedeQuarto {
public:
    explicit TFmRelatAdiantamento(QWidget *parent = nullptr);

protected:
    void executa() override;
};
