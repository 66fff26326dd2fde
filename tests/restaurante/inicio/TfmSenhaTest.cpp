/*
 * Tests the restaurant's login dialog: the password or the fingerprint must match, and the user's
 * restaurant right must be S, before the dialog accepts and sets the current login. Each refused
 * confirm counts an attempt and the fourth ends the program, while refusals that other programs
 * recorded in the audit table impose a wait. The fixture creates three users with different
 * rights. The fingerprint subclass stores a template for two of them, turns fingerprints on and
 * feeds readings through a test reader.
 */
#include "Clock.h"
#include "DedoSintetico.h"
#include "FingerprintReader.h"
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"

#include <QLineEdit>

namespace {

// ANA may use the restaurant, BETO (every other right) may not, CAIO's right is unset.
class TfmSenhaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // All three users start with the right S; the second is then set to N and the third to
        // NULL, and the current login is cleared so that only a successful confirm sets it.
        criaUsuario("ANA", "S", PasswordHash::hash("UM"));
        criaUsuario("BETO", "S", PasswordHash::hash("DOIS"));
        TestDatabase::exec("update permisso set crestaurante = 'N' where login = 'BETO'");
        criaUsuario("CAIO", "S", PasswordHash::hash("TRES"));
        TestDatabase::exec("update permisso set crestaurante = NULL where login = 'CAIO'");
        dados->LoginAtual.clear();
    }
    // Fills the two fields as the user would type them.
    static void digita(TfmSenha &f, const QString &login, const QString &senha)
    {
        f.edLogin->setText(login);
        f.edSenha->setText(senha);
    }
};

TEST_F(TfmSenhaTest, OnlyTheRightPairOfAUserWithTheRestaurantRightEnters)
{
    struct Caso {
        const char *login, *senha;
        bool entra;
        const char *caixa;
    };
    // A wrong password and an unknown login give the same box, so the box does not tell which part
    // was wrong; a NULL right is refused just like N.
    const Caso casos[] = {
        {"ANA", "UM", true, nullptr},
        {"ANA", "DOIS", false, "Senha inválida!"},
        {"NINGUEM", "UM", false, "Senha inválida!"},
        {"BETO", "DOIS", false, "Você não tem acesso para acessar esse módulo!"},
        {"CAIO", "TRES", false, "Você não tem acesso para acessar esse módulo!"},
    };
    // A new dialog for each case restarts its attempt count.
    for (const Caso &c : casos) {
        caixas().clear();
        dados->LoginAtual.clear();
        TfmSenha f;
        digita(f, c.login, c.senha);
        f.btConfirmaClick();
        const QString nome = QStringLiteral("%1/%2").arg(c.login, c.senha);
        EXPECT_EQ(f.result() == QDialog::Accepted, c.entra) << qPrintable(nome);
        EXPECT_EQ(dados->LoginAtual, c.entra ? QString(c.login) : QString()) << qPrintable(nome);
        EXPECT_EQ(caixas().texts(), c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList()) << qPrintable(nome);
        // Only a refused confirm counts an attempt.
        EXPECT_EQ(f.Tentativas, c.entra ? 0 : 1) << qPrintable(nome);
    }
}

// Refusals another program recorded (the front desk's, the back office's: the same audit rows)
// make the restaurant's login wait as its own would.
TEST_F(TfmSenhaTest, RefusalsAnotherProgramRecordedMakeTheLoginWait)
{
    // The clock is fixed ten seconds after three refusals another program recorded for the same
    // login, and the dialog counts them as its own.
    const QDateTime agora(QDate(2026, 12, 16), QTime(9, 0, 10));
    Clock::setSource([agora] { return agora; });
    for (int i = 0; i < 3; ++i)
        TestDatabase::exec("insert into anormal (datahora, codigo, descricao, login) "
                           "values ('2026-12-16 09:00:00', 30, 'Senha recusada para o login ANA', 'RECEPCAO1')");
    TfmSenha f;
    digita(f, "ANA", "UM");
    f.btConfirmaClick();
    EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 20 segundos para tentar de novo."});
    // Even the right pair is refused while the wait lasts.
    EXPECT_NE(f.result(), QDialog::Accepted);
    // Restores the real clock for the tests that follow.
    Clock::setSource({});
}

TEST_F(TfmSenhaTest, LeavingTheBoxesTellsAndCountsNothingAndTheFourthFailureEnds)
{
    TfmSenha f;
    digita(f, "NINGUEM", "X");
    // Leaving the fields repeatedly neither shows a box nor counts an attempt.
    for (int i = 0; i < 5; ++i) {
        f.edLoginExit();
        f.edSenhaExit();
    }
    EXPECT_TRUE(caixas().boxes().empty()) << "no box says whether a login exists";
    EXPECT_EQ(f.Tentativas, 0);
    // Three wrong confirms leave the program running; the fourth ends it with no login set.
    for (int i = 0; i < 3; ++i) {
        digita(f, "ANA", "ERRADA");
        f.btConfirmaClick();
    }
    EXPECT_EQ(encerrou, 0);
    digita(f, "ANA", "ERRADA");
    f.btConfirmaClick();
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(dados->LoginAtual.isEmpty());
}

// With fingerprints on: ANA has finger 1, BETO finger 2.
class TfmSenhaDigitalTest : public TfmSenhaTest {
protected:
    void SetUp() override
    {
        TfmSenhaTest::SetUp();
        // Each stored template belongs to one finger; a different reading of the same finger must
        // match it.
        TestDatabase::exec("update permisso set digital = :d where login = 'ANA'", {{"d", DedoSintetico::digitalGuardada(1)}});
        TestDatabase::exec("update permisso set digital = :d where login = 'BETO'", {{"d", DedoSintetico::digitalGuardada(2)}});
        TestDatabase::exec("update config set usardigital = 'S'");
    }
    void TearDown() override
    {
        // Consumes the readings the test queued but no dialog took, so none is left for the next
        // test.
        while (leitor.pendentes() > 0)
            FingerprintReader::current()->capture();
        TfmSenhaTest::TearDown();
    }
    DedoSintetico::LeitorDeTeste leitor;
};

TEST_F(TfmSenhaDigitalTest, TheFingerRoutesAskForTheRightToo)
{
    {
        // With an empty password, the queued reading of finger 1 identifies its user, who has the
        // right.
        leitor.coloca(DedoSintetico::outraLeitura(1));
        TfmSenha f;
        digita(f, "ANA", "");
        f.btConfirmaClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(dados->LoginAtual, "ANA");
    }
    dados->LoginAtual.clear();
    {
        // Finger 2 matches a user without the right: the dialog refuses with the right's message,
        // and the program goes on because the fields can be filled again.
        leitor.coloca(DedoSintetico::outraLeitura(2));
        TfmSenha f;
        digita(f, "BETO", "");
        f.btConfirmaClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(dados->LoginAtual.isEmpty());
        EXPECT_EQ(caixas().lastText(), "Você não tem acesso para acessar esse módulo!");
        EXPECT_EQ(encerrou, 0);
    }
    {
        // The finger alone: the form has no fields to try again, so the program ends.
        leitor.coloca(DedoSintetico::outraLeitura(2));
        TfmSenha f;
        f.IdentificaUsuario();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(dados->LoginAtual.isEmpty());
        EXPECT_EQ(caixas().lastText(), "Você não tem acesso para acessar esse módulo!");
        EXPECT_EQ(encerrou, 1);
    }
}

} // namespace
