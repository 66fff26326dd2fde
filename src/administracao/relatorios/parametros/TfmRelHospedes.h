#pragma once

#include "relatorios/parametros/DialogoParametros.h"

// The guest cards report's dialog: one guest chosen through the lookup (a double click goes
// back to every guest, in name order).
class TfmRelHospedes : public DialogoParametros {
public:
    explicit TfmRelHospedes(QWidget *parent = nullptr);

    QLineEdit *edHospede;
    QPushButton *btHospede;

    int IdHospede = 0;  // 0: every guest
    // Every guest's card is asked for first when there are more guests than this.
    int FichasSemPergunta = 500;

protected:
    void executa() override;
};
