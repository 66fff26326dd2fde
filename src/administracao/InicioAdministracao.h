#pragma once

#include <QString>

class QApplication;
class SingleInstance;

// The back office's entry: one copy per workstation, the data module, the main window,
// the splash and the login, then the message loop.
namespace InicioAdministracao {

QString tituloAplicacao();
// False (after the box) when another copy of the back office already runs here.
bool primeiraInstancia(SingleInstance &instancia);
// Runs the program from the folder that holds HOTEL.INI; returns the exit code.
int executa(QApplication &app, const QString &pastaPrograma);

} // namespace InicioAdministracao
