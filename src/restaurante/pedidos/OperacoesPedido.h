#pragma once

#include "Sql.h"

#include <optional>

// The client and the delivery person of an open delivery or counter order. Each is one
// transaction on the order's locked row, refused when the order was closed or cancelled
// meanwhile (LancamentoRestaurante::contaEncerrada); an empty choice removes the link.
namespace OperacoesPedido {

DatabaseError DefineCliente(int idPedido, std::optional<int> idCliente);
// With config.AlteraEntregador "S", choosing a provider also puts the order "E" (out for
// delivery), whatever open state it was in; entregando tells whether it did.
DatabaseError DefinePrestador(int idPedido, std::optional<int> idPrestador, bool *entregando = nullptr);

} // namespace OperacoesPedido
