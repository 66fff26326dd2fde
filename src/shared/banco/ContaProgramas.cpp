#include "banco/ContaProgramas.h"

#include <QRegularExpression>

namespace ContaProgramas {

bool bancoValido(const QString &banco)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return nome.match(banco).hasMatch();
}

bool contaValida(const QString &conta)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    return nome.match(conta).hasMatch() && conta != QLatin1String("root");
}

bool hostValido(const QString &host)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9.%_:-]{1,60}$"));
    return nome.match(host).hasMatch();
}

QStringList direitos(const QString &banco, const QString &conta, const QString &host)
{
    if (!bancoValido(banco) || !contaValida(conta) || !hostValido(host))
        return {};
    const QString quem = QStringLiteral("'%1'@'%2'").arg(conta, host);
    const QString base = QStringLiteral("`%1`.*").arg(banco);
    return {
        QStringLiteral("REVOKE ALL PRIVILEGES ON *.* FROM %1").arg(quem),
        QStringLiteral("REVOKE GRANT OPTION ON *.* FROM %1").arg(quem),
        // Both revokes below refuse an account with no grant on the database: this gives it one.
        QStringLiteral("GRANT SELECT ON %1 TO %2 WITH GRANT OPTION").arg(base, quem),
        QStringLiteral("REVOKE GRANT OPTION ON %1 FROM %2").arg(base, quem),
        QStringLiteral("REVOKE ALL PRIVILEGES ON %1 FROM %2").arg(base, quem),
        // Rows, the reports' scratch tables, the chart procedures (SQL SECURITY INVOKER) and,
        // for the backup, the views' definitions.
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, EXECUTE, SHOW VIEW ON %1 TO %2")
            .arg(base, quem),
        // The backup's dump reads the procedures' definitions, which the server shows only to
        // their definer (the administrator who loaded the schema) or to whoever reads this
        // table: it holds the text of the server's stored routines, nothing else.
        QStringLiteral("GRANT SELECT ON mysql.proc TO %1").arg(quem),
    };
}

} // namespace ContaProgramas
