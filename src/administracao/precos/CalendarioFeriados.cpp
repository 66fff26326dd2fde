/*
 * Holds the date arithmetic for the holidays and seasons registry, with no database or widget
 * access. It lists a year's fixed holidays, expands a period into single days, and reads a typed
 * date.
 */
#include "precos/CalendarioFeriados.h"

namespace CalendarioFeriados {

QList<Feriado> FeriadosNacionais(int ano)
{
    struct Fixo {
        int dia, mes;
        const char *nome;
    };
    static const Fixo fixos[] = {
        {1, 1, "Dia Mundial da Paz"}, {21, 4, "Tiradentes"},         {1, 5, "Dia do Trabalho"}, {7, 9, "Independência"},
        {12, 10, "C. N. S. Aparecida"}, {2, 11, "Finados"}, {15, 11, "Proc. República"}, {25, 12, "Natal"},
    };
    // The table is already in calendar order, so appending in table order keeps the list ordered
    // by day.
    QList<Feriado> feriados;
    for (const Fixo &f : fixos)
        feriados.append({QDate(ano, f.mes, f.dia), QString::fromUtf8(f.nome)});
    return feriados;
}

QList<QDate> DiasDoPeriodo(const QDate &inicio, const QDate &fim)
{
    QList<QDate> dias;
    // Either date invalid yields an empty list rather than an endless or undefined loop.
    if (!inicio.isValid() || !fim.isValid())
        return dias;
    // When fim precedes inicio the loop never runs; otherwise, for example, 30/12 to 02/01 of the
    // next year yields four days.
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1))
        dias.append(dia);
    return dias;
}

std::optional<QDate> LeData(const QString &texto)
{
    // Spaces are removed before parsing, and the format accepts one- or two-digit day and month
    // with a four-digit year.
    const QDate data = QDate::fromString(QString(texto).remove(u' '), QStringLiteral("d/M/yyyy"));
    if (!data.isValid())
        return std::nullopt;
    return data;
}

} // namespace CalendarioFeriados
