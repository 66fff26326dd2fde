#include "DataSetNavigator.h"
#include "DedoSintetico.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "EstacaoConcorrente.h"
#include "FalhasDoServidor.h"
#include "FingerprintTemplate.h"
#include "PasswordHash.h"
#include "dialogos/TfmPesquisa.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"
#include "usuarios/DireitosUsuario.h"
#include "usuarios/TfmAcesso.h"
#include "EdicaoDireta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Botao = DataSetNavigator::Button;

QString direitosGuardados(const QString &login)
{
    QStringList colunas;
    for (const DireitoUsuario &d : DireitosUsuario())
        colunas << QStringLiteral("coalesce(%1, '-')").arg(d.coluna);
    return TestDatabase::scalar(QStringLiteral("select concat(%1) from permisso where login = :l").arg(colunas.join(',')),
                                {{"l", login}})
        .toString();
}

QString senhaGuardada(const QString &login)
{
    return TestDatabase::scalar("select senha from permisso where login = :l", {{"l", login}}).toString();
}

// "&Localizar" on the first login that begins with the text.
void localiza(TfmAcesso &f, const QString &inicio)
{
    DialogDriver::whenShown<TfmPesquisa>([inicio](TfmPesquisa *p) {
        p->Edit1->setText(inicio);
        p->Timer1Timer();
        p->Confirma();
    });
    f.Button2->click();
}

class TfmAcessoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("update permisso set senha = :h where login = 'ADMIN'", {{"h", PasswordHash::hash("SEGREDO")}});
    }
};

TEST_F(TfmAcessoTest, NewUserGetsTheDefaultRightsAndAHashedPasswordThatABlankBoxKeeps)
{
    TfmAcesso f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edLogin, "bia");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().saw("É obrigatório o preenchimento do campo senha")) << "a user without a password could not log in";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'BIA'").toInt(), 0);

    digita(f.edSenha, "abc1");
    EXPECT_EQ(f.edSenha->text(), "ABC1");
    f.DBNavigator1->click(Botao::Post);
    // The five rights of the hotel's discounts and prices keep the table's default.
    EXPECT_EQ(direitosGuardados("BIA"), QString(44, 'S') + "-----");
    const QString hash = senhaGuardada("BIA");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_TRUE(PasswordHash::verify(hash, "ABC1"));
    EXPECT_TRUE(f.edSenha->text().isEmpty());

    // Editing another field with the password box blank keeps the stored hash.
    ASSERT_TRUE(dados->qyPermisso->locate("login", "BIA"));
    f.direitos.value("rcaixa")->click();
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(senhaGuardada("BIA"), hash);
    EXPECT_EQ(TestDatabase::scalar("select rcaixa from permisso where login = 'BIA'").toString(), "N");
}

// A new user's save cut by the network before its commit wrote nothing, which is said, and the
// next save stores the user; a save whose commit reply was lost stored it and shows it saved.
// Either way there is one user, and no save meets the one before it.
TEST_F(TfmAcessoTest, ANewUserCutByTheNetworkIsStoredOnce)
{
    const struct Caso {
        const char *nome;
        const char *comando;
        QStringList caixas;
    } casos[] = {
        {"the reply to the read-back", "^select \\* from `permisso` where", {FalhasDoServidor::conexaoCaiu}},
        {"the reply to the commit", "^commit$", {}},
    };
    const auto usuarios = [] { return TestDatabase::scalar("select count(*) from permisso where login = 'BIA'").toInt(); };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("delete from permisso where login = 'BIA'");
        TfmAcesso f;
        f.DBNavigator1->click(Botao::Insert);
        digita(f.edLogin, "bia");
        digita(f.edSenha, "abc1");
        caixas().clear();
        {
            RespostaPerdida rede(QString::fromLatin1(c.comando), QStringLiteral("^insert into `permisso`"));
            f.DBNavigator1->click(Botao::Post);
            EXPECT_TRUE(rede.cortou());
        }
        EXPECT_EQ(caixas().texts(), c.caixas);
        if (!c.caixas.isEmpty()) {
            EXPECT_EQ(usuarios(), 0);
            EXPECT_EQ(f.consulta()->state(), DataSetState::Insert);
            caixas().clear();
            f.DBNavigator1->click(Botao::Post);
            EXPECT_EQ(caixas().texts(), QStringList{});
        }
        EXPECT_FALSE(f.consulta()->isEditing());
        EXPECT_EQ(usuarios(), 1);
        EXPECT_TRUE(PasswordHash::verify(senhaGuardada("BIA"), "ABC1"));
    }
}

// The users window takes a login and a password as the login window types them and no longer:
// the same keys log the user in. A login kept longer from before is refused in words at the save.
TEST_F(TfmAcessoTest, ALoginAndPasswordAreTakenAsTheLoginWindowTypesThem)
{
    TestDatabase::exec("insert into permisso (login, senha, rcaixa) values ('RECEPCAONOITE', :h, 'S')", {{"h", PasswordHash::hash("X")}});
    const QString login = QStringLiteral("caixanoturno"), senha = QStringLiteral("senhalonga12");
    {
        TfmAcesso f;
        ASSERT_TRUE(dados->qyPermisso->locate("login", "RECEPCAONOITE"));
        f.direitos.value("rcaixa")->click();
        caixas().clear();
        f.DBNavigator1->click(Botao::Post);
        EXPECT_EQ(caixas().texts(), QStringList{"O login tem 13 caracteres: a janela de acesso aceita no máximo 10."});
        EXPECT_EQ(TestDatabase::scalar("select rcaixa from permisso where login = 'RECEPCAONOITE'").toString(), "S");
        f.DBNavigator1->click(Botao::Cancel);

        f.DBNavigator1->click(Botao::Insert);
        QTest::keyClicks(f.edLogin, login);
        QTest::keyClicks(f.edSenha, senha);
        f.DBNavigator1->click(Botao::Post);
        EXPECT_EQ(TestDatabase::scalar("select login from permisso where login like 'CAIXA%'").toString(), "CAIXANOTUR");
    }

    TfmSenha entrada;
    entrada.aplicaDireitos = [](DataSet &) {};
    QTest::keyClicks(entrada.edLogin, login);
    QTest::keyClicks(entrada.edSenha, senha);
    entrada.btConfirmaClick();
    EXPECT_EQ(entrada.result(), QDialog::Accepted) << qPrintable(caixas().lastText());
    EXPECT_EQ(dados->LoginAtual, "CAIXANOTUR");
}

// A login an older database kept longer than the login window types shows whole, so it can be
// read and renamed; shortened, the box takes no more than the login window types.
TEST_F(TfmAcessoTest, ALoginKeptLongerShowsWholeAndIsRenamedToOneOfTen)
{
    TestDatabase::exec("insert into permisso (login, senha, rcaixa) values ('RECEPCIONISTA15', :h, 'S')", {{"h", PasswordHash::hash("X")}});
    TfmAcesso f;
    ASSERT_TRUE(dados->qyPermisso->locate("login", "RECEPCIONISTA15"));
    EXPECT_EQ(f.edLogin->text(), "RECEPCIONISTA15");
    f.edLogin->selectAll();
    QTest::keyClicks(f.edLogin, "recepcao12345");
    EXPECT_EQ(f.edLogin->text(), "RECEPCAO12");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().lastText());
    EXPECT_TRUE(PasswordHash::verify(senhaGuardada("RECEPCAO12"), "X")) << "the password stays";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'RECEPCIONISTA15'").toInt(), 0);
}

// Shortened as a person corrects a login: End and five backspaces on a login of 15 leave its
// first ten, which the save takes.
TEST_F(TfmAcessoTest, ALoginKeptLongerIsShortenedWithBackspaces)
{
    TestDatabase::exec("insert into permisso (login, senha, rcaixa) values ('RECEPCIONISTA15', :h, 'S')", {{"h", PasswordHash::hash("X")}});
    TfmAcesso f;
    localiza(f, "RECEP");
    ASSERT_EQ(f.edLogin->text(), "RECEPCIONISTA15");
    DigitacaoPessoa::noFim(f.edLogin, "\b\b\b\b\b");
    EXPECT_EQ(f.edLogin->text(), "RECEPCIONI");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().lastText());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'RECEPCIONI'").toInt(), 1);
}

// A save the lost connection cut keeps the typed password in its box, to be seen and saved
// again; emptied after such a save, the box keeps the stored password, as it says.
TEST_F(TfmAcessoTest, ASaveCutByALostConnectionKeepsThePasswordAsTyped)
{
    TfmAcesso f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edLogin, "bia");
    digita(f.edSenha, "abc1");
    {
        QuedaServidor queda;
        f.DBNavigator1->click(Botao::Post);
    }
    EXPECT_EQ(f.edSenha->text(), "ABC1");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'BIA'").toInt(), 0);
    f.DBNavigator1->click(Botao::Post);
    const QString hash = senhaGuardada("BIA");
    EXPECT_TRUE(PasswordHash::verify(hash, "ABC1"));
    EXPECT_TRUE(f.edSenha->text().isEmpty()) << "saved";

    digita(f.edSenha, "nova");
    {
        QuedaServidor queda;
        f.DBNavigator1->click(Botao::Post);
    }
    EXPECT_EQ(f.edSenha->text(), "NOVA");
    digita(f.edSenha, "");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(senhaGuardada("BIA"), hash);
}

TEST_F(TfmAcessoTest, AllRightsAtOnceAndTheLastAdministratorStays)
{
    criaUsuario("CIDA", "N", PasswordHash::hash("X"));
    TestDatabase::exec("update permisso set cquarto = 'S', desconto = null where login = 'CIDA'");
    TfmAcesso f;
    ASSERT_TRUE(dados->qyPermisso->locate("login", "CIDA"));
    f.cbTodos->click();
    EXPECT_EQ(direitosGuardados("CIDA"), QString(49, 'S'));
    f.cbTodos->click();
    EXPECT_EQ(direitosGuardados("CIDA"), QString(49, 'N'));

    // ADMIN is now the only user who may open this window: it can neither lose that nor go.
    ASSERT_TRUE(dados->qyPermisso->locate("login", "ADMIN"));
    f.cbTodos->setChecked(true);
    f.cbTodos->click();
    EXPECT_TRUE(caixas().saw("Este é o único usuário com permissão de acesso: ele não pode perdê-la."));
    EXPECT_EQ(TestDatabase::scalar("select ufuncionario from permisso where login = 'ADMIN'").toString(), "S");
    f.DBNavigator1->click(Botao::Cancel);
    caixas().answerNextYes();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_TRUE(caixas().saw("Este é o único usuário com permissão de acesso: ele não pode ser excluído."));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'ADMIN'").toInt(), 1);

    // Once CIDA holds the right, ADMIN may go.
    TestDatabase::exec("update permisso set ufuncionario = 'S' where login = 'CIDA'");
    caixas().answerNextYes();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'ADMIN'").toInt(), 0);
}

// Logged in as the manager (the login leaves the shared user query on the manager's row), the
// users window shows every user, in login order, and Next reaches the next one; after a lookup
// has narrowed it to one user, showing the window again brings the whole list back.
TEST_F(TfmAcessoTest, TheWindowListsEveryUserAfterTheLogin)
{
    for (const char *login : {"BETO", "CIDA", "DORA", "GERENTE"})
        criaUsuario(login, "S", PasswordHash::hash("X"));
    {
        TfmSenha entrada;
        entrada.aplicaDireitos = [](DataSet &) {};
        QTest::keyClicks(entrada.edLogin, "gerente");
        QTest::keyClicks(entrada.edSenha, "x");
        entrada.btConfirmaClick();
        ASSERT_EQ(entrada.result(), QDialog::Accepted) << qPrintable(caixas().lastText());
    }
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TfmAcesso f;
        EXPECT_EQ(f.edLogin->text(), "ADMIN");
        EXPECT_EQ(dados->qyPermisso->recordCount(), 5);
        EXPECT_TRUE(f.DBNavigator1->button(Botao::Next)->isEnabled());
        f.DBNavigator1->click(Botao::Next);
        EXPECT_EQ(f.edLogin->text(), "BETO");
        localiza(f, "DOR");
        EXPECT_EQ(dados->qyPermisso->recordCount(), 1);
    }
}

// A new user refused for want of a password, whose window then goes without its closing
// question (closed from code, never shown): the shared user query is not left in the insert,
// and the next users window opens on the stored users without saving anything.
TEST_F(TfmAcessoTest, AWindowThatGoesLeavesNoRowToSaveAndOpeningSavesNothing)
{
    {
        TfmAcesso f;
        f.DBNavigator1->click(Botao::Insert);
        digita(f.edLogin, "bia");
        f.DBNavigator1->click(Botao::Post);
        ASSERT_TRUE(caixas().saw("É obrigatório o preenchimento do campo senha"));
        ASSERT_EQ(f.consulta()->state(), DataSetState::Insert);
        f.close();
    }
    EXPECT_FALSE(dados->qyPermisso->isEditing());
    caixas().clear();
    TfmAcesso f;
    EXPECT_EQ(caixas().texts(), QStringList{});
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'BIA'").toInt(), 0);
    EXPECT_EQ(dados->qyPermisso->recordCount(), 1);
    EXPECT_EQ(f.edLogin->text(), "ADMIN");

    // A row left in an edit by whoever held the shared query is not saved by opening either.
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edLogin, "caio");
    digita(f.edSenha, "x");
    TfmAcesso outra;
    EXPECT_EQ(TestDatabase::scalar("select count(*) from permisso where login = 'CAIO'").toInt(), 0);
    EXPECT_FALSE(dados->qyPermisso->isEditing());
}

// A user an older database kept without a password: the password box says a blank keeps
// none, "all the rights" says why it cannot store them before ticking anything, and with a
// password typed it stores both.
TEST_F(TfmAcessoTest, AllRightsOfAUserWithoutAPasswordAskForOneFirst)
{
    criaUsuario("CIDA", "N");
    TfmAcesso f;
    EXPECT_EQ(f.edSenha->placeholderText(), "(em branco: mantém a senha)") << "ADMIN has one";
    ASSERT_TRUE(dados->qyPermisso->locate("login", "CIDA"));
    EXPECT_EQ(f.edSenha->placeholderText(), "(sem senha: digite uma)");
    f.cbTodos->click();
    EXPECT_EQ(caixas().texts(), QStringList{"Este usuário não tem senha: digite uma no campo Senha antes de mudar os direitos, "
                                            "que são gravados com ela."});
    EXPECT_FALSE(f.cbTodos->isChecked());
    EXPECT_FALSE(f.direitos.value("cquarto")->isChecked());
    EXPECT_FALSE(dados->qyPermisso->isEditing());
    EXPECT_EQ(direitosGuardados("CIDA"), QString(49, 'N'));

    caixas().clear();
    digita(f.edSenha, "nova");
    f.cbTodos->click();
    EXPECT_EQ(caixas().texts(), QStringList{});
    EXPECT_EQ(direitosGuardados("CIDA"), QString(49, 'S'));
    EXPECT_TRUE(PasswordHash::verify(senhaGuardada("CIDA"), "NOVA"));
    EXPECT_EQ(f.edSenha->placeholderText(), "(em branco: mantém a senha)");

    f.DBNavigator1->click(Botao::Insert);
    EXPECT_EQ(f.edSenha->placeholderText(), "(sem senha: digite uma)") << "a new user has none to keep";
}

TEST_F(TfmAcessoTest, LocalizarShowsTheChosenUserAlone)
{
    criaUsuario("CIDA", "N", PasswordHash::hash("X"));
    TfmAcesso f;
    ASSERT_FALSE(f.Button2->isHidden());
    localiza(f, "CID");
    EXPECT_EQ(dados->qyPermisso->recordCount(), 1);
    EXPECT_EQ(f.edLogin->text(), "CIDA");
}

// Two managers take the right from the last two holders at the same moment: the other desk
// has locked the holders and removed ADMIN's right, uncommitted, when this window saves CIDA
// without it; this save waits, then sees CIDA as the last holder and keeps the right.
TEST_F(TfmAcessoTest, TheLastAdministratorStaysWhenTwoManagersRemoveTheRightTogether)
{
    criaUsuario("CIDA", "S", PasswordHash::hash("X"));
    TfmAcesso f;
    ASSERT_TRUE(dados->qyPermisso->locate("login", "CIDA"));
    f.direitos.value("ufuncionario")->click();
    {
        EstacaoConcorrente outra({QStringLiteral("select cntpermisso from permisso where ufuncionario = 'S' for update"),
                                  QStringLiteral("update permisso set ufuncionario = 'N' where login = 'ADMIN'")},
                                 QStringLiteral("%from permisso%for update%"));
        ASSERT_TRUE(outra.ok());
        f.DBNavigator1->click(Botao::Post);
    }
    EXPECT_TRUE(caixas().saw("Este é o único usuário com permissão de acesso: ele não pode perdê-la."));
    EXPECT_EQ(TestDatabase::scalar("select group_concat(login order by login) from permisso where ufuncionario = 'S'").toString(),
              "CIDA");

    // The same for a deletion: the other desk removes CIDA's right while this one deletes ADMIN.
    TestDatabase::exec("update permisso set ufuncionario = 'S'");
    f.DBNavigator1->click(Botao::Cancel);
    dados->qyPermisso->refresh();
    ASSERT_TRUE(dados->qyPermisso->locate("login", "ADMIN"));
    caixas().clear();
    {
        EstacaoConcorrente outra({QStringLiteral("select cntpermisso from permisso where ufuncionario = 'S' for update"),
                                  QStringLiteral("update permisso set ufuncionario = 'N' where login = 'CIDA'")},
                                 QStringLiteral("%from permisso%for update%"));
        ASSERT_TRUE(outra.ok());
        caixas().answerNextYes();
        f.DBNavigator1->click(Botao::Delete);
    }
    EXPECT_TRUE(caixas().saw("Este é o único usuário com permissão de acesso: ele não pode ser excluído."));
    EXPECT_EQ(TestDatabase::scalar("select group_concat(login order by login) from permisso where ufuncionario = 'S'").toString(),
              "ADMIN");
}

TEST_F(TfmAcessoTest, FingerprintEnrolmentOnlyInFingerprintMode)
{
    {
        TfmAcesso f;
        EXPECT_FALSE(f.modoDigital());
        EXPECT_TRUE(f.btDigital->isHidden());
        EXPECT_TRUE(f.lbDigital->isHidden());
    }
    TestDatabase::exec("update config set usardigital = 'S'");
    DedoSintetico::LeitorDeTeste leitor;
    TfmAcesso f;
    ASSERT_TRUE(f.modoDigital());
    ASSERT_TRUE(dados->qyPermisso->locate("login", "ADMIN"));
    f.ExibeSituacaoDigital();
    EXPECT_EQ(f.lbDigital->text(), "Digital não cadastrada!");
    EXPECT_TRUE(f.btDigital->isEnabled());

    // A reading given up leaves the fingerprint as it was.
    leitor.desiste();
    f.btDigitalClick();
    EXPECT_TRUE(caixas().saw("Problemas ao cadastrar digital"));
    EXPECT_EQ(f.lbDigital->text(), "Digital não cadastrada");

    leitor.coloca(DedoSintetico::desenha(5));
    f.btDigitalClick();
    EXPECT_EQ(f.lbDigital->text(), "Digital cadastrada");
    EXPECT_FALSE(f.btDigital->isEnabled());
    f.DBNavigator1->click(Botao::Post);
    const QString guardada = TestDatabase::scalar("select digital from permisso where login = 'ADMIN'").toString();
    EXPECT_TRUE(FingerprintTemplate::fromText(guardada).matches(FingerprintTemplate::extract(DedoSintetico::outraLeitura(5))));
    EXPECT_EQ(f.lbDigital->text(), "Digital cadastrada!");
}

TEST(LegendaQuarto, FirstLetterUpperAndCutAfterThirtyOne)
{
    EXPECT_EQ(LegendaQuarto("c"), "C");
    EXPECT_EQ(LegendaQuarto("APARTAMENTO"), "Apartamento");
    EXPECT_EQ(LegendaQuarto(QString(40, 'X')), "X" + QString(30, 'x'));
}

} // namespace
