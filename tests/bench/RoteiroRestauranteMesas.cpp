/*
 * Gives the restaurant's tables script, which holds no steps at all.
 */
#include "BenchRestaurante.h"

namespace BenchRestaurante {

std::vector<MedicaoBench::Operacao> roteiroMesas()
{
    return {};
}

} // namespace BenchRestaurante
