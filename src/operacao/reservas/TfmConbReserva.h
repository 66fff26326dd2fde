#pragma once

#include "Money.h"

#include <QDialog>

class EditValor;
class QLabel;
class QLineEdit;
class QPushButton;

// New dates and agreed total of a reservation that arrives today or earlier. Its confirmation
// checks the period and stores the change with the one availability rule (leaving out the
// reservation itself); a refusal keeps the dialog open with what was typed.
class TfmConbReserva : public QDialog {
    Q_OBJECT
public:
    explicit TfmConbReserva(QWidget *parent = nullptr);

    int IdReserva = 0;
    int IdQuarto = 0;

    // Confirmed results.
    QString DataEntrada;
    QString DataSaida;
    Money ValorCombinado;
    Money ValorEntrada;

    QLineEdit *edDataEnt;
    QLineEdit *edDataSai;
    QLabel *Label3;
    EditValor *edcombinado;
    EditValor *edentrada;
    QPushButton *Button1;  // "&Fechar"
    QPushButton *Button2;  // "&Confirma"

    void Button2Click();
};
