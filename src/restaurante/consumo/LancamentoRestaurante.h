#pragma once

#include "conta/CalculoConta.h"
#include "Money.h"
#include "Sql.h"

#include <QString>
#include <optional>

// The lines and the life of a restaurant account (a table's occupation, an order, a
// self-service). Each writer is one transaction that locks the account's row and refuses an
// account no longer open (another workstation may have closed or cancelled it); a line and its
// stock movement go together, and a cancelled line gives its stock back. A state is changed only
// from the state the user saw: a change made meanwhile elsewhere is reported, never overwritten.
namespace LancamentoRestaurante {

// The closing's kinds of account: one enumeration for every writer of an account.
using CalculoConta::TipoConta;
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
inline const QString contaAlterada = QStringLiteral("Esta conta foi alterada em outra estação.\rVerifique a situação atual e tente novamente.");
inline const QString contaComPagamentos =
    QStringLiteral("A conta tem pagamentos ou adiantamentos: desfaça-os no fechamento antes de cancelar.");

// Opens a new order (refeicao of type "P") or self-service, open ("A") and dated by the
// server's clock; its key (LAST_INSERT_ID: another workstation's account is never taken).
// A table's occupation is opened by Rotinas::OcupaMesa.
std::optional<int> AbreConta(TipoConta tipo, DatabaseError *erro = nullptr);
// The open account goes from estadoMostrado (the state the user saw) to novoEstado, another
// open state of its kind ("A", "P", "E" for an order). Refused with contaAlterada when the row
// no longer holds estadoMostrado, with contaEncerrada when it was closed or cancelled.
DatabaseError MudaEstado(const Conta &conta, const QString &estadoMostrado, const QString &novoEstado);
// Cancels the open account ("C"): from estadoMostrado when given, from any open state when
// empty. Refused while it holds payments or advances (undone in the closing window first).
// The lines stay as they were (no stock is given back).
DatabaseError CancelaConta(const Conta &conta, const QString &estadoMostrado = {});

// Inserts the line at its price now (the server's clock) and takes it out of stock: the
// product, or each ingredient of the dish times the quantity. Its total is the price times the
// exact quantity, rounded once, half up, to the centavo (2,5 × 33,33 = 83,33). Refused, with
// nothing written, a quantity or an account's total its columns cannot store. Returns the
// line's key.
std::optional<int> LancaItem(const Conta &conta, const Item &item, DatabaseError *erro = nullptr);
// Deletes the line of the account and gives its stock back.
DatabaseError CancelaItem(const Conta &conta, int idConsumoRefeicao);
// The waiter of a table's occupation or of a self-service (only while it is open).
DatabaseError DefineGarcon(const Conta &conta, int idGarcon);
inline DatabaseError DefineGarcon(int idRegMesa, int idGarcon) { return DefineGarcon({TipoConta::Mesa, idRegMesa}, idGarcon); }
// The sum of the account's lines (what the closing window is opened with); refused
// (contaEncerrada) when the account is no longer open.
std::optional<Money> Consumo(const Conta &conta, DatabaseError *erro = nullptr);
// The open occupation becomes "C" (CancelaConta of the table).
DatabaseError CancelaOcupacao(int idRegMesa);

} // namespace LancamentoRestaurante
