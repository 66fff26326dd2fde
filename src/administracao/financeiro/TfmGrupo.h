#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// The groups of the chart of accounts (expenses are posted to their subgroups).
class TfmGrupo : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmGrupo(QWidget *parent = nullptr);

    DataSet *qyGrupo;
    QLineEdit *edDescricao;

protected:
    void aposIncluir(DataSet &) override;
};
