#pragma once

#include "dialogos/TfmPesquisa.h"

class QPushButton;

// The open stays in occupied rooms, searched by the guest's name or the room: the stay a
// table's account goes to. On OK the chosen stay is qyOcupado's current row.
class TfmListHospedagem : public TfmPesquisa {
    Q_OBJECT
public:
    explicit TfmListHospedagem(QWidget *parent = nullptr);

    DataSet *qyOcupado;  // cnthospedagem, idquarto, idhospede, quarto, nome
    QPushButton *btOk;       // "&OK": the current stay
    QPushButton *btCancela;  // "&Cancela"

    // The chosen stay; 0 when the list had none.
    int hospedagemEscolhida() const;
};
