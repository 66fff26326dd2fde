#include "BenchOperacao.h"

namespace BenchOperacao {

std::vector<MedicaoBench::Operacao> roteiroInicio()
{
    return {};
}

} // namespace BenchOperacao
