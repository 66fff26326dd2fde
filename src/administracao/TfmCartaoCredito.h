#pragma once

#include "TfmCadastroPadrao.h"

#include <QVariant>

class DataSet;
class QLineEdit;

// Card brands and the fee each one takes, in percent.
class TfmCartaoCredito : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmCartaoCredito(QWidget *parent = nullptr);

    // The fee as the box shows it: a comma and two to four decimals ("2,50", "3,125").
    static QString textoPercentual(const QVariant &valor);
    // The typed fee ("2,5") as the number the column stores ("2.5"); null for an empty box.
    static QVariant percentualDigitado(const QString &texto);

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
