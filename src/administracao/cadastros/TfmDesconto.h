#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class DataSetModel;
class EditableGrid;

// Loyalty discounts: for a number of stays, the discount in percent on lodging and on
// consumption, typed straight into the grid. Check-out applies the rule of exactly that count.
class TfmDesconto : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmDesconto(QWidget *parent = nullptr);

    DataSet *qyDesconto;
    EditableGrid *DBGrid1;
    DataSetModel *modelo;

protected:
    void antesDeGravar(DataSet &ds) override;
    void aposIncluir(DataSet &ds) override;
};
