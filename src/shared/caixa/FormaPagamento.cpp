#include "caixa/FormaPagamento.h"

bool EhFormaCartao(const QString &descricao)
{
    // Only the first six characters after trimming count, so leading spaces and any suffix do not
    // matter.
    const QString inicio = descricao.trimmed().left(6);
    return inicio.compare(QStringLiteral("CARTÃO"), Qt::CaseInsensitive) == 0
        || inicio.compare(QLatin1String("CARTAO"), Qt::CaseInsensitive) == 0;
}
