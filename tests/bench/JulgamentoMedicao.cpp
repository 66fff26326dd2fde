#include "JulgamentoMedicao.h"

#include "LinhasLidas.h"
#include "RodadaComandos.h"

#include <algorithm>

namespace MedicaoBench {

namespace {
// Statements more than today's state may add at the larger size (reservations due, open stays).
constexpr int folgaComandos = 10;
}

bool comandosCrescem(int menor, int maior) { return cresce(menor, maior, folgaComandos); }

bool leAlemDoPedido(const LidasDoPedido &menor, const LidasDoPedido &maior)
{
    const double escala = std::max(1.0, std::max(1.0, maior.pedidas) / std::max(1.0, menor.pedidas));
    return cresce(menor.lidas * escala, maior.lidas);
}

double escalaDasLinhasPedidas(const MedidaJulgada &menor, const MedidaJulgada &maior)
{
    return std::max(1.0, double(std::max(1, maior.linhasPedidas)) / std::max(1, menor.linhasPedidas));
}

QStringList julgaOperacao(const Julgada &j)
{
    QStringList falhas;
    const double escala = escalaDasLinhasPedidas(j.menor, j.maior);
    const double restoMenor = j.menor.resto, restoMaior = j.maior.resto;
    if (cresce(restoMenor * escala, restoMaior, 1.0)) {
        QString texto = QStringLiteral("crescimento %1 (%2 → %3 ms")
                            .arg(restoMenor > 0 ? restoMaior / restoMenor : 0.0, 0, 'f', 2)
                            .arg(restoMenor, 0, 'f', 2)
                            .arg(restoMaior, 0, 'f', 2);
        if (j.menor.pedeTudo > 0 || j.maior.pedeTudo > 0)
            texto += QStringLiteral(" sem os %1 → %2 ms dos comandos que leem tudo a pedido da tela, que dão %3 → %4 linhas")
                         .arg(j.menor.pedeTudo, 0, 'f', 2)
                         .arg(j.maior.pedeTudo, 0, 'f', 2)
                         .arg(j.menor.linhasPedidas)
                         .arg(j.maior.linhasPedidas);
        falhas << texto + u')';
    }
    if (comandosCrescem(j.menor.comandos, j.maior.comandos))
        falhas << QStringLiteral("comandos %1 → %2").arg(j.menor.comandos).arg(j.maior.comandos);
    QStringList lidas;
    for (auto it = j.lidasMaior.cbegin(); it != j.lidasMaior.cend(); ++it)
        if (julgadaPeloCrescimento(it.key()) && cresce(j.lidasMenor.value(it.key()), it.value()))
            lidas << QStringLiteral("%1 %2 → %3").arg(it.key()).arg(j.lidasMenor.value(it.key()), 0, 'f', 0).arg(it.value(), 0, 'f', 0);
    for (auto it = j.pedidasMaior.cbegin(); it != j.pedidasMaior.cend(); ++it) {
        const LidasDoPedido menor = j.pedidasMenor.value(it.key());
        if (leAlemDoPedido(menor, *it))
            lidas << QStringLiteral("%1 %2 → %3 para %4 → %5 linhas pedidas")
                         .arg(it.key().left(100))
                         .arg(menor.lidas, 0, 'f', 0)
                         .arg(it->lidas, 0, 'f', 0)
                         .arg(menor.pedidas, 0, 'f', 0)
                         .arg(it->pedidas, 0, 'f', 0);
    }
    if (!lidas.isEmpty())
        falhas << QStringLiteral("linhas lidas ") + lidas.join(QStringLiteral(", "));
    if (!j.inteirasSemMotivo.isEmpty())
        falhas << QStringLiteral("lê inteira ") + j.inteirasSemMotivo.join(u',');
    return falhas;
}

} // namespace MedicaoBench
