/*
 * Formats the main window's status-bar date and time. The weekday comes from the module's own list
 * of names and the month from Qt's Brazilian Portuguese locale, and both texts start with two
 * spaces.
 */
#include "inicio/TextosMain.h"

#include <QLocale>

namespace TextosMain {

QString dataDoPainel(const QDate &dia)
{
    static const QString diasDaSemana[] = {
        QStringLiteral("Domingo"),      QStringLiteral("Segunda-feira"), QStringLiteral("Terça-feira"),
        QStringLiteral("Quarta-feira"), QStringLiteral("Quinta-feira"),  QStringLiteral("Sexta-feira"),
        QStringLiteral("Sábado")};
    // Only the month name comes from the locale; day and year are written with fixed "dd" and
    // "yyyy" patterns.
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    // Qt numbers the days from Monday (1) to Sunday (7); the names start on Sunday.
    const QString diaDaSemana = diasDaSemana[dia.dayOfWeek() % 7];
    // For example, Sunday 7 gives 7 % 7 = 0, "Domingo", and Monday 1 gives "Segunda-feira".
    return QStringLiteral("  ") + diaDaSemana + QStringLiteral(", ") + dia.toString(QStringLiteral("dd")) +
           QStringLiteral(" de ") + portugues.monthName(dia.month(), QLocale::LongFormat) + QStringLiteral(" de ") +
           dia.toString(QStringLiteral("yyyy"));
}

QString horaDoPainel(const QTime &hora) { return QStringLiteral("  ") + hora.toString(QStringLiteral("hh:mm")); }

} // namespace TextosMain
