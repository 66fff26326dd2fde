#pragma once

#include "financeiro/JanelaPeriodo.h"

class DataSet;
class QPushButton;

// The open expenses of a period with their sum; confirming pays the one under the cursor
// through the user's cash box.
class TfmContasAPag : public JanelaPeriodo {
    Q_OBJECT
public:
    explicit TfmContasAPag(QWidget *parent = nullptr);

    void verifica() override;  // "&Verificar"
    void confirma() override;  // "&Confirmar"

    DataSet *qyDespesa;
    QLabel *lbAPagar;
    QPushButton *btVerificaPag;
    QPushButton *Button3;
};
