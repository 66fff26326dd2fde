#pragma once

#include <QByteArray>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// Enrolment of a guest's finger read twice (reader kind "S"): the first reading gives the
// template, the second must match it; the picture of the second, as Panel2 shows it, is the
// finger's picture. Readings that do not match are tried again until they do or the operator
// gives up ("&Desistir", or giving up a reading). The registry creates it, shows it modally
// and, on Accepted, stores Digital and ImagemDigital.
class TFDigitalSuprema : public QDialog {
    Q_OBJECT
public:
    explicit TFDigitalSuprema(QWidget *parent = nullptr);

    QString Digital;          // the template text of the first reading
    QByteArray ImagemDigital; // the finger as Panel2 showed it at the match (JPEG)

    // The pauses that give the operator time to read the status and lift the finger; the
    // screen keeps answering during them. Tests replace it.
    std::function<void(int milissegundos)> espera;

    // The two readings, again until they match; ends the form with OK or Cancel.
    void CapturaDigitais();
    // "&Desistir": stops the enrolment (at once, or after the reading under way).
    void btDesistirClick();

    QLabel *Label1;           // the status ("Iniciando...")
    QLabel *Panel1;           // live picture of the first reading
    QLabel *Panel2;           // live picture of the second reading
    QTimer *Timer1;           // starts the readings once the form is on screen
    QPushButton *btDesistir;  // "&Desistir"

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void situacao(const QString &texto, int pausa = 0);
    void encerra(bool cadastrou);
    bool m_emCaptura = false;
    bool m_desistiu = false;
};
