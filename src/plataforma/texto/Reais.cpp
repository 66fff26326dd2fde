/*
 * Formats amounts as "R$ " plus the comma form; NULL columns show zero or blank.
 */
#include "Reais.h"

QString reais(Money valor) { return QStringLiteral("R$ ") + valor.toUserText(); }

QString reaisDaColuna(const QVariant &valor) { return reais(Money::fromVariant(valor)); }

QString valorEmReais(const QVariant &valor) { return valor.isNull() ? QString() : Money::fromVariant(valor).toUserText(); }
