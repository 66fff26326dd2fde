/*
 * Starts the Qt application and hands it, with the executable's folder, to InicioRestaurante.
 */
#include "inicio/InicioRestaurante.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return InicioRestaurante::executa(app, QCoreApplication::applicationDirPath());
}
