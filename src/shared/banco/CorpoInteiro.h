#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The body of a view, trigger or event in every character it was written with. information_schema
// gives these bodies in utf8mb3, where a character beyond it (an emoji) comes as '?' (a view's
// as one '?' per byte of it); SHOW CREATE, on a utf8mb4 connection, gives the whole statement,
// which ends with the body (a view's before its CHECK OPTION).
namespace CorpoInteiro {

// The end of criacao that information_schema shows as mostrado, each character beyond utf8mb3
// there as interrogacoes '?'; none when criacao does not end so.
std::optional<QString> doFim(const QString &criacao, const QString &mostrado, int interrogacoes);

// The whole body of what a line of FormaBanco::de() names (its fields: "visao v", "gatilho t
// tabela", "evento e") in banco, read through db, whose information_schema shows it as mostrado.
struct Lido {
    QString corpo;   // mostrado when it could not be read whole
    QString duvida;  // why not, in words; empty when it was
};
Lido le(QSqlDatabase db, const QString &banco, const QStringList &c, const QString &mostrado);

} // namespace CorpoInteiro
