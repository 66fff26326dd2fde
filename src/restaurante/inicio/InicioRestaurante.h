#pragma once

#include <QString>

class QApplication;

// The restaurant's entry: one copy per workstation, the splash, under it the data module (with
// the connection dialog) and the main window TfmSitMesa, then the login, the main window's start
// and the message loop.
namespace InicioRestaurante {

QString tituloAplicacao();
// Runs the program from the folder that holds HOTEL.INI; returns the exit code.
int executa(QApplication &app, const QString &pastaPrograma);
// What follows a successful login: the audit row of the program's start. The restaurant keeps
// no SQL trace file (the back office and the front desk do).
void entraNoSistema();

} // namespace InicioRestaurante
