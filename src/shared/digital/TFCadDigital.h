#pragma once

#include <QByteArray>
#include <QDialog>

class QPushButton;

// One reading of one finger for the guest registry (reader kind "N"): the caller sets Dedo,
// runs btCapturaClick() (the form itself is not shown) and, when the result is Accepted,
// stores Digital and ImagemDigital. Nothing is written to files.
class TFCadDigital : public QDialog {
    Q_OBJECT
public:
    explicit TFCadDigital(QWidget *parent = nullptr);

    QString Dedo;             // the finger's number, set by the caller
    QString Digital;          // the fingerprint text, after the reading
    QByteArray ImagemDigital; // the finger's picture (JPEG), after the reading

    QPushButton *btCaptura;   // "Captura"
    // Reads the finger: Accepted with Digital and ImagemDigital set, or the result left as it
    // was when the reading failed or was given up.
    void btCapturaClick();
};
