#pragma once

#include <QWidget>

class QLabel;

// The picture shown while a program starts: a borderless 500 × 350 window centred on the
// desktop whose one picture (Image1) fills it. The program shows it first thing, does its
// start-up (connection, main window) while it is up, and shows the login when its two seconds
// from the program's start are over.
class TFmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFmSplash(QWidget *parent = nullptr);

    // Shows the splash centred and lets the window system paint it at once.
    void exibe();
    // Keeps the splash up, painting, until the program has been running for the given time (from
    // its start, where the system tells it; else from now): the start-up done under the splash took
    // part of that time, the rest is waited here. What the program does from here to its login
    // window is what a person waits for: under callgrind it is counted (ContagemPartida).
    void completa(int milissegundos);

private:
    QLabel *Image1;
};

extern TFmSplash *FmSplash;
