#include "AdministradorSocket.h"
#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "OperacaoSemResposta.h"
#include "RespostaPerdida.h"
#include "Messages.h"
#include "ScriptedMessages.h"
#include "Sql.h"

#include <QFile>
#include <QUuid>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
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
    // Its TCP port, the same after a restart.
    int porta() const
    {
        QFile arquivo(m_pasta.filePath(QStringLiteral("port")));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().trimmed().toInt() : 0;
    }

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
    p.user = administradorDoSocket();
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

namespace {
qlonglong numeroDaConexao(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select connection_id()")) && q.next() ? q.value(0).toLongLong() : -1;
}
} // namespace

// A commit whose answer was lost while the server crashed and started again is asked about
// without ending anything: the lost connection went with the server's old run, and its number
// may now be another desk's.
TEST(Reconexao, AskingAboutACommitLostBeforeARestartEndsNoOtherDesksConnection)
{
    ServidorProprio servidor;
    ASSERT_TRUE(servidor.ok());
    // The relay sits on the loopback port, where the server's administrator is refused: an account
    // of the test's own, made over the socket.
    ConnectionParameters administrador;
    administrador.socket = servidor.socket();
    administrador.user = administradorDoSocket();
    DatabaseError erro;
    ASSERT_TRUE(Sql::open(QStringLiteral("administrador"), administrador, &erro)) << erro.message.toStdString();
    ConnectionParameters p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = servidor.porta();
    p.user = QStringLiteral("reconexao");
    p.password = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase adm = QSqlDatabase::database(QStringLiteral("administrador"), false);
        // An account statement takes no bound value; the password is a UUID, hex digits and dashes.
        SqlQuery conta(adm, QStringLiteral("create user 'reconexao'@'127.0.0.1' identified by '%1'").arg(p.password));
        ASSERT_TRUE(conta.exec()) << conta.error().message.toStdString();
        ASSERT_TRUE(SqlQuery(adm, QStringLiteral("grant all on *.* to 'reconexao'@'127.0.0.1'")).exec());
        adm.close();
    }
    ASSERT_TRUE(Sql::open(QStringLiteral("perdida"), p, &erro)) << erro.message.toStdString();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("perdida"), false);
    QFile marca(QStringLiteral(PASTA_FONTES "/db/95-gravacao-confirmada.sql"));
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    ASSERT_TRUE(SqlQuery(db, QStringLiteral("create database hotel")).exec());
    p.database = QStringLiteral("hotel");
    ASSERT_TRUE(Sql::open(QStringLiteral("perdida"), p, &erro)) << erro.message.toStdString();
    ASSERT_TRUE(SqlQuery(db, QStringLiteral("create table quarto (idquarto int primary key)")).exec());
    for (const QString &sql : QString::fromUtf8(marca.readAll()).split(u';'))
        if (sql.contains(QLatin1String("CREATE TABLE")))
            ASSERT_TRUE(SqlQuery(db, sql.mid(sql.indexOf(QLatin1String("CREATE TABLE")))).exec()) << sql.toStdString();
    // Connections of the old run, so the lost one's number is above those the restart itself takes.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Sql::open(QStringLiteral("antiga"), p, &erro)) << erro.message.toStdString();
    QSqlDatabase::database(QStringLiteral("antiga"), false).close();
    const auto insere = [&db](int quarto) {
        return Transaction::run(db, [&db, quarto] {
            SqlQuery q(db, QStringLiteral("insert into quarto values (:q)"));
            q.bind(QStringLiteral("q"), quarto);
            return q.exec() ? DatabaseError() : q.error();
        });
    };

    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into quarto"), RespostaPerdida::Perde::Resposta,
                         RespostaPerdida::Depois::ForaDoAlcance, db);
    SqlQuery numero(db, QStringLiteral("select connection_id()"));
    ASSERT_TRUE(numero.exec() && numero.next());
    const qlonglong perdida = numero.value(0).toLongLong();
    ASSERT_GT(perdida, 0);
    EXPECT_EQ(insere(1).message, FalhasDoServidor::conexaoCaiuSemResposta);
    ASSERT_TRUE(servidor.desliga());
    ASSERT_TRUE(servidor.liga());

    // Another desk opens connections until one gets the lost connection's number.
    ConnectionParameters outra = p;
    QSqlDatabase comONumero;
    for (int i = 0; i < perdida && !comONumero.isValid(); ++i) {
        const QString nome = QStringLiteral("outra%1").arg(i);
        ASSERT_TRUE(Sql::open(nome, outra, &erro)) << erro.message.toStdString();
        if (numeroDaConexao(QSqlDatabase::database(nome, false)) == perdida)
            comONumero = QSqlDatabase::database(nome, false);
    }
    ASSERT_TRUE(comONumero.isValid()) << "no connection of the new run got number " << perdida;

    rede.volta();
    EXPECT_EQ(insere(2).message, OperacaoSemResposta::anteriorGravada) << "written before the crash";
    EXPECT_EQ(numeroDaConexao(comONumero), perdida) << "the other desk's connection still up";
}

} // namespace
