#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class QComboBox;
class QLineEdit;

// The subgroups of the chart of accounts, each in a group; an expense is posted to a subgroup.
class TfmSubGrupo : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmSubGrupo(QWidget *parent = nullptr);

    DataSet *qySubGrupo;
    DataSet *qyGrupo;
    QLineEdit *edDescricao;
    QComboBox *edGrupo;

protected:
    void aposIncluir(DataSet &) override;
};
