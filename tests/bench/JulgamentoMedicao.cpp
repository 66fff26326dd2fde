#include "JulgamentoMedicao.h"

#include "RodadaComandos.h"

#include <algorithm>

namespace MedicaoBench {

namespace {
// Statements more than today's state may add at the larger size (reservations due, open stays).
constexpr int folgaComandos = 10;
}

bool comandosCrescem(int menor, int maior) { return cresce(menor, maior, folgaComandos); }

double parteDosQuePedemTudo(const MedidaJulgada &m)
{
    // Replayed alone, the statements may take a little longer than in the whole replay.
    return m.piso > 0 ? m.projeto * std::min(1.0, m.pedeTudo / m.piso) : 0.0;
}

QStringList julgaOperacao(const Julgada &j)
{
    QStringList falhas;
    const double excluidaMenor = parteDosQuePedemTudo(j.menor), excluidaMaior = parteDosQuePedemTudo(j.maior);
    const double restoMenor = j.menor.projeto - excluidaMenor, restoMaior = j.maior.projeto - excluidaMaior;
    if (cresce(restoMenor, restoMaior, 1.0)) {
        QString texto = QStringLiteral("crescimento %1 (%2 → %3 ms")
                            .arg(restoMenor > 0 ? restoMaior / restoMenor : 0.0, 0, 'f', 2)
                            .arg(restoMenor, 0, 'f', 2)
                            .arg(restoMaior, 0, 'f', 2);
        if (excluidaMenor > 0 || excluidaMaior > 0)
            texto += QStringLiteral(" sem os %1 → %2 ms dos comandos que leem tudo a pedido da tela")
                         .arg(excluidaMenor, 0, 'f', 2)
                         .arg(excluidaMaior, 0, 'f', 2);
        falhas << texto + u')';
    }
    if (comandosCrescem(j.menor.comandos, j.maior.comandos))
        falhas << QStringLiteral("comandos %1 → %2").arg(j.menor.comandos).arg(j.maior.comandos);
    if (!j.inteirasSemMotivo.isEmpty())
        falhas << QStringLiteral("lê inteira ") + j.inteirasSemMotivo.join(u',');
    return falhas;
}

} // namespace MedicaoBench
