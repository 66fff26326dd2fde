/*
 * Tests the login dialog against a test database where ADMIN's password is SEGREDO and a second
 * user ANA has OUTRA, with nobody logged in. Cases call the dialog's slots directly and check its
 * result, the current login, the boxes shown and the attempts counter, which ends the program on
 * its fourth counted event.
 */
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "TdmzDados.h"
#include "TfmSenha.h"

#include <QLineEdit>

namespace {

class TfmSenhaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("update permisso set senha = :h where login = 'ADMIN'", {{"h", PasswordHash::hash("SEGREDO")}});
        criaUsuario("ANA", "N", PasswordHash::hash("OUTRA"));
        // Cleared so each test sees whether the dialog itself sets the current login.
        dados->LoginAtual.clear();
    }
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
    // The rights hook receives the user's row; recording its login shows it ran for ADMIN.
    f.aplicaDireitos = [&](DataSet &u) { direitosDe = u.field("login").asString(); };
    digita(f, "ADMIN", "SEGREDO");
    f.btConfirmaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ADMIN");
    EXPECT_EQ(direitosDe, "ADMIN");
    EXPECT_EQ(dados->qyPermisso->field("login").asString(), "ADMIN") << "the user's row stays in the data module";
    EXPECT_TRUE(caixas().boxes().empty());
}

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

TEST_F(TfmSenhaTest, TheFourthCountedEventEndsTheProgram)
{
    TfmSenha f;
    digita(f, "NINGUEM", "X");
    f.edLoginExit();  // 1
    EXPECT_TRUE(caixas().saw("Usuário não cadastrado!"));
    f.edSenhaExit();  // 2
    f.btConfirmaClick();  // 3: refused password
    // Counted so far: the unknown login on leaving its box, the password box's exit and the
    // refused confirm.
    EXPECT_EQ(f.Tentativas, 3);
    EXPECT_EQ(encerrou, 0);
    f.edSenha->setText("Y");
    f.edSenhaExit();  // finds the counter at 3
    EXPECT_EQ(encerrou, 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
}

TEST_F(TfmSenhaTest, EmptyBoxesCountNothingAndCancelEnds)
{
    TfmSenha f;
    f.edLoginExit();
    f.edSenhaExit();
    // Leaving empty boxes is neither checked nor counted.
    EXPECT_EQ(f.Tentativas, 0);
    f.btCancelaClick();
    EXPECT_EQ(encerrou, 1);
}

TEST_F(TfmSenhaTest, EnterInThePasswordTestsItBeforeConfirming)
{
    TfmSenha f;
    digita(f, "ANA", "ERRADA");
    f.edSenhaEnter();
    EXPECT_TRUE(caixas().saw("Senha incorreta!"));
    // Enter shows the wrong password's box without counting it as an attempt.
    EXPECT_EQ(f.Tentativas, 0);
    f.edSenha->setText("OUTRA");
    f.edSenhaEnter();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(dados->LoginAtual, "ANA");
}

TEST_F(TfmSenhaTest, FingerGroupFollowsTheSettings)
{
    {
        TfmSenha f;
        EXPECT_FALSE(f.usaDigital());
        // The dialog's width follows config.usardigital: 299 without the fingerprint group, 416
        // with it.
        EXPECT_EQ(f.width(), 299);
    }
    TestDatabase::exec("update config set usardigital = 'S'");
    TfmSenha f;
    EXPECT_TRUE(f.usaDigital());
    EXPECT_EQ(f.width(), 416);
}

} // namespace
