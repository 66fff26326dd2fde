#include "BenchOperacao.h"

namespace BenchOperacao {

std::vector<MedicaoBench::Operacao> roteiroCheckout()
{
    return {};
}

} // namespace BenchOperacao
