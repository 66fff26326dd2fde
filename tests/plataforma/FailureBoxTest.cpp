#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "Refusal.h"
#include "FailureBox.h"
#include "ScriptedMessages.h"
#include "Sql.h"

#include <gtest/gtest.h>

namespace {

DatabaseError servidor(const char *codigo, const char *mensagem)
{
    return DatabaseError{QString::fromLatin1(codigo), QString::fromUtf8(mensagem), QStringLiteral("status")};
}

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
         QStringLiteral("Erro no banco de dados: 1452\r\rMensagem .............: Cannot add or update a child row\r\r"
                        "StatusCode ...........: status"),
         Messages::Icon::Error},
    };
    ScriptedMessages &caixas = ScriptedMessages::current();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DataSet::errorText(c.erro), c.texto);
        if (Sql::isToldInUsersWords(c.erro)) {
            EXPECT_EQ(DataSet::rolledBackText(c.erro), c.texto) << "never \"the server refused\"";
        }
        caixas.clear();
        FailureBox::show(c.erro);
        ASSERT_EQ(caixas.boxes().size(), 1u);
        EXPECT_EQ(caixas.boxes()[0].text, c.texto);
        EXPECT_EQ(caixas.boxes()[0].icon, c.icone);
    }
    caixas.clear();
    FailureBox::show(DatabaseError{});
    EXPECT_TRUE(caixas.boxes().empty());
}

} // namespace
