/*
 * Creates test users in permisso with every right column set to one value. The list of right
 * columns is read from the schema once and then cached.
 */
#include "ProgramaTeste.h"

const QStringList &todosOsDireitos()
{
    // Computed on the first call only and reused by every later call.
    static const QStringList direitos = [] {
        QStringList d;
        SqlQuery q(TestDatabase::connection(),
                   QStringLiteral("select column_name from information_schema.columns where table_schema = database() "
                                  "and table_name = 'permisso' and ordinal_position > 5 order by ordinal_position"));
        q.exec();
        while (q.next())
            d << q.value(0).toString();
        return d;
    }();
    return direitos;
}

void criaUsuarioComDireitos(const QString &login, const QString &direitos, const QString &senhaHash)
{
    QStringList colunas{QStringLiteral("login"), QStringLiteral("senha")};
    QStringList valores{QStringLiteral(":login"), QStringLiteral(":senha")};
    for (const QString &d : todosOsDireitos()) {
        colunas << u'`' + d + u'`';
        // Every right binds the same :direito placeholder, so all rights get the same value.
        valores << QStringLiteral(":direito");
    }
    TestDatabase::exec(QStringLiteral("insert into permisso (%1) values (%2)").arg(colunas.join(u','), valores.join(u',')),
                       {{QStringLiteral("login"), login},
                        {QStringLiteral("senha"), senhaHash.isEmpty() ? QVariant() : QVariant(senhaHash)},
                        {QStringLiteral("direito"), direitos.isEmpty() ? QVariant() : QVariant(direitos)}});
}
