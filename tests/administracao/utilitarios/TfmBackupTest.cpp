#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "utilitarios/CopiaBanco.h"
#include "utilitarios/TfmBackup.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

class TfmBackupTest : public ProgramaTeste<TdmzDados> {
protected:
    QTemporaryDir pasta;
    QString arquivo() const { return pasta.filePath("copia.txt"); }
    void faz()
    {
        TfmBackup f;
        f.edSalvar->setText(arquivo());
        f.btBackup->click();
    }
};

// Every base table of a database with its row count.
QMap<QString, int> contagens(const QString &banco)
{
    QMap<QString, int> resultado;
    QSqlQuery tabelas(TestDatabase::connection());
    tabelas.prepare("select table_name from information_schema.tables where table_schema = ? and table_type = 'BASE TABLE'");
    tabelas.addBindValue(banco);
    tabelas.exec();
    while (tabelas.next()) {
        const QString t = tabelas.value(0).toString();
        resultado[t] = TestDatabase::scalar(QStringLiteral("select count(*) from `%1`.`%2`").arg(banco, t)).toInt();
    }
    return resultado;
}

TEST(CopiaBanco, ThePasswordStaysOffTheCommandLine)
{
    CopiaBanco::Conexao c;
    c.host = "servidor";
    c.porta = 3307;
    c.usuario = "hotel";
    c.senha = R"(a"b\c -p x)";
    c.banco = "--hotel";
    const QStringList args = CopiaBanco::argumentos(c);
    EXPECT_FALSE(args.join(' ').contains("a\"b")) << qPrintable(args.join(' '));
    EXPECT_TRUE(args.contains("--host=servidor"));
    EXPECT_TRUE(args.contains("--port=3307"));
    EXPECT_EQ(args.mid(args.size() - 2), (QStringList{"--", "--hotel"})) << "the database name is never read as an option";
    EXPECT_EQ(CopiaBanco::opcoesCliente(c), "[client]\npassword=\"a\\\"b\\\\c -p x\"\n");
    c.porta = 0;
    c.socket = "/tmp/m.sock";
    const QStringList local = CopiaBanco::argumentos(c);
    EXPECT_TRUE(local.contains("--socket=/tmp/m.sock"));
    EXPECT_FALSE(local.join(' ').contains("--port"));
    EXPECT_FALSE(local.join(' ').contains("--host"));
}

TEST(TfmBackup, ProposedNameIsTheMomentInTheBackupFolder)
{
    EXPECT_EQ(TfmBackup::nomeProposto("/opt/hotel", QDateTime(QDate(2009, 7, 25), QTime(14, 30))),
              "/opt/hotel/Backup/BACKUPDORVANELHOTEL_0907251430.txt");
}

TEST_F(TfmBackupTest, DumpLoadsIntoAFreshDatabaseWithTheSameRows)
{
    TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL'), ('ARG', 'ARGENTINA \"SUL\"')");
    faz();
    ASSERT_TRUE(caixas().saw("Backup realizado com sucesso")) << qPrintable(caixas().lastText());
    EXPECT_EQ(QFile(arquivo()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "only its owner reads the copy";

    const CopiaBanco::Conexao c = CopiaBanco::daConexao(dados->database());
    const QString novo = c.banco + "_restauro";
    TestDatabase::exec(QStringLiteral("drop database if exists `%1`").arg(novo));
    TestDatabase::exec(QStringLiteral("create database `%1`").arg(novo));
    QTemporaryFile opcoes;
    ASSERT_TRUE(opcoes.open());
    opcoes.write(CopiaBanco::opcoesCliente(c).toUtf8());
    opcoes.flush();
    QStringList args{"--defaults-extra-file=" + opcoes.fileName(), "--user=" + c.usuario};
    args << (c.socket.isEmpty() ? "--host=" + c.host : "--socket=" + c.socket);
    if (c.porta)
        args << QStringLiteral("--port=%1").arg(c.porta);
    args << novo;
    QProcess cliente;
    cliente.setStandardInputFile(arquivo());
    cliente.start(QStandardPaths::findExecutable("mariadb"), args);
    ASSERT_TRUE(cliente.waitForFinished(-1));
    EXPECT_EQ(cliente.exitCode(), 0) << cliente.readAllStandardError().constData();
    const auto original = contagens(c.banco);
    EXPECT_GT(original.size(), 20);
    EXPECT_EQ(contagens(novo), original);
    EXPECT_EQ(TestDatabase::scalar(QStringLiteral("select nome from `%1`.pais where idpais = 'ARG'").arg(novo)).toString(),
              "ARGENTINA \"SUL\"");
    TestDatabase::exec(QStringLiteral("drop database `%1`").arg(novo));
}

TEST_F(TfmBackupTest, RefusedWithoutTheRightAndFailedDumpIsNoSuccess)
{
    criaUsuario("ANA", "N");
    dados->LoginAtual = "ANA";
    faz();
    EXPECT_TRUE(caixas().saw("Você não tem permissão para fazer backup. \rContate o gerente!"));
    EXPECT_FALSE(QFile::exists(arquivo()));

    dados->LoginAtual = "ADMIN";
    caixas().clear();
    TestDatabase::exec("update config set MysqlDump = '/bin/false'");
    faz();
    EXPECT_FALSE(caixas().saw("Backup realizado com sucesso"));
    EXPECT_TRUE(caixas().lastText().startsWith("O backup não foi concluído."));
}

} // namespace
