#pragma once

#include "Money.h"
#include "Sql.h"

#include <QString>

// The totals the amount columns (DECIMAL(15,2), Money::columnMax) must still store. An
// operation whose amount would carry an account's, a stay's or the cash's total past them is
// refused before anything is written, in the user's words, instead of being booked and making a
// later closing, check-out or cash closing fail at the server.
namespace LimiteValor {

// What the columns still take on top of ocupado (never below zero).
Money Resta(Money ocupado);

// Refused (code empty) when valor on top of ocupado passes what the columns store:
// "<oQue> não comporta este valor.\nO maior valor que <quem> ainda aceita é R$ 1.234,56."
DatabaseError Confere(Money ocupado, Money valor, const QString &oQue, const QString &quem);

// The cash: valor entering the current login's book on top of saldo (its balance, read on its
// locked rows, with whatever the operation still brings in), and the general cash's latest
// balance, to which closing the book carries it. Refused as Confere does ("O caixa").
DatabaseError ConfereCaixa(Money saldo, Money valor, const QString &quem);

// A stay: valor posted on top of what it owes at least when it checks out (its lines, and its
// days so far, at least one, at the rates the check-out bills them, before any surcharge).
// Refused as Confere does ("O total da hospedagem"): its check-out could never be written.
DatabaseError ConfereHospedagem(int cntHospedagem, Money valor);

} // namespace LimiteValor
