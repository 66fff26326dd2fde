#pragma once

#include "Money.h"

#include <QDialog>

class EditValor;
class QLabel;
class QPushButton;

// Takes an amount in reais (a previous debt being paid). The caller puts the proposed amount
// in edVlPago (setValor) and, on OK, reads Valor.
class TfmValorPago : public QDialog {
    Q_OBJECT
public:
    explicit TfmValorPago(QWidget *parent = nullptr);

    QLabel *lbDescricao;   // "Valores"
    EditValor *edVlPago;   // "0,00" at first
    QPushButton *Button1;  // "&Fechar"
    QPushButton *Button2;  // "&Confirma"

    // The amount confirmed (valid after OK).
    Money Valor;

    // "&Confirma": closes with OK when the amount can be read; otherwise the separator
    // message shows and the dialog stays.
    void Button2Click();
};
