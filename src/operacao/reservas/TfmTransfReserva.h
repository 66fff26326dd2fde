#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// New dates, and optionally another room, for a reservation that arrives after today. Its
// confirmation stores room and dates together under the one availability rule; a refusal
// keeps the dialog open.
class TfmTransfReserva : public QDialog {
    Q_OBJECT
public:
    explicit TfmTransfReserva(QWidget *parent = nullptr);

    int IdReserva = 0;
    int IdQuartoAtual = 0;
    QString NomeQuarto;

    // Confirmed results.
    QString DataEntrada;
    QString DataSaida;

    QGroupBox *gbQuarto;
    QLineEdit *edidquarto;
    QLineEdit *edQuarto;
    QPushButton *Button3;  // room lookup
    QLineEdit *edDataEnt;
    QLineEdit *edDataSai;
    QPushButton *Button1;  // "&Fechar"
    QPushButton *Button2;  // "&Confirma"

    void Button3Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *evento) override;
};
