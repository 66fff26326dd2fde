#pragma once

#include <QString>

class QApplication;

// The front desk's entry: one copy per workstation, the splash, under it the data module (with
// the front desk's connection dialog) and the main window, then the login and the message loop.
namespace InicioOperacao {

QString tituloAplicacao();
// Runs the program from the folder that holds HOTEL.INI; returns the exit code.
int executa(QApplication &app, const QString &pastaPrograma);

} // namespace InicioOperacao
