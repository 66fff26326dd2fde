#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QLineEdit;

// The points of sale the front desk offers, on the data module's query. Deleted at once,
// without a question or a rights check; closed with the window's close box.
class TFmPontosDeVenda : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TFmPontosDeVenda(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;  // the code
    QLineEdit *DBEdit2;  // the name

protected:
    void aposIncluir(DataSet &) override;
};
