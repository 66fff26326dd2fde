/*
 * Declares the waiter form over its own qyGarcon, with one box per bound column, and
 * admissaoInvalida, the date test behind the admission leave check.
 */
#pragma once

#include "cadastros/TfmCadastroComCidade.h"

class DataSet;
class QLineEdit;

// Waiters of the restaurant.
class TfmGarcon : public TfmCadastroComCidade {
    Q_OBJECT
public:
    explicit TfmGarcon(QWidget *parent = nullptr);

    DataSet *qyGarcon;
    QLineEdit *edNome;
    QLineEdit *edDocumento;
    QLineEdit *edEndereco;
    QLineEdit *edBairro;
    QLineEdit *edCep;
    QLineEdit *edFone;
    QLineEdit *edCelular;
    QLineEdit *edOBS;
    QLineEdit *edAdmissao;

protected:
    void antesDeGravar(DataSet &ds) override;
    void aposIncluir(DataSet &ds) override;

private:
    bool admissaoInvalida() const;
};
