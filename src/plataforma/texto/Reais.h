#pragma once

#include "Money.h"

#include <QString>
#include <QVariant>

// "R$ 1234,50": an amount as the screens show it, the symbol before the form a user types.
QString reais(Money valor);
// A column's amount the same way (NULL is "R$ 0,00").
QString reaisDaColuna(const QVariant &valor);
// A column's amount as typed ("1234,50"), empty for NULL: a price not set shows blank.
QString valorEmReais(const QVariant &valor);
