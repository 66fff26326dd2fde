#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QButtonGroup;
class QGroupBox;
class QLineEdit;

// The restaurant's tables. The state is the restaurant program's: shown here, never changed.
class TfmMesas : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmMesas(QWidget *parent = nullptr);

    DataSet *qyMesa;
    QLineEdit *edMesa;
    QLineEdit *DBEdit1;
    QGroupBox *rgSituacao;
    QButtonGroup *situacoes;

protected:
    void aposIncluir(DataSet &ds) override;
};
