#pragma once

#include "cadastros/TfmCadastroPadrao.h"

#include <QVariant>

class DataSet;
class QLineEdit;

// Card brands and the fee each one takes, in percent.
class TfmCartaoCredito : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmCartaoCredito(QWidget *parent = nullptr);

    DataSet *qyCartao;
    QLineEdit *edCartaoCredito;
    QLineEdit *edDebito;

protected:
    void aposIncluir(DataSet &ds) override;
    // The row is saved by then: a missing fee is only pointed out.
    void aposGravarPeloNavegador(DataSet &ds) override;

private:
    void ligaPercentual();
};
