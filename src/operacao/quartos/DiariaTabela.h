#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace Rotinas {

// The weekday code of precoclassif.diasemana: "8" on a holiday, else "1" (Sunday) to "7".
QString CodigoDiaSemana(const QDate &dia, bool feriado);
// "Segunda-feira" .. "Domingo"; empty for an invalid date.
QString NomeDiaSemana(const QDate &dia);

// The table rate of a price class on a day: with the diversified table the class's row for the
// weekday (or "8" on a holiday), otherwise the class's season price on a holiday and its normal
// price on other days. Sets DiaFeriado and DiaSemana as it goes.
// nullopt: no rate, already told: the database refused, or the class has no price for that day
// (named with the class and the weekday or the holiday). Nothing is ever proposed at 0,00 in
// place of a price that does not exist. With semPreco, a missing price is not told but named
// there, for a screen that only shows values and recalculates as the user types.
std::optional<Money> DiariaTabela(int idPrecoSimples, const QDate &dia, QString *semPreco = nullptr);

} // namespace Rotinas
