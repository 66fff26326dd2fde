#pragma once

#include "cadastros/TfmCadastroPadrao.h"

class DataSet;
class EditValor;
class TransacaoDoRegistro;
struct DatabaseError;
class QComboBox;
class QLineEdit;

// The suppliers' purchase invoices that stock entries are posted against. Each invoice has one
// payable (an open expense) written with it: editing the invoice keeps its open payable in step
// (amount, due date, number), deleting it removes the open payable too, and a paid payable
// keeps the invoice's amount and due date and the invoice itself. The window goes through the
// latest invoices registered, newest first; "&Localizar" finds any other.
class TfmNotaFiscal : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmNotaFiscal(QWidget *parent = nullptr);

    // How many of the latest invoices the registry and the stock posting's list hold.
    static constexpr int notasRecentes = 100;

    DataSet *qyNotaFiscal;
    DataSet *qyFornecedores;
    QLineEdit *DBEdit2;  // number
    QComboBox *edFornecedor;
    EditValor *DBEdit3;  // amount
    QLineEdit *DBEdit4;  // due date

protected:
    void aposIncluir(DataSet &ds) override;
    void antesDeGravar(DataSet &ds) override;

private:
    void perguntaSobreConta(DataSet &ds);
    DatabaseError gravaConta(DataSet &ds);
    DatabaseError travaConta(DataSet &ds);

    TransacaoDoRegistro *m_transacao;
    int m_contaExcluida = 0;  // the payable of the invoice being deleted
};
