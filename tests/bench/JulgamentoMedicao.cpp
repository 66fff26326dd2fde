#include "JulgamentoMedicao.h"

#include "RodadaComandos.h"

namespace MedicaoBench {

QStringList julgaOperacao(const Julgada &j)
{
    QStringList falhas;
    if (!j.pedeTudo && cresce(j.projetoMenor, j.projetoMaior, 1.0))
        falhas << QStringLiteral("crescimento %1 (%2 → %3 ms)")
                      .arg(j.projetoMenor > 0 ? j.projetoMaior / j.projetoMenor : 0.0, 0, 'f', 2)
                      .arg(j.projetoMenor, 0, 'f', 2)
                      .arg(j.projetoMaior, 0, 'f', 2);
    if (!j.inteirasSemMotivo.isEmpty())
        falhas << QStringLiteral("lê inteira ") + j.inteirasSemMotivo.join(u',');
    return falhas;
}

} // namespace MedicaoBench
