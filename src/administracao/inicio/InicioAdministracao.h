#pragma once

#include <QString>

class QApplication;

// The back office's entry: one copy per workstation, the data module, the main window,
// the splash and the login, then the message loop.
namespace InicioAdministracao {

QString tituloAplicacao();
// Runs the program from the folder that holds HOTEL.INI; returns the exit code.
int executa(QApplication &app, const QString &pastaPrograma);

} // namespace InicioAdministracao
