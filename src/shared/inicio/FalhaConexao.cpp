/*
 * Turns a database or client error code into a plain-language reason the connection was refused,
 * worded for whoever sets the connection up. Several codes share one text. The table is built on
 * the first call, and any code not in it gives an empty text.
 */
#include "inicio/FalhaConexao.h"

#include <QHash>

namespace FalhaConexao {

QString texto(const QString &codigo)
{
    // The lambda runs once per process; every later call only looks the code up.
    static const QHash<QString, QString> palavras = [] {
        QHash<QString, QString> p;
        const auto add = [&p](std::initializer_list<const char *> codigos, const QString &texto) {
            for (const char *c : codigos)
                p.insert(QString::fromLatin1(c), texto);
        };
        add({"2002", "2003", "2005"}, QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\n"
                                                     "Verifique o endereço e a porta, se ele está ligado e se a rede está funcionando."));
        add({"1040", "1203", "1226"},
            QStringLiteral("O servidor do banco de dados não aceita mais conexões agora.\n"
                           "Tente de novo em instantes; se voltar a acontecer, avise o responsável pelo servidor."));
        add({"1045", "1698"}, QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha."));
        // A database the account may not use and one that does not exist look alike to the account.
        add({"1044", "1049"}, QStringLiteral("O banco de dados informado não existe no servidor ou o usuário não tem acesso a ele."));
        add({"1130"}, QStringLiteral("O servidor do banco de dados não aceita conexões desta estação."));
        return p;
    }();
    // value gives an empty QString for an unknown or empty code, which callers read as no known
    // refusal.
    return palavras.value(codigo);
}

} // namespace FalhaConexao
