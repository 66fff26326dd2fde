/*
 * Reads the hotel's closing hour and tolerance from the settings row and counts lodging days
 * against them. DiasDecorridos needs the HorarioFechamento that LeHorarioFechamento returns.
 */
#include "hospedagem/DiasDecorridos.h"

#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "Sql.h"

namespace Rotinas {

std::optional<QTime> HoraDoDia(const QString &texto)
{
    // Surrounding spaces are removed first. Any text not matching the format gives an invalid
    // time.
    const QTime hora = QTime::fromString(texto.trimmed(), QStringLiteral("H:mm"));
    if (!hora.isValid())
        return std::nullopt;
    return hora;
}

std::optional<HorarioFechamento> LeHorarioFechamento()
{
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select fechamento, tolerancia from config"));
    if (!q.execOrReport())
        return std::nullopt;
    // With no settings row, the closing hour is empty and is reported as invalid below.
    const QString fechamento = q.next() ? q.value(0).toString() : QString();
    const QString tolerancia = q.value(1).toString().trimmed();
    const std::optional<QTime> f = HoraDoDia(fechamento);
    const std::optional<QTime> t = HoraDoDia(tolerancia.isEmpty() ? QStringLiteral("00:30") : tolerancia);
    if (!f || !t) {
        // Names the text that failed: the tolerance only when the closing hour itself parsed.
        Messages::error(QStringLiteral("'%1' não é um horário válido.").arg(f ? tolerancia : fechamento));
        return std::nullopt;
    }
    return HorarioFechamento{*f, *t};
}

int DiasDecorridos(const QDateTime &entrada, const QDateTime &agora, const HorarioFechamento &horario)
{
    const int fechamento = horario.fechamento.msecsSinceStartOfDay();
    // The cut-off after which today counts as closed. For example, closing 12:00 with tolerance
    // 00:30 gives 12:30.
    const int limite = fechamento + horario.tolerancia.msecsSinceStartOfDay();
    // Both ends fall on a closing hour, so the count is a whole number of days.
    QDate inicio = entrada.date();
    // Worked example with closing 12:00 and tolerance 00:30. Entry on the 10th at 10:00 starts on
    // the 9th. Now on the 12th at 13:00 ends on the 13th. That makes 4 days.
    if (entrada.time().msecsSinceStartOfDay() < fechamento)
        inicio = inicio.addDays(-1);
    QDate fim = agora.date();
    if (agora.time().msecsSinceStartOfDay() > limite)
        fim = fim.addDays(1);
    const qint64 dias = inicio.daysTo(fim);
    // A count of zero or less, for example when now is not after the entry's closing, still bills
    // 1 day.
    return dias <= 0 ? 1 : int(dias);
}

} // namespace Rotinas
