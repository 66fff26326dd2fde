#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "RespostaPerdida.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Perde = RespostaPerdida::Perde;
using Depois = RespostaPerdida::Depois;

// A city typed into a list and saved, the network failing at one point of the save.
class RespostaPerdidaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDatabase::reset();
        cidades.close();
        ASSERT_TRUE(cidades.open());
        ASSERT_TRUE(cidades.append());
        cidades.field("nomecidade").setValue("CAMPINAS");
        boxes.clear();
    }
    // Counted by another workstation: the program's own connection may be out of reach.
    static int gravadas()
    {
        QSqlQuery q(TestDatabase::otherWorkstation());
        return q.exec("select count(*) from cidade where nomecidade = 'CAMPINAS'") && q.next() ? q.value(0).toInt() : -1;
    }
    void esperaGravadaUmaVez()
    {
        EXPECT_EQ(cidades.state(), DataSetState::Browse);
        EXPECT_FALSE(cidades.hasUnsettledWrite());
        EXPECT_EQ(gravadas(), 1);
        EXPECT_EQ(cidades.field("idcidade").value(), TestDatabase::scalar("select idcidade from cidade")) << "the key the server gave";
    }
    void esperaComoDigitada()
    {
        EXPECT_EQ(cidades.state(), DataSetState::Insert);
        EXPECT_EQ(cidades.field("nomecidade").asString(), "CAMPINAS");
        EXPECT_TRUE(cidades.field("idcidade").isNull());
    }
    DataSet cidades{TestDatabase::connection(), QStringLiteral("select * from cidade")};
    ScriptedMessages &boxes = ScriptedMessages::current();
};

// Wherever the connection drops, the save is written once: a commit the server did counts as saved
// (the row as after a save, nothing told); anything lost before it wrote nothing, which is said,
// and the row stays as typed to be saved again.
TEST_F(RespostaPerdidaTest, ASaveCutAnywhereIsWrittenOnceAndSaysWhatHappened)
{
    const struct Caso {
        const char *nome;
        const char *comando;
        const char *depoisDe;
        Perde perde;
        bool gravou;
    } casos[] = {
        {"the reply to the COMMIT", "^commit$", "^insert into `cidade`", Perde::Resposta, true},
        {"the COMMIT itself", "^commit$", "^insert into `cidade`", Perde::Comando, false},
        {"the reply to the insert", "^insert into `cidade`", "", Perde::Resposta, false},
        {"the reply to the read-back of the row", "^select \\* from `cidade`", "^insert into `cidade`", Perde::Resposta, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        {
            RespostaPerdida rede(QString::fromLatin1(c.comando), QString::fromLatin1(c.depoisDe), c.perde);
            EXPECT_EQ(cidades.post(), c.gravou);
            EXPECT_TRUE(rede.cortou());
        }
        if (c.gravou) {
            EXPECT_EQ(boxes.texts(), QStringList{});
            esperaGravadaUmaVez();
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::conexaoCaiu});
        EXPECT_EQ(gravadas(), 0);
        esperaComoDigitada();
        boxes.clear();
        EXPECT_TRUE(cidades.post());
        EXPECT_EQ(boxes.texts(), QStringList{});
        esperaGravadaUmaVez();
    }
}

// While the server cannot be reached after a lost reply, the save is told as undecided and a new
// save asks first: a commit the server did is shown saved and not written again; one it never got
// is written then.
TEST_F(RespostaPerdidaTest, AnUndecidedSaveIsAskedAboutBeforeItIsSavedAgain)
{
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        const bool gravou = perde == Perde::Resposta;
        SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got the commit");
        SetUp();
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into `cidade`"), perde, Depois::ForaDoAlcance);
        EXPECT_FALSE(cidades.post());
        EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::conexaoCaiuSemResposta});
        esperaComoDigitada();
        EXPECT_TRUE(cidades.hasUnsettledWrite());

        boxes.clear();
        EXPECT_FALSE(cidades.post()) << "still out of reach";
        EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
        EXPECT_EQ(gravadas(), gravou ? 1 : 0);
        esperaComoDigitada();

        rede.volta();
        boxes.clear();
        EXPECT_TRUE(cidades.post());
        EXPECT_EQ(boxes.texts(), gravou ? QStringList{FalhasDoServidor::gravacaoSemRespostaFeita} : QStringList{});
        esperaGravadaUmaVez();
    }
}

// A deletion is asked about as a save is: deleted again once the server answers, a row the lost
// commit did delete is said to be deleted and leaves the list, never taken for another desk's work.
TEST_F(RespostaPerdidaTest, AnUndecidedDeletionIsAskedAboutBeforeItIsDeletedAgain)
{
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        const bool excluiu = perde == Perde::Resposta;
        SCOPED_TRACE(excluiu ? "the server did the commit" : "the server never got the commit");
        SetUp();
        ASSERT_TRUE(cidades.post());
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^delete from `cidade`"), perde, Depois::ForaDoAlcance);
        EXPECT_FALSE(cidades.remove());
        EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::conexaoCaiuSemResposta});

        boxes.clear();
        EXPECT_FALSE(cidades.remove()) << "still out of reach";
        EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
        EXPECT_EQ(gravadas(), excluiu ? 0 : 1);
        EXPECT_EQ(cidades.recordCount(), 1);

        rede.volta();
        boxes.clear();
        EXPECT_TRUE(cidades.remove());
        EXPECT_EQ(boxes.texts(), excluiu ? QStringList{FalhasDoServidor::exclusaoSemRespostaFeita} : QStringList{});
        EXPECT_EQ(gravadas(), 0);
        EXPECT_EQ(cidades.recordCount(), 0);
    }
}

// Any operation of several statements: a commit whose reply was lost is told as done when it was.
TEST_F(RespostaPerdidaTest, AnOperationWhoseCommitReplyIsLostIsDoneOnce)
{
    QSqlDatabase db = TestDatabase::connection();
    const auto opera = [&db] {
        return Transaction::run(db, [&db] {
            SqlQuery q(db, QStringLiteral("insert into cidade (nomecidade) values ('CAMPINAS')"));
            return q.exec() ? DatabaseError() : q.error();
        });
    };
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"));
        const DatabaseError erro = opera();
        EXPECT_FALSE(erro.isValid()) << erro.message.toStdString();
        EXPECT_TRUE(rede.cortou());
    }
    EXPECT_EQ(gravadas(), 1);
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Comando);
        EXPECT_EQ(opera().message, FalhasDoServidor::conexaoCaiu);
    }
    EXPECT_EQ(gravadas(), 1);
}

} // namespace
