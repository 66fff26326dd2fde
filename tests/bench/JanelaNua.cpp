// A bare Qt window: what bench_partida compares the programs' start with (a dialog, like the login).
// Built twice: bare (bench_janela_nua), and shown as the programs show their login, after their
// splash's two seconds from the process's start with nothing else done under it
// (bench_janela_depois_da_abertura): the same wait, the same painting, none of a program's work.
#include <QApplication>
#include <QDialog>

#ifdef HOTEL_DEPOIS_DA_ABERTURA
#include "inicio/TFmSplash.h"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#ifdef HOTEL_DEPOIS_DA_ABERTURA
    TFmSplash splash;
    splash.exibe();
    splash.completa(2000);
#endif
    QDialog janela;
    janela.setWindowTitle(QStringLiteral("Vesquim"));
    janela.show();
    return app.exec();
}
