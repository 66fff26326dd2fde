#pragma once

#include <QString>
#include <ostream>

// A failed assertion on a QString shows its text, not its bytes. The build puts this header
// first into every source of the test programs, so each of them prints a QString alike.
void PrintTo(const QString &texto, std::ostream *saida);
