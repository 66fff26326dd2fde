#pragma once

#include "relatorios/parametros/DialogoParametros.h"

// The unpaid stays' dialog, and in history mode the stays' history: the stays that ended in the
// period, of one guest when one is chosen through the lookup (a double click clears it).
class TfmRelNaoQuitada : public DialogoParametros {
public:
    explicit TfmRelNaoQuitada(QWidget *parent = nullptr);

    QDateEdit *edIni;
    QDateEdit *edFim;
    QLineEdit *edidHospede;  // the chosen guest's key, as shown
    QLineEdit *edHospede;
    QPushButton *btHospede;

    int IdHospede = 0;        // 0: every guest
    bool Historico = false;  // set by the opener before the dialog is shown: every stay, paid or not

protected:
    void executa() override;
    void showEvent(QShowEvent *evento) override;

private:
    Periodo periodo;
};
