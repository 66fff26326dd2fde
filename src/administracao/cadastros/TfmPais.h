#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;

// Countries, on the data module's query.
class TfmPais : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmPais(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;  // name
    QLineEdit *DBEdit2;  // "Sigla", the country's code

protected:
    void aposIncluir(DataSet &) override;
};
