#pragma once

#include "cadastros/TfmCadastroComCidade.h"

class DataSet;
class QLineEdit;

// Suppliers.
class TfmFornecedores : public TfmCadastroComCidade {
    Q_OBJECT
public:
    explicit TfmFornecedores(QWidget *parent = nullptr);

    DataSet *qyFornecedor;
    QLineEdit *edRazao;
    QLineEdit *edEndereco;
    QLineEdit *edBairro;
    QLineEdit *edCEP;
    QLineEdit *edDocumento;
    QLineEdit *edFone;
    QLineEdit *edFax;
    QLineEdit *edEmail;
    QLineEdit *edDataCadastro;

protected:
    void antesDeGravar(DataSet &ds) override;
    void aposIncluir(DataSet &ds) override;
    void cidadeEscolhida(DataSet &ds) override;
    // Suppliers saved without a name (possible only on an empty list) go when the form closes.
    void aoFechar() override;
};
