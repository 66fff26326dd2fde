/*
 * Exercises the back-office data module TdmzDados on top of the ProgramaTeste fixture, which
 * supplies `dados`, a test database and the recorded message boxes `caixas()`. The tests cover the
 * texts shown for database errors on writing and deleting, the confirm, rights and reload path of
 * registry deletions and insertions, the rights a new user row receives, and the audit texts.
 * PartidaTest drives start-up, `inicia`, against an empty temporary folder: `escreveIni` writes
 * HOTEL.INI when a test needs one, and `abreDialogoConexao` is replaced by lambdas that count
 * calls or connect. Each PartidaTest reopens the shared connection before the base TearDown runs.
 */
#include "banco/VersaoBanco.h"
#include "inicio/CodificacaoSenha.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using TdmzDadosTest = ProgramaTeste<TdmzDados>;

// Each case passes one DatabaseError to the write handler or the delete handler. The action must
// become Abort and the last box must carry the expected text. Code 1451 gives the "associated with
// other tables" text when deleting but the foreign-key text when writing, so the message depends
// on the handler chosen as well as on the code.
TEST_F(TdmzDadosTest, ErrorHandlersShowTheirTexts)
{
    // `gravacao` true sends the case to TrataErroGravacao and false sends it to TrataErroExclusao;
    // `texto` is UTF-8 because of the accented letters.
    struct Caso {
        DatabaseError erro;
        bool gravacao;
        const char *texto;
    };
    const Caso casos[] = {
        {DatabaseError{"1451", "fk", ""}, false, "Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"},
        {DatabaseError{"1062", "dup", ""}, true, "Erro de Chave Primária, Código já Existe !!!"},
        {DatabaseError{"1451", "fk", ""}, true, "Código de Chave Estrangeira Inválido !!!"},
        {DatabaseError{"1452", "fk", ""}, true, "Código de Chave Estrangeira Inválido !!!"},
        {DatabaseError::missingValue("nomecidade"), true, "É obrigatório o preenchimento do campo nomecidade"},
        {DatabaseError{"1406", "Data too long", "HY000"}, true,
         "Um valor não cabe no campo do banco de dados onde seria guardado: nada foi gravado."},
    };
    // One DataSet on the shared test connection is passed to every case.
    DataSet ds(TestDatabase::connection());
    for (const Caso &c : casos) {
        // Cleared for each case so that lastText() reads only the box raised by this case.
        caixas().clear();
        // Starting from Fail means the Abort check can only pass if the handler itself changes the
        // action.
        ErrorAction acao = ErrorAction::Fail;
        if (c.gravacao)
            dados->TrataErroGravacao(ds, c.erro, acao);
        else
            dados->TrataErroExclusao(ds, c.erro, acao);
        EXPECT_EQ(acao, ErrorAction::Abort);
        EXPECT_EQ(caixas().lastText(), QString::fromUtf8(c.texto));
    }
}

TEST_F(TdmzDadosTest, RegistryQueriesAskConfirmCheckRightsAndReload)
{
    TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL'), ('ARG', 'ARGENTINA')");
    // SP references BRA, so the database refuses to delete BRA while ARG has no dependants.
    TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SP', 'SAO PAULO', 'BRA')");
    DataSet &paises = *dados->qyPais;
    ASSERT_TRUE(paises.open());

    // "No" keeps the row without a word.
    ASSERT_TRUE(paises.locate("idpais", "ARG"));
    // The next confirmation box is answered No; remove() returns false and both rows remain.
    caixas().answerNextNo();
    EXPECT_FALSE(paises.remove());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 2);

    // A country in use is refused by the database with the shared text, and stays.
    ASSERT_TRUE(paises.locate("idpais", "BRA"));
    // Cleared so that saw() below finds only boxes raised by this deletion attempt.
    caixas().clear();
    EXPECT_FALSE(paises.remove());
    EXPECT_TRUE(caixas().saw("Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"));
    // The open query still holds both rows after the database refused the deletion.
    EXPECT_EQ(paises.recordCount(), 2);

    // Without the right, nothing is deleted or inserted.
    TestDatabase::exec("update permisso set excluir = 'N', incluir = 'N' where login = 'ADMIN'");
    // The rights were changed after the query was opened, yet remove() and append() both return
    // false, so the rights are checked when each call is made.
    ASSERT_TRUE(paises.locate("idpais", "ARG"));
    EXPECT_FALSE(paises.remove());
    EXPECT_FALSE(paises.append());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from pais").toInt(), 2);

    // Restoring only excluir is enough for the deletion; incluir stays 'N'.
    TestDatabase::exec("update permisso set excluir = 'S' where login = 'ADMIN'");
    ASSERT_TRUE(paises.locate("idpais", "ARG"));
    EXPECT_TRUE(paises.remove());
    // The open query shows one row without being reopened by the test.
    EXPECT_EQ(paises.recordCount(), 1);
}

TEST_F(TdmzDadosTest, NewUserGetsFortyFourRights)
{
    DataSet &usuarios = *dados->qyPermisso;
    ASSERT_TRUE(usuarios.open());
    ASSERT_TRUE(usuarios.append());
    usuarios.field("login").setValue("NOVO");
    ASSERT_TRUE(usuarios.post());
    int sim = 0;
    QStringList vazios;
    for (const QString &d : todosOsDireitos()) {
        // Each right is a column of permisso, named with MySQL backquotes.
        const QVariant v = TestDatabase::scalar(QStringLiteral("select `%1` from permisso where login = 'NOVO'").arg(d));
        if (v.toString() == "S")
            ++sim;
        else if (v.isNull())
            vazios << d;
    }
    EXPECT_EQ(sim, 44);
    EXPECT_EQ(vazios, (QStringList{"desconto", "CortesiaP", "DescontoP", "AlteraPreco", "AltPrecoConsumo"}));
}

// textoAnormalidade maps an audit code and a detail to a text. Code 1 ignores the detail. Code 9
// puts the detail after a fixed phrase. Code 14 uses DescricaoQuarto in lower case in place of the
// detail ("Chalé" becomes "chalé"). Code 25 upper-cases the detail ("Maria" becomes "MARIA"). Code
// 16 returns the detail alone, and code 17 gives an empty text.
TEST_F(TdmzDadosTest, AuditCodesOfTheBackOffice)
{
    dados->DescricaoQuarto = QStringLiteral("Chalé");
    EXPECT_EQ(dados->textoAnormalidade(1, {}), "Abertura do Administração");
    EXPECT_EQ(dados->textoAnormalidade(9, "101"), "Ocupação do quarto 101");
    EXPECT_EQ(dados->textoAnormalidade(14, "qualquer"), "Transferência de chalé");
    EXPECT_EQ(dados->textoAnormalidade(25, "Maria"), "Exclusão do Hospede MARIA");
    EXPECT_EQ(dados->textoAnormalidade(16, "Excluiu"), "Excluiu");
    EXPECT_TRUE(dados->textoAnormalidade(17, "x").isEmpty());
}

// Start-up against a folder with or without HOTEL.INI.
class PartidaTest : public TdmzDadosTest {
protected:
    // Each test gets its own empty folder, so start-up finds no HOTEL.INI unless escreveIni writes
    // one.
    QTemporaryDir pasta;
    QString ini() const { return pasta.filePath("HOTEL.INI"); }
    // Writes the five BANCO keys that start-up reads. The password is written exactly as given: in
    // clear text, wrong, or in stored form. The port can be any value.
    void escreveIni(const QString &senhaGuardada, int porta)
    {
        const ConnectionParameters p = TestDatabase::parameters();
        IniFile f(ini());
        f.writeString("BANCO", "HostName", p.host);
        f.writeString("BANCO", "User", p.user);
        f.writeString("BANCO", "Database", p.database);
        f.writeString("BANCO", "Password", senhaGuardada);
        f.writeString("BANCO", "Porta", QString::number(porta));
    }
    void TearDown() override
    {
        // Leave the shared connection as the other tests expect it.
        Sql::open(TestDatabase::connectionName, TestDatabase::parameters());
        TdmzDadosTest::TearDown();
    }
};

// The first start finds no file and opens the dialog once; the lambda returns false, so the result
// is ConexaoCancelada. The second start calls conectaEGrava, which connects and writes HOTEL.INI,
// and returns Conectado. The third start connects from the file, so the dialog count stays at 2.
TEST_F(PartidaTest, FirstStartAsksForTheServerAndWritesTheFileForItsOwnerOnly)
{
    int dialogos = 0;
    dados->abreDialogoConexao = [&] {
        ++dialogos;
        return false;
    };
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::ConexaoCancelada);
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(QFile::exists(ini())) << "a dialog closed without connecting writes nothing";

    const ConnectionParameters p = TestDatabase::parameters();
    dados->abreDialogoConexao = [&] {
        ++dialogos;
        return dados->conectaEGrava(p.database, p.host, p.password, p.user, QString::number(p.port));
    };
    ASSERT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
    EXPECT_EQ(dialogos, 2);
    // Every group and other read and write bit must be clear; only the owner may read the file
    // that holds the stored password.
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(ini()) & outros);
    IniFile f(ini());
    EXPECT_EQ(f.readString("BANCO", "HostName"), p.host);
    EXPECT_EQ(f.readString("BANCO", "Porta"), QString::number(p.port));
    EXPECT_EQ(f.readString("BANCO", "User"), p.user);
    // The Password key holds CodificaSenha of the typed password, not the typed text itself.
    EXPECT_EQ(f.readString("BANCO", "Password"), CodificaSenha(p.password));

    // The next start reads the file and connects without asking.
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
    EXPECT_EQ(dialogos, 2);
}

// QStandardPaths test mode redirects the user locations, so the folder created here stays out of
// the real ones. The mode is process-wide, so it is switched off again at the end.
TEST_F(PartidaTest, InstalledProgramsKeepTheWorkstationsFilesInAFolderOfTheUsers)
{
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(ModuloDados::pastaDaEstacao(pasta.path()), pasta.path()) << "a build's folder holds its HOTEL.INI";
    // A folder under /usr stands for an installed program. Its workstation folder must lie outside
    // /usr and be readable by neither group nor others.
    const QString doUsuario = ModuloDados::pastaDaEstacao(QStringLiteral("/usr/lib/vesquim"));
    EXPECT_FALSE(doUsuario.startsWith(QStringLiteral("/usr"))) << doUsuario.toStdString();
    EXPECT_EQ(QFile::permissions(doUsuario) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(PartidaTest, ConnectsAndWritesTheKeysBackWithThePasswordStored)
{
    escreveIni(TestDatabase::parameters().password, TestDatabase::parameters().port);  // typed in the clear by hand
    ASSERT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
    // Start-up also fills DescricaoQuarto; the test database yields "Quarto".
    EXPECT_EQ(dados->DescricaoQuarto, "Quarto");
    IniFile f(ini());
    // The key was written as "Password" and is read here as "password", and it now holds the
    // stored form, so start-up rewrote the clear password.
    EXPECT_EQ(f.readString("BANCO", "password"), CodificaSenha(TestDatabase::parameters().password));
    EXPECT_EQ(f.keys("BANCO").size(), 5) << "Password and password are one key";
    // The next start reads the stored form and connects the same.
    ASSERT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
}

// A wrong stored password makes the connection fail. Start-up shows a connection-problem box and
// then the dialog; closing the dialog unconnected gives ConexaoCancelada. When the dialog's lambda
// connects through conecta, start-up returns Conectado.
TEST_F(PartidaTest, RefusedConnectionOpensTheDialogAndEndsWhenItIsClosed)
{
    escreveIni(QStringLiteral("errada"), TestDatabase::parameters().port);
    int dialogos = 0;
    dados->abreDialogoConexao = [&] {
        ++dialogos;
        return false;
    };
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::ConexaoCancelada);
    EXPECT_EQ(dialogos, 1);
    // The server's message follows the carriage return, so only the prefix is compared.
    EXPECT_TRUE(caixas().boxes().at(0).text.startsWith("Problemas de conexão ao servidor. Mensagem:\r"));

    // The dialog may repair the connection: start-up then goes on.
    dados->abreDialogoConexao = [&] { return dados->conecta(TestDatabase::parameters().host, TestDatabase::parameters().user,
                                                             TestDatabase::parameters().database,
                                                             TestDatabase::parameters().password, TestDatabase::parameters().port); };
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
}

// Each case moves the server to a schema version this program does not accept. The test expects
// VersaoIncompativel and exactly one box naming both versions and the package version, then undoes
// the change. After the loop, the restored database connects again.
TEST_F(PartidaTest, DatabaseAtAnotherSchemaVersionIsRefusedWithABox)
{
    escreveIni(TestDatabase::parameters().password, TestDatabase::parameters().port);
    const int programa = VersaoBanco::doPrograma();
    // The program's version must be above VersaoBanco::inicial, or the older-database case would
    // match the program's own version.
    ASSERT_GT(programa, VersaoBanco::inicial);
    struct Caso {
        QString prepara;
        QString desfaz;
        QString texto;
    };
    // The second case hides the versaobanco table; a database without it is reported as
    // VersaoBanco::inicial.
    const Caso casos[] = {
        // A change of a newer release already applied on the server.
        {QStringLiteral("insert into versaobanco (versao, arquivos, aplicada) values (%1, 'novo.sql', now())").arg(programa + 1),
         QStringLiteral("delete from versaobanco where versao = %1").arg(programa + 1),
         QStringLiteral("está na versão %1, mais nova que a deste programa (%2)").arg(programa + 1).arg(programa)},
        // A database made before the version was kept, not upgraded yet.
        {QStringLiteral("rename table versaobanco to versaobanco_guardada"), QStringLiteral("rename table versaobanco_guardada to versaobanco"),
         QStringLiteral("está na versão %1 e este programa precisa da versão %2").arg(VersaoBanco::inicial).arg(programa)},
    };
    for (const Caso &c : casos) {
        caixas().clear();
        TestDatabase::execAsAdministrator(c.prepara);
        EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::VersaoIncompativel) << c.prepara.toStdString();
        // The undo runs before the ASSERT below, so a failed check cannot leave later tests with a
        // database at the wrong version.
        TestDatabase::execAsAdministrator(c.desfaz);
        ASSERT_EQ(caixas().boxes().size(), 1u) << c.prepara.toStdString();
        EXPECT_TRUE(caixas().lastText().contains(c.texto)) << caixas().lastText().toStdString();
        // Which build refused: a technician holding several packages picks the matching one.
        EXPECT_TRUE(caixas().lastText().contains(QStringLiteral("versão %1 dos pacotes").arg(VersaoBanco::doPacote())))
            << caixas().lastText().toStdString();
    }
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
}

} // namespace
