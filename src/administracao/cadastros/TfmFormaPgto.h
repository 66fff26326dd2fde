#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// Payment forms offered wherever money is taken. The four forms of the system come with the
// database; they can be renamed but never deleted (only rows with apagar "S" are the users').
class TfmFormaPgto : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmFormaPgto(QWidget *parent = nullptr);

    DataSet *qyForma;
    QLineEdit *edDescricao;

protected:
    void aposIncluir(DataSet &ds) override;
};
