#pragma once

#include "Money.h"

#include <QDialog>

class EditValor;
class QFrame;
class QLabel;
class QPushButton;

// Asks for an amount of money, such as the opening amount of the operator's cash. The caller
// sets the header, the caption and the starting amount, shows it modally and, on OK, reads
// the amount from Valor (or the text of Edit1). An amount below zero is not accepted.
class TfmPrecDir : public QDialog {
    Q_OBJECT
public:
    explicit TfmPrecDir(QWidget *parent = nullptr);

    QLabel *lbDescricao;  // "Valores"
    QLabel *Label1;       // "Abertura do caixa"
    QLabel *lbQuarto;     // hidden: the back office never fills it
    QLabel *Label2;       // "R$"
    EditValor *Edit1;     // the amount, "0,00" at first
    QFrame *Panel3;       // behind the buttons
    QPushButton *Button2; // "&Confirma"
    QPushButton *Button1; // "&Fechar"

    // The amount confirmed (valid after OK).
    Money Valor;

    // "&Confirma": the cash balance is read again by whoever needs it, so it is set to zero;
    // an amount that cannot be read shows the separator message; zero or more closes with OK.
    void Button2Click();
    // "&Fechar": closes with Cancel.
    void Button1Click();
};
