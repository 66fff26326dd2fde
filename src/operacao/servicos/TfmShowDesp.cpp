/*
 * Builds the wake-up alert and drives it with two timers that start when it is shown. Timer1 flips
 * the room panel between red and the button color every 300 ms, and Timer2 plays the signal every
 * six seconds while Tocando is set. Either button stops Timer1 and ends exec with Accepted or
 * Adiar, and the caller tells them apart by the result.
 */
#include "servicos/TfmShowDesp.h"

#include "dialogos/CabecalhoDialogo.h"
#include "inicio/TdmzDados.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TfmShowDesp::TfmShowDesp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmShowDesp"));
    setWindowTitle(QStringLiteral("Vesquim"));
    // Answered only by its buttons: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Despertador"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The panel paints its own Window color, which Timer1 swaps to make it blink.
    Panel1->setAutoFillBackground(true);
    Panel1->setFrameShape(QFrame::Panel);
    lbQuarto = new QLabel(Panel1);
    lbQuarto->setObjectName(QStringLiteral("lbQuarto"));
    lbUH = new QLabel(Panel1);
    lbUH->setObjectName(QStringLiteral("lbUH"));
    for (QLabel *l : {lbQuarto, lbUH})
        l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 22pt;"));
    auto *quarto = new QHBoxLayout(Panel1);
    quarto->addStretch();
    quarto->addWidget(lbQuarto);
    quarto->addWidget(lbUH);
    quarto->addStretch();

    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel *l : {Label6, Label2})
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *horas = new QFormLayout;
    horas->setHorizontalSpacing(12);
    horas->setContentsMargins(0, 8, 0, 8);
    horas->addRow(QStringLiteral("Pediu para despertar às"), Label6);
    horas->addRow(QStringLiteral("Hora atual:"), Label2);

    BitBtn1 = new QPushButton(QStringLiteral("OK, já chamei!"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Chamar daqui 5 minutos"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);  // a key pressed by chance answers nothing

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each phase lasts 300 ms, so a full red-and-back blink takes 600 ms.
    Timer1->setInterval(300);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // There are six seconds between sounds, and the first one comes six seconds after the alert is
    // shown.
    Timer2->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, &TfmShowDesp::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TfmShowDesp::Timer2Timer);
    // Only Timer1 is stopped here; Timer2 keeps ticking but plays nothing once the caller clears
    // Tocando.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Timer1->stop();
        done(Accepted);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Timer1->stop();
        // Adiar (2) is a result distinct from Accepted (1), so the caller can tell a postponement
        // from an answered call.
        done(Adiar);
    });
    m_som = new QSoundEffect(this);

    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setMinimumHeight(40);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(14, 10, 14, 10);
    corpo->addWidget(Panel1);
    corpo->addLayout(horas);
    corpo->addLayout(botoes);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(corpo, 1);
    setMinimumSize(460, 270);
}

void TfmShowDesp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starting the timers here, not in the constructor, counts the first blink and sound from when
    // the alert appears.
    Timer1->start();
    Timer2->start();
}

void TfmShowDesp::Timer1Timer()
{
    QPalette cores = Panel1->palette();
    // When Piscando is set the panel turns red, otherwise it takes the dialog's button color; then
    // the phase flips for the next tick.
    cores.setColor(QPalette::Window, Piscando ? QColor(Qt::red) : palette().color(QPalette::Button));
    Panel1->setPalette(cores);
    Piscando = !Piscando;
}

void TfmShowDesp::Timer2Timer()
{
    // An alert that has not been told to ring, or has been told to stop, only blinks.
    if (!Tocando)
        return;
    // CaminhoApp is joined directly to the file name, so it must end with a separator.
    const QString sinal = dmzDados->CaminhoApp + QStringLiteral("Sinal.wav");
    if (!QFile::exists(sinal)) {
        QApplication::beep();
        return;
    }
    // A file that cannot be played leaves the alert to its blinking.
    m_som->setSource(QUrl::fromLocalFile(sinal));
    m_som->play();
}
