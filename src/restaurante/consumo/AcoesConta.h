#pragma once

#include "consumo/LancamentoRestaurante.h"

#include <QString>

class DataSet;

// What the account panels of the main window (tables, orders, self-services) do alike when
// the user acts on an account: the right asked, the question, the operation with its audit row
// in one transaction, and the box that tells a refusal. Each returns true when it wrote.
namespace AcoesConta {

// The failure in FailureBox (a refusal as a warning, any other as an error); false when there was none.
bool MostraRecusa(const DatabaseError &erro);

// "Cancelar Item" on the account's lines: the current line of itens, with the "excluir" right,
// the question and audit code 21 ("<rotulo> - item <descrição>").
bool CancelaItem(const LancamentoRestaurante::Conta &conta, const QString &rotulo, DataSet &itens);

// "Cancelar" of the account: the "DescontoP" right (as in the closing window), the question "Deseja Cancelar A Conta ??"
// (OK and Cancel) and, in one transaction, the account cancelled from the state shown (any
// open state when empty) with audit code 21 (rotulo).
bool CancelaConta(const LancamentoRestaurante::Conta &conta, const QString &rotulo, const QString &estadoMostrado = {});

} // namespace AcoesConta
