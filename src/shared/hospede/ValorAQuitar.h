#pragma once

#include "Money.h"

#include <optional>

class QWidget;

// The amount a user pays on a stay's balance: "Hospedagem Ja Quitada" when nothing is due,
// otherwise the amount dialog proposing the balance. Nothing when the stay is settled, the
// dialog is cancelled or the amount is not above zero.
std::optional<Money> PerguntaValorAQuitar(QWidget *pai, Money saldo);
