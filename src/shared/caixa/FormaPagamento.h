#pragma once

#include <QString>

// Whether a payment form is a card: its description begins with "CARTÃO" or "CARTAO", in any
// case ("Cartão Crédito", "cartao debito"). Every program decides card fees with this one rule.
bool EhFormaCartao(const QString &descricao);
