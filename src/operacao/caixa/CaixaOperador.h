#pragma once

#include "caixa/LinhaCaixa.h"
#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The money operations of the operator's cash box tab, each one transaction on the login's
// locked cash rows (Rotinas::TravaCaixa): the supervisor-authorised top-up, the withdrawal
// with its sangrias row, and the closing that moves the login's book into the general cash.
namespace CaixaOperador {

// One row of a cash book as it was moved or shown.
using LinhaCaixa = ::LinhaCaixa;

struct Fechamento {
    QList<LinhaCaixa> linhas;  // the rows moved into caixageral, the closing row last
    Money saldo;               // the balance closed
    Money tarifaCartao;        // card fees among the rows moved
};

// The amount a top-up proposes: the latest (by time) "+" row of the login in the general
// cash, 0 when the login has none.
Money PropostaReforco(const QString &login);

// The top-up row of the current login's book, authorised by the supervisor named in its memo.
DatabaseError LancaReforco(Money valor, const QString &supervisor, const QDateTime &agora);

// A withdrawal: its sangrias row and its exit row in the current login's book, together.
// The memo names the row and the reason: "Sangria Nº37  ( TROCO )".
DatabaseError LancaSangria(Money valor, int idMotivo, const QString &motivo, const QDateTime &agora, int *idSangria = nullptr);
QString MemorandoSangria(int idSangria, const QString &motivoDaLista);

// Closes the current login's cash box: the closing row ("Fechamento do caixa", its balance
// as value and as running balance, "+" above zero and "-" otherwise), then every row of the
// book copied into caixageral with the general cash's running balance (from its latest row)
// and deleted from caixa by the ids copied. A closed box (no rows) is refused.
DatabaseError FechaCaixa(const QDateTime &agora, Fechamento *fechamento);

// The general cash's running balance after a row: the closing row leaves it unchanged.
Money SaldoGeralApos(Money saldoGeral, const QString &tipoLanc, const QString &sinal, Money valor);

} // namespace CaixaOperador
