/*
 * Tests the data module's connection start-up and its connection dialog against the test database
 * server, then some of its room, map, query and trace helpers. Each test gets a fresh temporary
 * folder set as CaminhoApp. iniDoServidor writes HOTEL.INI there from the test server's
 * parameters, with the password in coded form, and preenche types parameters into a dialog's five
 * edits. Message boxes are read through caixas() and program ends through encerrou, both inherited
 * from ProgramaTeste. TearDown reopens the shared connection when a test left it closed or
 * unanswering, so the next test starts connected.
 */
#include "inicio/CodificacaoSenha.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/DialogoConexao.h"

#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class TdmzDadosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The test stops here if the temporary folder could not be made, before anything is
        // written into it.
        ASSERT_TRUE(pasta.isValid());
        // The trailing slash makes a file name appended to CaminhoApp land inside the folder,
        // which is where the trace test looks for MonitoraReserva.txt.
        dados->CaminhoApp = pasta.path() + u'/';
    }
    void TearDown() override
    {
        // A refused connection attempt leaves the program's connection closed: open it again.
        if (!dados->conectado() || !QSqlQuery(dados->database()).exec("select 1"))
            Sql::open(QString::fromLatin1(TestDatabase::connectionName), TestDatabase::parameters());
        // The base teardown runs only after the connection has been checked and, if needed,
        // reopened.
        ProgramaTeste::TearDown();
    }
    // HOTEL.INI in the test folder with the test server's texts (the password in stored form).
    IniFile &iniDoServidor(bool comPorta)
    {
        const ConnectionParameters p = TestDatabase::parameters();
        // Points the module's ini at HOTEL.INI in this test's folder, replacing whatever ArqIni
        // held before.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath("HOTEL.INI"));
        IniFile &ini = *dados->ArqIni;
        ini.writeString("BANCO", "database", p.database);
        ini.writeString("BANCO", "HostName", p.host);
        ini.writeString("BANCO", "User", p.user);
        // Stored coded, as the tests below expect to read it back from the file and the dialog.
        ini.writeString("BANCO", "password", CodificaSenha(p.password));
        // Without the port the file is the portless case that makes the first start ask for it.
        if (comPorta)
            ini.writeString("BANCO", "Porta", QString::number(p.port));
        return ini;
    }
    // The port is a separate text so tests can type ports that fail, such as "1" or "abc".
    static void preenche(DialogoConexao &f, const ConnectionParameters &p, const QString &porta)
    {
        f.edDatabase->setText(p.database);
        f.edHostName->setText(p.host);
        f.edPassword->setText(p.password);
        f.edUser->setText(p.user);
        f.EdPorta->setText(porta);
    }
    // QTemporaryDir removes the folder and its files when the fixture is destroyed.
    QTemporaryDir pasta;
};

// The connection window's fields by the labels each program gives them: the restaurant's names
// the port "Porta".
TEST_F(TdmzDadosTest, TheConnectionWindowLabelsItsFieldsAsItsProgramDoes)
{
    const struct {
        DialogoConexao::Programa programa;
        QStringList rotulos;
    } casos[] = {
        {DialogoConexao::Programa::Recepcao, {"Database", "HostName", "Password", "User", "Port"}},
        {DialogoConexao::Programa::Restaurante, {"Database", "HostName", "Password", "User", "Porta"}},
    };
    // Builds each program's dialog without a parent and reads the label paired with each edit, in
    // the order database, host, password, user, port; only the port's label differs.
    for (const auto &c : casos) {
        DialogoConexao f(nullptr, c.programa);
        auto *campos = f.findChild<QFormLayout *>();
        ASSERT_TRUE(campos);
        QStringList rotulos;
        for (QLineEdit *e : {f.edDatabase, f.edHostName, f.edPassword, f.edUser, f.EdPorta})
            rotulos << static_cast<QLabel *>(campos->labelForField(e))->text();
        EXPECT_EQ(rotulos, c.rotulos);
    }
}

TEST_F(TdmzDadosTest, AFileWithoutAPortAsksForItOnceThenConnectsDirectly)
{
    const ConnectionParameters p = TestDatabase::parameters();
    iniDoServidor(false);
    // Routes the module's dialog hook to the real DialogoConexao::abre, so inicia shows the dialog
    // that DialogDriver then drives.
    dados->abreDialogoConexao = &DialogoConexao::abre;
    bool dialogo = false;
    // Runs when the dialog appears: checks its default texts, fills the right parameters and
    // presses Button3 to connect.
    DialogDriver::whenShown<DialogoConexao>([&](DialogoConexao *f) {
        dialogo = true;
        // The file names a database and a host: the dialog offers the usual texts, not the file's.
        EXPECT_EQ(f->edDatabase->text(), "hotel");
        EXPECT_EQ(f->edHostName->text(), "localhost");
        EXPECT_EQ(f->edPassword->text(), "");
        EXPECT_EQ(f->edUser->text(), "hotel");  // the programs' account, never root
        EXPECT_EQ(f->EdPorta->text(), "3306");
        preenche(*f, p, QString::number(p.port));
        DialogDriver::child<QPushButton>(f, "Button3")->click();
    });
    // Closing first makes inicia connect from the file instead of finding an open connection.
    dados->database().close();
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
    EXPECT_TRUE(dialogo);
    // Exactly one connection error box is shown during this start.
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_TRUE(caixas().lastText().startsWith("Problemas de conexão ao servidor. Mensagem:\r"));
    // Once the dialog connects, the port and the coded password are written back to the file.
    EXPECT_EQ(dados->ArqIni->readString("BANCO", "Porta"), QString::number(p.port));
    EXPECT_EQ(dados->ArqIni->readString("BANCO", "Password"), CodificaSenha(p.password));
    EXPECT_EQ(dados->DescricaoQuarto, "Quarto") << "the settings are read once connected";

    // The second start reads the now complete file, so neither a box nor the dialog appears.
    caixas().clear();
    dados->database().close();
    EXPECT_EQ(dados->inicia(pasta.path()), ModuloDados::Partida::Conectado);
    EXPECT_TRUE(caixas().boxes().empty()) << "the next start connects without asking";
    EXPECT_EQ(encerrou, 0);
}

TEST_F(TdmzDadosTest, ConnectionDialogRetriesUntilItConnectsOrEnds)
{
    const ConnectionParameters certo = TestDatabase::parameters();
    IniFile &ini = iniDoServidor(true);
    ini.deleteKey("BANCO", "Database");  // a file without a database: the dialog shows the file's texts
    {
        // A dialog made with no arguments takes its texts from the ini; the missing database falls
        // back to "hotel" and the password shows in its stored, coded form.
        DialogoConexao f;
        EXPECT_EQ(f.edDatabase->text(), "hotel");
        EXPECT_EQ(f.edHostName->text(), certo.host);
        EXPECT_EQ(f.edUser->text(), certo.user);
        EXPECT_EQ(f.edPassword->text(), CodificaSenha(certo.password));
        EXPECT_EQ(f.EdPorta->text(), QString::number(certo.port));
    }
    // A port with nothing listening and a port that is not a number both fail the same way: one
    // error box, the dialog not accepted and the file's Porta left as iniDoServidor wrote it.
    for (const QString &porta : {QStringLiteral("1"), QStringLiteral("abc")}) {
        caixas().clear();
        DialogoConexao f;
        preenche(f, certo, porta);
        f.Button3Click();
        ASSERT_EQ(caixas().boxes().size(), 1u) << porta.toStdString();
        EXPECT_TRUE(caixas().lastText().startsWith("Problemas de conexão ao servidor. Mensagem:\r"));
        EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Error);
        EXPECT_NE(f.result(), QDialog::Accepted) << "the dialog stays for another try";
        EXPECT_EQ(ini.readString("BANCO", "Porta"), QString::number(certo.port)) << "nothing written";
    }
    {
        // The right values accept the dialog and write the deleted Database key back to the file.
        DialogoConexao f;
        preenche(f, certo, QString::number(certo.port));
        f.Button3Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(ini.readString("BANCO", "Database"), certo.database);
    }
    // Button2 ends the program, counted once in encerrou.
    DialogoConexao f;
    f.Button2Click();
    EXPECT_EQ(encerrou, 1);
}

// Why the connection failed, in words: the server's or the client library's English stays out.
TEST_F(TdmzDadosTest, AFailedConnectionIsToldInWords)
{
    const ConnectionParameters certo = TestDatabase::parameters();
    iniDoServidor(true);
    // An account that may hold one connection at a time, holding it: the server takes no more.
    const QString limitado = QStringLiteral("lim_%1").arg(TestDatabase::name()).left(60);
    TestDatabase::execAsAdministrator(QStringLiteral("create or replace user '%1'@'127.0.0.1' identified by 'limite' "
                                                     "with max_user_connections 1").arg(limitado));
    TestDatabase::execAsAdministrator(QStringLiteral("grant select on `%1`.* to '%2'@'127.0.0.1'").arg(certo.database, limitado));
    ConnectionParameters ocupante = certo;
    ocupante.user = limitado;
    ocupante.password = QStringLiteral("limite");
    // This connection takes the account's only allowed connection, so the fourth case is refused
    // for connection count and not for its password.
    ASSERT_TRUE(Sql::open(QStringLiteral("ocupante"), ocupante));
    // Each case changes one field from the right parameters; the box must hold the fixed prefix, a
    // \r, then exactly the Portuguese words.
    const struct {
        const char *nome;
        QString banco, senha, usuario, porta;
        QString palavras;
    } casos[] = {
        {"nothing listens on the port", certo.database, certo.password, certo.user, QStringLiteral("1"),
         "Não foi possível conectar ao servidor do banco de dados.\n"
         "Verifique o endereço e a porta, se ele está ligado e se a rede está funcionando."},
        {"a wrong password", certo.database, QStringLiteral("errada"), certo.user, QString::number(certo.port),
         "O servidor do banco de dados recusou o usuário ou a senha."},
        {"no such database", certo.database + QStringLiteral("_nao_existe"), certo.password, certo.user, QString::number(certo.port),
         "O banco de dados informado não existe no servidor ou o usuário não tem acesso a ele."},
        {"no more connections", certo.database, QStringLiteral("limite"), limitado, QString::number(certo.port),
         "O servidor do banco de dados não aceita mais conexões agora.\n"
         "Tente de novo em instantes; se voltar a acontecer, avise o responsável pelo servidor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas().clear();
        DialogoConexao f;
        f.edDatabase->setText(c.banco);
        f.edHostName->setText(certo.host);
        f.edPassword->setText(c.senha);
        f.edUser->setText(c.usuario);
        f.EdPorta->setText(c.porta);
        f.Button3Click();
        // texts() must equal a one-element list, so one box with exactly that text.
        EXPECT_EQ(caixas().texts(), QStringList{"Problemas de conexão ao servidor. Mensagem:\r" + c.palavras});
    }
    // The occupying connection is closed and removed before the account is dropped, leaving no
    // extra user on the server.
    QSqlDatabase::database(QStringLiteral("ocupante"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("ocupante"));
    TestDatabase::execAsAdministrator(QStringLiteral("drop user if exists '%1'@'127.0.0.1'").arg(limitado));
}

TEST_F(TdmzDadosTest, RoomPeriodsMapRowsAndNewRows)
{
    // Room 1 holds a period from 10:00 to 11:00.
    TestDatabase::exec("insert into quarto (idquarto, nome, situacao, dataini, datafim) "
                       "values (1, '101', 'A', '2030-01-01 10:00', '2030-01-01 11:00')");
    struct Caso {
        QDateTime momento;
        bool ocupado;
    };
    // The start is inside the period and the end is not: 9:59 free, 10:00 and 10:59 taken, 11:00
    // free.
    const Caso casos[] = {
        {QDateTime(QDate(2030, 1, 1), QTime(9, 59)), false},
        {QDateTime(QDate(2030, 1, 1), QTime(10, 0)), true},
        {QDateTime(QDate(2030, 1, 1), QTime(10, 59)), true},
        {QDateTime(QDate(2030, 1, 1), QTime(11, 0)), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(dados->VerificaQuartoOcupado(1, c.momento), c.ocupado) << c.momento.toString().toStdString();
    // A room with no row is reported free.
    EXPECT_EQ(dados->VerificaQuartoOcupado(2, casos[1].momento), false);

    // With no temphosp table the read gives an empty text.
    EXPECT_EQ(dados->LeTempHosp(1, "nome"), "") << "no map built yet";
    TestDatabase::exec("create temporary table temphosp (codigo int, nome varchar(30), d01 varchar(10))");
    TestDatabase::exec("insert into temphosp values (1, 'STD - 101', 'O')");
    // A known code and column give the cell; an unknown column or code gives an empty text.
    EXPECT_EQ(dados->LeTempHosp(1, "d01"), "O");
    EXPECT_EQ(dados->LeTempHosp(1, "nao_existe"), "");
    EXPECT_EQ(dados->LeTempHosp(2, "d01"), "");
    TestDatabase::exec("drop temporary table temphosp");

    // Appending to qySangria fills "data" with the current time, checked within 60 seconds; cancel
    // drops the new row.
    DataSet &sangria = *dados->qySangria;
    ASSERT_TRUE(sangria.open());
    ASSERT_TRUE(sangria.append());
    EXPECT_LT(sangria.field("data").asDateTime().secsTo(QDateTime::currentDateTime()), 60);
    sangria.cancel();

    // Opening the reservation query with only PIdHospede set fills PData with today's date.
    DataSet &reservas = *dados->ZConsultaReserva;
    reservas.setParam("PIdHospede", 1);
    ASSERT_TRUE(reservas.open());
    EXPECT_EQ(reservas.param("PData").toString(), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(TdmzDadosTest, ReservationTraceAppendsFramedBlocks)
{
    // Each call writes one block: a line of 52 dashes, each text on its own line, then dashes
    // again; the second call appends after the first.
    dados->RegistraMonitoraReserva({"On Delete", "3", "8"});
    dados->RegistraMonitoraReserva({"On Delete", "3", "9"});
    QFile trace(pasta.filePath("MonitoraReserva.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString traco(52, u'-');
    // SkipEmptyParts drops empty lines, so blank lines and the final newline do not count.
    const QStringList linhas = QString::fromUtf8(trace.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas, (QStringList{traco, "On Delete", "3", "8", traco, traco, "On Delete", "3", "9", traco}));
}

} // namespace
