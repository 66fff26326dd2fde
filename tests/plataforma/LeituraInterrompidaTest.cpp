#include "QuedaServidor.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <gtest/gtest.h>

namespace {

const QString leitura = QStringLiteral("select count(*) from feriado");
const QString padrao = QStringLiteral("select count(*) from feriado%");

// A hang made a failure: after `prazo` (the helper's reads take milliseconds) it interrupts
// every read of the table still running, so the test goes on and says it.
class Vigia {
public:
    explicit Vigia(std::chrono::seconds prazo = std::chrono::minutes(1))
    {
        m_thread = std::thread([this, prazo] {
            std::unique_lock<std::mutex> trava(m_mutex);
            if (m_acordado.wait_for(trava, prazo, [this] { return m_fim; }))
                return;
            m_disparou = true;
            trava.unlock();
            const QString nome = QStringLiteral("vigia");
            {
                Sql::open(nome, TestDatabase::administratorParameters());
                QSqlDatabase db = QSqlDatabase::database(nome);
                QSqlQuery presas(db);
                presas.prepare(QStringLiteral("select id from information_schema.processlist where id <> connection_id() and info like ?"));
                presas.addBindValue(padrao);
                presas.exec();
                while (presas.next())
                    QSqlQuery(db).exec(QStringLiteral("kill query %1").arg(presas.value(0).toLongLong()));
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    ~Vigia() { desarma(); }
    bool desarma()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_acordado.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_disparou;
    }
    bool disparou() const { return m_disparou; }

private:
    std::mutex m_mutex;
    std::condition_variable m_acordado;
    bool m_fim = false;
    std::atomic<bool> m_disparou{false};
    std::thread m_thread;
};

QString codigoDe(const QSqlQuery &q) { return q.lastError().nativeErrorCode(); }

} // namespace

// Code that runs the read again after it failed (the fault the helper's tests exist for) gets
// its answer, and the test ends: the helper does not wait for that second read to leave.
TEST(LeituraInterrompidaTest, TheSameReadRunAgainAfterTheInterruptedOneRuns)
{
    TestDatabase::reset();
    Vigia vigia;
    QSqlQuery q(TestDatabase::connection());
    {
        const auto outraEstacao = interrompeLeitura(QStringLiteral("feriado"), padrao);
        EXPECT_FALSE(q.exec(leitura));
        EXPECT_EQ(codigoDe(q), QStringLiteral("1317"));
        EXPECT_TRUE(q.exec(leitura)) << q.lastError().text().toStdString();
        EXPECT_TRUE(outraEstacao->interrompeu());
    }
    EXPECT_FALSE(vigia.desarma()) << "the read run again waited for the table until the watchdog";
}

// Another program's statement of the same text (another account or database on the same server)
// is never the one interrupted: it waits for the table and then runs.
TEST(LeituraInterrompidaTest, OnlyThisProgramsReadIsInterrupted)
{
    TestDatabase::reset();
    Vigia vigia;
    QSqlQuery q(TestDatabase::connection());
    {
        const auto outraEstacao = interrompeLeitura(QStringLiteral("feriado"), padrao);
        std::atomic<qlonglong> outroPrograma{0};
        std::atomic<bool> outroLeu{false};
        QString erroDoOutro;
        std::thread outro([&] {
            const QString nome = QStringLiteral("outro_programa");
            {
                Sql::open(nome, TestDatabase::administratorParameters());
                QSqlQuery l(QSqlDatabase::database(nome));
                l.exec(QStringLiteral("select connection_id()"));
                outroPrograma = l.next() ? l.value(0).toLongLong() : -1;
                outroLeu = l.exec(leitura);
                erroDoOutro = l.lastError().text();
            }
            QSqlDatabase::removeDatabase(nome);
        });
        // The other program's read is waiting on the table before this one's starts.
        QSqlQuery lista(TestDatabase::administrator());
        lista.prepare(QStringLiteral("select count(*) from information_schema.processlist where id = ? and info like ?"));
        bool esperando = false;
        while (!esperando && !vigia.disparou()) {
            lista.bindValue(0, outroPrograma.load());
            lista.bindValue(1, padrao);
            esperando = lista.exec() && lista.next() && lista.value(0).toInt() > 0;
            std::this_thread::yield();
        }
        EXPECT_FALSE(q.exec(leitura));
        EXPECT_EQ(codigoDe(q), QStringLiteral("1317"));
        outro.join();
        EXPECT_TRUE(outroLeu) << erroDoOutro.toStdString();
        EXPECT_TRUE(outraEstacao->interrompeu());
    }
    EXPECT_FALSE(vigia.desarma()) << "a read waited for the table until the watchdog";
}

// Each wait of the helper's is bounded: a read that never comes (no statement of the program's
// matches) or never leaves (here the helper leaves it waiting) has the table let go at the limit,
// and the read then runs, reported as not interrupted, well before the watchdog.
TEST(LeituraInterrompidaTest, AReadThatNeverComesOrNeverLeavesIsLetGoAtTheLimit)
{
    struct Caso {
        const char *nome;
        QString esperaPor;
        bool interrompe;
    };
    const Caso casos[] = {
        {"a leitura nunca vem", QStringLiteral("select nada from feriado%"), true},
        {"a leitura nunca sai", padrao, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::reset();
        Vigia vigia(std::chrono::seconds(20));
        QSqlQuery q(TestDatabase::connection());
        LimitesLeitura limites;
        limites.espera = std::chrono::seconds(1);
        limites.interrompe = c.interrompe;
        {
            LeituraInterrompida outraEstacao(QStringLiteral("feriado"), c.esperaPor, limites);
            EXPECT_TRUE(q.exec(leitura)) << q.lastError().text().toStdString();
            EXPECT_FALSE(outraEstacao.interrompeu());
            EXPECT_TRUE(outraEstacao.esgotou());
        }
        EXPECT_FALSE(vigia.desarma()) << "the helper held the table until the watchdog";
    }
}

// A statement whose text matches but that is not waiting for the table (as the read's own
// PREPARE, which takes no lock) is left alone: interrupted, it would end for nothing while the
// read it stands for ran once the table was let go. Here it waits for a lock of the test's.
TEST(LeituraInterrompidaTest, AStatementOfTheSameTextNotWaitingForTheTableIsLeftAlone)
{
    TestDatabase::reset();
    Vigia vigia;
    QSqlQuery trava(TestDatabase::administrator());
    ASSERT_TRUE(trava.exec(QStringLiteral("select get_lock('leitura_interrompida', 0)")));
    std::atomic<qlonglong> outraConexao{0};
    std::atomic<bool> outraTerminou{false};
    // GET_LOCK gives 1 once it has the lock; killed while it waits it gives NULL and no error.
    QString valorDaOutra;
    QString erroDaOutra;
    std::thread outra([&] {
        const QString nome = QStringLiteral("mesma_frase");
        {
            QSqlQuery l(TestDatabase::otherWorkstation(nome));
            l.exec(QStringLiteral("select connection_id()"));
            outraConexao = l.next() ? l.value(0).toLongLong() : -1;
            if (l.exec(QStringLiteral("select get_lock('leitura_interrompida', 600) as \"from feriado\"")) && l.next())
                valorDaOutra = l.value(0).isNull() ? QStringLiteral("NULL") : l.value(0).toString();
            erroDaOutra = l.lastError().text();
        }
        QSqlDatabase::removeDatabase(nome);
        outraTerminou = true;
    });
    QSqlQuery lista(TestDatabase::administrator());
    lista.prepare(QStringLiteral("select count(*) from information_schema.processlist where id = ? and state = 'User lock'"));
    bool esperando = false;
    while (!esperando && !outraTerminou) {
        lista.bindValue(0, outraConexao.load());
        esperando = lista.exec() && lista.next() && lista.value(0).toInt() > 0;
        std::this_thread::yield();
    }
    {
        const auto outraEstacao = interrompeLeitura(QStringLiteral("feriado"), QStringLiteral("%from feriado%"));
        QSqlQuery q(TestDatabase::connection());
        EXPECT_FALSE(q.exec(leitura));
        EXPECT_TRUE(outraEstacao->interrompeu());
    }
    EXPECT_TRUE(trava.exec(QStringLiteral("select release_lock('leitura_interrompida')")));
    outra.join();
    EXPECT_EQ(valorDaOutra, "1") << erroDaOutra.toStdString();
    EXPECT_FALSE(vigia.desarma()) << "a read waited for the table until the watchdog";
}
