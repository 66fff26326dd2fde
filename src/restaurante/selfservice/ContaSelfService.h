#pragma once

#include "Sql.h"

#include <optional>

// A self-service account's own writes; its lines, waiter, closing and cancelling are those
// of every restaurant account (LancamentoRestaurante, OperacoesConta).
namespace ContaSelfService {

// A new open account, dated by the server's clock; its key (LAST_INSERT_ID on this
// connection, so another workstation's account opened at the same moment is never taken).
std::optional<int> Abre(DatabaseError *erro = nullptr);

} // namespace ContaSelfService
