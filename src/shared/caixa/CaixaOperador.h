#pragma once

#include "caixa/LinhaCaixa.h"
#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The money operations of the operator's cash box (the front desk's and the restaurant's cash
// tabs), each one transaction on the login's locked cash rows (Rotinas::TravaCaixa): the
// opening, the supervisor-authorised top-up, the withdrawal with its sangrias row, and the
// closing that moves the login's book into the general cash. The memo prefix of the program
// (ModuloDados::PrefixoMemorandoCaixa) goes in front of every memo written.
namespace CaixaOperador {

// One row of a cash book as it was moved or shown.
using LinhaCaixa = ::LinhaCaixa;

// A row's share of the card fees a closing totals: a fee taken ("Tarifa do cartão ...") counts,
// its reversal ("Extorno da tarifa do cartão ...") takes it back; other rows count nothing.
Money TarifaCartaoDaLinha(const LinhaCaixa &linha);

struct Fechamento {
    QList<LinhaCaixa> linhas;  // the rows moved into caixageral, the closing row last
    Money saldo;               // the balance closed
    Money tarifaCartao;        // card fees among the rows moved, less their reversals
};

// Opens the current login's box with abertura (the amount PerguntaAberturaCaixa asked) when,
// on the locked rows, it is still closed; a box another desk opened meanwhile gets no row.
DatabaseError AbreCaixa(const std::optional<Money> &abertura, const QDateTime &agora);

// The amount a top-up proposes: the latest (by time, then by key: a closing moves its rows
// with one time) "+" row of the login in the general cash, 0 when the login has none; nullopt
// with erro when it could not be read.
std::optional<Money> PropostaReforco(const QString &login, DatabaseError *erro = nullptr);

// The top-up row of the current login's book, authorised by the supervisor named in its memo.
DatabaseError LancaReforco(Money valor, const QString &supervisor, const QDateTime &agora);

// A withdrawal: its sangrias row (the reason idMotivo from the list, the operator's words in
// motivo) and its exit row in the current login's book, together; an amount RecusaValorSangria
// refuses writes nothing. The front desk's memo names the row and the reason
// ("Sangria Nº37  ( TROCO )"); the restaurant's reads "Sangria".
enum class MemoSangria { Numerado, Simples };
// Why a withdrawal of this amount is refused (empty when it is not): one of zero (an emptied
// amount reads as zero) takes nothing out of the drawer. The withdrawal dialogs show it first.
QString RecusaValorSangria(Money valor);
DatabaseError LancaSangria(Money valor, int idMotivo, const QString &motivo, const QDateTime &agora, int *idSangria = nullptr,
                           MemoSangria memo = MemoSangria::Numerado);
QString MemorandoSangria(int idSangria, const QString &motivoDaLista);

// Closes the current login's cash box: the closing row ("Fechamento do caixa", its balance
// as value and as running balance, "+" above zero and "-" otherwise), then every row of the
// book copied into caixageral with the general cash's running balance (from its latest row)
// and deleted from caixa by the ids copied. A closed box (no rows) is refused.
DatabaseError FechaCaixa(const QDateTime &agora, Fechamento *fechamento);

// The general cash's running balance after a row: the closing row leaves it unchanged.
Money SaldoGeralApos(Money saldoGeral, const QString &tipoLanc, const QString &sinal, Money valor);

} // namespace CaixaOperador
