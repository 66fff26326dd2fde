#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <optional>

// The one payable (a despesa row) of a purchase invoice, written with the invoice and kept in
// step with it: every function runs inside the caller's transaction.
namespace ContaNotaFiscal {

// "Pagamento da nota fiscal " and the number.
QString Descricao(const QString &numero);

struct Conta {
    int id = 0;
    Money valor;
    QDate vencimento;
    bool paga = false;
};

// A new open payable for the invoice; idDespesa receives its key.
DatabaseError Lanca(QSqlDatabase db, const QString &numero, Money valor, const QDate &vencimento, const QString &login,
                    int *idDespesa);
// The payable as it is, its row locked for the rest of the transaction with trava.
std::optional<Conta> Le(QSqlDatabase db, int idDespesa, bool trava, DatabaseError *erro);
// The open payable takes the invoice's number, amount and due date; a paid one is left alone.
DatabaseError Atualiza(QSqlDatabase db, int idDespesa, const QString &numero, Money valor, const QDate &vencimento);
// The open payable takes the number, amount and due date of the invoice row as the table holds it
// (read locked): columns another workstation saved, which this one's post left alone, included.
DatabaseError AcompanhaNota(QSqlDatabase db, int idNotaFiscal, int idDespesa);
// Removes the payable while it is still open; a paid payable is refused (and nothing removed).
DatabaseError Exclui(QSqlDatabase db, int idDespesa);

} // namespace ContaNotaFiscal
