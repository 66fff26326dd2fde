/*
 * Starts the application and passes the executable's folder to the front desk's start.
 */
#include "inicio/InicioOperacao.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return InicioOperacao::executa(app, QCoreApplication::applicationDirPath());
}
