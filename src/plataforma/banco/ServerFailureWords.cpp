/*
 * Turns a DatabaseError into the Portuguese text a person reads. A required-field error gets a
 * message naming the field. Any other error is first written to the SQL trace, then looked up by
 * its code in a table built once, with a general refusal text as the fallback. The table maps
 * groups of codes to one shared text each, and the texts that call for the server's keeper end
 * with the same advice line.
 */
#include "ServerFailureWords.h"

#include "SqlTrace.h"

#include <QHash>

namespace ServerFailureWords {

namespace {
// It starts with a newline, so appending it puts the advice on a line of its own under the
// message.
const QString tellTheKeeper = QStringLiteral("\nAvise o responsável pelo servidor do banco de dados.");

// By the server's code (MariaDB's and the client library's); a code missing here is told as a
// refusal without a reason.
QString wordsFor(const QString &code)
{
    // The lambda fills the table on the first call only, and C++ makes the initialization of a
    // function-local static thread-safe.
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> w;
        // Each listed code becomes a key with the same text, and QHash::insert replaces any
        // earlier entry, so a code listed twice keeps its last text.
        const auto add = [&w](std::initializer_list<const char *> codes, const QString &text) {
            for (const char *code : codes)
                w.insert(QString::fromLatin1(code), text);
        };
        add({"1290", "1792", "1836"},
            QStringLiteral("O servidor do banco de dados está aceitando apenas leituras e recusou a gravação: nada foi gravado.")
                + tellTheKeeper);
        add({"1062", "1586"}, QStringLiteral("Já existe um registro com este código: nada foi gravado."));
        add({"1451", "1217"},
            QStringLiteral("Este registro está ligado a outros e não pode ser excluído nem mudar de código: nada foi gravado."));
        add({"1452", "1216"},
            QStringLiteral("O registro se refere a outro que não existe (talvez excluído por outra estação): nada foi gravado."));
        add({"1048", "1364"}, QStringLiteral("Um campo obrigatório ficou em branco: nada foi gravado."));
        add({"1264", "1265", "1292", "1366", "1406"},
            QStringLiteral("Um valor não cabe no campo do banco de dados onde seria guardado: nada foi gravado."));
        add({"4025"}, QStringLiteral("Um valor foi recusado pelas regras do banco de dados: nada foi gravado."));
        add({"1044", "1142", "1143", "1227", "1370"},
            QStringLiteral("A conta do programa no servidor do banco de dados não tem permissão para esta operação: nada foi gravado.")
                + tellTheKeeper);
        add({"1021", "1114"},
            QStringLiteral("O servidor do banco de dados ficou sem espaço para gravar: nada foi gravado.") + tellTheKeeper);
        add({"1054", "1146", "1356"},
            QStringLiteral("O banco de dados não tem o que este programa procura (o banco e o programa são de versões diferentes): "
                           "nada foi gravado.")
                + tellTheKeeper);
        add({"1040", "1203"},
            QStringLiteral("O servidor do banco de dados não aceita mais conexões agora: nada foi gravado.\n"
                           "Repita a operação em instantes; se voltar a acontecer, avise o responsável pelo servidor."));
        // A statement over its time limit is undone whole, and the operation with it.
        add({"1969", "3024"}, QStringLiteral("O servidor do banco de dados interrompeu a operação, que passou do tempo permitido: "
                                             "nada foi gravado.\n"
                                             "Repita a operação; se voltar a acontecer, avise o responsável pelo servidor."));
        // These codes reuse Sql's own unreachable wording, so the person reads the same text
        // wherever the server is found out of reach.
        add({"2002", "2003", "2005"}, Sql::serverUnreachableText());
        return w;
    }();
    // Any code not inserted above, including an empty one, gets this general refusal.
    return words.value(code, QStringLiteral("O servidor do banco de dados recusou a operação: nada foi gravado.\n"
                                            "Se voltar a acontecer, avise o responsável pelo servidor do banco de dados."));
}
} // namespace

QString of(const DatabaseError &error)
{
    // This check runs before the trace, so required-field errors are never traced and their code
    // is not consulted.
    if (error.requiredField)
        return QStringLiteral("É obrigatório o preenchimento do campo %1: nada foi gravado.").arg(error.fieldName);
    // simplified() folds line breaks and runs of spaces, which keeps the entry on one trace line,
    // written as an SQL comment.
    SqlTrace::statement(QStringLiteral("-- erro %1: %2 (%3)").arg(error.code, error.message.simplified(), error.status.simplified()));
    return wordsFor(error.code);
}

} // namespace ServerFailureWords
