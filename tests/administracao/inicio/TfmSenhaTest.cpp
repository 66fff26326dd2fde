/*
 * Tests the login dialog TfmSenha: the password check, the attempt counter that ends the program,
 * logins longer than the login box, and fingerprint login. The fixture gives ADMIN the password
 * SEGREDO, creates ANA with OUTRA and clears LoginAtual, so every test starts logged out. Tests
 * call the dialog's handlers directly or send it key events. They then read result(),
 * dados->LoginAtual, Tentativas, the message boxes shown and the fixture's encerrou count of
 * program ends. TfmSenhaDigitalTest adds BETO, stores synthetic fingers, turns on
 * config.usardigital and queues readings on a test reader for the dialog to consume.
 */
#include "Clock.h"
#include "DedoSintetico.h"
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>

namespace {

class TfmSenhaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Only the hash is stored; the value is bound as a parameter.
        TestDatabase::exec("update permisso set senha = :h where login = 'ADMIN'", {{"h", PasswordHash::hash("SEGREDO")}});
        // ANA's rights value is "N"; her password is the one later typed for ADMIN.
        criaUsuario("ANA", "N", PasswordHash::hash("OUTRA"));
        dados->LoginAtual.clear();
    }
    // Sets both boxes without firing their exit handlers, so each test chooses which checks run.
    void digita(TfmSenha &f, const QString &login, const QString &senha)
    {
        f.edLogin->setText(login);
        f.edSenha->setText(senha);
    }
};

TEST_F(TfmSenhaTest, RightPasswordLogsInAndAppliesTheUsersRights)
{
    TfmSenha f;
    QString direitosDe;
    // Records which user's row the dialog passes on to apply rights.
    f.aplicaDireitos = [&](DataSet &u) { direitosDe = u.field("login").asString(); };
    digita(f, "ADMIN", "SEGREDO");
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ADMIN");
    EXPECT_EQ(direitosDe, "ADMIN");
    EXPECT_EQ(dados->qyPermisso->field("login").asString(), "ADMIN") << "the user's row stays in the data module";
    EXPECT_TRUE(caixas().boxes().empty());
}

// A password stored for another user is refused twice: on leaving the box with "Senha incorreta!"
// and on confirming with "Senha inválida!". The box is then emptied.
TEST_F(TfmSenhaTest, AnotherUsersPasswordIsRefused)
{
    TfmSenha f;
    digita(f, "ADMIN", "OUTRA");  // ANA's password, not ADMIN's
    f.edSenhaExit();
    EXPECT_TRUE(caixas().saw("Senha incorreta!"));
    f.btConfirmaClick();
    EXPECT_TRUE(caixas().saw("Senha inválida!"));
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.edSenha->text().isEmpty());
}

// An unknown login on leaving the login box, a refused password on leaving its box and a refused
// confirmation each count one. The counter reaches 3 without ending the program, and the fourth
// counted event ends it, whichever handler it comes through.
TEST_F(TfmSenhaTest, TheFourthCountedEventEndsTheProgram)
{
    TfmSenha f;
    digita(f, "NINGUEM", "X");
    f.edLoginExit();  // 1
    EXPECT_TRUE(caixas().saw("Usuário não cadastrado!"));
    f.edSenhaExit();  // 2
    f.btConfirmaClick();  // 3: refused password
    EXPECT_EQ(f.Tentativas, 3);
    EXPECT_EQ(encerrou, 0);
    f.edSenha->setText("Y");
    f.edSenhaExit();  // finds the counter at 3
    EXPECT_EQ(encerrou, 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// A login an older database kept longer than the box types: the box stops at 10, and each check
// of the cut login with its password tells its user what to do, never that he mistyped. Anyone
// else who types its first ten characters is refused as for any login and learns no login.
TEST_F(TfmSenhaTest, ALoginLongerThanTheBoxTellsItsUserWhatToDo)
{
    // A 15-character login that the 10-character box can never type in full.
    criaUsuario("RECEPCIONISTA15", "S", PasswordHash::hash("X"));
    const QString palavras = QStringLiteral(
        "O login RECEPCIONISTA15 tem 15 caracteres e esta janela aceita no máximo 10: com ele não se entra.\n"
        "Peça a quem cuida dos usuários que, na Administração, em \"Permissão de Acesso\", o troque por um de até 10 "
        "caracteres: a senha e os direitos continuam os mesmos.");
    TfmSenha f;
    // Typed in lowercase, the box shows uppercase and stops at ten: "recepcionista15" becomes
    // "RECEPCIONI".
    QTest::keyClicks(f.edLogin, "recepcionista15");
    EXPECT_EQ(f.edLogin->text(), "RECEPCIONI");
    f.edLoginExit();
    f.edSenha->setText("X");
    f.edSenhaExit();
    f.btConfirmaClick();
    // Leaving the login box still reports an unknown login, because RECEPCIONI does not exist yet.
    // The right password X then brings the explanation twice, once on leaving the password box and
    // once on confirming.
    EXPECT_EQ(caixas().texts(), QStringList({"Usuário não cadastrado!", palavras, palavras}));
    EXPECT_NE(f.result(), QDialog::Accepted);

    caixas().clear();
    // A wrong password for the cut login gets only the ordinary refusals, which name no login.
    TfmSenha outro;
    QTest::keyClicks(outro.edLogin, "recepcionista15");
    outro.edSenha->setText("ERRADA");
    outro.edSenhaExit();
    outro.btConfirmaClick();
    EXPECT_EQ(caixas().texts(), QStringList({"Senha incorreta!", "Senha inválida!"}));

    // A login of ten that merely begins another one is a login like any other.
    caixas().clear();
    // Once RECEPCIONI exists, it is checked against its own password, so the long login's X is
    // plainly refused.
    criaUsuario("RECEPCIONI", "S", PasswordHash::hash("Y"));
    TfmSenha g;
    digita(g, "RECEPCIONI", "X");
    g.edLoginExit();
    g.edSenhaExit();
    EXPECT_EQ(caixas().texts(), QStringList{"Senha incorreta!"});
}

// Leaving empty boxes shows nothing and counts nothing. Cancel ends the program at once.
TEST_F(TfmSenhaTest, EmptyBoxesCountNothingAndCancelEnds)
{
    TfmSenha f;
    f.edLoginExit();
    f.edSenhaExit();
    EXPECT_EQ(f.Tentativas, 0);
    f.btCancelaClick();
    EXPECT_EQ(encerrou, 1);
}

// Enter in the password box checks the password: a refusal counts one and leaves LoginAtual empty.
// The right password accepts the dialog.
TEST_F(TfmSenhaTest, EnterInThePasswordTestsItBeforeConfirming)
{
    TfmSenha f;
    digita(f, "ANA", "ERRADA");
    f.edSenhaEnter();
    EXPECT_TRUE(caixas().saw("Senha incorreta!"));
    EXPECT_EQ(f.Tentativas, 1) << "a refused password counts, whatever confirmed it";
    EXPECT_TRUE(dados->LoginAtual.isEmpty()) << "a refused check changes no login";
    f.edSenha->setText("OUTRA");
    f.edSenhaEnter();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ANA");
}

// Return keys go through the shown dialog this time. Three wrong guesses leave Tentativas at 3,
// and the fourth ends the program with no login set.
TEST_F(TfmSenhaTest, GuessingWithEnterEndsTheProgramAtTheFourthTry)
{
    TfmSenha f;
    f.show();
    f.edLogin->setText("ANA");
    f.edSenha->setFocus();
    for (const char *senha : {"A", "B", "C"}) {
        f.edSenha->setText(senha);
        QTest::keyClick(f.edSenha, Qt::Key_Return);
    }
    EXPECT_EQ(f.Tentativas, 3);
    EXPECT_EQ(encerrou, 0);
    f.edSenha->setText("D");
    QTest::keyClick(f.edSenha, Qt::Key_Return);
    EXPECT_EQ(encerrou, 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(dados->LoginAtual.isEmpty());
}

// Without usardigital the dialog is 299 wide; with "S" the fingerprint group widens it to 416. The
// first dialog is destroyed before the config changes.
TEST_F(TfmSenhaTest, FingerGroupFollowsTheSettings)
{
    {
        TfmSenha f;
        EXPECT_FALSE(f.usaDigital());
        EXPECT_EQ(f.width(), 299);
    }
    TestDatabase::exec("update config set usardigital = 'S'");
    TfmSenha f;
    EXPECT_TRUE(f.usaDigital());
    EXPECT_EQ(f.width(), 416);
}

// --- fingerprints -------------------------------------------------------------------------
// With config.usardigital "S": ANA has finger 1 stored, BETO finger 2, ADMIN none.
class TfmSenhaDigitalTest : public TfmSenhaTest {
protected:
    // ANA's stored finger is 1 and BETO's is 2; ADMIN has none.
    void SetUp() override
    {
        TfmSenhaTest::SetUp();
        criaUsuario("BETO", "S", PasswordHash::hash("TERCEIRA"));
        for (const auto &[login, dedo] : {std::pair{"ANA", 1u}, std::pair{"BETO", 2u}})
            TestDatabase::exec("update permisso set digital = :d where login = :l",
                               {{"d", DedoSintetico::digitalGuardada(dedo)}, {"l", login}});
        TestDatabase::exec("update config set usardigital = 'S'");
    }
    // Queues readings (coloca) or a give-up (desiste). It counts the reads made (leituras) and the
    // queued items still unread (pendentes).
    DedoSintetico::LeitorDeTeste leitor;
    // A reading of finger n taken from outraLeitura, compared with the sample that digitalGuardada
    // stored.
    static QImage dedo(quint32 n) { return DedoSintetico::outraLeitura(n); }
};

// F8 with a login and an empty password logs in by finger alone. A wrong finger, a user with no
// stored finger and an unknown login all get the same "Digital não confere" and end the program. A
// give-up does nothing, and an empty login asks for one. Tentativas stays 0 in every case.
TEST_F(TfmSenhaDigitalTest, LoginAndFingerStandForThePassword)
{
    struct Caso {
        const char *nome;
        const char *login;
        std::function<void(DedoSintetico::LeitorDeTeste &)> leitura;
        bool entra;
        const char *caixa;  // the one box shown, if any
        bool encerra;
    };
    const Caso casos[] = {
        {"ANA's finger", "ANA", [](auto &l) { l.coloca(dedo(1)); }, true, nullptr, false},
        {"BETO's finger for ANA", "ANA", [](auto &l) { l.coloca(dedo(2)); }, false, "Digital não confere", true},
        {"a user without a stored finger", "ADMIN", [](auto &l) { l.coloca(dedo(1)); }, false, "Digital não confere", true},
        {"a login that does not exist", "NINGUEM", [](auto &l) { l.coloca(dedo(1)); }, false, "Digital não confere", true},
        {"a reading given up", "ANA", [](auto &l) { l.desiste(); }, false, nullptr, false},
        {"no login typed", "", [](auto &l) { l.coloca(dedo(1)); }, false, "Informe o login", false},
    };
    for (const Caso &c : casos) {
        caixas().clear();
        encerrou = 0;
        // Each case starts logged out, with no boxes and no ends counted.
        dados->LoginAtual.clear();
        c.leitura(leitor);
        TfmSenha f;
        digita(f, c.login, "");
        // F8 is sent as a key event, not called as a handler.
        QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &f8);
        EXPECT_EQ(f.result() == QDialog::Accepted, c.entra) << c.nome;
        EXPECT_EQ(dados->LoginAtual, c.entra ? QString(c.login) : QString()) << c.nome;
        if (c.entra) {
            EXPECT_EQ(dados->qyPermisso->field("login").asString(), c.login) << c.nome;
        }
        EXPECT_EQ(caixas().texts(), c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList()) << c.nome;
        EXPECT_EQ(encerrou, c.encerra ? 1 : 0) << c.nome;
        EXPECT_EQ(f.Tentativas, 0) << c.nome;
        while (leitor.pendentes() > 0)  // what a case left unread does not reach the next one
            FingerprintReader::current()->capture();
    }
}

// The right password also needs the finger when the user has one stored: her finger accepts after
// one read, and a stranger's finger ends the program.
TEST_F(TfmSenhaDigitalTest, OkAsksTheFingerOfAUserWhoHasOne)
{
    {
        TfmSenha f;  // ANA, right password, her finger
        leitor.coloca(dedo(1));
        digita(f, "ANA", "OUTRA");
        f.btConfirmaClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(dados->LoginAtual, "ANA");
        EXPECT_EQ(leitor.leituras(), 1);
    }
    {
        TfmSenha f;  // right password, someone else's finger
        leitor.coloca(dedo(2));
        digita(f, "ANA", "OUTRA");
        f.btConfirmaClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(caixas().saw("Digital não confere"));
        EXPECT_EQ(encerrou, 1);
    }
    {
        TfmSenha f;  // the reading given up: no login, the dialog stays
        leitor.desiste();
        digita(f, "ANA", "OUTRA");
        f.btConfirmaClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        // A give-up adds no end; encerrou still holds the 1 from the block before.
        EXPECT_EQ(encerrou, 1);
    }
    // The blocks from here to the end must read no finger at all, which the final check against
    // this count confirms.
    const int leituras = leitor.leituras();
    {
        TfmSenha f;  // a wrong password reads no finger
        digita(f, "ANA", "ERRADA");
        f.btConfirmaClick();
        EXPECT_TRUE(caixas().saw("Senha inválida!"));
        EXPECT_EQ(f.Tentativas, 1);
    }
    {
        // Nor does the right one while refusals make the login wait: the finger never tells
        // whether the password passed.
        const QDateTime agora = Clock::now();
        // A frozen clock keeps the wait from running out. Two refusals in the same dialog make the
        // third try wait, even with the right password, and the queued finger stays unread.
        Clock::setSource([agora] { return agora; });
        TfmSenha f;
        for (const char *senha : {"ERRADA2", "ERRADA3"}) {
            digita(f, "ANA", senha);
            f.btConfirmaClick();
        }
        leitor.coloca(dedo(1));
        caixas().clear();
        digita(f, "ANA", "OUTRA");
        f.btConfirmaClick();
        EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 30 segundos para tentar de novo."});
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(leitor.pendentes(), 1) << "the finger was not read";
        Clock::setSource({});
    }
    {
        TfmSenha f;  // ADMIN has no finger stored: the password alone decides
        digita(f, "ADMIN", "SEGREDO");
        f.btConfirmaClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(dados->LoginAtual, "ADMIN");
    }
    EXPECT_EQ(leitor.leituras(), leituras);
    while (leitor.pendentes() > 0)
        FingerprintReader::current()->capture();
}

// IdentificaUsuario finds the user from the finger alone and loads BETO's row into qyPermisso.
TEST_F(TfmSenhaDigitalTest, FingerAloneFindsTheUser)
{
    {
        TfmSenha f;
        leitor.coloca(dedo(2));
        f.IdentificaUsuario();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(dados->LoginAtual, "BETO");
        EXPECT_EQ(dados->qyPermisso->field("login").asString(), "BETO");
        EXPECT_EQ(encerrou, 0);
    }
    {
        TfmSenha f;  // a finger nobody has stored ends the program
        // desenha(77) draws a finger nobody has stored.
        leitor.coloca(DedoSintetico::desenha(77));
        f.IdentificaUsuario();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(caixas().lastText(), "Digital não localizada!");
        EXPECT_EQ(encerrou, 1);
    }
    {
        TfmSenha f;  // giving up the reading gives up the login, without a message
        caixas().clear();
        leitor.desiste();
        f.IdentificaUsuario();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(caixas().boxes().empty());
        // encerrou counts across the whole test, so this second end brings it to 2.
        EXPECT_EQ(encerrou, 2);
    }
}

// Without digitaldireto, showing the dialog reads nothing. With "S", showing it starts
// identification through the event loop, so events are processed up to 20 times until one read
// happens.
TEST_F(TfmSenhaDigitalTest, DirectIdentificationRunsAtTheFirstShowingOnly)
{
    {
        TfmSenha f;  // without config.digitaldireto the dialog waits for the user
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(leitor.leituras(), 0);
    }
    TestDatabase::exec("update config set digitaldireto = 'S'");
    TfmSenha f;
    EXPECT_TRUE(f.digitalDireta());
    leitor.coloca(dedo(1));
    f.show();
    for (int i = 0; i < 20 && leitor.leituras() == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ANA");
    EXPECT_EQ(leitor.leituras(), 1);
}

} // namespace
