#pragma once

#include "Money.h"
#include "Sql.h"

#include <QString>
#include <optional>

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

// The rest of the cash a closing of the login's book meets: the general cash's latest balance
// and every other login's open book, at the highest running balance it reached since its opening
// (and at the lowest, below zero): closing a book moves every one of its rows into the general
// cash, so a book is counted where its rows take the general cash, not where it stands now. Any
// book may be closed first, so none offsets another: the balances above zero and those below
// zero are summed apart.
struct OutrosCaixas {
    Money acimaDeZero;
    Money abaixoDeZero;  // how far below zero, as an amount above it
};
// Read without locks (locking them would make every station's cash wait for every other's), in
// one statement that reaches each open book's latest row through the index on (login, idcaixa).
std::optional<OutrosCaixas> LeOutrosCaixas(const QString &login, DatabaseError *erro);

// The cash: valor entering ("+") or leaving ("-") the login's book at saldo (its balance on its
// locked rows, with whatever the operation still brings in; Rotinas::SaldoSobOLancamento for a
// row stamped before the book's latest time). The book, with every other book and
// the general cash on the same side of zero, must stay within what the columns store, or some
// closing could not be written. Refused as Confere does ("O caixa").
DatabaseError ConfereCaixa(const OutrosCaixas &outros, Money saldo, const QString &sinal, Money valor, const QString &quem);
// The same for an entry, reading the other books first.
DatabaseError ConfereCaixa(Money saldo, Money valor, const QString &quem);

// A stay: valor posted on top of what it owes at least when it checks out (its lines, and its
// days so far, at least one, at the rates the check-out bills them, before any surcharge).
// Refused as Confere does ("O total da hospedagem"): its check-out could never be written.
DatabaseError ConfereHospedagem(int cntHospedagem, Money valor);

} // namespace LimiteValor
