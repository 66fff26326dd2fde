/*
 * Looks up history rules by description and runs each rule's SQL on the test database.
 */
#include "ConfereRegras.h"

#include "RegrasHistorico.h"
#include "TestDatabase.h"

#include <algorithm>

QStringList RegrasQuebradas(const QStringList &descricoes, const QDateTime &agora)
{
    QStringList quebradas;
    for (const QString &descricao : descricoes) {
        const auto regra = std::find_if(std::begin(RegrasHistorico::regras), std::end(RegrasHistorico::regras),
                                        [&descricao](const RegrasHistorico::Regra &r) { return descricao == QString::fromUtf8(r.descricao); });
        // A description with no matching rule, or a rule whose query returns nonzero with :pagora
        // bound to agora, is listed as broken.
        if (regra == std::end(RegrasHistorico::regras)
            || TestDatabase::scalar(QString::fromUtf8(regra->sql), {{QStringLiteral("pagora"), agora}}).toInt() != 0)
            quebradas << descricao;
    }
    return quebradas;
}
