/*
 * Reads a whole quantity above zero from trimmed text; "0", "-2" and "1,5" are reported to the
 * user as invalid and give nullopt.
 */
#include "estoque/QuantidadeItem.h"

#include "Messages.h"

namespace QuantidadeItem {

std::optional<int> Le(const QString &digitado)
{
    bool inteiro = false;
    const int quantidade = digitado.trimmed().toInt(&inteiro);
    if (inteiro && quantidade > 0)
        return quantidade;
    Messages::information(u'"' + digitado + QStringLiteral("\" não é um valor válido!"));
    return std::nullopt;
}

} // namespace QuantidadeItem
