#include "BusyCursor.h"
#include "EstacaoConcorrente.h"
#include "FailureBox.h"
#include "ScriptedMessages.h"
#include "FalhasDoServidor.h"
#include "Refusal.h"
#include "Sql.h"
#include "SqlTrace.h"
#include "TestDatabase.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <gtest/gtest.h>

namespace {

class SqlTest : public ::testing::Test {
protected:
    void SetUp() override { TestDatabase::reset(); }
    QSqlDatabase db = TestDatabase::connection();
};

TEST(SqlPlaceholders, NamedParametersOutsideQuotesBecomePositional)
{
    struct Case {
        const char *sql;
        const char *positional;
        QStringList names;
    };
    const Case cases[] = {
        {"select * from quarto where idquarto = :pidquarto", "select * from quarto where idquarto = ?", {"pidquarto"}},
        {"update x set a = :v, b = :v where c = :k", "update x set a = ?, b = ? where c = ?", {"v", "v", "k"}},
        {"select '12:30', \"a:b\" from t where h = :h", "select '12:30', \"a:b\" from t where h = ?", {"h"}},
        {"select 'it''s :no' from t where x=:yes", "select 'it''s :no' from t where x=?", {"yes"}},
        {"select @a := 1, '\\' :x' -- :c\n, :d", "select @a := 1, '\\' :x' -- :c\n, ?", {"d"}},
    };
    for (const Case &c : cases) {
        QStringList names;
        EXPECT_EQ(Sql::positionalPlaceholders(QString::fromLatin1(c.sql), &names), QString::fromLatin1(c.positional)) << c.sql;
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

TEST_F(SqlTest, BoundTextIsNeverSql)
{
    const QString hostile = QStringLiteral("X'); delete from pais; --");
    SqlQuery insert(db, QStringLiteral("insert into pais (idpais, nome) values (:id, :nome)"));
    insert.bind("id", "BRA").bind("nome", hostile);
    ASSERT_TRUE(insert.exec());
    EXPECT_EQ(TestDatabase::scalar("select nome from pais where idpais = 'BRA'").toString(), hostile);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 1);
}

TEST_F(SqlTest, DecimalsComeBackExactly)
{
    TestDatabase::exec("insert into caixa (memorando, tipolanc, sinal, valor, saldofinal, login, datahora) "
                       "values ('x', 'E', '+', :v, :v, 'ANA', now())",
                       {{"v", "1234567.89"}});
    SqlQuery q(db, QStringLiteral("select valor from caixa"));
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "1234567.89");
}

TEST_F(SqlTest, FailedTransactionLeavesNothingWritten)
{
    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive());
        SqlQuery ok(db, QStringLiteral("insert into pais (idpais, nome) values ('BRA', 'BRASIL')"));
        ASSERT_TRUE(ok.exec());
        SqlQuery duplicate(db, QStringLiteral("insert into pais (idpais, nome) values ('BRA', 'DE NOVO')"));
        EXPECT_FALSE(duplicate.exec());
        EXPECT_EQ(duplicate.error().code, "1062");
        EXPECT_TRUE(Sql::inTransaction(db));
    }  // leaves without commit
    EXPECT_FALSE(Sql::inTransaction(db));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);

    Transaction t(db);
    SqlQuery ok(db, QStringLiteral("insert into pais (idpais, nome) values ('ARG', 'ARGENTINA')"));
    ASSERT_TRUE(ok.exec());
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 1);
}

TEST_F(SqlTest, InnerTransactionJoinsTheOuterOne)
{
    auto paises = [] { return TestDatabase::scalar("select count(*) from pais").toInt(); };
    // An inner transaction opened and dropped does not commit the outer one's work.
    {
        Transaction outer(db);
        TestDatabase::exec("insert into pais (idpais) values ('BRA')");
        {
            Transaction inner(db);
            EXPECT_TRUE(inner.isNested());
            TestDatabase::exec("insert into pais (idpais) values ('ARG')");
            EXPECT_TRUE(inner.commit()) << "an inner commit only ends the inner part";
        }
        EXPECT_TRUE(Sql::inTransaction(db));
    }  // the outer is abandoned
    EXPECT_EQ(paises(), 0);

    // An inner one abandoned takes back its own part only, however deep.
    {
        Transaction outer(db);
        TestDatabase::exec("insert into pais (idpais) values ('BRA')");
        {
            Transaction inner(db);
            TestDatabase::exec("insert into pais (idpais) values ('ARG')");
            {
                Transaction deeper(db);
                TestDatabase::exec("insert into pais (idpais) values ('CHL')");
            }  // abandoned
            TestDatabase::exec("insert into pais (idpais) values ('PER')");
            EXPECT_TRUE(inner.commit());
        }
        {
            Transaction inner(db);
            TestDatabase::exec("insert into pais (idpais) values ('URU')");
        }  // abandoned
        EXPECT_TRUE(outer.commit()) << outer.error().message.toStdString();
    }
    EXPECT_EQ(TestDatabase::scalar("select group_concat(idpais order by idpais) from pais").toString(), "ARG,BRA,PER");
    EXPECT_FALSE(Sql::inTransaction(db));
    TestDatabase::exec("delete from pais");

    // Only the outermost commit writes.
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            TestDatabase::exec("insert into pais (idpais) values ('URU')");
            ASSERT_TRUE(inner.commit());
        }
        QSqlDatabase other = TestDatabase::otherWorkstation();
        EXPECT_EQ(QSqlQuery(QStringLiteral("select count(*) from pais"), other).next(), true);
        QSqlQuery seen(QStringLiteral("select count(*) from pais"), other);
        ASSERT_TRUE(seen.next());
        EXPECT_EQ(seen.value(0).toInt(), 0) << "nothing is visible before the outermost commit";
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(paises(), 1);
}

TEST_F(SqlTest, RunRetriesTheWholeOperationAfterALockConflict)
{
    int attempts = 0;
    const DatabaseError error = Transaction::run(db, [&]() -> DatabaseError {
        ++attempts;
        TestDatabase::exec("insert into pais (idpais) values (:id)", {{"id", QStringLiteral("P%1").arg(attempts)}});
        if (attempts < 3)
            return DatabaseError{QStringLiteral("1213"), QStringLiteral("Deadlock found"), QString()};
        return {};
    });
    EXPECT_FALSE(error.isValid());
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(TestDatabase::scalar("select group_concat(idpais) from pais").toString(), "P3")
        << "the attempts that gave up leave nothing behind";

    // Any other failure is returned at once, with nothing written.
    attempts = 0;
    const DatabaseError refused = Transaction::run(db, [&]() -> DatabaseError {
        ++attempts;
        SqlQuery dup(db, QStringLiteral("insert into pais (idpais) values ('P3')"));
        dup.exec();
        return dup.error();
    });
    EXPECT_EQ(refused.code, "1062");
    EXPECT_EQ(attempts, 1);
}

// An operation run inside another that is refused or fails undoes its own part only: the
// enclosing one goes on and commits, or fails as a whole when it passes the failure on. A lock
// the server gave up on inside is never taken for a refusal: everything runs again.
TEST_F(SqlTest, ANestedOperationThatFailsUndoesOnlyItsOwnPart)
{
    const DatabaseError recusa = Refusal::of(QStringLiteral("Esta despesa já foi paga."));
    const DatabaseError deadlock{QStringLiteral("1213"), QStringLiteral("Deadlock found"), QString()};
    struct Case {
        const char *name;
        DatabaseError innerFails;  // on the first attempt only
        bool outerPassesItOn;
        const char *stored;
        int attempts;
    };
    const Case cases[] = {
        {"a refusal the outer goes past", recusa, false, "A1,C1", 1},
        {"a refusal the outer passes on", recusa, true, "", 1},
        {"a server's failure the outer goes past", DatabaseError{QStringLiteral("1062"), QStringLiteral("Duplicate"), QString()}, false, "A1,C1", 1},
        {"a deadlock the outer goes past", deadlock, false, "A2,B2,C2", 2},
    };
    for (const Case &c : cases) {
        TestDatabase::exec("delete from pais");
        int attempts = 0;
        const auto insere = [&](const char *letra) {
            TestDatabase::exec("insert into pais (idpais) values (:id)", {{"id", QStringLiteral("%1%2").arg(QLatin1String(letra)).arg(attempts)}});
        };
        const DatabaseError error = Transaction::run(db, [&]() -> DatabaseError {
            ++attempts;
            insere("A");
            const DatabaseError inner = Transaction::run(db, [&]() -> DatabaseError {
                insere("B");
                return attempts == 1 ? c.innerFails : DatabaseError();
            });
            if (inner.isValid() && c.outerPassesItOn)
                return inner;
            insere("C");
            return {};
        });
        EXPECT_EQ(error.isValid(), c.outerPassesItOn) << c.name << ": " << error.message.toStdString();
        EXPECT_EQ(TestDatabase::scalar("select coalesce(group_concat(idpais order by idpais), '') from pais").toString(),
                  QString::fromLatin1(c.stored))
            << c.name;
        EXPECT_EQ(attempts, c.attempts) << c.name;
        EXPECT_FALSE(Sql::inTransaction(db)) << c.name;
    }
}

// A locking read over many rows that the server picks as a deadlock's victim fails in the middle of
// its rows, after the first ones came. The operation runs again, and its query, executed again on
// the same kept statement, reaches the server and reads them all. (Before, the client library went
// on waiting for the rest of the result the server had ended with its error: the retry never
// returned, and this test ended by the test program's time limit.)
TEST_F(SqlTest, ADeadlockVictimsLockingReadRunsAgainToTheEnd)
{
    TestDatabase::exec("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_249");
    SqlQuery range(db, QStringLiteral("select idpais, nome from pais where idpais between :de and :ate\n"
                                      "order by idpais for update"));
    range.bind("de", "000").bind("ate", "050");
    int attempts = 0;
    QStringList failures;
    QStringList read;
    const DatabaseError error = [&] {
        // The other desk changes 200 rows (the server keeps the heavier transaction and rolls
        // back this one) and holds the last row the program's read reaches. When the read waits
        // for it, the other desk asks for the first row, which the program holds.
        EstacaoConcorrente outra({QStringLiteral("update pais set nome = 'OUTRA' where idpais >= '050'")},
                                 QStringLiteral("%between%for update%"),
                                 {QStringLiteral("select idpais from pais where idpais = '000' for update")});
        return Transaction::run(db, [&]() -> DatabaseError {
            ++attempts;
            SqlQuery first(db, QStringLiteral("select idpais from pais where idpais = :de for update"));
            first.bind("de", "000");
            if (!first.exec())
                return first.error();
            if (!range.exec()) {
                failures << range.error().code;
                return range.error();
            }
            read.clear();
            while (range.next())
                read << range.value(1).toString();
            return {};
        });
    }();
    EXPECT_FALSE(error.isValid()) << error.message.toStdString();
    EXPECT_EQ(failures, QStringList({"1213"})) << "the program's read was the deadlock's victim";
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(read.size(), 51);
    EXPECT_EQ(read.last(), "OUTRA") << "the retry read what the other desk committed";
}

// A desk waits a few seconds for a row another desk holds, and then says which record is in use in
// words a person knows: only when the statement can have waited on no other table (an insert waits
// on its parent's row) and that table's rows stand for something the person knows; never a table's name.
TEST_F(SqlTest, ARowHeldElsewhereIsWaitedForBrieflyAndNamedOnlyWhenSure)
{
    const int espera = TestDatabase::scalar("select @@session.innodb_lock_wait_timeout").toInt();
    EXPECT_GT(espera, 0);
    EXPECT_LE(espera, 10);
    TestDatabase::exec("insert into pais (idpais) values ('BR')");
    TestDatabase::exec("insert into despesa (datagravacao, valor, pagamentorealizado, login) values (now(), 1, 'N', 'ANA')");
    QSqlQuery outra(TestDatabase::otherWorkstation());
    ASSERT_TRUE(outra.exec("start transaction"));
    ASSERT_TRUE(outra.exec("select idpais from pais where idpais = 'BR' for update"));
    ASSERT_TRUE(outra.exec("select iddespesa from despesa for update"));
    TestDatabase::exec("set session innodb_lock_wait_timeout = 1");
    struct Case {
        const char *sql;
        const char *record;
    };
    for (const Case &c : {Case{"select idpais from pais p where idpais = :p for update", "este registro e não o liberou"},
                          Case{"select valor from despesa d where login <> :p for update", "a despesa e não a liberou"},
                          Case{"insert into estado (idestado, idpais) values ('RS', :p)", "este registro e não o liberou"}}) {
        SqlQuery q(db, QString::fromLatin1(c.sql));
        q.bind(QStringLiteral("p"), QStringLiteral("BR"));
        EXPECT_FALSE(q.exec());
        EXPECT_EQ(q.error().code, "1205");
        EXPECT_TRUE(q.error().message.startsWith(QStringLiteral("Outra estação está usando ") + QString::fromUtf8(c.record)))
            << q.error().message.toStdString();
    }
    outra.exec("rollback");
    TestDatabase::exec("set session innodb_lock_wait_timeout = :s", {{"s", espera}});
}

// The text of the one box FailureBox shows for a failure, which must be the error box.
QString caixaDaFalha(const DatabaseError &erro)
{
    ScriptedMessages::current().clear();
    FailureBox::show(erro);
    const auto &caixas = ScriptedMessages::current().boxes();
    if (caixas.size() != 1u || caixas[0].icon != Messages::Icon::Error)
        return QStringLiteral("(not one error box)");
    return caixas[0].text;
}

// A row another desk holds to the end: the operation runs once more (not five lock waits
// long), the busy cursor shows meanwhile, and the person reads in words alone how long the
// attempts waited in all.
TEST_F(SqlTest, ARowHeldToTheEndIsWaitedForTwiceAndToldInWordsAlone)
{
    const QVariant espera = TestDatabase::scalar("select @@session.innodb_lock_wait_timeout");
    TestDatabase::exec("insert into pais (idpais) values ('BR')");
    QSqlQuery outra(TestDatabase::otherWorkstation());
    ASSERT_TRUE(outra.exec("start transaction"));
    ASSERT_TRUE(outra.exec("select idpais from pais where idpais = 'BR' for update"));
    TestDatabase::exec("set session innodb_lock_wait_timeout = 1");
    BusyCursor::installForOperations();
    QList<int> cursores;
    const DatabaseError erro = Transaction::run(db, [&]() -> DatabaseError {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursores << (cursor ? int(cursor->shape()) : -1);
        SqlQuery q(db, QStringLiteral("select idpais from pais where idpais = :p for update"));
        q.bind("p", "BR");
        q.exec();
        return q.error();
    });
    Transaction::setRunningIndicator({});
    outra.exec("rollback");
    TestDatabase::exec("set session innodb_lock_wait_timeout = :s", {{"s", espera}});

    EXPECT_EQ(cursores, QList<int>({Qt::WaitCursor, Qt::WaitCursor})) << "two attempts, each under the busy cursor";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(erro.code, "1205");
    EXPECT_EQ(caixaDaFalha(erro), "Outra estação está usando este registro e não o liberou em 2 segundos.\n"
                                  "Aguarde que ela termine a operação e tente novamente.");
}

// Another session holding a whole table (its LOCK TABLES, a backup tool's read lock), on a thread
// of its own, until the test lets it go; at `limite` it lets go by itself, so that a program
// waiting for the table without end goes on and the test says so instead of hanging.
class TabelaTravada {
public:
    TabelaTravada(const QString &trava, std::chrono::seconds limite = std::chrono::seconds(60))
    {
        m_thread = std::thread([this, trava, limite] {
            const QString nome = QStringLiteral("tabela_travada");
            {
                // The administrator's: a workstation's account may not lock tables.
                Sql::open(nome, TestDatabase::administratorParameters());
                QSqlQuery q(QSqlDatabase::database(nome));
                if (!q.exec(trava))
                    qWarning("%s: %s", qPrintable(trava), qPrintable(q.lastError().text()));
                std::unique_lock espera(m_mutex);
                m_pronta = true;
                m_mudou.notify_all();
                m_esgotou = !m_mudou.wait_for(espera, limite, [this] { return m_solta; });
                espera.unlock();
                q.exec(QStringLiteral("unlock tables"));
            }
            QSqlDatabase::removeDatabase(nome);
        });
        std::unique_lock espera(m_mutex);
        m_mudou.wait(espera, [this] { return m_pronta; });
    }
    ~TabelaTravada() { solta(); }
    // Lets the table go; true when it had been let go at the limit already.
    bool solta()
    {
        {
            std::lock_guard espera(m_mutex);
            m_solta = true;
        }
        m_mudou.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_esgotou;
    }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_pronta = false;
    bool m_solta = false;
    bool m_esgotou = false;
};

// A whole table another session holds is waited for as a row is, not for as long as the other
// session likes: the operation runs once more, and the person reads the same words as for a row,
// with nothing written.
TEST_F(SqlTest, ATableHeldElsewhereIsWaitedForAsARowIs)
{
    for (const char *trava : {"lock tables pais write", "lock tables pais read"}) {
        SCOPED_TRACE(trava);
        TestDatabase::reset();
        TabelaTravada outra{QString::fromLatin1(trava)};
        const DatabaseError erro = Transaction::run(db, [this] {
            SqlQuery q(db, QStringLiteral("insert into pais (idpais) values ('BR')"));
            return q.exec() ? DatabaseError() : q.error();
        });
        EXPECT_FALSE(outra.solta()) << "the save waited for the table until the other session let it go at its limit";
        EXPECT_EQ(caixaDaFalha(erro), "Outra estação está usando este registro e não o liberou em 6 segundos.\n"
                                      "Aguarde que ela termine a operação e tente novamente.");
        EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);
    }
}

// A deadlock the program's statement lost is told in the program's words alone; the server's
// own text goes to the SQL trace.
TEST_F(SqlTest, ADeadlockIsToldInWordsAloneAndTheServersTextTraced)
{
    TestDatabase::exec("insert into pais (idpais) values ('AAA'), ('ZZZ')");
    QTemporaryDir pasta;
    SqlTrace::start(pasta.filePath(QStringLiteral("trace")));
    DatabaseError erro;
    {
        Transaction t(db);
        SqlQuery primeira(db, QStringLiteral("select idpais from pais where idpais = 'AAA' for update"));
        ASSERT_TRUE(primeira.exec());
        // The other desk changed many rows (the server keeps it and rolls this one back): it holds
        // the row the program asks for next, then asks for the one the program holds.
        EstacaoConcorrente outra({QStringLiteral("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_199"),
                                  QStringLiteral("select idpais from pais where idpais = 'ZZZ' for update")},
                                 QStringLiteral("%select nome from pais%for update%"),
                                 {QStringLiteral("select idpais from pais where idpais = 'AAA' for update")});
        SqlQuery segunda(db, QStringLiteral("select nome from pais where idpais = 'ZZZ' for update"));
        EXPECT_FALSE(segunda.exec());
        erro = segunda.error();
    }
    SqlTrace::stop();
    ASSERT_EQ(erro.code, "1213");
    EXPECT_EQ(caixaDaFalha(erro), "Outra estação alterava os mesmos registros ao mesmo tempo e a operação foi desfeita: "
                                  "nada foi gravado.\nRepita a operação.");
    QFile trace(pasta.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("-- erro 1213: Deadlock found")) << "the server's words are kept for whoever looks into it";
}

TEST(SqlStatements, OnlyReadsAreSentAgain)
{
    struct Case {
        const char *sql;
        bool reads;
    };
    const Case cases[] = {{"select 1", true},
                          {"  SELECT * from quarto", true},
                          {"-- comment\nselect 1", true},
                          {"/* x */ show tables", true},
                          {"insert into pais values ('X')", false},
                          {"update quarto set situacao = 'O'", false},
                          {"delete from caixa", false},
                          {"with x as (select 1) delete from pais", false},
                          {"call procedimento()", false}};
    for (const Case &c : cases)
        EXPECT_EQ(Sql::onlyReads(QString::fromLatin1(c.sql)), c.reads) << c.sql;
}

TEST_F(SqlTest, DroppedConnectionIsReopenedOutsideATransactionOnly)
{
    auto killMe = [&] {
        const QVariant id = TestDatabase::scalar("select connection_id()");
        QSqlDatabase other = TestDatabase::otherWorkstation();
        QSqlQuery(other).exec(QStringLiteral("kill %1").arg(id.toLongLong()));
    };
    killMe();
    SqlQuery q(db, QStringLiteral("select 41 + 1"));
    ASSERT_TRUE(q.exec()) << q.error().message.toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);

    // A write is not sent twice (its reply may be what was lost): it fails, and the connection
    // is back for the next statement.
    killMe();
    SqlQuery write(db, QStringLiteral("insert into pais (idpais) values ('CHI')"));
    EXPECT_FALSE(write.exec());
    EXPECT_TRUE(Sql::isConnectionLost(write.error()));
    EXPECT_EQ(write.error().message, FalhasDoServidor::conexaoCaiuSemResposta) << "the user is not told it was not written";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);

    {
        Transaction t(db);
        killMe();
        SqlQuery inside(db, QStringLiteral("insert into pais (idpais) values ('URU')"));
        EXPECT_FALSE(inside.exec()) << "a transaction cut in half must not go on as if nothing happened";
        EXPECT_TRUE(Sql::isConnectionLost(inside.error()));
        EXPECT_EQ(inside.error().message, FalhasDoServidor::conexaoCaiu) << "the server rolled it back: nothing was written";
    }
    Sql::reconnect(db);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);

    // Dropped before its commit: the commit says the server took it back (lost replies of a
    // commit: RespostaPerdidaTest).
    Transaction t(db);
    SqlQuery last(db, QStringLiteral("insert into pais (idpais) values ('PAR')"));
    ASSERT_TRUE(last.exec());
    killMe();
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(t.error().message, FalhasDoServidor::conexaoCaiu);
    Sql::reconnect(db);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);
}

// Statements this session prepared on the server so far.
int preparedBySession(QSqlDatabase db)
{
    SqlQuery q(db, QStringLiteral("show session status like 'Com_stmt_prepare'"));
    EXPECT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
    return q.value(1).toInt();
}

int plusOne(QSqlDatabase db, int value)
{
    SqlQuery q(db, QStringLiteral("select :v + 1"));
    q.bind("v", value);
    EXPECT_TRUE(q.exec() && q.next()) << q.error().message.toStdString();
    return q.value(0).toInt();
}

TEST_F(SqlTest, StatementSentAgainIsPreparedOnceUntilTheConnectionIsReopened)
{
    preparedBySession(db);
    const int before = preparedBySession(db);
    EXPECT_EQ(plusOne(db, 1), 2);
    EXPECT_EQ(plusOne(db, 2), 3);
    SqlQuery again(db, QStringLiteral("select :v + 1"));
    for (int v : {10, 20}) {
        again.bind("v", v);
        ASSERT_TRUE(again.exec() && again.next());
        EXPECT_EQ(again.value(0).toInt(), v + 1);
    }
    EXPECT_EQ(preparedBySession(db) - before, 1);

    Sql::reconnect(db);
    const int fresh = preparedBySession(db);
    EXPECT_EQ(plusOne(db, 5), 6);
    EXPECT_EQ(preparedBySession(db) - fresh, 1) << "a reopened connection prepares its statements again";

    // Dropped by the server: the kept statement is prepared again on the new connection.
    const QVariant id = TestDatabase::scalar("select connection_id()");
    QSqlQuery(TestDatabase::otherWorkstation()).exec(QStringLiteral("kill %1").arg(id.toLongLong()));
    EXPECT_EQ(plusOne(db, 7), 8);
}

// The same statement through Qt's driver, prepared as SqlQuery used to prepare it: what every
// caller of SqlQuery was written against.
QList<QVariantList> rowsThroughQt(QSqlDatabase db, const QString &sql, const QVariantList &values, QSqlRecord *record)
{
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    *record = q.record();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record->count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

void expectSameAsQt(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlRecord qtRecord;
    const QList<QVariantList> expected = rowsThroughQt(db, sql, values, &qtRecord);
    QStringList names;
    QString positional = sql;
    for (int i = 0; i < values.size(); ++i)
        positional.replace(positional.indexOf(u'?'), 1, QStringLiteral(":p%1").arg(i));
    SqlQuery q(db, positional);
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), values.at(i));
    ASSERT_TRUE(q.exec()) << q.error().message.toStdString();
    const QSqlRecord record = q.record();
    ASSERT_EQ(record.count(), qtRecord.count()) << sql.toStdString();
    for (int i = 0; i < record.count(); ++i) {
        EXPECT_EQ(record.fieldName(i), qtRecord.fieldName(i)) << sql.toStdString();
        EXPECT_STREQ(record.field(i).metaType().name(), qtRecord.field(i).metaType().name()) << record.fieldName(i).toStdString();
    }
    for (const QVariantList &row : expected) {
        ASSERT_TRUE(q.next()) << sql.toStdString();
        for (int i = 0; i < row.size(); ++i) {
            const QVariant v = q.value(i);
            const std::string column = sql.toStdString() + " / " + record.fieldName(i).toStdString();
            EXPECT_STREQ(v.typeName(), row.at(i).typeName()) << column;
            EXPECT_EQ(v.isNull(), row.at(i).isNull()) << column;
            EXPECT_EQ(v, row.at(i)) << column << ": " << v.toString().toStdString() << " vs " << row.at(i).toString().toStdString();
            EXPECT_EQ(q.value(record.fieldName(i)), row.at(i)) << column;
        }
    }
    EXPECT_FALSE(q.next()) << sql.toStdString();
}

TEST_F(SqlTest, ValuesComeTypedAsQtsDriverGivesThem)
{
    QSqlQuery setup(db);
    ASSERT_TRUE(setup.exec(QStringLiteral(
        "create temporary table tipos (id int not null auto_increment primary key, u int unsigned, b bigint, t tinyint,"
        " s smallint, d decimal(12,2), f double, c char(2), v varchar(50), tx text, bl blob, mb mediumblob, dt date,"
        " dh datetime, tm time, ts timestamp null)")));
    // Every kind of value bound, by SqlQuery and by Qt's driver: the server stores the same.
    const QString insertSql = QStringLiteral("insert into tipos (u, b, t, s, d, f, c, v, tx, bl, mb, dt, dh, tm, ts) values"
                                             " (:u, :b, :t, :s, :d, :f, :c, :v, :tx, :bl, :mb, :dt, :dh, :tm, :ts)");
    const QList<std::pair<const char *, QVariant>> values = {
        {"u", 4000000000u}, {"b", Q_INT64_C(-9007199254740993)}, {"t", true}, {"s", 300}, {"d", "-1234567.05"}, {"f", 0.1},
        {"c", "AB"}, {"v", QStringLiteral("AÇÃO ÉÉ")}, {"tx", QString(3000, u'ç')}, {"bl", QByteArray("\0\1\2zero\0", 8)},
        {"mb", QByteArray(70000, 'x')}, {"dt", QDate(2026, 2, 28)}, {"dh", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))},
        {"tm", QTime(7, 30, 0)}, {"ts", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))}};
    for (bool nulls : {false, true}) {
        SqlQuery insert(db, insertSql);
        QSqlQuery viaQt(db);
        ASSERT_TRUE(viaQt.prepare(insertSql));
        for (const auto &[name, value] : values) {
            const QVariant v = nulls ? QVariant(value.metaType()) : value;
            insert.bind(QString::fromLatin1(name), v);
            viaQt.bindValue(QLatin1Char(':') + QLatin1String(name), v);
        }
        ASSERT_TRUE(insert.exec()) << insert.error().message.toStdString();
        EXPECT_EQ(insert.lastInsertId(), QVariant(quint64(nulls ? 3 : 1)));
        EXPECT_EQ(insert.numRowsAffected(), 1);
        ASSERT_TRUE(viaQt.exec()) << viaQt.lastError().text().toStdString();
    }
    QSqlRecord record;
    const QList<QVariantList> stored = rowsThroughQt(db, QStringLiteral("select * from tipos order by id"), {}, &record);
    ASSERT_EQ(stored.size(), 4);
    for (int i = 1; i < record.count(); ++i) {
        EXPECT_EQ(stored[0][i], stored[1][i]) << record.fieldName(i).toStdString();
        EXPECT_EQ(stored[2][i], stored[3][i]) << record.fieldName(i).toStdString();
        EXPECT_TRUE(stored[2][i].isNull()) << record.fieldName(i).toStdString();
    }
    EXPECT_EQ(stored[0][record.indexOf("d")], "-1234567.05");
    EXPECT_EQ(stored[0][record.indexOf("u")], QVariant(4000000000u));

    // Read back: the same types and values as through Qt's driver.
    expectSameAsQt(db, QStringLiteral("select * from tipos order by id"));
    expectSameAsQt(db, QStringLiteral("select count(*), sum(d), sum(t), avg(s), max(dh), min(dt), group_concat(v), d * 2, d / 3,"
                                      " round(d * ?, 2), t in (?, ?), concat(c, ?), null, 1.5, 'x', now() > ?, ? + 0 from tipos"
                                      " group by id order by id"),
                   {QVariant(3), QVariant(-5), QVariant(7), QVariant(QStringLiteral("é")), QVariant(QDateTime(QDate(2000, 1, 1), QTime())),
                    QVariant(Q_INT64_C(5))});

    // A write's rows and errors as before.
    SqlQuery update(db, QStringLiteral("update tipos set t = :t where id >= :id"));
    update.bind("t", 1).bind("id", 1);
    ASSERT_TRUE(update.exec());
    EXPECT_EQ(update.numRowsAffected(), 4);
    EXPECT_EQ(update.lastInsertId(), QVariant());
    SqlQuery duplicate(db, QStringLiteral("insert into tipos (id) values (:id)"));
    duplicate.bind("id", 1);
    EXPECT_FALSE(duplicate.exec());
    EXPECT_EQ(duplicate.error().code, "1062");
    EXPECT_TRUE(duplicate.error().message.contains("Duplicate entry")) << duplicate.error().message.toStdString();
}

// This session's count of a statement command on the server.
int sessionCount(QSqlDatabase db, const char *command)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("show session status like '%1'").arg(QLatin1String(command))) && q.next());
    return q.value(1).toInt();
}

TEST_F(SqlTest, AKeptStatementRunsInOneRoundTrip)
{
    const int resets = sessionCount(db, "Com_stmt_reset");
    const int executions = sessionCount(db, "Com_stmt_execute");
    for (int v : {1, 2, 3})
        EXPECT_EQ(plusOne(db, v), v + 1);
    EXPECT_EQ(sessionCount(db, "Com_stmt_execute") - executions, 3);
    EXPECT_EQ(sessionCount(db, "Com_stmt_reset") - resets, 0);
}

TEST_F(SqlTest, OpenReadsOfOneTextKeepTheirOwnRows)
{
    TestDatabase::exec("insert into pais (idpais) values ('ARG'), ('BRA')");
    const QString text = QStringLiteral("select idpais from pais where idpais >= :p order by idpais");
    SqlQuery outer(db, text);
    outer.bind("p", "");
    ASSERT_TRUE(outer.exec());
    QStringList seen;
    while (outer.next()) {
        SqlQuery inner(db, text);
        inner.bind("p", outer.value(0));
        ASSERT_TRUE(inner.exec());
        int rows = 0;
        while (inner.next())
            ++rows;
        seen << QStringLiteral("%1:%2").arg(outer.value(0).toString()).arg(rows);
    }
    EXPECT_EQ(seen, QStringList({"ARG:2", "BRA:1"}));
}

TEST_F(SqlTest, ChangingTheDatabaseReadsTheNewOnesTables)
{
    const QString other = TestDatabase::name() + QStringLiteral("_outro");
    TestDatabase::execAsAdministrator(QStringLiteral("create database `%1`").arg(other));
    TestDatabase::execAsAdministrator(QStringLiteral("create table `%1`.pais (idpais char(3))").arg(other));
    TestDatabase::execAsAdministrator(QStringLiteral("insert into `%1`.pais values ('URU')").arg(other));
    TestDatabase::execAsAdministrator(
        QStringLiteral("grant select on `%1`.* to '%2'@'127.0.0.1'").arg(other, TestDatabase::parameters().user));
    TestDatabase::exec("insert into pais (idpais) values ('ARG'), ('BRA')");
    const QString count = QStringLiteral("select count(*) from pais");
    EXPECT_EQ(TestDatabase::scalar(count).toInt(), 2);
    TestDatabase::exec(QStringLiteral("use `%1`").arg(other));
    EXPECT_EQ(TestDatabase::scalar(count).toInt(), 1);
    TestDatabase::exec(QStringLiteral("use `%1`").arg(TestDatabase::name()));
    EXPECT_EQ(TestDatabase::scalar(count).toInt(), 2);
    TestDatabase::execAsAdministrator(QStringLiteral("drop database `%1`").arg(other));
    TestDatabase::execAsAdministrator(
        QStringLiteral("revoke select on `%1`.* from '%2'@'127.0.0.1'").arg(other, TestDatabase::parameters().user));
}

// The trace file is opened once for the session: a statement goes to the file the session opened
// (here moved away meanwhile), never to a file opened again by its name.
TEST_F(SqlTest, TraceHoldsStatementsNeverBoundValuesInTheFileOpenedOnce)
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("Monitora/ANA"));
    SqlTrace::start(opened);
    const QString path = dir.filePath(QStringLiteral("Monitora/ANA.movido"));
    ASSERT_TRUE(QFile::rename(opened, path));
    SqlQuery q(db, QStringLiteral("insert into permisso (login, senha) values (:plogin, :psenha)"));
    q.bind("plogin", "ANA").bind("psenha", "segredo-123");
    ASSERT_TRUE(q.exec());
    SqlTrace::stop();
    EXPECT_FALSE(QFile::exists(opened));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray trace = f.readAll();
    EXPECT_TRUE(trace.contains("insert into permisso (login, senha) values (:plogin, :psenha)"));
    EXPECT_FALSE(trace.contains("segredo-123"));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(SqlTest, ServerClock)
{
    EXPECT_TRUE(Sql::serverNow(db).isValid());
}

} // namespace
