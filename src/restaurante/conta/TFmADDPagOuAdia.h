#pragma once

#include "conta/OperacoesConta.h"

#include <QDialog>

class EditValor;
class QComboBox;
class QLabel;
class QPushButton;

// Adds one payment or one advance to the account the closing window shows: the payment form,
// the amount and, for a card, its brand. "Salvar" writes the row (an amount of 0 or below, or a
// card without its brand, is refused and the dialog stays open); "Cancelar" writes nothing.
class TFmADDPagOuAdia : public QDialog {
    Q_OBJECT
public:
    TFmADDPagOuAdia(const OperacoesConta::Conta &conta, OperacoesConta::Tipo tipo, QWidget *parent = nullptr);

    QLabel *lbDescricao;       // "Adicionar Pagamento" or "Adicionar Adiantamento"
    QComboBox *cbFormaPagamento;
    EditValor *edValor;
    QComboBox *cbCartao;
    QPushButton *btSalvar;
    QPushButton *btCancelar;

    // The row written (after OK).
    int IdLancamento = 0;

    void SalvarClick();

private:
    void formaMudou();

    OperacoesConta::Conta m_conta;
    OperacoesConta::Tipo m_tipo;
};
