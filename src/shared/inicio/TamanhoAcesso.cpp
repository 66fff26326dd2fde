/*
 * Checks lengths and words messages for the login window's boxes of maximo characters: recusa
 * refuses a new login or password that could not be typed, loginsLongos lists stored logins
 * already too long, loginLongoDigitado maps a full box to such a stored login, and the two
 * warnings end in the shared advice from ondeTrocar.
 */
#include "inicio/TamanhoAcesso.h"

#include "Sql.h"

namespace TamanhoAcesso {

namespace {

// Where such a login is renamed, and to what; troca says which ("o troque", "cada um").
QString ondeTrocar(const QString &troca)
{
    return QStringLiteral("na Administração, em \"Permissão de Acesso\", %1 por um de até %2 caracteres: a senha e os "
                          "direitos continuam os mesmos.")
        .arg(troca)
        .arg(maximo);
}

} // namespace

QString recusa(const QString &login, const QString &senha)
{
    // The login is checked first, so when both are too long only it is named; a 12-character login
    // reads "O login tem 12 caracteres: a janela de acesso aceita no máximo 10."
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

QStringList loginsLongos(QSqlDatabase db)
{
    // A failed query leaves the list empty, the same answer as no long logins.
    SqlQuery q(db, QStringLiteral("select login from permisso where char_length(login) > :pmaximo order by login"));
    q.bind(QStringLiteral("pmaximo"), maximo);
    QStringList logins;
    if (q.exec())
        while (q.next())
            logins << q.value(0).toString();
    return logins;
}

QString loginLongoDigitado(QSqlDatabase db, const QString &digitado)
{
    // Only a box filled to exactly maximo can hide a longer login: nine typed characters return
    // empty at once.
    if (digitado.size() != maximo)
        return {};  // the box did not stop the typing
    // A login of exactly what was typed is that user's, whatever longer ones begin alike.
    SqlQuery q(db, QStringLiteral("select login from permisso where left(login, :pmaximo) = :plogin"
                                  " and char_length(login) > :pdigitados"
                                  " and not exists (select 1 from permisso p where p.login = :pinteiro)"
                                  " order by login limit 1"));
    // With 'RECEPCAO01' typed and stored logins 'RECEPCAO01A' and 'RECEPCAO01B' but none equal to
    // the typed text, the query returns 'RECEPCAO01A', the first in order.
    q.bind(QStringLiteral("pmaximo"), maximo)
        .bind(QStringLiteral("plogin"), digitado)
        .bind(QStringLiteral("pdigitados"), maximo)
        .bind(QStringLiteral("pinteiro"), digitado);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

QString avisoLoginLongo(const QString &login)
{
    return QStringLiteral("O login %1 tem %2 caracteres e esta janela aceita no máximo %3: com ele não se entra.\n"
                          "Peça a quem cuida dos usuários que, ")
               .arg(login)
               .arg(login.size())
               .arg(maximo) +
           ondeTrocar(QStringLiteral("o troque"));
}

QString avisoLoginsLongos(const QStringList &logins)
{
    if (logins.isEmpty())
        return {};
    return QStringLiteral("Logins com mais de %1 caracteres, com os quais não se entra na janela de acesso: %2.\nTroque-os ")
               .arg(maximo)
               .arg(logins.join(QStringLiteral(", "))) +
           ondeTrocar(QStringLiteral("cada um"));
}

} // namespace TamanhoAcesso
