#pragma once

#include "relatorios/parametros/DialogoHospedeQuarto.h"

// The consumption statement's dialog: the period, and optionally one guest and one room.
class TfmRelConsumo : public DialogoHospedeQuarto {
public:
    explicit TfmRelConsumo(QWidget *parent = nullptr);

protected:
    void executa() override;
};
