#include "BenchRestaurante.h"

namespace BenchRestaurante {

std::vector<MedicaoBench::Operacao> roteiroConta()
{
    return {};
}

} // namespace BenchRestaurante
