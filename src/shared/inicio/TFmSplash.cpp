#include "inicio/TFmSplash.h"

#include "banco/VersaoBanco.h"
#include "inicio/DesenhoVesquim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QThread>

TFmSplash *FmSplash = nullptr;

TFmSplash::TFmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FmSplash"));
    const QSize tamanho(500, 350);
    setFixedSize(tamanho);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), tamanho));
    Image1->setPixmap(DesenhoVesquim::imagemSplash(tamanho, VersaoBanco::doPacote()));
}

void TFmSplash::exibe()
{
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents();
}

void TFmSplash::exibePor(int milissegundos)
{
    exibe();
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < milissegundos) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}
