#pragma once

#include "checkout/NotaFiscal.h"

#include <QDialog>

class EditValor;
class QLineEdit;
class QPushButton;
class TFFechaConta;

// The service invoice of a closed stay: pre-filled from the stay, the guest and the check-out
// figures, corrected by the operator, with the ISS computed; "&Confirma" keeps the ISS rate in
// HOTEL.INI and closes with 1 (print), "&Fechar" prints nothing.
class TfmNotaF : public QDialog {
    Q_OBJECT
public:
    static constexpr int imprimir = 1;

    // Reads the ISS rate (HOTEL.INI [CONFIG] ISS, default "3").
    explicit TfmNotaF(QWidget *parent = nullptr);

    // The check-out window's "&Nota fiscal": pre-fill, show, print on "LPT1" when confirmed.
    static void btNotaFiscalClick(const TFFechaConta &janela, QWidget *pai);
    // Fills the window from the closed stay and the check-out figures; false after the error box.
    bool preenche(const TFFechaConta &janela);

    NotaFiscal::Campos campos() const;
    void CalculaNota();
    void Button2Click();

    QLineEdit *edEntrada, *edSaida, *edEmissao;
    QLineEdit *Edit7, *Edit8, *Edit9, *Edit10;
    EditValor *edVlHospedagem, *edVlCopa, *edVlLavanderia, *edVlTelefonico;
    QLineEdit *Edit1, *Edit6, *Edit2, *Edit3, *Edit4, *Edit5;
    EditValor *Edit14, *Edit12, *Edit13;
    QLineEdit *Edit11;
    QPushButton *Button2, *Button1;
};
