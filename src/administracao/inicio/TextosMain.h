#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Texts the back office's main window composes: the status bar's date and time.
namespace TextosMain {

// "  Segunda-feira, 05 de janeiro de 2024" (weekday names of the suite, month names in Portuguese).
QString dataDoPainel(const QDate &dia);
// "  14:05"
QString horaDoPainel(const QTime &hora);

} // namespace TextosMain
