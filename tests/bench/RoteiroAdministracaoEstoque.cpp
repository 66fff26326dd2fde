#include "BenchHistorico.h"

namespace BenchHistorico {

std::vector<MedicaoBench::Operacao> roteiroEstoque()
{
    return {};
}

} // namespace BenchHistorico
