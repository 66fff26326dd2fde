#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QComboBox;
class QLineEdit;

// States, on the data module's query, with the list of countries.
class TfmEstado : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmEstado(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;  // name
    QLineEdit *DBEdit2;  // "Sigla", the state's code
    QComboBox *DBLookupComboBox1;

protected:
    void aposIncluir(DataSet &) override;
};
