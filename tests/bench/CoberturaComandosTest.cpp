#include "CoberturaComandos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MedicaoBench;

// A statement of the sources against statements as the run keeps them (values as "?"): a list of
// parameters is sent folded, or unfolded when a value kept its type (a date as TIMESTAMP?).
TEST(CoberturaComandos, AListOfParametersMatchesTheSentListWhateverItsValues)
{
    QTemporaryDir pasta;
    QFile fonte(pasta.filePath(QStringLiteral("Auditoria.cpp")));
    ASSERT_TRUE(fonte.open(QIODevice::WriteOnly));
    fonte.write("SqlQuery q(db, QStringLiteral(\"insert into anormal (datahora, codigo, descricao, login)\\n\"\n"
                "                              \"values (:pdatahora, :pcodigo, :pdescricao, :plogin)\"));\n");
    fonte.close();
    const QList<ComandoFonte> fontes = comandosDasFontes(pasta.path());
    ASSERT_EQ(fontes.size(), 1);

    const struct {
        const char *enviado;
        bool coberto;
    } casos[] = {
        {"insert into anormal (datahora, codigo, descricao, login) values (?, ...)", true},
        {"insert into anormal (datahora, codigo, descricao, login) values (TIMESTAMP?, ?, ?, ?)", true},
        {"insert into anormal (datahora, codigo, descricao, login) values (TIMESTAMP?, ?, NULL, ?)", true},
        {"insert into anormal (datahora, codigo) values (?, ...)", false},
        {"insert into anormal (datahora, codigo, descricao, login) select ?, ?, ?, ?", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cobre(fontes.front(), QString::fromLatin1(c.enviado)), c.coberto) << c.enviado;
}

// Only the code's literals count: a statement quoted in a comment is none, and a comment's quote
// does not swallow the code after it.
TEST(CoberturaComandos, StatementsQuotedInCommentsAreNotTheProgramsOwn)
{
    QTemporaryDir pasta;
    QFile fonte(pasta.filePath(QStringLiteral("Comentado.cpp")));
    ASSERT_TRUE(fonte.open(QIODevice::WriteOnly));
    fonte.write("// \"select ... from <one table>\": read by the data set\n"
                "/* \"delete from hospede\" would drop every guest */\n"
                "const auto padrao = R\"(^\"select \")\";\n"
                "const char *aspas = \"'\"; // it's\n"
                "SqlQuery q(db, QStringLiteral(\"select nome from quarto\"));\n");
    fonte.close();
    const QList<ComandoFonte> fontes = comandosDasFontes(pasta.path());
    ASSERT_EQ(fontes.size(), 1);
    EXPECT_EQ(fontes.front().texto, QStringLiteral("select nome from quarto"));
    EXPECT_EQ(fontes.front().linha, 5);
}
