/*
 * Drives the TfmConfig settings dialog through widget names on top of TdmzDados, and checks what
 * the dialog shows, what it refuses and what it writes to the config table and to HOTEL.INI. SetUp
 * points dados->ArqIni at a HOTEL.INI in a fresh temporary folder, and the helpers type into
 * edits, pick combo entries and read config columns back. Most tests build the dialog in Completo
 * mode, call Button3Click to confirm or Button2Click to close, and compare the recorded boxes. The
 * database-mode tests fill the connection edits and check which keys are written and when encerrou
 * counts an end of the program.
 */
#include "cadastros/CampoDecimal.h"
#include "inicio/CodificacaoSenha.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TfmConfigTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // Each test starts with an empty HOTEL.INI in its own folder; the dialog reads its mode
        // from this object and writes the printer port and the BANCO keys through it.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath("HOTEL.INI"));
    }
    void TearDown() override
    {
        // A refused connection attempt leaves the program's connection closed: open it again.
        if (!dados->conectado() || !QSqlQuery(dados->database()).exec("select 1"))
            Sql::open(QString::fromLatin1(TestDatabase::connectionName), TestDatabase::parameters());
        ProgramaTeste::TearDown();
    }

    template <typename T>
    static T *w(QWidget &f, const QString &nome) { return DialogDriver::child<T>(&f, nome); }
    static void digita(QWidget &f, const QString &nome, const QString &texto)
    {
        // As typed over the whole text: through the edit's mask or validator, telling the binding.
        auto *ed = w<QLineEdit>(f, nome);
        // selectAll followed by insert replaces the whole text the way typing over it would, so
        // the edit's mask or validator applies and its change signals fire; an empty text deletes
        // the selection.
        ed->selectAll();
        if (texto.isEmpty())
            ed->del();
        else
            ed->insert(texto);
    }
    static void escolhe(QWidget &f, const QString &lista, const QString &texto)
    {
        auto *cb = w<QComboBox>(f, lista);
        // findText returns -1 for an unknown entry, which leaves nothing chosen. activated is
        // emitted by hand because setCurrentIndex does not emit it, and it is the signal a user's
        // pick sends.
        const int i = cb->findText(texto);
        cb->setCurrentIndex(i);
        emit cb->activated(i);
    }
    static QVariant config(const QString &coluna)
    {
        // Reads one column of the config table, quoted with backquotes as a MySQL identifier.
        return TestDatabase::scalar(QStringLiteral("select `%1` from config").arg(coluna));
    }
    // Fills the five connection edits shown in database mode with the values in p, as a user would
    // before confirming.
    static void preencheBanco(TfmConfig &f, const ConnectionParameters &p)
    {
        w<QLineEdit>(f, "edDatabase")->setText(p.database);
        w<QLineEdit>(f, "edHostName")->setText(p.host);
        w<QLineEdit>(f, "edPassword")->setText(p.password);
        w<QLineEdit>(f, "edUser")->setText(p.user);
        w<QLineEdit>(f, "Ed_Porta")->setText(QString::number(p.port));
    }

    QTemporaryDir pasta;
};

// horaDoTexto accepts one or two hour digits padded with a blank or an underscore ("_9:30" gives
// "09:30"). An empty mask gives an empty hour. It returns nullopt for an hour above 23, minutes
// above 59, a single minute digit or a missing hour.
TEST_F(TfmConfigTest, TextsOfTheHourAndDecimalEdits)
{
    const struct {
        const char *digitado;
        std::optional<QString> hora;
    } horas[] = {
        {"14:00", "14:00"}, {"9:30", "09:30"}, {"_9:30", "09:30"}, {" 9:30", "09:30"}, {":", ""}, {"__:__", ""},
        {"14:0", std::nullopt}, {"24:00", std::nullopt}, {"12:60", std::nullopt}, {":30", std::nullopt},
    };
    for (const auto &c : horas)
        EXPECT_EQ(TfmConfig::horaDoTexto(c.digitado), c.hora) << c.digitado;

    // CampoDecimal::digitado turns a comma decimal into a dot decimal and fills a missing side
    // ("12," gives "12", ",5" gives "0.5"). It gives a null QVariant for an empty entry, a lone
    // comma, or more than one comma.
    const struct {
        const char *digitado;
        QVariant numero;
    } decimais[] = {
        {"12,5", "12.5"}, {"1500", "1500"}, {"12,", "12"}, {",5", "0.5"}, {"", QVariant()}, {",", QVariant()}, {"1,2,3", QVariant()},
    };
    for (const auto &c : decimais)
        EXPECT_EQ(CampoDecimal::digitado(c.digitado), c.numero) << c.digitado;

    // CampoDecimal::texto shows a stored value with a comma and at least `minimo` decimals,
    // dropping trailing zeros beyond that ("2.5000" with 0 gives "2,5"; the integer 150 with 2
    // gives "150,00"). A null value shows as an empty text.
    const struct {
        QVariant guardado;
        int minimo;
        const char *mostrado;
    } textos[] = {
        {"150.00", 2, "150,00"}, {"150.5", 2, "150,50"}, {"10.0000", 0, "10"}, {"2.5000", 0, "2,5"}, {150, 2, "150,00"}, {QVariant(), 2, ""},
    };
    for (const auto &c : textos)
        EXPECT_EQ(CampoDecimal::texto(c.guardado, c.minimo), c.mostrado) << c.guardado.toString().toStdString();
}

// The checks stop a confirmation in this order, before anything is stored; only a confirmation
// that passes them all stores the row and the printer port.
TEST_F(TfmConfigTest, ConfirmingChecksFirstAndStoresOnlyWhenEveryCheckPasses)
{
    // Each case may rewrite the settings row first. It then opens the dialog, sets the room text
    // to "Chalé", picks the diversified price table and the second printer option, applies its own
    // change and confirms. A refusal must leave formatopadrao, tabelapreco and bloqueio unchanged,
    // keep PrecoDiversificado false and write no printer port. An acceptance stores all of these,
    // with the printer port as 1.
    const struct {
        const char *caso;
        const char *linhaAntes;  // the settings row as another workstation left it
        std::function<void(TfmConfig &)> prepara;
        const char *mensagem;
        const char *focado;  // the control the dialog brings forward; none when it closes
    } casos[] = {
        {"percentual antes do bloqueio", nullptr,
         [](TfmConfig &f) {
             // Both edPercentual and edBloqueio are left empty, so only the message of the check
             // that stops first may appear.
             w<QCheckBox>(f, "ckPorcentagem")->click();
             digita(f, "edBloqueio", "");
         },
         "Informe o percentual do restaurante!", "edPercentual"},
        {"bloqueio vazio", nullptr, [](TfmConfig &f) { digita(f, "edBloqueio", ""); },
         "Favor informar dias de bloqueio para reserva", "edBloqueio"},
        {"leitor Nenhum", nullptr,
         [](TfmConfig &f) {
             // Ticking dbDigitalColab enables the reader choice, and "Nenhum" is then refused as a
             // reader kind.
             w<QCheckBox>(f, "dbDigitalColab")->click();
             escolhe(f, "dbEngineSDK", "Nenhum");
         },
         "Favor informar o tipo de leitor biométrico", "dbEngineSDK"},
        {"sem nível de segurança", "update config set digitalhospede = 'S', enginesdk = 'N', securitylevel = null",
         [](TfmConfig &) {}, "Favor informar o nível de segurança da digital", "dbSeguranca"},
        {"tudo certo", nullptr, [](TfmConfig &) {}, "Configuração alterada com sucesso!", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from the same row, which undoes the previous case's linhaAntes or
        // stored settings.
        TestDatabase::reset();
        if (c.linhaAntes)
            TestDatabase::exec(c.linhaAntes);
        caixas().clear();
        // Set to false first, so that the accepted case can only pass if the confirmation itself
        // turns the flag on.
        dados->PrecoDiversificado = false;
        TfmConfig f(TfmConfig::Modo::Completo);
        digita(f, "edSituacao", "Chalé");
        // The radio buttons are reached by their order inside each group.
        w<QGroupBox>(f, "dbTabPrecos")->findChildren<QRadioButton *>().at(1)->click();  // "Diversificada"
        w<QGroupBox>(f, "RadioGroup3")->findChildren<QRadioButton *>().at(1)->click();  // "Com 2"
        c.prepara(f);
        f.Button3Click();

        // The whole list is compared, so each case must raise exactly one box: the message of the
        // first failing check, or the success text.
        EXPECT_EQ(caixas().texts(), QStringList{c.mensagem});
        const bool aceito = c.focado == nullptr;
        EXPECT_EQ(config("formatopadrao").toString(), aceito ? "Chalé" : "Quarto");
        EXPECT_EQ(config("tabelapreco").toString(), aceito ? "1" : "0");
        EXPECT_EQ(config("bloqueio").toInt(), 1) << "a refused confirmation leaves the row as it was";
        EXPECT_EQ(dados->PrecoDiversificado, aceito);
        // The default of -1 tells a port that was never written apart from any stored port.
        EXPECT_EQ(dados->ArqIni->readInteger("CONFIG", "Impressora", -1), aceito ? 1 : -1);
        EXPECT_EQ(f.result() == QDialog::Accepted, aceito);
        if (c.focado) {
            // On a refusal the dialog switches to the tab that holds the offending control, so the
            // current page must contain that control.
            QWidget *pagina = w<QTabWidget>(f, "PageControl1")->currentWidget();
            EXPECT_TRUE(pagina->isAncestorOf(w<QWidget>(f, c.focado)));
        }
    }
}

// The edits are typed as digits. The hour masks add the colon, so 1400 becomes 14:00 and 0145
// becomes 01:45. The money edits take comma decimals and store two places, while lucroligacoes
// comes back with four (12,25 becomes 12.2500). The hotel name is stored in upper case.
TEST_F(TfmConfigTest, EditsStoreHoursMoneyAndTheHotelsCity)
{
    TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL')");
    TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('MG', 'MINAS GERAIS', 'BRA')");
    TestDatabase::exec("insert into cidade (idcidade, nomecidade, idestado, idpais) values (7, 'OURO PRETO', 'MG', 'BRA')");
    {
        TfmConfig f(TfmConfig::Modo::Completo);
        // Stands in for the city search: returning true with id 7 means that city was picked, and
        // Button4Click then fills the city and state edits from row 7.
        f.pesquisaCidade = [](int &id) {
            id = 7;
            return true;
        };
        digita(f, "EditFechamento", "1400");
        digita(f, "EditTolerncia", "0145");
        digita(f, "DBEdit1", "1500,5");
        digita(f, "DBEdit17", "7,5");
        digita(f, "DBEdit15", "12,25");
        digita(f, "DBEdit10", "pousada azul");
        f.Button4Click();
        EXPECT_EQ(w<QLineEdit>(f, "edCidade")->text(), "OURO PRETO");
        EXPECT_EQ(w<QLineEdit>(f, "edUf")->text(), "MG");
        f.Button3Click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << caixas().texts().join('|').toStdString();
    }
    EXPECT_EQ(config("fechamento").toString(), "14:00");
    EXPECT_EQ(config("tolerancia").toString(), "01:45");
    EXPECT_EQ(config("valormaximocaixa").toString(), "1500.50");
    EXPECT_EQ(config("TxEntrega").toString(), "7.50");
    EXPECT_EQ(config("lucroligacoes").toString(), "12.2500");
    EXPECT_EQ(config("nomehotel").toString(), "POUSADA AZUL");
    EXPECT_EQ(config("idcidade").toInt(), 7);

    // Opened again, the dialog shows what was stored, the city included.
    TfmConfig f(TfmConfig::Modo::Completo);
    // On reopening, stored amounts show with a comma and two decimals, so 1500.50 appears as
    // 1500,50.
    EXPECT_EQ(w<QLineEdit>(f, "EditFechamento")->text(), "14:00");
    EXPECT_EQ(w<QLineEdit>(f, "DBEdit1")->text(), "1500,50");
    EXPECT_EQ(w<QLineEdit>(f, "DBEdit17")->text(), "7,50");
    // The money fields are the shared money edit: letters never get in.
    EXPECT_NE(qobject_cast<EditValor *>(w<QLineEdit>(f, "DBEdit17")), nullptr);
    // 12.2500 shows as 12,25, with the zeros beyond two places dropped.
    EXPECT_EQ(w<QLineEdit>(f, "DBEdit15")->text(), "12,25");
    EXPECT_EQ(w<QLineEdit>(f, "edCidade")->text(), "OURO PRETO");
}

// Over a stored 150, typing 1750 key by key replaces the amount instead of adding to "150,00", and
// the edit shows it with two decimals. TxEntrega starts as NULL, and typing 12 stores 12.00. The
// dialog must become the active window before DigitacaoPessoa types into it.
TEST_F(TfmConfigTest, MoneyTypedAsAPersonDoesOverTheStoredAmount)
{
    TestDatabase::exec("update config set valormaximocaixa = 150, TxEntrega = null");
    {
        TfmConfig f(TfmConfig::Modo::Completo);
        ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&f));
        DigitacaoPessoa::digita(w<QLineEdit>(f, "DBEdit1"), QStringLiteral("1750"));
        DigitacaoPessoa::digita(w<QLineEdit>(f, "DBEdit17"), QStringLiteral("12"));
        EXPECT_EQ(w<QLineEdit>(f, "DBEdit1")->text(), "1750,00");
        f.Button3Click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << caixas().texts().join('|').toStdString();
    }
    EXPECT_EQ(config("valormaximocaixa").toString(), "1750.00");
    EXPECT_EQ(config("TxEntrega").toString(), "12.00");
}

// An hour typed over the stored one passes through hours that exist ("22:00" on the way to
// "25:61"): Enter leaves the text as typed, and confirming or saving on closing refuses it,
// naming the box, with the row as it was.
TEST_F(TfmConfigTest, AnHourThatDoesNotExistIsRefusedNotStoredAsAnother)
{
    // Both hours start at 12:00, so any stored change would show in the final select.
    TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '12:00'");
    // Each hour edit is paired with its label, because the refusal names the box by that label.
    for (const auto &[caixa, rotulo] : {std::pair{"EditFechamento", "Fechamento"}, std::pair{"EditTolerncia", "Tolerância"}}) {
        SCOPED_TRACE(caixa);
        TfmConfig f(TfmConfig::Modo::Completo);
        auto *hora = w<QLineEdit>(f, caixa);
        // The digits 2561 are typed over the stored hour; the mask shows them as 25:61.
        DigitacaoPessoa::sobrescreve(hora, QStringLiteral("2561"));
        QTest::keyClick(hora, Qt::Key_Return);
        EXPECT_EQ(hora->text().toStdString(), "25:61") << "Enter leaves it as typed";
        const QString recusa = QString::fromUtf8(rotulo) + ": '25:61' não é uma hora válida";
        caixas().clear();
        // Confirming raises the single refusal box and leaves the dialog unaccepted.
        f.Button3Click();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), recusa.toStdString());
        EXPECT_NE(f.result(), QDialog::Accepted);
        caixas().clear();
        // Closing first asks whether to save; the save then runs the same hour check and shows the
        // same refusal.
        f.Button2Click();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), ("Registro em edição. Salvar? | " + recusa).toStdString());
        EXPECT_TRUE(f.isVisible()) << "the dialog stays for the correction";
        // One query reads both columns: neither confirming nor closing stored either hour.
        EXPECT_EQ(TestDatabase::scalar("select concat(fechamento, ' ', tolerancia) from config").toString().toStdString(), "12:00 12:00");
    }
}

// The row starts with guest fingerprints on, reader "X" and level 3. Picking Griaule sets the
// level combo to "Perfeito". Unticking dbDigitalColab then disables both combos and clears the
// reader, and confirming stores digitalhospede 'N' with securitylevel 0.
TEST_F(TfmConfigTest, FingerprintReaderChoices)
{
    TestDatabase::exec("update config set digitalhospede = 'S', enginesdk = 'X', securitylevel = 3");
    {
        TfmConfig f(TfmConfig::Modo::Completo);
        escolhe(f, "dbEngineSDK", "Griaule");
        EXPECT_EQ(w<QComboBox>(f, "dbSeguranca")->currentText(), "Perfeito");

        w<QCheckBox>(f, "dbDigitalColab")->click();  // unticked
        EXPECT_FALSE(w<QComboBox>(f, "dbEngineSDK")->isEnabled());
        EXPECT_FALSE(w<QComboBox>(f, "dbSeguranca")->isEnabled());
        // An index of -1 means no reader is chosen; confirming is still accepted because
        // fingerprints are off.
        EXPECT_EQ(w<QComboBox>(f, "dbEngineSDK")->currentIndex(), -1);
        f.Button3Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Without guest fingerprints the reader kind is stored as Griaule.
    EXPECT_EQ(config("digitalhospede").toString(), "N");
    EXPECT_EQ(config("enginesdk").toString(), "G");
    EXPECT_EQ(config("securitylevel").toInt(), 0);
}

// Ticking ckVip fills in 365 days, and unticking it clears them. With the percentage stored as on,
// edPercentual starts enabled; unticking ckPorcentagem disables and empties it. Ticking
// ckverificar enables the call-file path and Button1. Confirming stores porcentagem 'N' with a
// NULL value, NULL VIP days and verificar 'S'.
TEST_F(TfmConfigTest, VipDaysPercentageAndCallFileHandlers)
{
    TestDatabase::exec("update config set porcentagem = 'S', valorporcentagem = '10'");
    TfmConfig f(TfmConfig::Modo::Completo);
    auto *ckVip = w<QCheckBox>(f, "ckVip");
    ckVip->click();
    EXPECT_EQ(w<QLineEdit>(f, "edDiasVip")->text(), "365");
    ckVip->click();
    EXPECT_EQ(w<QLineEdit>(f, "edDiasVip")->text(), "");

    auto *edPercentual = w<QLineEdit>(f, "edPercentual");
    EXPECT_TRUE(edPercentual->isEnabled());
    w<QCheckBox>(f, "ckPorcentagem")->click();  // unticked
    EXPECT_FALSE(edPercentual->isEnabled());
    EXPECT_EQ(edPercentual->text(), "");

    EXPECT_FALSE(w<QLineEdit>(f, "edCamiTXT")->isEnabled());
    w<QCheckBox>(f, "ckverificar")->click();
    EXPECT_TRUE(w<QLineEdit>(f, "edCamiTXT")->isEnabled());
    EXPECT_TRUE(w<QPushButton>(f, "Button1")->isEnabled());

    f.Button3Click();
    EXPECT_EQ(config("porcentagem").toString(), "N");
    EXPECT_TRUE(config("valorporcentagem").isNull());
    EXPECT_TRUE(config("diasvip").isNull());
    EXPECT_EQ(config("verificar").toString(), "S");
}

// Leaving asks to save whatever a box holds: "Não" discards and closes, "Sim" stores through the
// checks of "&Confirmar", a refused one keeping the dialog. Esc and the close box are "&Fechar".
TEST_F(TfmConfigTest, LeavingAsksToSaveAndTheChecksBelongToStoring)
{
    // `sai` is the way the user leaves, `salva` chooses the answer queued for the save question,
    // `mensagens` lists every expected box in order, and `fecha` says whether the dialog must end
    // hidden.
    const struct {
        const char *caso;
        std::function<void(TfmConfig &)> sai;
        bool salva;
        QStringList mensagens;
        bool fecha;
    } casos[] = {
        {"Fechar, Não", [](TfmConfig &f) { f.Button2Click(); }, false, {"Registro em edição. Salvar?"}, true},
        {"Esc, Não", [](TfmConfig &f) { QTest::keyClick(&f, Qt::Key_Escape); }, false, {"Registro em edição. Salvar?"}, true},
        {"fechar a janela, Não", [](TfmConfig &f) { f.close(); }, false, {"Registro em edição. Salvar?"}, true},
        {"Fechar, Sim", [](TfmConfig &f) { f.Button2Click(); }, true,
         {"Registro em edição. Salvar?", "Favor informar dias de bloqueio para reserva"}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caixas().clear();
        TfmConfig f(TfmConfig::Modo::Completo);
        // Shown so that isVisible can tell a closed dialog from one that stays open.
        f.show();
        digita(f, "edSituacao", "Chalé");
        // Emptying the blocking days makes storing fail a check, so even after "Sim" the row must
        // stay as it was.
        digita(f, "edBloqueio", "");
        // The answer is queued before leaving, because the save question is the next box.
        if (c.salva)
            caixas().answerNextYes();
        else
            caixas().answerNextNo();
        c.sai(f);
        EXPECT_EQ(caixas().texts(), c.mensagens);
        // Every case leaves formatopadrao as "Quarto" and bloqueio as 1: "Não" discards the edits,
        // and "Sim" is stopped by the bloqueio check.
        EXPECT_EQ(config("formatopadrao").toString(), "Quarto");
        EXPECT_EQ(config("bloqueio").toInt(), 1);
        EXPECT_EQ(f.isVisible(), !c.fecha);
    }
}

// --------------------------------------------------------------------------- database mode

TEST_F(TfmConfigTest, TheModeFollowsHotelIni)
{
    // A dialog built without a mode takes it from HOTEL.INI. Database mode shows TabSheet1 and
    // creates no tsConfGerais; the full mode hides TabSheet1 and has the settings tabs. An empty
    // INI gives database mode, and a BANCO HostName switches to the full mode.
    auto modo = [] {
        TfmConfig f;
        auto *abas = w<QTabWidget>(f, "PageControl1");
        EXPECT_EQ(abas->isTabVisible(abas->indexOf(w<QWidget>(f, "TabSheet1"))), f.modoBanco());
        EXPECT_EQ(f.findChild<QWidget *>("tsConfGerais") != nullptr, !f.modoBanco()) << "the settings tabs";
        return f.modoBanco();
    };
    EXPECT_TRUE(modo()) << "neither a database nor a host";
    dados->ArqIni->writeString("BANCO", "HostName", "servidor");
    EXPECT_FALSE(modo());
}

TEST_F(TfmConfigTest, DatabaseModeConnectsAndWritesTheConnectionKeys)
{
    // HOTEL.INI as a start left it, the password in stored form, the port wrong: the dialog
    // shows what the file holds and only the port is corrected.
    const ConnectionParameters p = TestDatabase::parameters();
    IniFile &ini = *dados->ArqIni;
    ini.writeString("BANCO", "database", p.database);
    ini.writeString("BANCO", "HostName", p.host);
    ini.writeString("BANCO", "User", p.user);
    ini.writeString("BANCO", "password", CodificaSenha(p.password));
    ini.writeString("BANCO", "Porta", "1");
    // abreModoBanco opens the dialog in database mode. whenShown acts as the user once the dialog
    // appears: it checks that the Database edit came from the file, corrects the port and presses
    // Confirm.
    dados->abreDialogoConexao = &TfmConfig::abreModoBanco;
    DialogDriver::whenShown<TfmConfig>([p](TfmConfig *f) {
        EXPECT_TRUE(f->modoBanco());
        EXPECT_EQ(w<QLineEdit>(*f, "edDatabase")->text(), p.database);
        w<QLineEdit>(*f, "Ed_Porta")->setText(QString::number(p.port));
        w<QPushButton>(*f, "Button3")->click();
    });
    // The connection is closed first, so a working connection afterwards must have been opened by
    // the dialog.
    dados->database().close();
    ASSERT_TRUE(dados->abreDialogoConexao());

    EXPECT_TRUE(caixas().boxes().empty()) << caixas().texts().join('|').toStdString();
    EXPECT_EQ(TestDatabase::scalar("select database()").toString(), p.database);
    // The keys were written in lower case above and are read capitalised here; both spellings name
    // the same key.
    EXPECT_EQ(ini.readString("BANCO", "Database"), p.database);
    EXPECT_EQ(ini.readString("BANCO", "HostName"), p.host);
    EXPECT_EQ(ini.readString("BANCO", "User"), p.user);
    EXPECT_EQ(ini.readString("BANCO", "Porta"), QString::number(p.port));
    EXPECT_EQ(ini.readString("BANCO", "Password"), CodificaSenha(p.password));
    EXPECT_NE(ini.readString("BANCO", "Password"), p.password) << "the password is not kept as typed";
    // A successful database-mode connection must not count an end of the program.
    EXPECT_EQ(encerrou, 0);
}

// Each spoiled setting (wrong password, unknown database, port 0) must raise one warning box
// "Configuração incorreta!" with the caption "Aviso". The dialog must stay unaccepted, and no
// Database key may be written.
TEST_F(TfmConfigTest, DatabaseModeRefusesWrongSettingsAndCloseEndsTheProgram)
{
    const ConnectionParameters certo = TestDatabase::parameters();
    const struct {
        const char *caso;
        std::function<void(ConnectionParameters &)> estraga;
    } casos[] = {
        {"senha errada", [](ConnectionParameters &p) { p.password += "x"; }},
        {"banco inexistente", [](ConnectionParameters &p) { p.database = "nao_existe"; }},
        {"porta zero", [](ConnectionParameters &p) { p.port = 0; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caixas().clear();
        TfmConfig f(TfmConfig::Modo::Banco);
        ConnectionParameters p = certo;
        c.estraga(p);
        preencheBanco(f, p);
        f.Button3Click();
        ASSERT_EQ(caixas().boxes().size(), 1u);
        EXPECT_EQ(caixas().boxes()[0].text, "Configuração incorreta!");
        EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
        EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Warning);
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_FALSE(dados->ArqIni->valueExists("BANCO", "Database")) << "nothing written";
    }

    // Closing a database-mode dialog that never connected is counted exactly once in encerrou.
    TfmConfig f(TfmConfig::Modo::Banco);
    f.Button2Click();
    EXPECT_EQ(encerrou, 1);
}

} // namespace
