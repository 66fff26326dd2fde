/*
 * Walks an ANALYZE FORMAT=JSON plan recursively and adds each named table access's rows read into
 * a map keyed by table name. Lookups by unique key go under a suffixed key, and lidasJulgadas sums
 * only the entries without that suffix.
 */
#include "LinhasLidas.h"

#include "MedicaoBench.h"

#include <QJsonArray>

namespace MedicaoBench {

namespace {

const QString porChave = QStringLiteral(" por chave");

double lidasNoAcesso(const QJsonObject &tabela)
{
    // The table a single-table DELETE or UPDATE changes is read once and its plan gives no loops.
    const double loops = tabela.value(QLatin1String("r_loops")).toDouble(1);
    const QJsonObject filtro = tabela.value(QLatin1String("rowid_filter")).toObject();
    // With a filter, r_rows counts only what passed it, so loops are left out: 31754 lookups plus
    // 982 index rows give 32736.
    if (filtro.isEmpty())
        return loops * tabela.value(QLatin1String("r_rows")).toDouble();
    return filtro.value(QLatin1String("r_lookups")).toDouble() + filtro.value(QLatin1String("r_rows")).toDouble();
}

void soma(const QJsonValue &valor, const QString &comando, const QHash<QString, QString> &visoes, QMap<QString, double> &linhas)
{
    if (valor.isArray()) {
        for (const QJsonValue &v : valor.toArray())
            soma(v, comando, visoes, linhas);
        return;
    }
    if (!valor.isObject())
        return;
    const QJsonObject objeto = valor.toObject();
    const QJsonObject tabela = objeto.value(QLatin1String("table")).toObject();
    const QString apelido = tabela.value(QLatin1String("table_name")).toString();
    // Temporary tables such as <derived2> are skipped, but the recursion below still walks their
    // materialized plans.
    if (!apelido.isEmpty() && !apelido.startsWith(u'<')) {
        // Without a statement, the plan's alias itself is the key.
        const QString nome = comando.isEmpty() ? apelido : tabelaDoApelido(comando, apelido, visoes);
        const bool unica = tabela.value(QLatin1String("access_type")).toString() == QLatin1String("eq_ref");
        linhas[unica ? nome + porChave : nome] += lidasNoAcesso(tabela);
    }
    // Every member is visited, the table object included, so subqueries, unions and materialized
    // plans nested anywhere add up.
    for (const QJsonValue &v : objeto)
        soma(v, comando, visoes, linhas);
}

} // namespace

QMap<QString, double> linhasLidas(const QJsonObject &plano, const QString &comando, const QHash<QString, QString> &visoes)
{
    QMap<QString, double> linhas;
    soma(plano, comando, visoes, linhas);
    return linhas;
}

bool julgadaPeloCrescimento(const QString &tabela) { return !tabela.endsWith(porChave); }

double lidasJulgadas(const QMap<QString, double> &linhas)
{
    double soma = 0;
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        if (julgadaPeloCrescimento(it.key()))
            soma += it.value();
    return soma;
}

} // namespace MedicaoBench
