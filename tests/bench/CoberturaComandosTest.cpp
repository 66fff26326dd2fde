#include "CoberturaComandos.h"
#include "RodadaComandos.h"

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
        {2, "select nome from quarto where situacao = ?", true},
        {3, "select * from caixageral where tipolanc = ?", true},
        {4, "select nome from hospede where status = ? order by nome", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cobre(fontes[c.fonte], QString::fromLatin1(c.enviado)), c.coberto) << c.enviado;

    EXPECT_TRUE(comandosDe("bool d(const QString &text) { return text.startsWith(QLatin1String(\"select \")); }\n").isEmpty())
        << "startsWith(\"select \") tests a text";
}

// A statement built in pieces is known by every piece the code always sends, whatever the code
// adds between them (a table, columns, a condition): a first piece that every statement of its kind
// begins with ("select ", "select * from ") does not cover it once its own statements are gone. A
// subquery written apart is found inside the statement that holds it.
TEST(CoberturaComandos, AStatementBuiltInPiecesIsCoveredOnlyByAStatementHoldingEveryPiece)
{
    const QList<ComandoFonte> fontes = comandosDe(
        "void garcons() {\n"
        "    lista({QStringLiteral(\"select \"), QStringLiteral(\"gar.*,\"), QStringLiteral(\"cid.*\"), QStringLiteral(\"From garcon gar\"),\n"
        "           QStringLiteral(\"left join cidade cid on gar.idcidade = cid.idcidade\"), QStringLiteral(\"order by gar.nome\")});\n"
        "}\n"
        "void pesquisa() {\n"
        "    QStringList linhas{QStringLiteral(\"select \") + colunas.join(u',') + QStringLiteral(\" from \") + tabela + QStringLiteral(\" t\")};\n"
        "    if (!texto.isEmpty()) {\n"
        "        linhas << QStringLiteral(\" where \") + campo + QStringLiteral(\" like :ppesquisa\");\n"
        "    }\n"
        "    linhas << QStringLiteral(\"order by t.\") + campo + limite;\n"
        "    q.setSql(linhas.join(u'\\n'));\n"
        "}\n"
        "QString estada(const QString &t) {\n"
        "    return QStringLiteral(\"(select e.cnthospedagem from hospedagem e where e.idhospede = %1.idhospede limit 1)\").arg(t);\n"
        "}\n"
        "void visor() {\n"
        "    q->setSql(QStringLiteral(\"select * from \") + m_tabela + QStringLiteral(\" where datahora between :DATINI and :DATFIM\")\n"
        "              + (login.isEmpty() ? QString() : QStringLiteral(\" and login = :plogin\")) + condicao\n"
        "              + QStringLiteral(\" order by datahora, \") + m_chave);\n"
        "}\n");
    ASSERT_EQ(fontes.size(), 4);

    const QStringList outros{
        QStringLiteral("select nome from quarto where situacao = ? order by nome"),
        QStringLiteral("select * from caixa where login = ? order by datahora, idcaixa"),
        QStringLiteral("select t.nome, t.idquarto from quarto t where t.situacao = ?"),
        QStringLiteral("select * from temprel order by ordem"),
    };
    const struct {
        int fonte;
        QStringList proprios;
    } casos[] = {
        {0, {QStringLiteral("select gar.*, cid.* From garcon gar left join cidade cid on gar.idcidade = cid.idcidade order by gar.nome")}},
        {1, {QStringLiteral("select t.`idhospede`,t.`nome` from `hospede` t order by t.`nome` limit ?,?"),
             QStringLiteral("select t.`nome` from `hospede` t where `nome` like ? order by t.`nome` limit ?,?")}},
        {2, {QStringLiteral("select r.valor, (select e.cnthospedagem from hospedagem e where e.idhospede = r.idhospede limit ?) from receber r")}},
        {3, {QStringLiteral("select * from caixa where datahora between ? and ? and login = ? order by datahora, idcaixa"),
             QStringLiteral("select * from caixageral where datahora between ? and ? order by datahora, idcaixageral")}},
    };
    for (const auto &c : casos) {
        const ComandoFonte &fonte = fontes[c.fonte];
        for (const QString &proprio : c.proprios)
            EXPECT_TRUE(cobre(fonte, proprio)) << qPrintable(fonte.texto) << " / " << qPrintable(proprio);
        for (const QString &outro : outros)
            EXPECT_FALSE(cobre(fonte, outro)) << qPrintable(fonte.texto) << " / " << qPrintable(outro);
    }
    EXPECT_TRUE(comandosDe("lista({QStringLiteral(\"Select\"), QStringLiteral(\"pra.idprato\"), QStringLiteral(\"from prato pra\")});\n").size() == 1)
        << "a first line that is the statement's word alone begins a statement";
}

// A statement listed as reading all at its screen's request that no step sent any more (the code
// changed its text) is named, and only it: the run fails until the list follows the code.
TEST(CoberturaComandos, AListedStatementNoStepSentIsNamed)
{
    const QStringList listados = listadosSemPasso({});
    ASSERT_GT(listados.size(), 1);
    for (const QString &listado : listados)
        EXPECT_FALSE(motivoDeLerTudo(listado).isEmpty()) << listado.toStdString();
    EXPECT_EQ(listadosSemPasso(listados), QStringList{});
    EXPECT_EQ(listadosSemPasso(listados.mid(1) + QStringList{listados.front() + QStringLiteral(", h.cnthospedagem")}),
              QStringList{listados.front()});
}
