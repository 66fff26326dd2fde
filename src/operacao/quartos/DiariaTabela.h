#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Rotinas {

// The weekday code of precoclassif.diasemana: "8" on a holiday, else "1" (Sunday) to "7".
QString CodigoDiaSemana(const QDate &dia, bool feriado);

// Today's table rate of a price class: with the diversified table the class's row for the
// weekday (or "8" on a holiday; 0 without a row), otherwise the class's season price on a
// holiday and its normal price on other days. Sets DiaFeriado and DiaSemana as it goes.
// nullopt: the database refused (already shown).
std::optional<Money> DiariaTabela(int idPrecoSimples, const QDate &dia);

} // namespace Rotinas
