#pragma once

#include "TfmCadastroPadrao.h"

class DataSet;
class QLineEdit;

// Payment forms offered wherever money is taken. An empty table receives the four forms of the
// system, which can be renamed but never deleted (only rows with apagar "S" are the users').
class TfmFormaPgto : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmFormaPgto(QWidget *parent = nullptr);

    // The rows the system writes into an empty table, in this order.
    static const QStringList &formasDoSistema();

    DataSet *qyForma;
    QLineEdit *edDescricao;

protected:
    void aposIncluir(DataSet &ds) override;

private:
    static void criaFormasDoSistema();
};
