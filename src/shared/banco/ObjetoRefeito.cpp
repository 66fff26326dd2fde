/*
 * Checks a saved definition before it is made again and looks up whether the object is in a
 * database afterwards. criaSo matches the CREATE text against one regular expression built for the
 * given kind and name, and rejects any kind outside its list. existe counts the matching rows in
 * the information_schema table for that kind. The two functions share no state.
 */
#include "banco/ObjetoRefeito.h"

#include "Sql.h"
#include "banco/FormaBanco.h"

#include <QRegularExpression>

namespace ObjetoRefeito {

// The match is case-sensitive and anchored at the start, and the optional clauses must come in the
// pattern's order. The name must be written exactly as FormaBanco::nomeSql writes it and be
// followed by a space or '('. A name followed by anything else, such as a dot, does not match.
bool criaSo(const QString &criacao, const QString &tipo, const QString &nome)
{
    static const QStringList tipos{QStringLiteral("VIEW"),     QStringLiteral("TRIGGER"), QStringLiteral("EVENT"),
                                   QStringLiteral("PROCEDURE"), QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE"),
                                   QStringLiteral("PACKAGE BODY")};
    if (!tipos.contains(tipo))
        return false;
    // A name between backquotes, a doubled one inside it.
    const QString entreCrases = QStringLiteral("`(?:[^`]|``)*`");
    // The DEFINER user and its optional host are each one backquoted name. For example,
    // DEFINER=`u`@`h` matches, and so does DEFINER=`u` alone.
    const QRegularExpression forma(QStringLiteral("^CREATE(?: ALGORITHM=[A-Z]+)?(?: DEFINER=%1(?:@%1)?)?(?: SQL SECURITY [A-Z]+)?"
                                                  "(?: AGGREGATE)? %2 %3[ (]")
                                       .arg(entreCrases, QRegularExpression::escape(tipo),
                                            QRegularExpression::escape(FormaBanco::nomeSql(nome))));
    return forma.match(criacao).hasMatch();
}

bool existe(QSqlDatabase db, const QString &banco, const QString &tipo, const QString &nome, const QString &tabela, QString *erro)
{
    QString onde;
    if (tipo == QLatin1String("VIEW"))
        onde = QStringLiteral("information_schema.views WHERE table_schema = :pbanco AND table_name = :pnome");
    else if (tipo == QLatin1String("TRIGGER"))
        // By its table: by the schema alone the server opens every table it has.
        onde = QStringLiteral("information_schema.triggers WHERE event_object_schema = :pbanco AND event_object_table = :ptabela "
                              "AND trigger_name = :pnome");
    else if (tipo == QLatin1String("EVENT"))
        onde = QStringLiteral("information_schema.events WHERE event_schema = :pbanco AND event_name = :pnome");
    else
        onde = QStringLiteral("information_schema.routines WHERE routine_schema = :pbanco AND routine_type = :ptipo "
                              "AND routine_name = :pnome");
    // Any kind other than VIEW, TRIGGER or EVENT is looked up among the routines by its
    // routine_type.
    SqlQuery q(db, QStringLiteral("SELECT count(*) FROM ") + onde);
    q.bind(QStringLiteral("pbanco"), banco).bind(QStringLiteral("pnome"), nome);
    // Each placeholder is bound only when the chosen text contains it: tabela only for a trigger,
    // and tipo only for a routine.
    if (onde.contains(QLatin1String(":ptabela")))
        q.bind(QStringLiteral("ptabela"), tabela);
    if (onde.contains(QLatin1String(":ptipo")))
        q.bind(QStringLiteral("ptipo"), tipo);
    // erro must point to a string. A false return with a message means the answer is unknown, not
    // that the object is absent.
    if (!q.exec() || !q.next()) {
        *erro = q.error().message;
        return false;
    }
    return q.value(0).toInt() > 0;
}

} // namespace ObjetoRefeito
