// A bare Qt window: what bench_partida compares the programs' start with (a dialog, like the login).
#include <QApplication>
#include <QDialog>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog janela;
    janela.setWindowTitle(QStringLiteral("Vesquim"));
    janela.show();
    return app.exec();
}
