#include "Clock.h"
#include "DedoSintetico.h"
#include "FalhasDoServidor.h"
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {

class TfmSenhaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("update permisso set senha = :h where login = 'ADMIN'", {{"h", PasswordHash::hash("SEGREDO")}});
        criaUsuario("ANA", "N", PasswordHash::hash("OUTRA"));
        dados->LoginAtual.clear();
    }
    static void digita(TfmSenha &f, const QString &login, const QString &senha)
    {
        f.edLogin->setText(login);
        f.edSenha->setText(senha);
    }
    // ANA's passwords typed one after another in one login dialog (a supervisor's check with
    // supervisor): whether the last one let her in.
    static bool tentaAna(std::initializer_list<const char *> senhas, bool supervisor = false)
    {
        TfmSenha f;
        f.setSomenteAutoriza(supervisor);
        for (const char *senha : senhas) {
            digita(f, "ANA", senha);
            f.btConfirmaClick();
        }
        return f.result() == QDialog::Accepted;
    }
    // The program started again: a data module that knows nothing of the run before.
    void novoPrograma()
    {
        dados.reset();
        dados = std::make_unique<TdmzDados>();
        dados->leConfiguracao();
    }
};

TEST_F(TfmSenhaTest, RightPasswordLogsInWithoutApplyingRights)
{
    TfmSenha f;
    digita(f, "ANA", "OUTRA");
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ANA");
    EXPECT_EQ(dados->qyPermisso->field("login").asString(), "ANA") << "the user's row stays in the data module";
    EXPECT_TRUE(caixas().boxes().empty());
    EXPECT_EQ(f.Tentativas, 0);
}

// A password read the server interrupted (a query killed) is told in Portuguese, as a dropped
// connection is, and counts no attempt: while the statement is prepared (the first read of a
// connection, or after its statements were let go) as well as while it runs.
TEST_F(TfmSenhaTest, AReadTheServerInterruptedIsToldInPortuguese)
{
    for (const bool jaPreparada : {true, false}) {
        {
            TfmSenha antes;  // the read prepared and kept on the connection
            digita(antes, "ANA", "ERRADA");
            antes.btConfirmaClick();
        }
        TfmSenha f;
        digita(f, "ANA", "OUTRA");
        caixas().clear();
        if (!jaPreparada)
            Sql::forgetPreparedStatements(dados->database());
        {
            // The read waits for the table; another desk's administrator ends the statement.
            const auto outra = interrompeLeitura(QStringLiteral("permisso"), QStringLiteral("%select p.login, p.senha%"));
            f.btConfirmaClick();
            EXPECT_TRUE(outra->interrompeu());
        }
        EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInterrompeu}) << (jaPreparada ? "run" : "prepared");
        EXPECT_EQ(f.Tentativas, 0);
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
}

TEST_F(TfmSenhaTest, OnlyTheLoginExitAndThePasswordChecksCount)
{
    TfmSenha f;
    digita(f, "ADMIN", "ERRADA");
    f.edSenhaExit();
    EXPECT_EQ(f.Tentativas, 0) << "leaving the password box counts nothing";
    EXPECT_TRUE(caixas().boxes().empty());

    f.edLoginExit();  // 1
    f.edSenhaEnter();  // 2: refused, the focus stays in the password box
    EXPECT_EQ(caixas().texts(), QStringList{"Senha incorreta!"});
    EXPECT_EQ(f.Tentativas, 2);
    EXPECT_TRUE(dados->LoginAtual.isEmpty()) << "a refused check changes no login";

    f.btConfirmaClick();  // 3
    EXPECT_EQ(caixas().lastText(), "Senha inválida!");
    EXPECT_TRUE(f.edSenha->text().isEmpty());
    EXPECT_EQ(f.Tentativas, 3);
    EXPECT_EQ(encerrou, 0);

    f.edSenha->setText("OUTRA");  // ANA's password is not ADMIN's
    f.edSenhaEnter();  // finds the counter at 3
    EXPECT_EQ(encerrou, 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(dados->LoginAtual.isEmpty());
}

TEST_F(TfmSenhaTest, TheKeyboardPathCountsEveryExitAndRefusal)
{
    // As typed: login, Tab, a wrong password and Enter, back to the login, Tab, Enter again.
    TfmSenha f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.edLogin->setFocus();
    QTest::keyClicks(f.edLogin, "admin");
    EXPECT_EQ(f.edLogin->text(), "ADMIN");
    QTest::keyClick(f.edLogin, Qt::Key_Tab);
    QTest::keyClicks(f.edSenha, "errada");
    QTest::keyClick(f.edSenha, Qt::Key_Return);
    EXPECT_EQ(f.Tentativas, 2);
    f.edLogin->setFocus();
    QTest::keyClick(f.edLogin, Qt::Key_Tab);
    EXPECT_EQ(f.Tentativas, 3);
    EXPECT_EQ(encerrou, 0);
    QTest::keyClick(f.edSenha, Qt::Key_Return);
    EXPECT_EQ(encerrou, 1);
}

// The login window's refused passwords are recorded and counted with those of every other
// login dialog of the run: after three, a check of that login waits, the right password too.
TEST_F(TfmSenhaTest, RefusedPasswordsAreRecordedAndMakeTheLoginWait)
{
    QDateTime relogio(QDate(2026, 12, 16), QTime(9, 0));
    Clock::setSource([&relogio] { return relogio; });
    {
        TfmSenha f;
        digita(f, "ANA", "A");
        f.btConfirmaClick();
        digita(f, "ANA", "B");
        f.edSenhaEnter();
        digita(f, "ANA", "B");
        f.btConfirmaClick();  // the same password again: one refusal
    }
    TfmSenha f;
    digita(f, "ANA", "C");
    f.btConfirmaClick();
    caixas().clear();
    digita(f, "ANA", "OUTRA");
    f.btConfirmaClick();
    EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 30 segundos para tentar de novo."});
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 30 and descricao = "
                                   "'Senha recusada para o login ANA' and datahora = '2026-12-16 09:00:00'")
                  .toInt(),
              3);
    relogio = relogio.addSecs(30);
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    Clock::setSource({});
}

// A login is one login however it is typed: every spelling the server takes for the stored one
// (a trailing blank, accents its collation sets aside) waits after three refusals of any of
// them, and a user who enters by another spelling enters by the stored login. A login no user
// has is counted the same way, so no spelling shows whether it exists.
TEST_F(TfmSenhaTest, EverySpellingOfALoginSharesItsRefusals)
{
    criaUsuario("GERENTE", "N", PasswordHash::hash("CHAVE"));
    const struct Caso {
        const char *recusadas;  // three refusals of this spelling, then each other one is tried
        const char *senha;
    } casos[] = {{"GERENTE", "CHAVE"}, {"NINGUEM", "QUALQUER"}};
    const char *const grafias[][4] = {{"GERENTE ", "GERÊNTE", "GÉRÈNTÉ", "gerente"}, {"NINGUEM ", "NINGUÉM", "nínguem", "NÍNGUÉM  "}};
    QDateTime relogio(QDate(2026, 12, 16), QTime(9, 0));
    Clock::setSource([&relogio] { return relogio; });
    for (int i = 0; i < 2; ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.recusadas);
        TfmSenha recusa;
        for (const char *senha : {"A", "B", "C"}) {
            digita(recusa, QString::fromUtf8(c.recusadas), senha);
            recusa.btConfirmaClick();
        }
        for (const char *grafia : grafias[i]) {
            caixas().clear();
            TfmSenha f;
            digita(f, QString::fromUtf8(grafia), c.senha);
            f.btConfirmaClick();
            EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 30 segundos para tentar de novo."}) << grafia;
            EXPECT_NE(f.result(), QDialog::Accepted) << grafia;
        }
        relogio = relogio.addSecs(60);
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 30 and descricao = 'Senha recusada para o login GERENTE'").toInt(), 3);

    dados->LoginAtual.clear();
    TfmSenha f;
    digita(f, QString::fromUtf8("GÊRENTE "), "CHAVE");
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "GERENTE") << "the user enters by the login as stored";
    TfmSenha supervisor;
    supervisor.setSomenteAutoriza(true);
    digita(supervisor, QString::fromUtf8("GÉRÈNTÉ"), "CHAVE");
    supervisor.btConfirmaClick();
    EXPECT_EQ(supervisor.loginAutorizado(), "GERENTE") << "the supervisor's check names the login as stored";
    Clock::setSource({});
}

// A password that passes frees its login: one refusal after it is the first again, not a fourth.
TEST_F(TfmSenhaTest, ThePasswordThatPassesStartsTheCountAgain)
{
    QDateTime relogio(QDate(2026, 12, 16), QTime(9, 0));
    Clock::setSource([&relogio] { return relogio; });
    {
        TfmSenha f;
        for (const char *senha : {"A", "B", "C"}) {
            digita(f, "ANA", senha);
            f.btConfirmaClick();
        }
    }
    relogio = relogio.addSecs(30);
    {
        TfmSenha f;
        digita(f, "ANA", "OUTRA");
        f.btConfirmaClick();
        ASSERT_EQ(f.result(), QDialog::Accepted);
    }
    TfmSenha f;
    digita(f, "ANA", "D");
    f.btConfirmaClick();
    caixas().clear();
    digita(f, "ANA", "OUTRA");
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(caixas().texts().isEmpty()) << qPrintable(caixas().texts().join('\n'));
    Clock::setSource({});
}

// The refusals are the audit log's, not the run's: the program started again finds them at its
// login and at a supervisor check, waits out what is left of the wait, and doubles it with the
// next refusal, as the run that saw the first ones would have.
TEST_F(TfmSenhaTest, RefusalsOutliveTheProgramThatSawThem)
{
    QDateTime relogio(QDate(2026, 12, 16), QTime(9, 0));
    Clock::setSource([&relogio] { return relogio; });
    tentaAna({"A", "B", "C"});
    relogio = relogio.addSecs(24);
    for (const bool supervisor : {false, true}) {
        novoPrograma();
        caixas().clear();
        EXPECT_FALSE(tentaAna({"OUTRA"}, supervisor)) << supervisor;
        EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 6 segundos para tentar de novo."}) << supervisor;
    }
    relogio = relogio.addSecs(6);
    novoPrograma();
    tentaAna({"D"});
    novoPrograma();
    caixas().clear();
    EXPECT_FALSE(tentaAna({"OUTRA"}, true));
    EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 60 segundos para tentar de novo."});
    relogio = relogio.addSecs(60);
    novoPrograma();
    EXPECT_TRUE(tentaAna({"OUTRA"}, true));
    EXPECT_EQ(TestDatabase::scalar("select group_concat(descricao) from anormal where codigo = 31").toString(),
              "Senha aceita para o login ANA")
        << "the pass that ends the refusals is recorded";
    Clock::setSource({});
}

// What ends a login's refusals wherever they are read: its password passing, its user entering a
// program (by finger too, which checks no password), or a day without a refusal; another user's
// entry does not. Each step runs in a program of its own.
TEST_F(TfmSenhaTest, WhatEndsALoginsRefusals)
{
    constexpr int umDia = 24 * 60 * 60;
    const auto entra = [this](const char *login) {
        return [this, login](QDateTime &relogio) {
            relogio = relogio.addSecs(30);  // the first wait over
            dados->LoginAtual = QString::fromLatin1(login);
            Rotinas::RegistraAnormalidade(1);
        };
    };
    const struct Caso {
        const char *nome;
        std::function<void(QDateTime &)> depois;  // after three refusals
        bool acabou;
    } casos[] = {
        {"a senha passou", [](QDateTime &relogio) {
             relogio = relogio.addSecs(30);
             ASSERT_TRUE(tentaAna({"OUTRA"}));
         }, true},
        {"a usuária entrou", entra("ANA"), true},
        {"outro usuário entrou", entra("ADMIN"), false},
        {"um dia depois", [](QDateTime &relogio) { relogio = relogio.addSecs(umDia + 1); }, true},
        {"quase um dia depois", [](QDateTime &relogio) { relogio = relogio.addSecs(umDia - 60); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("delete from anormal");
        QDateTime relogio(QDate(2026, 12, 16), QTime(9, 0));
        Clock::setSource([&relogio] { return relogio; });
        novoPrograma();
        tentaAna({"A", "B", "C"});
        novoPrograma();
        c.depois(relogio);
        novoPrograma();
        // One more refusal is the first again, or the fourth, which makes the right one wait.
        caixas().clear();
        EXPECT_EQ(tentaAna({"D", "OUTRA"}), c.acabou);
        EXPECT_EQ(caixas().texts(), c.acabou ? QStringList{"Senha inválida!"}
                                             : QStringList({"Senha inválida!", "Senhas recusadas demais: aguarde 60 segundos para tentar de novo."}));
        Clock::setSource({});
    }
}

TEST_F(TfmSenhaTest, UnknownLoginsAndCancel)
{
    {
        TfmSenha f;
        for (int i = 0; i < 3; ++i) {
            digita(f, "NINGUEM", "");
            f.edLoginExit();
        }
        EXPECT_EQ(caixas().texts().count("Usuário não cadastrado!"), 3);
        EXPECT_EQ(encerrou, 0);
        f.edLoginExit();
        EXPECT_EQ(encerrou, 1) << "the fourth exit ends the program";
    }
    TfmSenha f;
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(encerrou, 2);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// With config.usardigital "S": ANA has finger 1 stored, ADMIN none.
class TfmSenhaDigitalTest : public TfmSenhaTest {
protected:
    void SetUp() override
    {
        TfmSenhaTest::SetUp();
        TestDatabase::exec("update permisso set digital = :d where login = 'ANA'",
                           {{"d", DedoSintetico::digitalGuardada(1)}});
        TestDatabase::exec("update config set usardigital = 'S'");
    }
    DedoSintetico::LeitorDeTeste leitor;
    static QImage dedo(quint32 n) { return DedoSintetico::outraLeitura(n); }
};

TEST_F(TfmSenhaDigitalTest, OkAsksTheTypedLoginsFingerFirst)
{
    struct Caso {
        const char *nome;
        const char *login;
        const char *senha;
        std::function<void(DedoSintetico::LeitorDeTeste &)> leitura;
        bool entra;
        const char *caixa;
        bool encerra;
    };
    const Caso casos[] = {
        {"her finger, whatever the password", "ANA", "ERRADA", [](auto &l) { l.coloca(dedo(1)); }, true, nullptr, false},
        {"another finger with the right password", "ANA", "OUTRA", [](auto &l) { l.coloca(dedo(2)); }, false, "Digital não confere", true},
        {"a user without a stored finger", "ADMIN", "SEGREDO", [](auto &l) { l.coloca(dedo(1)); }, false, "Digital não confere", true},
        {"a reading given up", "ANA", "OUTRA", [](auto &l) { l.desiste(); }, false, nullptr, false},
        {"no login typed", "", "", [](auto &l) { l.coloca(dedo(1)); }, false, "Informe o login", false},
    };
    for (const Caso &c : casos) {
        caixas().clear();
        encerrou = 0;
        dados->LoginAtual.clear();
        c.leitura(leitor);
        TfmSenha f;
        digita(f, c.login, c.senha);
        f.btConfirmaClick();
        EXPECT_EQ(f.result() == QDialog::Accepted, c.entra) << c.nome;
        EXPECT_EQ(dados->LoginAtual, c.entra ? QString(c.login) : QString()) << c.nome;
        EXPECT_EQ(caixas().texts(), c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList()) << c.nome;
        EXPECT_EQ(encerrou, c.encerra ? 1 : 0) << c.nome;
        EXPECT_EQ(f.Tentativas, 0) << c.nome;
        while (leitor.pendentes() > 0)  // what a case left unread does not reach the next one
            FingerprintReader::current()->capture();
    }
}

// While the user's row cannot be read nothing is checked: no password or finger is refused, no
// attempt counts and the program goes on waiting for the login, after the box that tells why.
TEST_F(TfmSenhaDigitalTest, ACheckThatCouldNotReadTheUserRefusesNothing)
{
    const struct Caso {
        const char *nome;
        const char *usaDigital;
        std::function<void(TfmSenha &)> tenta;
    } casos[] = {
        {"OK with the password", "N", [](TfmSenha &f) { digita(f, "ANA", "OUTRA"); f.btConfirmaClick(); }},
        {"Enter in the password box", "N", [](TfmSenha &f) { digita(f, "ANA", "OUTRA"); f.edSenhaEnter(); }},
        {"the typed login's finger", "S", [this](TfmSenha &f) { leitor.coloca(dedo(1)); digita(f, "ANA", ""); f.btConfirmaClick(); }},
        {"the finger alone", "S", [this](TfmSenha &f) { leitor.coloca(dedo(1)); f.IdentificaUsuario(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("update config set usardigital = :u", {{"u", c.usaDigital}});
        caixas().clear();
        encerrou = 0;
        TfmSenha f;
        {
            QuedaServidor queda;
            c.tenta(f);
        }
        TestDatabase::scalar("select 1");  // the connection opened again: the next outage gets its box
        EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
        EXPECT_EQ(f.Tentativas, 0);
        EXPECT_EQ(encerrou, 0);
        EXPECT_NE(f.result(), QDialog::Accepted);
        while (leitor.pendentes() > 0)
            FingerprintReader::current()->capture();
    }
}

// Leaving the login box reads whether the login exists: a read that fails is told, in the
// program's words, and is never taken for a login that exists or not.
TEST_F(TfmSenhaTest, ALoginLookUpThatFailsIsTold)
{
    TfmSenha f;
    digita(f, "NINGUEM", "");
    caixas().clear();
    {
        const auto outra = interrompeLeitura("permisso", "%count(*) as total from permisso%");
        f.edLoginExit();
        EXPECT_TRUE(outra->interrompeu()) << "the read waited and was interrupted";
    }
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_EQ(caixas().boxes()[0].text, "O servidor do banco de dados interrompeu a operação antes de terminá-la.\n"
                                        "Repita a operação; se voltar a acontecer, avise o responsável pelo servidor.");
    EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Error);
}

} // namespace
