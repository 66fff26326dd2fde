#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The blinking confirmation before an account is closed. Enter confirms; Esc cancels, as
// "Cancelar" does (closing a stay cannot be undone).
class TfmAtencao : public QDialog {
    Q_OBJECT
public:
    TfmAtencao(const QString &descricaoQuarto, const QString &quarto, QWidget *parent = nullptr);

    QLabel *Label1;      // "ATENÇÃO", blinking
    QLabel *Label2;      // the question
    QLabel *Label3;      // the room
    QPushButton *BitBtn1;  // "Cancelar"
    QPushButton *BitBtn2;  // "OK"
    QTimer *Timer1;
};
