#pragma once

#include <QDate>
#include <QString>

class ModuloDados;
class QApplication;
class QLabel;
class QStatusBar;
class SingleInstance;

// What every program does alike when it starts and when a user logs in: one copy per
// workstation, the application's language, the data module's start, the status bar and
// the SQL trace file of the login and day.
namespace SessaoPrograma {

// False (after the box) when another copy of the program already runs here.
bool primeiraInstancia(SingleInstance &instancia);
// The application's name, Portuguese for Qt's own dialogs, the masked edits' caret and the busy
// cursor while an operation runs.
void preparaAplicacao(QApplication &app, const QString &nomePrograma);
// HOTEL.INI, the connection (with the program's connection dialog on failure or on the
// workstation's first start), the schema's version and the settings row; false when the
// program must end (it has then been told to end).
bool iniciaDados(ModuloDados &dados, const QString &pastaPrograma);

// The three panels of a main window's status bar (widths 150, 350 and 50): 0 shows the
// login; the program fills the others. The labels are named StatusBar1Painel0..2.
void criaPaineis(QStatusBar *barra, QLabel *paineis[3]);

// <pasta>Monitora/<prefixo><login><yyyymmdd>; the pasta ends with a separator. Characters of
// the login that could leave the folder or are not portable in a file name become "_".
QString arquivoTraceSql(const QString &pasta, const QString &prefixo, const QString &login, const QDate &dia);
// Starts the SQL trace of the current login in the program's data folder, one file a day: at the
// login and at each change of day the trace files older than HOTEL.INI [CONFIG] DiasMonitora days
// (default diasTraceSqlPadrao) are removed.
void iniciaTraceSql(const ModuloDados &dados, const QString &prefixo);
constexpr int diasTraceSqlPadrao = 30;
// Removes the trace files of <pasta>Monitora/ whose day is more than dias days before hoje
// (with dias 1 only today's file is kept); other files are left alone.
void apagaTracesAntigos(const QString &pasta, int dias, const QDate &hoje);

} // namespace SessaoPrograma
