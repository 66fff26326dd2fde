#include "inicio/TFmSplash.h"

#include "banco/VersaoBanco.h"
#include "inicio/ContagemPartida.h"
#include "inicio/DesenhoVesquim.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QThread>

#include <ctime>
#include <unistd.h>

TFmSplash *FmSplash = nullptr;

namespace {
// How long ago this process was started, from the kernel's record of it (/proc/self/stat,
// starttime: clock ticks since the boot); -1 when it cannot be read.
qint64 idadeDoProcessoMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray linha = stat.readAll();
    // The fields after the program's name, which stands in parentheses and may hold blanks: the
    // first of them is the line's third, starttime its twenty-second.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 inicio = campos.size() > 19 ? campos.at(19).toLongLong(&ok) : 0;
    const long tiques = sysconf(_SC_CLK_TCK);
    timespec agora{};
    if (!ok || tiques <= 0 || clock_gettime(CLOCK_BOOTTIME, &agora) != 0)
        return -1;
    return qint64(agora.tv_sec) * 1000 + agora.tv_nsec / 1000000 - inicio * 1000 / tiques;
}
} // namespace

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

void TFmSplash::completa(int milissegundos)
{
    // The time runs from the program's start: what it took to come up and to connect is part of it.
    QElapsedTimer desde;
    desde.start();
    const qint64 jaDecorrido = qMax<qint64>(0, idadeDoProcessoMs());
    while (jaDecorrido + desde.elapsed() < milissegundos) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    ContagemPartida::contaAteODialogo();
}
