#pragma once

#include "relatorios/parametros/DialogoParametros.h"

class QButtonGroup;
class QComboBox;

// The rooms report's dialog: the rooms in one state ("Todos": every state) and of one price
// class ("TODOS": every class).
class TfmRelQuarto : public DialogoParametros {
public:
    explicit TfmRelQuarto(QWidget *parent = nullptr);

    QButtonGroup *rgSituacao;  // 0 "Desocupado", 1 "Ocupado", 2 "Arrumando", 3 "Reservado", 4 "Todos"
    QComboBox *cbClassificacao;

protected:
    void executa() override;
};
