#pragma once

#include <QString>

class QApplication;

// The back office's entry: one copy per workstation, the splash, under it the data module and
// the main window, then the login and the message loop.
namespace InicioAdministracao {

QString tituloAplicacao();
// Runs the program from the folder that holds HOTEL.INI; returns the exit code.
int executa(QApplication &app, const QString &pastaPrograma);

} // namespace InicioAdministracao
