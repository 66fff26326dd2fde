#pragma once

#include <QString>
#include <optional>

// The quantity of a dish's ingredient or of a minibar product: a whole number above zero (a
// negative ingredient would add stock on every sale of the dish).
namespace QuantidadeItem {

// The quantity typed; nothing, after telling the user, when it is not a whole number above zero.
std::optional<int> Le(const QString &digitado);

} // namespace QuantidadeItem
