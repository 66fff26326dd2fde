#include "BenchOperacao.h"

namespace BenchOperacao {

std::vector<MedicaoBench::Operacao> roteiroReservas()
{
    return {};
}

} // namespace BenchOperacao
