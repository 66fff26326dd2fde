#pragma once

#include "Money.h"

#include <QVariant>
#include <ostream>

// A failed assertion on an amount or a column's value shows it as a person reads it ("R$ 150,00",
// "QVariant(int, 5)"), not as the object's bytes. The build puts this header into every source of
// the test programs, beside the QString's printer.
void PrintTo(const Money &valor, std::ostream *saida);
void PrintTo(const QVariant &valor, std::ostream *saida);
