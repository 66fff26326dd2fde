#pragma once

#include "relatorios/LayoutLista.h"

// The columns of the restaurant's account reports, one line per meal or order (in the detailed
// reports, the header of each one's items), and where the summed ones start.
namespace PosicaoRefeicao {
constexpr double taxa = 88;    // the waiter fee
constexpr double total = 162;  // the final value
} // namespace PosicaoRefeicao

namespace PosicaoPedido {
constexpr double entrega = 152;  // the delivery fee
constexpr double total = 232;    // the order's value
} // namespace PosicaoPedido

// A meal's code, date (the column campoData), waiter (the heading's spelling tituloGarcon), fee,
// consumption, discount and final value.
QVector<ColunaLista> ColunasRefeicao(const QString &campoData, const QString &tituloGarcon);
// An order's code, date, client, provider, delivery fee, consumption, discount and value.
QVector<ColunaLista> ColunasPedido();
