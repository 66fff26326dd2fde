#pragma once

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
// The occupation's waiter (only while it is open).
DatabaseError DefineGarcon(int idRegMesa, int idGarcon);
// The open occupation becomes "C"; refused while it has payments or advances (they are undone
// in the closing window first).
DatabaseError CancelaOcupacao(int idRegMesa);

} // namespace LancamentoRestaurante
