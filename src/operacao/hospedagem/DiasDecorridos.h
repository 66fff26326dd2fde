#pragma once

#include <QDateTime>
#include <QTime>
#include <optional>

namespace Rotinas {

// The hotel's closing hour and its tolerance (config.fechamento, config.tolerancia).
struct HorarioFechamento {
    QTime fechamento;
    QTime tolerancia;
};

// Reads both from the settings row; an empty tolerance counts as 00:30. A closing hour that is
// not a time shows the conversion error and gives nullopt, before the caller writes anything.
std::optional<HorarioFechamento> LeHorarioFechamento();
// An "HH:MM" text as a time of day; nullopt when it is none.
std::optional<QTime> HoraDoDia(const QString &texto);

// Lodging days from entry to now, counted by the closing hour: from the last closing at or
// before the entry to the closing of today, or of tomorrow once now is past the closing hour
// and its tolerance. Never less than 1.
int DiasDecorridos(const QDateTime &entrada, const QDateTime &agora, const HorarioFechamento &horario);

} // namespace Rotinas
