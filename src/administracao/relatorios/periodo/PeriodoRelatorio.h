#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DataSet;
class QLineEdit;
class QWidget;
class ReportDataSource;

// The days a report covers, both whole: a row belongs to it when its date (or date and time) is
// on or after the first day at 00:00 and before the day after the last one. Every period report
// asks its rows this way ("col >= :pini and col < :pfim"), so the last day is never cut short.
struct PeriodoRelatorio {
    QDate ini;
    QDate fim;
    QString textoIni;  // the dates as typed, for the caption
    QString textoFim;

    // The bound values of :pini and :pfim.
    QVariantMap parametros() const;
    // "Período: " first " a " last.
    QString legenda() const { return QStringLiteral("Período: %1 a %2").arg(textoIni, textoFim); }
};

// The period typed in two dd/mm/yyyy boxes; a date that cannot be read shows the conversion
// error box and gives nothing.
std::optional<PeriodoRelatorio> LePeriodo(const QLineEdit *edIni, const QLineEdit *edFim);

// Closes the data set, gives it the statement's lines and the values and opens it; false when
// the server refused (the data set has shown the error).
bool AbreConsulta(DataSet &consulta, const QStringList &sql, const QVariantMap &parametros);
// A report without rows: its message in a box captioned "Aviso" with the warning icon, and the
// focus back to the first date when given. True when the data set has no row.
bool AvisaSeVazio(const DataSet &consulta, const QString &texto, QWidget *foco = nullptr);

// The sum of a money column over the rows primeira to ultima of a report's source (-1: its last).
Money SomaColuna(const ReportDataSource &dados, const QString &coluna, int primeira = 0, int ultima = -1);
// The sum of a whole-number column.
qint64 SomaInteiros(const ReportDataSource &dados, const QString &coluna);
// The sum of a quantity column (three decimals), exact, in thousandths.
qint64 SomaMilesimos(const ReportDataSource &dados, const QString &coluna, int primeira = 0, int ultima = -1);
// The first row of the current row's group: back from it, the rows with its key.
int PrimeiraDoGrupo(const ReportDataSource &dados, const QString &chave);
// A money column that repeats one value on each row of a key (an account's total on each of
// its lines), taken once per run of the key.
Money SomaUmaVezPorChave(const ReportDataSource &dados, const QString &chave, const QString &coluna);

// The condition every report that lists settled or unsettled stays shares: the view
// vw_quitacao_hospedagem (db/55-relatorios.sql) joined to the stay alias.
QString JuncaoQuitacao(const QString &aliasHospedagem);
