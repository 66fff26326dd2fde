#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "Messages.h"
#include "ScriptedMessages.h"
#include "Sql.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A MariaDB server of this test's own (the suite's is shared by test programs running at once),
// started and stopped with the project's scripts, as a hotel's server is restarted under the
// workstations.
class ServidorProprio {
public:
    ServidorProprio() { m_ok = m_pasta.isValid() && script(QStringLiteral("server_start")); }
    ~ServidorProprio() { script(QStringLiteral("server_stop")); }
    bool ok() const { return m_ok; }
    // Both return once the server answers, or once its process has ended.
    bool liga() { return script(QStringLiteral("server_start")); }
    bool desliga() { return script(QStringLiteral("server_stop")); }
    QString socket() const { return m_pasta.filePath(QStringLiteral("mysql.sock")); }

private:
    bool script(const QString &funcao)
    {
        QProcess bash;
        bash.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                            QStringLiteral("source \"$0/tools/common.sh\" && HOTEL_DB_BUFFER_POOL=16M %1 \"$1\"").arg(funcao),
                                            QStringLiteral(PASTA_FONTES), m_pasta.path()});
        return bash.waitForFinished(120000) && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0;
    }
    QTemporaryDir m_pasta;
    bool m_ok = false;
};

// A workstation polling the server (a list read again on each tick) while the server is stopped
// and started again: it is told once that the server cannot be reached, and the first tick after
// the server is back reads again, with no restart of the program.
TEST(Reconexao, APollingDeskComesBackByItselfAfterTheServerRestarts)
{
    ServidorProprio servidor;
    ASSERT_TRUE(servidor.ok());
    ConnectionParameters p;
    p.socket = servidor.socket();
    p.user = QStringLiteral("root");
    DatabaseError erro;
    ASSERT_TRUE(Sql::open(QStringLiteral("reconexao"), p, &erro)) << erro.message.toStdString();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("reconexao"), false);
    for (const char *sql : {"create database hotel", "create table hotel.quarto (idquarto int primary key)",
                            "insert into hotel.quarto values (1), (2)"})
        ASSERT_TRUE(SqlQuery(db, QString::fromLatin1(sql)).exec()) << sql;
    p.database = QStringLiteral("hotel");
    ASSERT_TRUE(Sql::open(QStringLiteral("reconexao"), p, &erro)) << erro.message.toStdString();

    DataSet lista(db, QStringLiteral("select idquarto from quarto"));
    const auto tick = [&lista] { return lista.openAt({}) && lista.recordCount() == 2; };
    ScriptedMessages &caixas = ScriptedMessages::current();
    ASSERT_TRUE(tick());

    ASSERT_TRUE(servidor.desliga());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tick());
    EXPECT_EQ(caixas.texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "one box, not one per tick";

    ASSERT_TRUE(servidor.liga());
    EXPECT_TRUE(tick());
    SqlQuery escrita(db, QStringLiteral("insert into quarto values (3)"));
    EXPECT_TRUE(escrita.exec()) << escrita.error().message.toStdString();
    EXPECT_EQ(caixas.boxes().size(), 1u);

    // The next outage is told again.
    ASSERT_TRUE(servidor.desliga());
    EXPECT_FALSE(tick());
    EXPECT_EQ(caixas.boxes().size(), 2u);
}

} // namespace
