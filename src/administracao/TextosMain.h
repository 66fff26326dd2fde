#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Texts the back office's main window composes: the status bar's date and time and the
// name of the SQL trace file of a login and day.
namespace TextosMain {

// "  Segunda-feira, 05 de janeiro de 2024" (weekday names of the suite, month names in Portuguese).
QString dataDoPainel(const QDate &dia);
// "  14:05"
QString horaDoPainel(const QTime &hora);
// <pasta>Monitora/AD<login><yyyymmdd>; the pasta ends with a separator. Characters of the
// login that could leave the folder or are not portable in a file name become "_".
QString arquivoTraceSql(const QString &pasta, const QString &login, const QDate &dia);

} // namespace TextosMain
