#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSoundEffect;
class QTimer;

// The wake-up alert: the room blinks red and, while Tocando is set, "Sinal.wav" of the
// program folder sounds every six seconds (the system beep when the file is missing) until
// the operator answers "OK, já chamei!" (Accepted) or "Chamar daqui 5 minutos" (Adiar).
// Only the buttons close it.
class TfmShowDesp : public QDialog {
    Q_OBJECT
public:
    enum Resposta { Adiar = 2 };

    explicit TfmShowDesp(QWidget *parent = nullptr);

    void Timer1Timer();  // blinks the room panel
    void Timer2Timer();  // the sound
    void reject() override {}

    bool Tocando = false;
    bool Piscando = false;  // the blink phase: red when set

    QFrame *Panel1;
    QLabel *lbQuarto;
    QLabel *lbUH;
    QLabel *Label6;  // the call's time
    QLabel *Label2;  // when the alert opened
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTimer *Timer1;
    QTimer *Timer2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSoundEffect *m_som;
};
