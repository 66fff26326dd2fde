/*
 * Starts the back office, handing InicioAdministracao::executa the application and the
 * executable's directory.
 */
#include "inicio/InicioAdministracao.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return InicioAdministracao::executa(app, QCoreApplication::applicationDirPath());
}
