#pragma once

#include "Money.h"

#include <QDialog>

class EditValor;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// A cash withdrawal ("sangria"): amount, reason from the list of reasons and the operator's
// explanation. "&Confirma" writes the sangrias row and the exit row of the operator's cash
// book together; nothing is written before, or when either fails.
class TfmSangria : public QDialog {
    Q_OBJECT
public:
    explicit TfmSangria(QWidget *parent = nullptr);

    // The amount the withdrawal proposes, shown as "0,00".
    void proposta(Money valor);

    QLabel *lbDescricao;
    EditValor *Ed_Valor;
    QComboBox *DBLookupComboBox1;  // reasons: shows motivo, keeps idmotivo
    QPlainTextEdit *Ed_Motivo;
    QPushButton *Button2;          // "&Confirma"
    QPushButton *Button1;          // "&Cancelar"

    // The withdrawal written (after OK).
    int IdSangria = 0;

    void Button2Click();
};
