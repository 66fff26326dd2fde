#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "OperacaoSemResposta.h"
#include "RespostaPerdida.h"
#include "ScriptedMessages.h"
#include "ServerWait.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "UndecidedOperation.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <thread>
#include <QTest>
#include <QTimer>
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

// Cancelling a save left undecided keeps the question: asked at once when the server answers by
// then, or else by the next save, a written row is shown as saved and a row never written is
// said to be so; the row typed again is saved only when the first was not written, or when the
// person saves it again knowing it was.
TEST_F(RespostaPerdidaTest, CancellingAnUndecidedSaveKeepsItsQuestion)
{
    for (const Perde perde : {Perde::Resposta, Perde::Comando})
        for (const bool respondeAoCancelar : {true, false}) {
            const bool gravou = perde == Perde::Resposta;
            SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got the commit");
            SCOPED_TRACE(respondeAoCancelar ? "back when cancelled" : "back after the cancel");
            SetUp();
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into `cidade`"), perde, Depois::ForaDoAlcance);
            EXPECT_FALSE(cidades.post());
            EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::conexaoCaiuSemResposta});
            boxes.clear();
            if (respondeAoCancelar) {
                rede.volta();
                cidades.cancel();
                EXPECT_EQ(boxes.texts(), QStringList{gravou ? FalhasDoServidor::gravacaoSemRespostaFeita
                                                            : OperacaoSemResposta::gravacaoNaoFeita});
                EXPECT_EQ(cidades.recordCount(), gravou ? 1 : 0);
                if (gravou)
                    esperaGravadaUmaVez();
                EXPECT_EQ(gravadas(), gravou ? 1 : 0);
                continue;
            }
            cidades.cancel();
            EXPECT_EQ(boxes.texts(), QStringList{});
            EXPECT_EQ(cidades.recordCount(), 0);
            EXPECT_TRUE(cidades.hasUnsettledWrite());

            // Typed again.
            ASSERT_TRUE(cidades.append());
            cidades.field("nomecidade").setValue("CAMPINAS");
            EXPECT_FALSE(cidades.post()) << "still out of reach: nothing is written";
            EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
            rede.volta();
            boxes.clear();
            EXPECT_EQ(cidades.post(), !gravou);
            EXPECT_EQ(gravadas(), 1);
            EXPECT_FALSE(cidades.hasUnsettledWrite());
            if (!gravou) {
                EXPECT_EQ(boxes.texts(), QStringList{});
                continue;
            }
            EXPECT_EQ(boxes.texts(), QStringList{FalhasDoServidor::gravacaoSemRespostaFeita});
            ASSERT_EQ(cidades.recordCount(), 2) << "the written row, and the one typed again";
            EXPECT_EQ(cidades.valueAt(0, cidades.fieldIndex("idcidade")), TestDatabase::scalar("select idcidade from cidade"));
            EXPECT_EQ(cidades.state(), DataSetState::Insert);
            EXPECT_TRUE(cidades.post()) << "saved again by a person who knows";
            EXPECT_EQ(gravadas(), 2);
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

// A save whose answer is lost belongs to its list: an operation of another window goes on
// without taking that answer, and writes once.
TEST_F(RespostaPerdidaTest, AnUndecidedSaveIsLeftForItsList)
{
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into `cidade`"), Perde::Resposta, Depois::ForaDoAlcance);
        cidades.post();
        EXPECT_TRUE(rede.cortou());
        rede.volta();
        boxes.clear();
        QObject outraJanela;
        const LostCommit::MadeIn feito(&outraJanela, QStringLiteral("A cidade SOROCABA"));
        const DatabaseError outra = Transaction::run(cidades.database(), [this] {
            SqlQuery q(cidades.database(), QStringLiteral("insert into cidade (nomecidade) values ('SOROCABA')"));
            return q.exec() ? DatabaseError() : q.error();
        });
        EXPECT_FALSE(outra.isValid()) << outra.message.toStdString();
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(gravadas(), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from cidade where nomecidade = 'SOROCABA'").toInt(), 1);
}

} // namespace

namespace {

QSqlDatabase programa() { return TestDatabase::connection(); }

DatabaseError insereCidade(const QString &nome)
{
    return Transaction::run(programa(), [&nome] {
        SqlQuery q(programa(), QStringLiteral("insert into cidade (nomecidade) values (:nome)"));
        q.bind(QStringLiteral("nome"), nome);
        return q.exec() ? DatabaseError() : q.error();
    });
}

DatabaseError insereCampinas() { return insereCidade(QStringLiteral("CAMPINAS")); }

int cidadesGravadas()
{
    QSqlQuery q(TestDatabase::otherWorkstation());
    return q.exec("select count(*) from cidade where nomecidade = 'CAMPINAS'") && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// While an operation's outcome is not known, nothing else is written on its connection: the next
// operation asks first. Written, the person is told so and nothing more is written, until they do
// it again knowing it; not written, the operation runs.
TEST(OperacaoIndecisa, NothingIsWrittenUntilAnUndecidedOperationIsKnown)
{
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        const bool gravou = perde == Perde::Resposta;
        SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got the commit");
        TestDatabase::reset();
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), perde, Depois::ForaDoAlcance);
        EXPECT_EQ(insereCampinas().message, FalhasDoServidor::conexaoCaiuSemResposta);
        EXPECT_EQ(insereCampinas().message, FalhasDoServidor::servidorInalcancavel);
        EXPECT_EQ(cidadesGravadas(), gravou ? 1 : 0);

        rede.volta();
        const DatabaseError repetida = insereCampinas();
        if (gravou) {
            EXPECT_EQ(repetida.message, OperacaoSemResposta::anteriorGravada);
            EXPECT_EQ(cidadesGravadas(), 1);
            EXPECT_FALSE(insereCampinas().isValid()) << "done again by a person who knows";
            EXPECT_EQ(cidadesGravadas(), 2);
        } else {
            EXPECT_FALSE(repetida.isValid()) << repetida.message.toStdString();
            EXPECT_EQ(cidadesGravadas(), 1);
        }
    }
}

// What the program runs on its own, once the server answers again, goes on without taking the
// answer of an undecided operation: the person's next operation gets it.
TEST(OperacaoIndecisa, ARunInTheBackgroundLeavesTheAnswerForThePerson)
{
    TestDatabase::reset();
    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Resposta, Depois::ForaDoAlcance);
    EXPECT_EQ(insereCampinas().message, FalhasDoServidor::conexaoCaiuSemResposta);
    rede.volta();
    {
        const LostCommit::InBackground sozinho;
        const DatabaseError propria = Transaction::run(programa(), [] {
            SqlQuery q(programa(), QStringLiteral("insert into cidade (nomecidade) values ('SOROCABA')"));
            return q.exec() ? DatabaseError() : q.error();
        });
        EXPECT_FALSE(propria.isValid()) << propria.message.toStdString();
    }
    EXPECT_EQ(insereCampinas().message, OperacaoSemResposta::anteriorGravada);
    EXPECT_EQ(cidadesGravadas(), 1);
}

// The window where an operation was left undecided is closed before its answer is known: the
// answer, naming it, is told as soon as the server gives it (a poll's read), not kept for a window
// that will never ask.
TEST(OperacaoIndecisa, TheAnswerOfAClosedWindowsOperationIsToldOnceKnown)
{
    TestDatabase::reset();
    ScriptedMessages &caixas = ScriptedMessages::current();
    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Resposta, Depois::ForaDoAlcance);
    {
        QObject janela;
        const LostCommit::MadeIn feito(&janela, QStringLiteral("A cidade CAMPINAS"));
        EXPECT_EQ(insereCampinas().message, FalhasDoServidor::conexaoCaiuSemResposta);
    }
    rede.volta();
    caixas.clear();
    SqlQuery poll(programa(), QStringLiteral("select count(*) from cidade"));
    ASSERT_TRUE(poll.exec());
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{"A cidade CAMPINAS, que ficou sem resposta do servidor, foi gravada."});
    EXPECT_FALSE(insereCampinas().isValid()) << "told: the person's next operation runs";
    EXPECT_EQ(cidadesGravadas(), 2);
}

// Two windows each leave an operation undecided, the second once the server had answered about
// the first: when each reads its lists again, it is told its own operation's answer, once, and
// never the other's.
TEST(OperacaoIndecisa, EachWindowIsToldItsOwnUndecidedOperation)
{
    TestDatabase::reset();
    ScriptedMessages &caixas = ScriptedMessages::current();
    QObject caixa, consumo;
    const auto perdida = [](QObject *janela, const QString &cidade) {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Resposta, Depois::ForaDoAlcance);
        const LostCommit::MadeIn feito(janela, QStringLiteral("A cidade ") + cidade);
        EXPECT_EQ(insereCidade(cidade).message, FalhasDoServidor::conexaoCaiuSemResposta);
        rede.volta();
        SqlQuery poll(programa(), QStringLiteral("select count(*) from cidade"));
        EXPECT_TRUE(poll.exec()) << "the server answers";
    };
    perdida(&caixa, QStringLiteral("CAMPINAS"));
    perdida(&consumo, QStringLiteral("SOROCABA"));
    caixas.clear();
    EXPECT_TRUE(LostCommit::tellIfAnswered(programa(), &consumo));
    EXPECT_EQ(caixas.texts(), QStringList{"A cidade SOROCABA, que ficou sem resposta do servidor, foi gravada."});
    EXPECT_FALSE(LostCommit::tellIfAnswered(programa(), &consumo)) << "told once";
    caixas.clear();
    EXPECT_TRUE(LostCommit::tellIfAnswered(programa(), &caixa));
    EXPECT_EQ(caixas.texts(), QStringList{"A cidade CAMPINAS, que ficou sem resposta do servidor, foi gravada."});
    EXPECT_EQ(TestDatabase::scalar("select count(*) from cidade").toInt(), 2);
}

// The server answers again but cannot tell what became of the operation (the mark that says it
// cannot be read): still nothing is written, until it can tell.
TEST(OperacaoIndecisa, NothingIsWrittenWhileTheServerAnswersButCannotTellWhatBecameOfIt)
{
    TestDatabase::reset();
    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Resposta, Depois::ForaDoAlcance);
    EXPECT_EQ(insereCampinas().message, FalhasDoServidor::conexaoCaiuSemResposta);
    TestDatabase::execAsAdministrator("rename table gravacaoconfirmada to gravacaoconfirmada_fora");
    rede.volta();
    EXPECT_EQ(insereCampinas().message, OperacaoSemResposta::anteriorIncerta);
    EXPECT_EQ(cidadesGravadas(), 1);
    TestDatabase::execAsAdministrator("rename table gravacaoconfirmada_fora to gravacaoconfirmada");
    EXPECT_EQ(insereCampinas().message, OperacaoSemResposta::anteriorGravada);
    EXPECT_EQ(cidadesGravadas(), 1);
}

// A network that fails silently leaves the server waiting for the program with the lost
// transaction open, its locks held, and its COMMIT may still arrive: the question ends that
// connection and waits for its end, so the answer holds whatever comes later.
TEST(OperacaoIndecisa, ATransactionLeftOpenByASilentNetworkIsEndedBeforeItIsAskedAbout)
{
    TestDatabase::reset();
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into cidade"), Perde::Silencio);
        EXPECT_EQ(insereCampinas().message, FalhasDoServidor::conexaoCaiu);
        rede.soltaComando();  // the COMMIT held on the network arrives late
    }
    EXPECT_EQ(cidadesGravadas(), 0) << "told that nothing was written";
    EXPECT_FALSE(insereCampinas().isValid());
    EXPECT_EQ(cidadesGravadas(), 1);
}

// The program that reaches the server again after such a failure asks at once, before its next
// write: what the lost transaction held is free for the other workstations from its first read on.
TEST(OperacaoIndecisa, ALostTransactionsLocksGoWhenTheProgramReachesTheServerAgain)
{
    TestDatabase::reset();
    TestDatabase::exec("insert into cidade (idcidade, nomecidade) values (1, 'SOROCABA')");
    const auto renomeia = [] {
        return Transaction::run(programa(), [] {
            SqlQuery q(programa(), QStringLiteral("update cidade set nomecidade = 'CAMPINAS' where idcidade = 1"));
            return q.exec() ? DatabaseError() : q.error();
        });
    };
    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update cidade"), Perde::Silencio, Depois::ForaDoAlcance);
    EXPECT_EQ(renomeia().message, FalhasDoServidor::conexaoCaiuSemResposta);
    rede.volta();
    SqlQuery lista(programa(), QStringLiteral("select count(*) from cidade"));
    ASSERT_TRUE(lista.exec()) << "a poll reaches the server";
    QSqlQuery outra(TestDatabase::otherWorkstation());
    EXPECT_TRUE(outra.exec("select nomecidade from cidade where idcidade = 1 for update nowait")) << outra.lastError().text().toStdString();
    EXPECT_TRUE(outra.next() && outra.value(0).toString() == "SOROCABA");
}

// A network that goes silent once a command reached the server holds the desk only a few seconds:
// the program ends the wait itself and says so. Inside the transaction nothing was written; after
// the COMMIT the operation is undecided, and once the server answers it is known as written. When
// only the desk's connection is silent, the server is asked about that very connection and says it
// is done with the command: the wait ends as well, and a COMMIT it did is known as written at once.
TEST(OperacaoIndecisa, AWaitASilentNetworkHoldsEndsByItself)
{
    const struct Caso {
        const char *nome;
        Perde rede;
        const char *comando;
        const char *depoisDe;
        QString palavras;
        int gravadas;
        QString depois;  // of the same save once the network is back
    } casos[] = {
        {"the network silent, the insert's answer held", Perde::Retida, "^insert into cidade", "", FalhasDoServidor::servidorSemResposta, 0, {}},
        {"the network silent, the COMMIT's answer held", Perde::Retida, "^commit$", "^insert into cidade",
         FalhasDoServidor::servidorSemRespostaIncerta, 1, OperacaoSemResposta::anteriorGravada},
        {"the desk's connection silent, the insert's answer held", Perde::ConexaoRetida, "^insert into cidade", "",
         FalhasDoServidor::servidorSemResposta, 0, {}},
        {"the desk's connection silent, the COMMIT's answer held", Perde::ConexaoRetida, "^commit$", "^insert into cidade", {}, 1, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::reset();
        RespostaPerdida rede(QString::fromLatin1(c.comando), QString::fromLatin1(c.depoisDe), c.rede);
        EXPECT_EQ(insereCampinas().message, c.palavras);
        EXPECT_TRUE(rede.cortou());
        EXPECT_FALSE(rede.esgotou()) << "the program never ended the wait: the network let it go at its limit";
        EXPECT_EQ(cidadesGravadas(), c.gravadas);
        rede.volta();
        ASSERT_TRUE(rede.programaAlcancaDeNovo());
        EXPECT_EQ(insereCampinas().message, c.depois);
        EXPECT_EQ(cidadesGravadas(), c.gravadas + (c.depois.isEmpty() ? 1 : 0));
    }
}

// A server slow to answer the question about a wait (heavy work of its own slows a new connection
// and the process list too) is still at work, once it has greeted the question's connection: the
// statement it is on is waited for to its end, and written once. Here the server works on the save
// until it has been asked about it twice, the first question held past its bound.
TEST(OperacaoIndecisa, AServerSlowToAnswerAboutAWaitIsStillWorking)
{
    const struct Caso {
        const char *nome;
        Perde lenta;
        const char *comando;
    } casos[] = {
        {"the question held", Perde::Demora, "information_schema\\.processlist"},
        {"the question's log-in held", Perde::LoginDemora, "get_lock"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::reset();
        RespostaPerdida rede(QString::fromLatin1(c.comando), {}, c.lenta);
        const QString trava = TestDatabase::name() + QStringLiteral(".demorada");
        std::atomic<bool> travou{false};
        std::atomic<bool> terminou{false};
        std::thread outra([&] {
            const QString nome = QStringLiteral("trava_demorada");
            {
                QSqlQuery q(TestDatabase::otherWorkstation(nome));
                q.prepare(QStringLiteral("select get_lock(?, 0)"));
                q.addBindValue(trava);
                EXPECT_TRUE(q.exec() && q.next() && q.value(0).toInt() == 1) << q.lastError().text().toStdString();
                travou = true;
                while (!terminou && rede.demorados() < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                q.prepare(QStringLiteral("do release_lock(?)"));
                q.addBindValue(trava);
                q.exec();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        while (!travou)
            std::this_thread::yield();
        const DatabaseError erro = Transaction::run(programa(), [&trava] {
            // Bounded, so that a lock never let go fails the test instead of hanging it.
            SqlQuery q(programa(), QStringLiteral("insert into cidade (nomecidade) select 'CAMPINAS' from dual where get_lock(:trava, 120) = 1"));
            q.bind(QStringLiteral("trava"), trava);
            if (!q.exec())
                return q.error();
            SqlQuery solta(programa(), QStringLiteral("do release_lock(:trava)"));
            solta.bind(QStringLiteral("trava"), trava);
            return solta.exec() ? DatabaseError() : solta.error();
        });
        terminou = true;
        outra.join();
        EXPECT_FALSE(erro.isValid()) << erro.message.toStdString();
        EXPECT_GE(rede.demorados(), 2) << "asked again after the slow question";
        EXPECT_EQ(cidadesGravadas(), 1);
    }
}

namespace {
// A list's poll, its failure shown as every read's is.
bool leListaDeCidades()
{
    SqlQuery q(programa(), QStringLiteral("select count(*) from cidade"));
    return q.execOrReport();
}
} // namespace

// A network gone silent (nothing passes, nothing closes, new connections taken and held) holds the
// window once, for the bounded wait that finds it out and says so. From then on the window's
// thread does not try the server (each attempt would hold it for the connect limit, one after
// another for as long as the silence lasts): a poll and an operation fail at once in the same
// words, and the network is asked for no connection. The server is tried off that thread while the
// event loop turns, and once it answers the program uses it again by itself and the box goes.
TEST(RedeSilenciosa, OnlyTheWaitThatFindsItOutHoldsTheWindow)
{
    TestDatabase::reset();
    ScriptedMessages &caixas = ScriptedMessages::current();
    RespostaPerdida rede(QStringLiteral("^select count\\(\\*\\) from cidade"), {}, Perde::Retida);
    EXPECT_FALSE(leListaDeCidades());
    EXPECT_TRUE(rede.cortou());
    EXPECT_EQ(caixas.texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
    // The network was asked for one connection only: the watcher's question that found it silent.
    const int tentativas = 1;
    EXPECT_EQ(rede.tomadas(), tentativas) << "after the wait, the window's thread tried to reach the server";

    for (int poll = 1; poll <= 3; ++poll) {
        SCOPED_TRACE(poll);
        SqlQuery lista(programa(), QStringLiteral("select count(*) from cidade"));
        EXPECT_FALSE(lista.exec());
        EXPECT_EQ(lista.error().message, FalhasDoServidor::servidorInalcancavel);
    }
    EXPECT_EQ(insereCampinas().message, FalhasDoServidor::servidorInalcancavel);
    EXPECT_EQ(rede.tomadas(), tentativas) << "the window's thread tried to reach the server while it was known out of reach";

    EXPECT_TRUE(QTest::qWaitFor([&rede, tentativas] { return rede.tomadas() > tentativas && rede.tomadasEsperando() > 0; }, 60000))
        << "while its event loop ran, the program never tried the server again";
    rede.volta();
    // As the programs' lists are read again: the first read that gets through takes the box back.
    ASSERT_TRUE(rede.programaAlcancaDeNovo()) << "the server answers again, and the program never reached it";
    EXPECT_FALSE(caixas.stillTelling()) << "the server answers again, and the box saying it cannot be reached is still up";
    EXPECT_EQ(caixas.boxes().size(), 1u) << "one box for the whole silence";
    const DatabaseError depois = insereCampinas();
    EXPECT_FALSE(depois.isValid()) << depois.message.toStdString();
    EXPECT_EQ(cidadesGravadas(), 1);
}

// A statement the server is still working on is waited for however long it takes (a long report):
// only a server that stopped answering ends the wait.
TEST(OperacaoIndecisa, AReadTheServerIsStillWorkingOnIsWaitedFor)
{
    SqlQuery longa(programa(), QStringLiteral("select sleep(:segundos)"));
    longa.bind(QStringLiteral("segundos"), ServerWait::askAfterSeconds * 2 + 1);
    ASSERT_TRUE(longa.exec()) << longa.error().message.toStdString();
    ASSERT_TRUE(longa.next());
    EXPECT_EQ(longa.value(0).toInt(), 0) << "not interrupted";
}
