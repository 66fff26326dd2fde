/*
 * Checks how database failures reach the user. DataSet::errorText and rolledBackText turn a
 * DatabaseError into Portuguese text. FailureBox::show shows that text in a box, which
 * ScriptedMessages records instead of displaying. SqlTrace writes the server's own code and
 * message to a file. Each table pairs an error with the exact text and icon expected.
 */
#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "Refusal.h"
#include "FailureBox.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "SqlTrace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The error's third field is always the text "status"; these tests never check it.
DatabaseError servidor(const char *codigo, const char *mensagem)
{
    return DatabaseError{QString::fromLatin1(codigo), QString::fromUtf8(mensagem), QStringLiteral("status")};
}

// Moves the server's message into status and puts the user's words in message. This is the shape
// the test expects for a dropped connection or an interrupted statement.
DatabaseError emPalavras(DatabaseError erro, const QString &texto)
{
    erro.status = erro.message;
    erro.message = texto;
    return erro;
}

// A refusal the program makes on purpose is said in its own words, in a box that is no error,
// whichever text the screen asks for; the server's failures keep their code, except those told
// in the user's words (a dropped connection, a statement the server interrupted).
TEST(FailureBox, ARefusalIsSaidInWordsAndTheServersFailuresAsSuch)
{
    // A text with a line break, which must reach the box unchanged.
    const QString limite = QStringLiteral("O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 9,99.");
    const struct Caso {
        const char *nome;
        DatabaseError erro;
        QString texto;
        Messages::Icon icone;
    } casos[] = {
        {"a refusal", Refusal::of(limite), limite, Messages::Icon::Warning},
        {"a connection lost", emPalavras(servidor("2013", "Lost connection to server during query"), FalhasDoServidor::conexaoCaiu),
         FalhasDoServidor::conexaoCaiu, Messages::Icon::Error},
        {"an interrupted statement", emPalavras(servidor("1317", "Query execution was interrupted"), FalhasDoServidor::servidorInterrompeu),
         FalhasDoServidor::servidorInterrompeu, Messages::Icon::Error},
        {"a server's error", servidor("1452", "Cannot add or update a child row"),
         QStringLiteral("O registro se refere a outro que não existe (talvez excluído por outra estação): nada foi gravado."),
         Messages::Icon::Error},
    };
    // The recorder is shared, so it is cleared before each show; otherwise boxes() would also hold
    // the boxes of earlier cases.
    ScriptedMessages &caixas = ScriptedMessages::current();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // For all four cases, errorText and rolledBackText are expected to give the same text.
        EXPECT_EQ(DataSet::errorText(c.erro), c.texto);
        EXPECT_EQ(DataSet::rolledBackText(c.erro), c.texto);
        caixas.clear();
        FailureBox::show(c.erro);
        ASSERT_EQ(caixas.boxes().size(), 1u);
        EXPECT_EQ(caixas.boxes()[0].text, c.texto);
        // Only the refusal is expected to show a warning icon; every server failure shows an error
        // icon.
        EXPECT_EQ(caixas.boxes()[0].icon, c.icone);
    }
    caixas.clear();
    // An empty DatabaseError is expected to show no box at all.
    FailureBox::show(DatabaseError{});
    EXPECT_TRUE(caixas.boxes().empty());
}

// Every failure of the server a desk can meet reaches the person in Portuguese words alone, saying
// what happened and that nothing was written; the server's code and text go to the SQL trace.
TEST(FailureBox, EveryServerFailureIsToldInWordsAloneAndTraced)
{
    // Added to the failures the desk cannot solve alone: a read-only server, a missing permission
    // and a full table.
    const QString avise = QStringLiteral("\nAvise o responsável pelo servidor do banco de dados.");
    const struct Caso {
        const char *codigo;
        const char *servidor;
        QString texto;
    } casos[] = {
        {"1290", "The MariaDB server is running with the --read-only option so it cannot execute this statement",
         QStringLiteral("O servidor do banco de dados está aceitando apenas leituras e recusou a gravação: nada foi gravado.") + avise},
        {"1062", "Duplicate entry 'RJ' for key 'PRIMARY'", QStringLiteral("Já existe um registro com este código: nada foi gravado.")},
        {"1451", "Cannot delete or update a parent row: a foreign key constraint fails",
         QStringLiteral("Este registro está ligado a outros e não pode ser excluído nem mudar de código: nada foi gravado.")},
        {"1048", "Column 'nome' cannot be null", QStringLiteral("Um campo obrigatório ficou em branco: nada foi gravado.")},
        {"1406", "Data too long for column 'nome' at row 1",
         QStringLiteral("Um valor não cabe no campo do banco de dados onde seria guardado: nada foi gravado.")},
        {"4025", "CONSTRAINT `valor` failed", QStringLiteral("Um valor foi recusado pelas regras do banco de dados: nada foi gravado.")},
        {"1142", "INSERT command denied to user 'hotel'@'localhost' for table 'caixa'",
         QStringLiteral("A conta do programa no servidor do banco de dados não tem permissão para esta operação: nada foi gravado.")
             + avise},
        {"1114", "The table 'caixa' is full",
         QStringLiteral("O servidor do banco de dados ficou sem espaço para gravar: nada foi gravado.") + avise},
        {"1146", "Table 'hotel.caixa' doesn't exist", FalhasDoServidor::bancoDeOutraVersao},
        {"1054", "Unknown column 'saldofinal' in 'field list'", FalhasDoServidor::bancoDeOutraVersao},
        {"1969", "Query execution was interrupted (max_statement_time exceeded)", FalhasDoServidor::servidorPassouDoTempo},
        {"2003", "Can't connect to server on '10.0.0.9' (113)", FalhasDoServidor::servidorInalcancavel},
        {"1180", "Got error 5 during COMMIT",
         QStringLiteral("O servidor do banco de dados recusou a operação: nada foi gravado.\n"
                        "Se voltar a acontecer, avise o responsável pelo servidor do banco de dados.")},
    };
    QTemporaryDir pasta;
    // Tracing starts before the loop, so every errorText call below can leave its line in the
    // file. Tracing is stopped before the file is read.
    SqlTrace::start(pasta.filePath(QStringLiteral("trace")));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(DataSet::errorText(servidor(c.codigo, c.servidor)), c.texto);
    }
    // A value left empty is told by the field's name; it comes from the program, not from the
    // server.
    DatabaseError semValor = DatabaseError::missingValue(QStringLiteral("nomecidade"));
    EXPECT_EQ(DataSet::errorText(semValor), "É obrigatório o preenchimento do campo nomecidade: nada foi gravado.");
    SqlTrace::stop();
    QFile trace(pasta.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString tracado = QString::fromUtf8(trace.readAll());
    // Each server code and message must appear in the trace as "-- erro <code>: <message>".
    for (const Caso &c : casos)
        EXPECT_TRUE(tracado.contains(QStringLiteral("-- erro %1: %2").arg(QLatin1String(c.codigo), QString::fromUtf8(c.servidor))))
            << c.codigo << " is kept for whoever looks into it";
}

} // namespace
