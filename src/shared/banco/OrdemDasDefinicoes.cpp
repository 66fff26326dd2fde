#include "banco/OrdemDasDefinicoes.h"

#include "banco/LeituraSql.h"

namespace OrdemDasDefinicoes {

namespace {

// The views, each after those its query names: the server refuses a view over one not made yet.
// A view whose query names one that comes back to it (a column spelled like the other view) keeps
// its place.
QStringList visoesPorDependencia(const QStringList &visoes, const QMap<QString, FormaBanco::TextoDefinicao> &textos)
{
    const auto nome = [](const QString &linha) { return FormaBanco::campos(linha).value(1); };
    const auto precisa = [&](const QString &visao, const QString &outra) {
        const auto texto = textos.constFind(visao);
        return visao != outra && texto != textos.cend() && LeituraSql::nomeia(texto->texto, texto->sqlMode, {nome(outra)});
    };
    QStringList ordenadas;
    QStringList faltam = visoes;
    while (!faltam.isEmpty()) {
        const auto pronta = std::find_if(faltam.cbegin(), faltam.cend(), [&](const QString &visao) {
            return std::none_of(faltam.cbegin(), faltam.cend(), [&](const QString &outra) { return precisa(visao, outra); });
        });
        ordenadas << (pronta == faltam.cend() ? faltam.first() : *pronta);
        faltam.removeOne(ordenadas.last());
    }
    return ordenadas;
}

} // namespace

QStringList ordena(const QStringList &linhas, const QMap<QString, FormaBanco::TextoDefinicao> &textos)
{
    QStringList rotinas, visoes, gatilhos, eventos;
    for (const QString &linha : linhas) {
        const QString tipo = FormaBanco::campos(linha).value(0);
        (tipo == QLatin1String("rotina")    ? rotinas
         : tipo == QLatin1String("visao")   ? visoes
         : tipo == QLatin1String("gatilho") ? gatilhos
                                            : eventos)
            << linha;
    }
    return rotinas + visoesPorDependencia(visoes, textos) + gatilhos + eventos;
}

} // namespace OrdemDasDefinicoes
