#include "JulgamentoMedicao.h"

#include "LinhasLidas.h"
#include "RodadaComandos.h"

#include <QSet>

#include <algorithm>

namespace MedicaoBench {

namespace {
// Statements more than today's state may add at the larger size (reservations due, open stays).
constexpr int folgaComandos = 10;
// What else than the rows sent may differ between the histories' runs of a step: a quarter of its
// count, and a tenth of a millisecond's work besides. A small step's count moves under load by more
// than a quarter of itself (a month's expenses summed, about 40,000, by 10,000; the month's unpaid
// stays, 0.159 M, by 23,000): the second allowance covers four times the largest move seen, while
// the work this judgement is for (a search per row through the others) shows in millions.
constexpr double folgaInstrucoes = 1.25;
constexpr double folgaInstrucoesAbsoluta = 100'000;
}

bool comandosCrescem(int menor, int maior) { return cresce(menor, maior, folgaComandos); }

bool comandosCrescemComOsQuartos(int metade, int todos) { return todos > 1.5 * metade && todos > metade + folgaComandos; }

bool lidasCrescemMaisQueOsQuartos(double metade, double todos) { return cresce(1.5 * metade, todos); }

bool leAlemDoPedido(const LidasDoPedido &menor, const LidasDoPedido &maior)
{
    const double escala = std::max(1.0, std::max(1.0, maior.pedidas) / std::max(1.0, menor.pedidas));
    return cresce(menor.lidas * escala, maior.lidas);
}

double instrucoesPermitidas(const MedidaJulgada &menor, const MedidaJulgada &maior)
{
    const double escala = std::max(1.0, std::max(1.0, maior.linhasEnviadas) / std::max(1.0, menor.linhasEnviadas));
    return menor.instrucoes * escala * folgaInstrucoes + folgaInstrucoesAbsoluta;
}

double margemInstrucoes(const MedidaJulgada &menor, const MedidaJulgada &maior)
{
    return maior.instrucoes / instrucoesPermitidas(menor, maior);
}

QString julgaInstrucoes(const MedidaJulgada &menor, const MedidaJulgada &maior)
{
    const double permitidas = instrucoesPermitidas(menor, maior);
    if (maior.instrucoes <= permitidas)
        return {};
    return QStringLiteral("instruções %1 → %2 M (%3 vezes, até %4 para %5 → %6 linhas enviadas)")
        .arg(menor.instrucoes / 1e6, 0, 'f', 3)
        .arg(maior.instrucoes / 1e6, 0, 'f', 3)
        .arg(menor.instrucoes > 0 ? maior.instrucoes / menor.instrucoes : 0.0, 0, 'f', 2)
        .arg(menor.instrucoes > 0 ? permitidas / menor.instrucoes : 0.0, 0, 'f', 2)
        .arg(menor.linhasEnviadas, 0, 'f', 0)
        .arg(maior.linhasEnviadas, 0, 'f', 0);
}

namespace {

// A table's rows read by every statement of the step, added up.
QMap<QString, double> porTabela(const LidasPorComando &lidas)
{
    QMap<QString, double> soma;
    for (const QMap<QString, double> &doComando : lidas)
        for (auto it = doComando.cbegin(); it != doComando.cend(); ++it)
            soma[it.key()] += it.value();
    return soma;
}

// A statement as the table names it: its first characters, enough to find it in the sources.
QString inicioDe(const QString &comando)
{
    constexpr int tamanho = 60;
    return comando.size() <= tamanho ? comando : comando.left(tamanho) + QStringLiteral("…");
}

QString deAte(const QString &tabela, double menor, double maior)
{
    return QStringLiteral("%1 %2 → %3").arg(tabela).arg(menor, 0, 'f', 0).arg(maior, 0, 'f', 0);
}

// The rows its statements read that grow (cresceLidas): each statement sent on both histories
// against itself, by table; then a table over the whole step, unless a statement of it was named
// already. Those whose screen asks for all, by whether they read beyond its question (leAlemDoPedido).
// Empty when none does.
QString linhasLidasQueCrescem(const Julgada &j, bool (*cresceLidas)(double, double))
{
    QStringList lidas;
    QSet<QString> nomeadas;
    for (auto comando = j.lidasMaior.cbegin(); comando != j.lidasMaior.cend(); ++comando) {
        const auto menor = j.lidasMenor.constFind(comando.key());
        if (menor == j.lidasMenor.cend())
            continue;
        for (auto it = comando->cbegin(); it != comando->cend(); ++it)
            if (julgadaPeloCrescimento(it.key()) && cresceLidas(menor->value(it.key()), it.value())) {
                lidas << deAte(it.key(), menor->value(it.key()), it.value()) + QStringLiteral(" em \"%1\"").arg(inicioDe(comando.key()));
                nomeadas.insert(it.key());
            }
    }
    const QMap<QString, double> menor = porTabela(j.lidasMenor), maior = porTabela(j.lidasMaior);
    for (auto it = maior.cbegin(); it != maior.cend(); ++it)
        if (julgadaPeloCrescimento(it.key()) && !nomeadas.contains(it.key()) && cresceLidas(menor.value(it.key()), it.value()))
            lidas << deAte(it.key(), menor.value(it.key()), it.value());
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
    return lidas.isEmpty() ? QString() : QStringLiteral("linhas lidas ") + lidas.join(QStringLiteral(", "));
}

bool lidasCrescem(double menor, double maior) { return cresce(menor, maior); }

bool nenhumComando(int, int) { return false; }

// Its instructions (julgaInstrucoes), its statements and its rows read by the rules given.
QStringList julgaPor(const Julgada &j, bool (*crescemComandos)(int, int), bool (*crescemLidas)(double, double))
{
    QStringList falhas;
    if (const QString instrucoes = julgaInstrucoes(j.menor, j.maior); !instrucoes.isEmpty())
        falhas << instrucoes;
    if (crescemComandos(j.menor.comandos, j.maior.comandos))
        falhas << QStringLiteral("comandos %1 → %2").arg(j.menor.comandos).arg(j.maior.comandos);
    if (const QString lidas = linhasLidasQueCrescem(j, crescemLidas); !lidas.isEmpty())
        falhas << lidas;
    return falhas;
}

} // namespace

QStringList julgaOperacao(const Julgada &j)
{
    QStringList falhas = julgaPor(j, comandosCrescem, lidasCrescem);
    if (!j.inteirasSemMotivo.isEmpty())
        falhas << QStringLiteral("lê inteira ") + j.inteirasSemMotivo.join(u',');
    return falhas;
}

QStringList julgaComODobroDosQuartos(const Julgada &j, bool segueOsQuartosDeHoje)
{
    return julgaPor(j, segueOsQuartosDeHoje ? nenhumComando : comandosCrescemComOsQuartos, lidasCrescemMaisQueOsQuartos);
}

} // namespace MedicaoBench
