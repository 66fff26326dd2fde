/*
 * Tests the back-office main window TfmMain and the status-bar texts from TextosMain. Each test
 * gets a temporary folder as the application path, with its own HOTEL.INI, and a freshly built
 * window. TearDown destroys the window, stops the SQL trace and clears the clock source, so no
 * test leaves a trace file open or a fixed time behind. Tests find menu items by object name
 * through item(), apply one user's permisso row with aplicaDireitosDe and count anormal audit rows
 * by code with auditorias. They cover which items rights show, attaching actions to items, the
 * clock panels, session start and exit, the about box and starting outside programs.
 */
#include "Clock.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "SqlTrace.h"
#include "banco/VersaoBanco.h"
#include "inicio/TdmzDados.h"
#include "inicio/TextosMain.h"
#include "inicio/TfmMain.h"
#include "inicio/TfmSobre.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class TfmMainTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // Ends with a separator; the session test expects the trace file under pasta/Monitora/,
        // directly below this folder.
        dados->CaminhoApp = pasta.path() + u'/';
        // The INI lives in the temporary folder, so the HostName, BlocoDeNotas, Calculadora and
        // PaginaSuporte keys the tests write touch only this file.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        // Built last, after CaminhoApp and ArqIni already point into the temporary folder.
        janela = std::make_unique<TfmMain>();
    }
    void TearDown() override
    {
        janela.reset();
        // iniciaSessao starts a trace (see the session test), so it is stopped here whether or not
        // the test ended it.
        SqlTrace::stop();
        // An empty source undoes any fixed time a test installed with Clock::setSource.
        Clock::setSource({});
        ProgramaTeste<TdmzDados>::TearDown();
    }

    QAction *item(const char *nome)
    {
        // A missing item records a non-fatal failure naming it, and the null pointer is still
        // returned.
        QAction *a = janela->item(QString::fromLatin1(nome));
        if (!a)
            ADD_FAILURE() << "no menu item " << nome;
        return a;
    }
    // The user's row as the login leaves it open.
    void aplicaDireitosDe(const QString &login)
    {
        // The login is bound as a parameter. If open() fails, ASSERT_TRUE returns only from this
        // helper, and aplicaDireitos is not reached.
        DataSet permisso(TestDatabase::connection(), QStringLiteral("select * from permisso where login = :plogin"));
        permisso.setParam(QStringLiteral("plogin"), login);
        ASSERT_TRUE(permisso.open());
        janela->aplicaDireitos(permisso);
    }
    static int auditorias(int codigo)
    {
        // Code 1 rows are written when a session opens and code 2 rows when the program closes, as
        // the session and exit tests show.
        return TestDatabase::scalar(QStringLiteral("select count(*) from anormal where codigo = :c"), {{QStringLiteral("c"), codigo}})
            .toInt();
    }

    QTemporaryDir pasta;
    // Held by pointer so a test can rebuild the window, as the exit test does on each pass.
    std::unique_ptr<TfmMain> janela;
};

// Panel texts start with two spaces and use Portuguese weekday and month names with a zero-padded
// day. The time is HH:mm with the seconds dropped, not rounded: 09:05:59 gives "  09:05".
TEST(TextosMain, StatusBarDateAndTime)
{
    struct Caso {
        QDate dia;
        const char *texto;
    };
    const Caso datas[] = {
        {QDate(2024, 1, 7), "  Domingo, 07 de janeiro de 2024"},
        {QDate(2024, 3, 5), "  Terça-feira, 05 de março de 2024"},
        {QDate(2023, 12, 30), "  Sábado, 30 de dezembro de 2023"},
    };
    for (const Caso &c : datas)
        EXPECT_EQ(TextosMain::dataDoPainel(c.dia), QString::fromUtf8(c.texto));
    EXPECT_EQ(TextosMain::horaDoPainel(QTime(9, 5, 59)), "  09:05");
}

// Each case creates a new user with "S" and overwrites one permisso column with the case's value.
// Only the listed items may hide. "s", "n", "N", NULL and "" all hide, so only an exact uppercase
// "S" shows an item. rtarifa hides nothing here, and the last case puts "S" back and expects every
// item shown.
TEST_F(TfmMainTest, RightsShowAnItemOnlyForExactlyS)
{
    struct Caso {
        const char *direito;
        QVariant valor;
        QStringList escondidos;
    };
    const Caso casos[] = {
        {"cclassificacao", "s", {"Classificaes1"}},
        {"cquarto", "N", {"Quartos1"}},
        {"chospede", QVariant(), {"Hspedes3"}},
        {"cproduto", "N", {"Produtos1"}},
        {"rcaixa", "N", {"Geral1", "CofreGeral1"}},
        {"rselecaocontas", QVariant(), {"Contasareceber2", "Contasapagar2"}},
        {"rplanoconta", "", {"Planosdecontas2"}},
        {"ufuncionario", "n", {"Permissodeacesso1"}},
        {"rtarifa", "N", {}},  // read by nothing in the back office
        {"cclassificacao", "S", {}},
    };
    // Every item a right can hide; each case checks all of them, so a right that hides the wrong
    // item also fails.
    const QStringList governados{"Classificaes1", "Quartos1", "Hspedes3", "Fornecedores3", "Alquota1", "Formadepagamentos1",
                                 "Cartodecrdito2", "Feriados3", "Restaurante1", "Produtos1", "Despesas3",
                                 "Descontodefidelidade2", "Classificao1", "Quartos2", "Hspedes1", "Fornecedores1", "Estoque1",
                                 "Planosdecontas2", "Despesas1", "Anormalidades2", "Contasareceber2", "Contasapagar2", "Geral1",
                                 "CofreGeral1", "Configuraesgerias1", "Formatodeimportaesligaestarifadas1",
                                 "Exclusodemovimentos2", "Permissodeacesso1", "Contasareceber1", "Contasapagar1"};
    int n = 0;
    for (const Caso &c : casos) {
        // A new login per case (USUARIO1, USUARIO2, …) so an earlier case's overwrite never
        // carries over.
        const QString login = QStringLiteral("USUARIO%1").arg(++n);
        criaUsuario(login, QStringLiteral("S"));
        // The column name cannot be bound, so it goes into the SQL text in backticks; the value is
        // bound, and QVariant() writes NULL.
        TestDatabase::exec(QStringLiteral("update permisso set `%1` = :v where login = :l").arg(QLatin1String(c.direito)),
                           {{QStringLiteral("v"), c.valor}, {QStringLiteral("l"), login}});
        aplicaDireitosDe(login);
        for (const QString &nome : governados) {
            const bool deveAparecer = !c.escondidos.contains(nome);
            EXPECT_EQ(janela->item(nome)->isVisible(), deveAparecer)
                << c.direito << "=" << c.valor.toString().toStdString() << ": " << nome.toStdString();
        }
        // Items no right governs, and the PABX settings that no right can show.
        EXPECT_TRUE(item("Conveniadas1")->isVisible());
        EXPECT_TRUE(item("Sair1")->isVisible());
        // PABX2 and Remoto1 stay hidden even when every right is "S".
        EXPECT_FALSE(item("PABX2")->isVisible());
        EXPECT_FALSE(item("Remoto1")->isVisible());
    }

    // A user without rights sees none of the governed items; a hidden item comes back for "S".
    criaUsuario(QStringLiteral("SEMDIREITOS"), QString());
    aplicaDireitosDe(QStringLiteral("SEMDIREITOS"));
    for (const QString &nome : governados)
        EXPECT_FALSE(janela->item(nome)->isVisible()) << nome.toStdString();
    aplicaDireitosDe(QStringLiteral("ADMIN"));
    for (const QString &nome : governados)
        EXPECT_TRUE(janela->item(nome)->isVisible()) << nome.toStdString();
}

// Items whose forms are not attached start disabled, and the five listed items start enabled.
// ligaItem enables the item and returns true. A second call replaces the handler, so only the
// newest one runs. An unknown name returns false.
TEST_F(TfmMainTest, ItemsWithoutTheirFormAreDisabledUntilAttached)
{
    EXPECT_EQ(item("Classificaes1")->text(), "&Classificações");
    EXPECT_FALSE(item("Classificaes1")->isEnabled());
    EXPECT_FALSE(item("Contasapagar1")->isEnabled());
    for (const char *pronto : {"Sobre2", "Sair1", "Blocodenotas2", "Calculadora1", "OnLine1"})
        EXPECT_TRUE(item(pronto)->isEnabled()) << pronto;

    int chamadas = 0;
    EXPECT_TRUE(janela->ligaItem("Classificaes1", [&] { ++chamadas; }));
    EXPECT_TRUE(item("Classificaes1")->isEnabled());
    item("Classificaes1")->trigger();
    EXPECT_EQ(chamadas, 1);
    // Attaching again replaces the action instead of running both.
    int outra = 0;
    janela->ligaItem("Classificaes1", [&] { ++outra; });
    item("Classificaes1")->trigger();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(outra, 1);

    EXPECT_FALSE(janela->ligaItem("NaoExiste1", [] {}));
}

// The date and time are there from the login on, and each tick of the clock keeps them current.
TEST_F(TfmMainTest, ClockPanelsAreFilledAtLoginAndFollowTheClock)
{
    QDateTime agora(QDate(2024, 1, 5), QTime(14, 30));
    // The lambda captures agora by reference, so each assignment below moves the time the window
    // reads.
    Clock::setSource([&] { return agora; });
    // Panel 1 holds the date and panel 2 the time, both filled at session start.
    janela->iniciaSessao();
    EXPECT_EQ(janela->painelStatus(1), "  Sexta-feira, 05 de janeiro de 2024");
    EXPECT_EQ(janela->painelStatus(2), "  14:30");

    agora = QDateTime(QDate(2024, 1, 5), QTime(14, 31));
    // Calling the timer slot directly stands for one tick.
    janela->Timer1Timer();
    EXPECT_EQ(janela->painelStatus(2), "  14:31");
    // Crossing midnight changes the date panel on the same tick as the time.
    agora = QDateTime(QDate(2024, 1, 6), QTime(0, 10));
    janela->Timer1Timer();
    EXPECT_EQ(janela->painelStatus(1), QString::fromUtf8("  Sábado, 06 de janeiro de 2024"));
    EXPECT_EQ(janela->painelStatus(2), "  00:10");
    EXPECT_EQ(janela->windowTitle(), "Vesquim");
}

TEST_F(TfmMainTest, SessionStartWritesAuditTraceRoomWordAndFlags)
{
    // leConfiguracao reads the row. The two flags are then forced false, so the later checks show
    // that iniciaSessao reads them again.
    TestDatabase::exec("update config set formatopadrao = 'Apartamento', tabelapreco = '1', cupomfiscal = 'S'");
    dados->leConfiguracao();
    dados->PrecoDiversificado = false;
    dados->UsaCupomFiscal = false;
    Clock::setSource([] { return QDateTime(QDate(2024, 7, 3), QTime(8, 0)); });

    janela->iniciaSessao();

    // Panel 0 shows the logged-in user.
    EXPECT_EQ(janela->painelStatus(0), "ADMIN");
    // ADADMIN20240703 joins AD, the login ADMIN and the clock's date 2024-07-03 as yyyyMMdd.
    const QString arquivo = pasta.filePath(QStringLiteral("Monitora/ADADMIN20240703"));
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(SqlTrace::filePath().toStdString(), arquivo.toStdString());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select concat(codigo, '|', descricao, '|', login) from anormal").toString(),
              QString::fromUtf8("1|Abertura do Administração|ADMIN"));
    // The configured room word replaces the room items' texts.
    EXPECT_EQ(item("Quartos1")->text(), "Apartamento");
    EXPECT_EQ(item("Quartos2")->text(), QString::fromUtf8("Apartamento (Situação)"));
    EXPECT_TRUE(dados->PrecoDiversificado);
    EXPECT_TRUE(dados->UsaCupomFiscal);

    // A second login on the same day goes on in the same file.
    SqlTrace::stop();
    // Restarting on the same day reopens the same file instead of starting a new one.
    janela->iniciaSessao();
    EXPECT_EQ(SqlTrace::filePath().toStdString(), arquivo.toStdString());

    TestDatabase::exec("update config set tabelapreco = '0', cupomfiscal = 'N'");
    // The flags follow the config row at each session start, so they can also turn off.
    janela->iniciaSessao();
    EXPECT_FALSE(dados->PrecoDiversificado);
    EXPECT_FALSE(dados->UsaCupomFiscal);
}

TEST_F(TfmMainTest, ExitAsksFirstFromTheMenuAndFromClosingTheWindow)
{
    // One pass exits through the Sair1 menu item and one through close(); both must ask the same
    // question.
    for (const bool pelaJanela : {false, true}) {
        // The previous pass closed its window, so each pass builds a new one.
        janela = std::make_unique<TfmMain>();
        janela->show();
        janela->iniciaSessao();
        const int antes = auditorias(2);
        // encerrou is the fixture's count of program ends; it is reset so each pass counts from
        // zero.
        encerrou = 0;

        caixas().clear();
        // The scripted "no" must leave everything as it was: close() refuses, no code 2 row, no
        // end, the window visible and the trace running.
        caixas().answerNextNo();
        if (pelaJanela)
            EXPECT_FALSE(janela->close());
        else
            item("Sair1")->trigger();
        EXPECT_EQ(caixas().lastText(), "Sair do sistema?");
        EXPECT_EQ(auditorias(2), antes);
        EXPECT_EQ(encerrou, 0);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(SqlTrace::active());

        // With "yes", exactly one closing row is added, the program ends once and the trace stops.
        caixas().answerNextYes();
        if (pelaJanela)
            EXPECT_TRUE(janela->close());
        else
            item("Sair1")->trigger();
        EXPECT_EQ(auditorias(2), antes + 1);
        EXPECT_EQ(encerrou, 1);
        EXPECT_FALSE(SqlTrace::active());
        EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 2 order by idanormal desc limit 1").toString(),
                  QString::fromUtf8("Fechamento do Administração"));
    }
}

TEST_F(TfmMainTest, AboutBoxShowsVersionAndDatabaseHost)
{
    struct Caso {
        const char *host;  // nullptr: no key in HOTEL.INI
        const char *texto;
    };
    // A missing key and an empty one both fall back to localhost; any other value is shown after
    // "IP: ".
    const Caso casos[] = {{nullptr, "IP: localhost"}, {"", "IP: localhost"}, {"192.168.0.10", "IP: 192.168.0.10"}};
    for (const Caso &c : casos) {
        // The key is deleted on each pass so an earlier case's host does not carry over.
        dados->ArqIni->deleteKey("BANCO", "HostName");
        if (c.host)
            dados->ArqIni->writeString("BANCO", "HostName", c.host);
        QString mostrado;
        QString versao;
        // Runs when TfmSobre appears: it reads both labels, then clicks Button1 to close the box
        // so trigger() can return.
        DialogDriver::whenShown<TfmSobre>([&](TfmSobre *f) {
            mostrado = DialogDriver::child<QLabel>(f, "Label6")->text();
            versao = DialogDriver::child<QLabel>(f, "Version")->text();
            DialogDriver::child<QPushButton>(f, "Button1")->click();
        });
        item("Sobre2")->trigger();
        EXPECT_EQ(mostrado, c.texto);
        // The version label is "Versão " followed by VersaoBanco::doPacote().
        EXPECT_EQ(versao, QString::fromUtf8("Versão ") + VersaoBanco::doPacote());
    }
}

TEST_F(TfmMainTest, DesktopProgramsAndSupportPageThatCannotStartSayWhy)
{
    // A program that does not exist gives exactly one warning box naming its path.
    dados->ArqIni->writeString("CONFIG", "BlocoDeNotas", "/nao/existe/editor --novo");
    item("Blocodenotas2")->trigger();
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_TRUE(caixas().lastText().contains("/nao/existe/editor")) << caixas().lastText().toStdString();
    EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Warning);

    caixas().clear();
    // "true" names a program that starts, so no box is shown.
    dados->ArqIni->writeString("CONFIG", "Calculadora", "true");
    item("Calculadora1")->trigger();
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().texts().join('|').toStdString();

    // The support page: none configured, or an address that is not a web page.
    caixas().clear();
    // With no PaginaSuporte key, the message names the key to set.
    item("OnLine1")->trigger();
    EXPECT_TRUE(caixas().lastText().contains("PaginaSuporte"));
    // Each of these values, a file URL, a javascript URL and a bare word, is reported invalid.
    for (const char *endereco : {"file:///etc/passwd", "javascript:alert(1)", "suporte"}) {
        caixas().clear();
        dados->ArqIni->writeString("CONFIG", "PaginaSuporte", endereco);
        item("OnLine1")->trigger();
        EXPECT_TRUE(caixas().lastText().contains(QString::fromUtf8("inválido"))) << endereco;
    }
}

} // namespace
