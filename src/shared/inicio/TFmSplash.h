#pragma once

#include <QWidget>

class QLabel;

// The picture shown while a program starts: a borderless 500 × 350 window centred on the
// desktop whose one picture (Image1) fills it. It has no behaviour of its own; the program
// shows it before the login and frees it afterwards.
class TFmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFmSplash(QWidget *parent = nullptr);

    // Shows the splash centred and lets the window system paint it at once.
    void exibe();
    // Shows the splash and keeps it up, painting, for the given time.
    void exibePor(int milissegundos);

private:
    QLabel *Image1;
};

extern TFmSplash *FmSplash;
