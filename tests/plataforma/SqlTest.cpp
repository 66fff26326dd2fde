#include "Sql.h"
#include "SqlTrace.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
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

    {
        Transaction t(db);
        killMe();
        SqlQuery inside(db, QStringLiteral("insert into pais (idpais) values ('URU')"));
        EXPECT_FALSE(inside.exec()) << "a transaction cut in half must not go on as if nothing happened";
        EXPECT_TRUE(Sql::isConnectionLost(inside.error()));
    }
    Sql::reconnect(db);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 0);
}

TEST_F(SqlTest, TraceHoldsStatementsNeverBoundValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Monitora/ANA.txt"));
    SqlTrace::start(path);
    SqlQuery q(db, QStringLiteral("insert into permisso (login, senha) values (:plogin, :psenha)"));
    q.bind("plogin", "ANA").bind("psenha", "segredo-123");
    ASSERT_TRUE(q.exec());
    SqlTrace::stop();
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
