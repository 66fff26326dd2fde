#include "BenchHistorico.h"

namespace BenchHistorico {

std::vector<MedicaoBench::Operacao> roteiroCadastros()
{
    return {};
}

} // namespace BenchHistorico
