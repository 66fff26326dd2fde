#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class QComboBox;
class QLineEdit;

// Cities, on the data module's query, with the lists of states and countries.
class TfmCidade : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmCidade(QWidget *parent = nullptr);

    QLineEdit *edCidade;
    QComboBox *edUf;
    QComboBox *edPais;

protected:
    void aposIncluir(DataSet &ds) override;
    // The row is saved by then: what it still lacks is pointed out, one thing at a time.
    void aposGravarPeloNavegador(DataSet &ds) override;
};
