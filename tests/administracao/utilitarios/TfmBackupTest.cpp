#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "utilitarios/CopiaBanco.h"
#include "utilitarios/TfmBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// What a restore must give back: every base table's row count and the sum of each of its
// decimal (money) columns, and the views' and procedures' definitions, the database's own name
// taken out of them.
QStringList retrato(const QString &banco)
{
    QStringList linhas;
    QSqlQuery q(TestDatabase::administrator());
    q.prepare("select t.table_name, group_concat(concat('sum(`', c.column_name, '`)') order by c.column_name) "
              "from information_schema.tables t left join information_schema.columns c on c.table_schema = t.table_schema "
              "and c.table_name = t.table_name and c.data_type = 'decimal' "
              "where t.table_schema = ? and t.table_type = 'BASE TABLE' group by t.table_name order by t.table_name");
    q.addBindValue(banco);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) {
        const QString somas = q.value(1).isNull() ? QString() : QStringLiteral(", concat_ws('|', %1)").arg(q.value(1).toString());
        QSqlQuery conta(TestDatabase::administrator());
        EXPECT_TRUE(conta.exec(QStringLiteral("select count(*)%1 from `%2`.`%3`").arg(somas, banco, q.value(0).toString())));
        conta.next();
        linhas << QStringLiteral("%1: %2 %3").arg(q.value(0).toString(), conta.value(0).toString(),
                                                  somas.isEmpty() ? QString() : conta.value(1).toString());
    }
    q.prepare("select concat('view ', table_name, ': ', view_definition) from information_schema.views where table_schema = ? "
              "union all select concat('routine ', routine_name, ': ', routine_definition) from information_schema.routines "
              "where routine_schema = ? order by 1");
    q.addBindValue(banco);
    q.addBindValue(banco);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        linhas << q.value(0).toString().replace(QStringLiteral("`%1`.").arg(banco), QString());
    return linhas;
}

// Runs the command-line client as the server's administrator on banco, with entrada as input.
void comoAdministrador(const QString &banco, const QString &entrada)
{
    const ConnectionParameters admin = TestDatabase::administratorParameters();
    CopiaBanco::Conexao c;
    c.senha = admin.password;
    QTemporaryFile opcoes;
    ASSERT_TRUE(opcoes.open());
    opcoes.write(CopiaBanco::opcoesCliente(c).toUtf8());
    opcoes.flush();
    QProcess cliente;
    cliente.setStandardInputFile(entrada);
    cliente.start(QStandardPaths::findExecutable("mariadb"),
                  {"--defaults-extra-file=" + opcoes.fileName(), "--user=" + admin.user, "--host=" + admin.host,
                   QStringLiteral("--port=%1").arg(admin.port), banco});
    ASSERT_TRUE(cliente.waitForFinished(-1));
    EXPECT_EQ(cliente.exitCode(), 0) << cliente.readAllStandardError().constData();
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

// The backup runs as the programs' account, with a hotel's installation's rights, and loads
// into an empty database (as the administrator restores it) with the same rows, money, views
// and procedures.
TEST_F(TfmBackupTest, DumpUnderTheProgramsAccountRestoresTheSameDatabase)
{
    TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL'), ('ARG', 'ARGENTINA \"SUL\"')");
    TestDatabase::exec("insert into caixa (datahora, valor, tipolanc, saldofinal, sinal, login) values "
                       "('2026-03-01 10:00', 1509.00, 'E', 1509.00, '+', 'ADMIN'), ('2026-03-01 11:00', 0.07, 'S', 1508.93, '-', 'ADMIN')");
    const QString banco = TestDatabase::name();
    ASSERT_EQ(CopiaBanco::daConexao(dados->database()).usuario, TestDatabase::parameters().user);
    faz();
    ASSERT_TRUE(caixas().saw("Backup realizado com sucesso")) << qPrintable(caixas().lastText());
    EXPECT_EQ(QFile(arquivo()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "only its owner reads the copy";

    const QString novo = banco + "_restauro";
    TestDatabase::execAsAdministrator(QStringLiteral("drop database if exists `%1`").arg(novo));
    TestDatabase::execAsAdministrator(QStringLiteral("create database `%1`").arg(novo));
    comoAdministrador(novo, arquivo());
    const QStringList original = retrato(banco);
    EXPECT_GT(original.filter(QRegularExpression("^routine ")).size(), 4);
    EXPECT_GT(original.filter(QRegularExpression("^view ")).size(), 5);
    EXPECT_TRUE(original.contains("caixa: 2 3017.93|1509.07")) << qPrintable(original.join('\n'));
    EXPECT_EQ(retrato(novo), original);
    QSqlQuery nome(TestDatabase::administrator());
    ASSERT_TRUE(nome.exec(QStringLiteral("select nome from `%1`.pais where idpais = 'ARG'").arg(novo)) && nome.next());
    EXPECT_EQ(nome.value(0).toString(), "ARGENTINA \"SUL\"");
    TestDatabase::execAsAdministrator(QStringLiteral("drop database `%1`").arg(novo));
}

// A dump that fails leaves the chosen file as it was (here an older copy), and nothing beside it.
TEST_F(TfmBackupTest, AFailedDumpLeavesTheChosenFileAsItWas)
{
    {
        QFile anterior(arquivo());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("copia anterior");
    }
    CopiaBanco::Conexao c = CopiaBanco::daConexao(dados->database());
    c.banco += "_inexistente";
    CopiaBanco copia;
    QEventLoop espera;
    bool ok = true;
    QObject::connect(&copia, &CopiaBanco::terminou, &espera, [&](bool resultado) {
        ok = resultado;
        espera.quit();
    });
    ASSERT_TRUE(copia.inicia(CopiaBanco::programa({}), c, arquivo())) << qPrintable(copia.erro());
    espera.exec();
    EXPECT_FALSE(ok);
    QFile depois(arquivo());
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), "copia anterior");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"copia.txt"});
}

// The dump tool's complaint about the server reaches the box in words, never in the server's English.
TEST_F(TfmBackupTest, TheServersRefusalIsToldInWords)
{
    const CopiaBanco::Conexao certa = CopiaBanco::daConexao(dados->database());
    CopiaBanco::Conexao semServidor = certa;
    semServidor.socket.clear();
    semServidor.host = QStringLiteral("127.0.0.1");
    semServidor.porta = 1;  // nothing listens there
    CopiaBanco::Conexao semBanco = certa;
    semBanco.banco += QStringLiteral("_inexistente");
    const struct {
        const char *nome;
        CopiaBanco::Conexao conexao;
        QString palavras;
    } casos[] = {
        {"no server", semServidor,
         "Não foi possível conectar ao servidor do banco de dados.\n"
         "Verifique o endereço e a porta, se ele está ligado e se a rede está funcionando."},
        {"no such database", semBanco, "O banco de dados informado não existe no servidor ou o usuário não tem acesso a ele."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        CopiaBanco copia;
        QEventLoop espera;
        QObject::connect(&copia, &CopiaBanco::terminou, &espera, &QEventLoop::quit);
        ASSERT_TRUE(copia.inicia(CopiaBanco::programa({}), c.conexao, arquivo())) << qPrintable(copia.erro());
        espera.exec();
        EXPECT_EQ(copia.erro(), c.palavras);
    }
}

// The dump tool's path comes from the database, which every desk may write: only the dump tool
// itself is run with the database's password, whatever the setting names, and only a copy that no
// one but root (or the user running the program) can have put there or can change.
// A folder no other user may write, nor any folder above it: beside the test program, or in the
// home folder when the checkout lies under a folder everyone may write (a clone in /tmp).
static QString pastaSoDoDono()
{
    for (const QString &candidata : {QCoreApplication::applicationDirPath(), QDir::homePath()}) {
        bool segura = true;
        for (QDir d(candidata);; ) {
            struct stat st {};
            if (stat(QFile::encodeName(d.absolutePath()).constData(), &st) != 0 ||
                (st.st_uid != 0 && st.st_uid != geteuid()) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
                segura = false;
            if (!segura || d.isRoot() || !d.cdUp())
                break;
        }
        if (segura)
            return candidata;
    }
    return {};
}

TEST(CopiaBanco, RunsOnlyTheDumpToolNoOtherUserCouldHaveReplaced)
{
    // Not in the shared temporary folder, which every user may write.
    const QString base = pastaSoDoDono();
    ASSERT_FALSE(base.isEmpty()) << "neither the test program's folder nor the home folder is the user's own";
    QTemporaryDir pasta(base + QStringLiteral("/copia-banco-XXXXXX"));
    ASSERT_TRUE(pasta.isValid());
    const QString doPath = CopiaBanco::programa({});
    ASSERT_FALSE(doPath.isEmpty());
    const uid_t outroUsuario = 65534;  // nobody
    ASSERT_NE(geteuid(), outroUsuario);
    auto roteiro = [&](const QString &nome, QFileDevice::Permissions permissoes) {
        const QString caminho = pasta.filePath(nome);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"-- Dump completed\"\n");
        f.close();
        f.setPermissions(permissoes);
        return caminho;
    };
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    const QString proprio = roteiro("bin/mariadb-dump", dono);
    QFile::link("/bin/sh", pasta.filePath("mysqldump"));
    const QString pastaAberta = roteiro("aberta/bin/mariadb-dump", dono);
    ASSERT_TRUE(QFile::setPermissions(pasta.filePath("aberta"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
    QDir().mkpath(pasta.filePath("ligacao"));
    QFile::link(proprio, pasta.filePath("ligacao/mysqldump"));
    QFile::link(pastaAberta, pasta.filePath("ligacao/mariadb-dump"));
    struct Caso {
        QString configurado;
        QString roda;
    };
    std::vector<Caso> casos = {
        {roteiro("backup.sh", dono), doPath},
        {roteiro("aberto/mysqldump", dono | QFileDevice::WriteOther), doPath},
        {roteiro("grupo/mysqldump", dono | QFileDevice::WriteGroup), doPath},
        {pasta.filePath("mysqldump"), doPath},  // a link to another program
        {"/bin/false", doPath},
        {"", doPath},
        {pastaAberta, doPath},                      // a folder above it everyone may write
        {pasta.filePath("ligacao/mariadb-dump"), doPath},  // a link to such a file
        {pasta.filePath("ligacao/mysqldump"), proprio},
        {proprio, proprio},
    };
    // A file or folder of another user: only root can give one away to make them.
    if (geteuid() == 0) {
        const QString alheio = roteiro("alheio/mariadb-dump", dono);
        ASSERT_EQ(chown(QFile::encodeName(alheio).constData(), outroUsuario, outroUsuario), 0);
        const QString pastaAlheia = roteiro("de-outro/mariadb-dump", dono);
        ASSERT_EQ(chown(QFile::encodeName(QFileInfo(pastaAlheia).path()).constData(), outroUsuario, outroUsuario), 0);
        casos.push_back({alheio, doPath});       // another user may rewrite it at any moment
        casos.push_back({pastaAlheia, doPath});  // or put another file in its place
    }
    for (const auto &c : casos)
        EXPECT_EQ(CopiaBanco::programa(c.configurado), c.roda) << qPrintable(c.configurado);
}

// A configured tool the backup passes over is named in its message, with the one it ran.
TEST_F(TfmBackupTest, AConfiguredToolPassedOverIsNamedInTheMessage)
{
    // In the shared temporary folder: any user could have put it there.
    const QString configurado = pasta.filePath("mysqldump");
    QFile roteiro(configurado);
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    roteiro.write("#!/bin/sh\necho \"-- Dump completed\"\n");
    roteiro.close();
    roteiro.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TestDatabase::exec("update config set MysqlDump = :pcaminho", {{"pcaminho", configurado}});
    faz();
    const QString texto = caixas().lastText();
    EXPECT_TRUE(texto.startsWith("Backup realizado com sucesso")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(configurado)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(CopiaBanco::programa({}))) << qPrintable(texto);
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
    TfmBackup f;
    f.edSalvar->setText(pasta.filePath("sem/pasta/copia.txt"));
    f.btBackup->click();
    EXPECT_FALSE(caixas().saw("Backup realizado com sucesso"));
    EXPECT_TRUE(caixas().lastText().startsWith("O backup não foi concluído.")) << qPrintable(caixas().lastText());
}

} // namespace
