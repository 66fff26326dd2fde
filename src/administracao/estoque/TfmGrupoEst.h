#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// The stock groups the products are filed under.
class TfmGrupoEst : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmGrupoEst(QWidget *parent = nullptr);

    DataSet *qyGrupoEst;
    QLineEdit *edDescricao;

protected:
    void aposIncluir(DataSet &) override;
};
