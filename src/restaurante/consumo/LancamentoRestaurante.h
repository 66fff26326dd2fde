#pragma once

#include "Money.h"
#include "Sql.h"

#include <QString>
#include <optional>

// The lines of a restaurant account (a table's occupation, an order, a self-service). Each
// writer is one transaction that locks the account's row and refuses an account no longer open
// (another workstation may have closed or cancelled it); a line and its stock movement go
// together, and a cancelled line gives its stock back.
namespace LancamentoRestaurante {

enum class TipoConta { Mesa, Pedido, SelfService };
struct Conta {
    TipoConta tipo = TipoConta::Mesa;
    int id = 0;  // IdRegMesa, IdRefeicao or IdSelfService
};

// A product (idEstoque) or a dish (idPrato) sold: quantity in thousandths, above 0.
struct Item {
    int idEstoque = 0;
    int idPrato = 0;
    qint64 milesimos = 0;
    QString obs;
};

// The refusals of these writers, in the user's words (DatabaseError::code empty).
inline const QString contaEncerrada = QStringLiteral("Esta conta já foi encerrada ou cancelada em outra estação.");

// Inserts the line at its price now (the server's clock) and takes it out of stock: the
// product, or each ingredient of the dish times the quantity. Returns the line's key.
std::optional<int> LancaItem(const Conta &conta, const Item &item, DatabaseError *erro = nullptr);
// Deletes the line of the account and gives its stock back.
DatabaseError CancelaItem(const Conta &conta, int idConsumoRefeicao);
// The waiter of a table's occupation or of a self-service (only while it is open).
DatabaseError DefineGarcon(const Conta &conta, int idGarcon);
inline DatabaseError DefineGarcon(int idRegMesa, int idGarcon) { return DefineGarcon({TipoConta::Mesa, idRegMesa}, idGarcon); }

// The refusal when the account is no longer in the state the workstation showed.
inline const QString contaAlterada = QStringLiteral("Esta conta foi alterada em outra estação.\rA lista será atualizada.");
// Moves the account from the state shown (de) to another (para): one row or the refusal
// above. Joins the caller's transaction.
DatabaseError MudaEstado(const Conta &conta, const QString &de, const QString &para);
// The account, in the state shown, becomes "C"; refused while it has payments or advances
// (they are undone in the closing window first).
DatabaseError CancelaConta(const Conta &conta, const QString &estadoMostrado = QStringLiteral("A"));
inline DatabaseError CancelaOcupacao(int idRegMesa) { return CancelaConta({TipoConta::Mesa, idRegMesa}); }

// The sum of the account's lines (what the closing window is opened with); refused
// (contaEncerrada) when the account is no longer open.
std::optional<Money> Consumo(const Conta &conta, DatabaseError *erro = nullptr);

} // namespace LancamentoRestaurante
