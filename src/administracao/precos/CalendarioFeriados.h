#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The calendar arithmetic of the holidays and seasons registry.
namespace CalendarioFeriados {

struct Feriado {
    QDate dia;
    QString nome;
};

// The fixed national holidays of a year, in calendar order. Holidays whose date moves from
// year to year are entered by hand.
QList<Feriado> FeriadosNacionais(int ano);

// Every day from inicio to fim, both included; none when fim comes before inicio.
QList<QDate> DiasDoPeriodo(const QDate &inicio, const QDate &fim);

// A date typed as day/month/year ("25/12/2026", blanks of the mask ignored); nullopt when the
// text is not a date (an empty mask included).
std::optional<QDate> LeData(const QString &texto);

} // namespace CalendarioFeriados
