#include "inicio/TamanhoAcesso.h"

namespace TamanhoAcesso {

QString recusa(const QString &login, const QString &senha)
{
    const auto longo = [](const char *oQue, const QString &texto) {
        return QStringLiteral("%1 tem %2 caracteres: a janela de acesso aceita no máximo %3.")
            .arg(QString::fromUtf8(oQue))
            .arg(texto.size())
            .arg(maximo);
    };
    if (login.size() > maximo)
        return longo("O login", login);
    if (senha.size() > maximo)
        return longo("A senha", senha);
    return {};
}

} // namespace TamanhoAcesso
