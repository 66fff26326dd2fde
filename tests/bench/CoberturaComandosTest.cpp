#include "CoberturaComandos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MedicaoBench;

namespace {
// The statements of one source file holding codigo.
QList<ComandoFonte> comandosDe(const char *codigo)
{
    QTemporaryDir pasta;
    QFile fonte(pasta.filePath(QStringLiteral("Fonte.cpp")));
    if (!fonte.open(QIODevice::WriteOnly))
        return {};
    fonte.write(codigo);
    fonte.close();
    return comandosDasFontes(pasta.path());
}
} // namespace

// A statement of the sources against statements as the run keeps them (values as "?"): a list of
// parameters is sent folded, or unfolded when a value kept its type (a date as TIMESTAMP?).
TEST(CoberturaComandos, AListOfParametersMatchesTheSentListWhateverItsValues)
{
    const QList<ComandoFonte> fontes = comandosDe("SqlQuery q(db, QStringLiteral(\"insert into anormal (datahora, codigo, descricao, login)\\n\"\n"
                                                  "                              \"values (:pdatahora, :pcodigo, :pdescricao, :plogin)\"));\n");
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
    const QList<ComandoFonte> fontes = comandosDe("// \"select ... from <one table>\": read by the data set\n"
                                                  "/* \"delete from hospede\" would drop every guest */\n"
                                                  "const auto padrao = R\"(^\"select \")\";\n"
                                                  "const char *aspas = \"'\"; // it's\n"
                                                  "SqlQuery q(db, QStringLiteral(\"select nome from quarto\"));\n");
    ASSERT_EQ(fontes.size(), 1);
    EXPECT_EQ(fontes.front().texto, QStringLiteral("select nome from quarto"));
    EXPECT_EQ(fontes.front().linha, 5);
}

// A statement written as a list of lines: its subquery's line, which begins with a blank, is part of
// the statement sent, wherever it stands in it; a statement's own first line still starts it.
TEST(CoberturaComandos, ASubquerysLineOfAListOfLinesIsFoundInsideTheStatementSent)
{
    const QList<ComandoFonte> fontes = comandosDe("QStringList sql{QStringLiteral(\"select q.nome, h.observacao from quarto q\"),\n"
                                                  "                QStringLiteral(\"left join hospedagem h on h.cnthospedagem =\"),\n"
                                                  "                QStringLiteral(\" (select u.cnthospedagem from hospedagem u where u.idquarto = q.idquarto\"),\n"
                                                  "                QStringLiteral(\"  and u.status = 'A' limit 1)\")};\n");
    ASSERT_EQ(fontes.size(), 2);
    const QString enviado = QStringLiteral("select q.nome, h.observacao from quarto q left join hospedagem h on h.cnthospedagem ="
                                           " (select u.cnthospedagem from hospedagem u where u.idquarto = q.idquarto and u.status = ?"
                                           " limit ?)");
    for (const ComandoFonte &f : fontes)
        EXPECT_TRUE(cobre(f, enviado)) << qPrintable(f.texto);
    EXPECT_FALSE(cobre(fontes.front(), QStringLiteral("select ? from dual where exists (select q.nome, h.observacao from quarto q)")))
        << "a statement's first line starts it";
    EXPECT_FALSE(cobre(fontes.back(), QStringLiteral("select u.cnthospedagem from reserva u where u.idquarto = ?")));
}

// A statement is covered by the same statement sent, never by a longer one that begins with it;
// one built in pieces (a "+", a variable appended to, the first of a list of lines) is covered by
// any statement it begins; a text the code only compares with is no statement.
TEST(CoberturaComandos, AStatementIsCoveredByTheWholeStatementSentUnlessItIsBuiltInPieces)
{
    const QList<ComandoFonte> fontes = comandosDe(
        "void a() { qyTemp = consulta(QStringLiteral(\"select * from temp\")); }\n"
        "void b() { consulta.setSql(QStringLiteral(\"select nome from hospede where month(nascimento) = :pmes\") + ordem()); }\n"
        "void c() {\n"
        "    QString sql = QStringLiteral(\"select nome from quarto where situacao = :psituacao\");\n"
        "    if (tipo)\n"
        "        sql += QStringLiteral(\" and tipo = :ptipo\");\n"
        "}\n"
        "void d() { AbreConsulta(q, {QStringLiteral(\"select * from caixageral\"), QStringLiteral(\" where tipolanc = 'F'\")}, p); }\n"
        "const QString selecao = QStringLiteral(\"select nome from hospede where status = 'A'\");\n"
        "void e() { AbreConsulta(q, {selecao, QStringLiteral(\" order by nome\")}, p); }\n");
    ASSERT_EQ(fontes.size(), 5);

    const struct {
        int fonte;
        const char *enviado;
        bool coberto;
    } casos[] = {
        {0, "select * from temp", true},
        {0, "select * from temprel order by ordem", false},
        {0, "select * from temp where id = ?", false},
        {1, "select nome from hospede where month(nascimento) = ? order by nome", true},
        {1, "select nome from hospede where month(nascimento) = ?", true},
        {1, "select nome, email from hospede where month(nascimento) = ?", false},
        {2, "select nome from quarto where situacao = ? and tipo = ?", true},
        {3, "select * from caixageral where tipolanc = ?", true},
        {4, "select nome from hospede where status = ? order by nome", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cobre(fontes[c.fonte], QString::fromLatin1(c.enviado)), c.coberto) << c.enviado;

    EXPECT_TRUE(comandosDe("bool d(const QString &text) { return text.startsWith(QLatin1String(\"select \")); }\n").isEmpty())
        << "startsWith(\"select \") tests a text";
}
