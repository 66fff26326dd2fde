#include "FalhasDoServidor.h"
#include "caixa/AbaCaixaRestaurante.h"
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "FechamentoConcorrente.h"
#include "dialogos/EditValor.h"
#include "PasswordHash.h"
#include "ProgramaTeste.h"
#include "ReportCanvas.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "dialogos/TfmPrecDir.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSenha.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QDateTime agora(QDate(2024, 7, 3), QTime(19, 30));

class AbaCaixaRestauranteTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return agora; });
        TestDatabase::exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO'), (2, 'DEPOSITO')");
        // A new user of the restaurant works the cash; CHEFE authorises top-ups.
        criaUsuario("NOVO", "S", PasswordHash::hash("NOVO1"));
        criaUsuario("CHEFE", "S", PasswordHash::hash("SEGREDO"));
        dados->LoginAtual = "NOVO";
        aba = std::make_unique<AbaCaixaRestaurante>();
        preview = &ReportPreview::Recorder::install();
    }
    void TearDown() override
    {
        aba.reset();
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }

    // The next amount dialog: checks what it proposes, types the amount and confirms.
    static void digitaValor(const QString &proposta, const QString &valor)
    {
        DialogDriver::whenShown<TfmPrecDir>([=](TfmPrecDir *d) {
            EXPECT_EQ(d->Edit1->text(), proposta);
            d->Edit1->setText(valor);
            d->Button2->click();
        });
    }
    static void autorizaChefe()
    {
        DialogDriver::whenShown<TfmSenha>([](TfmSenha *s) {
            s->edLogin->setText("CHEFE");
            s->edSenha->setText("SEGREDO");
            s->btConfirmaClick();
        });
    }
    static void sangria(const QString &proposta, const QString &valor)
    {
        DialogDriver::whenShown<TfmPrecDir>([=](TfmPrecDir *d) {
            EXPECT_EQ(d->Edit1->text(), proposta);
            d->Edit1->setText(valor);
            d->cbMotivo->setCurrentIndex(d->cbMotivo->findText("TROCO"));
            d->edMotivo->setPlainText("troco da noite");
            d->Button2->click();
        });
    }
    QString menu() const
    {
        QString estados;
        for (QAction *a : {aba->acAbrir, aba->acReforco, aba->acSangria, aba->acFechar})
            estados += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return estados;
    }
    static QString livro(const char *login)
    {
        return TestDatabase::scalar("select group_concat(concat(memorando, ' ', tipolanc, sinal, valor, '=', saldofinal) "
                                    "order by idcaixa separator ' | ') from caixa where login = :l",
                                    {{"l", login}})
            .toString();
    }
    static void geralDeOutro(int saldo)
    {
        TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
                           "values (1, '2024-07-01', 1, :s, 'OUTRO', 'F', '+')",
                           {{"s", saldo}});
    }
    std::unique_ptr<AbaCaixaRestaurante> aba;
    ReportPreview::Recorder *preview = nullptr;
};

TEST_F(AbaCaixaRestauranteTest, NewUserOpensTopsUpWithdrawsAndClosesIntoTheGeneralCash)
{
    geralDeOutro(1000);
    aba->mostra();
    EXPECT_EQ(menu(), "1000") << "a closed box offers only Abrir";

    caixas().answerNextYes();
    digitaValor("0,00", "100,00");
    aba->acAbrir->trigger();
    EXPECT_TRUE(caixas().saw("Deseja abrir o caixa agora?"));
    EXPECT_TRUE(caixas().saw("Caixa Aberto com sucesso!"));
    EXPECT_EQ(menu(), "0111");

    autorizaChefe();
    digitaValor("0,00", "50,00");  // no "+" row of NOVO in the general cash yet
    aba->acReforco->trigger();
    EXPECT_EQ(dados->LoginAtual, "NOVO") << "the supervisor only authorises";
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 150,00");

    sangria("150,00", "30,00");  // no cash limit: the whole balance is proposed
    aba->acSangria->trigger();
    EXPECT_EQ(livro("NOVO"), "Restaurante - Abertura do caixa A+100.00=100.00 | "
                             "Restaurante - Reforço autorizado por CHEFE E+50.00=150.00 | "
                             "Restaurante - Sangria S-30.00=120.00");
    EXPECT_EQ(TestDatabase::scalar("select concat(operador, ' ', valor, ' ', idmotivo, ' ', motivo, ' ', data) from sangrias")
                  .toString(),
              "NOVO 30.00 1 troco da noite 2024-07-03 19:30:00");

    caixas().answerNextYes();
    aba->acFechar->trigger();
    EXPECT_TRUE(caixas().saw("Deseja fechar o caixa?"));
    EXPECT_EQ(livro("NOVO"), "");
    EXPECT_EQ(menu(), "1000");
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 0,00");
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(tipolanc, sinal, valor, '=', saldofinal) order by idcaixageral) "
                                   "from caixageral where login = 'NOVO'")
                  .toString(),
              "A+100.00=1100.00,E+50.00=1150.00,S-30.00=1120.00,F+120.00=1120.00")
        << "the general cash continues from its latest balance; the closing row restates it";

    ASSERT_EQ(preview->previews().size(), 1u);
    QStringList linhas;
    for (const ReportPage &pagina : preview->previews().front().pages)
        linhas << pagina.textList();
    const QString texto = linhas.join('\n');
    EXPECT_TRUE(texto.contains("Operador: NOVO"));
    EXPECT_TRUE(texto.contains("R$ 120,00"));
    EXPECT_EQ(texto.count("Restaurante - "), 4) << "the report shows exactly the rows moved";
    EXPECT_FALSE(texto.contains("tarifa", Qt::CaseInsensitive));

    // The next top-up proposes the latest "+" row the closing moved.
    caixas().answerNextYes();
    digitaValor("0,00", "10,00");
    aba->acAbrir->trigger();
    autorizaChefe();
    QString proposta;
    DialogDriver::whenShown<TfmPrecDir>([&](TfmPrecDir *d) {
        proposta = d->Edit1->text();
        d->Button1->click();
    });
    aba->acReforco->trigger();
    EXPECT_EQ(proposta, "120,00");
}

// A withdrawal needs an amount: an emptied one (read as zero) or a zero is refused with the
// withdrawal's message and nothing is written.
TEST_F(AbaCaixaRestauranteTest, WithdrawalWithoutAnAmountIsRefused)
{
    caixas().answerNextYes();
    digitaValor("0,00", "100,00");
    aba->acAbrir->trigger();
    for (const char *teclas : {"\b", "0,00"}) {
        SCOPED_TRACE(teclas);
        caixas().clear();
        DialogDriver::whenShown<TfmPrecDir>([&](TfmPrecDir *d) {
            d->cbMotivo->setCurrentIndex(d->cbMotivo->findText("TROCO"));
            d->edMotivo->setPlainText("troco da noite");
            DigitacaoPessoa::digita(d->Edit1, QString::fromLatin1(teclas));
            d->Button2->click();
            if (d->isVisible())
                d->Button1->click();
        });
        aba->acSangria->trigger();
        EXPECT_EQ(caixas().texts(), QStringList{"Informe Um Valor Para A Sangria !!"});
    }
    EXPECT_EQ(livro("NOVO"), "Restaurante - Abertura do caixa A+100.00=100.00");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
}

// A key the amount refuses never leaves more than was typed: the proposed whole balance does not
// come back. "10.50" stops at the point with the separator message and withdraws the 10,00 typed
// before it; a point as the first key leaves nothing to withdraw.
TEST_F(AbaCaixaRestauranteTest, ARefusedKeyNeverWithdrawsMoreThanWasTyped)
{
    caixas().answerNextYes();
    digitaValor("0,00", "2610,56");
    aba->acAbrir->trigger();
    const struct {
        const char *teclas;
        const char *depois;  // the book's rows afterwards
        const char *recusa;  // the withdrawal's refusal, if any
    } casos[] = {
        {".50", "Restaurante - Abertura do caixa A+2610.56=2610.56", "Informe Um Valor Para A Sangria !!"},
        {"10.50", "Restaurante - Abertura do caixa A+2610.56=2610.56 | Restaurante - Sangria S-10.00=2600.56", nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.teclas);
        caixas().clear();
        DialogDriver::whenShown<TfmPrecDir>([&](TfmPrecDir *d) {
            d->cbMotivo->setCurrentIndex(d->cbMotivo->findText("TROCO"));
            d->edMotivo->setPlainText("troco da noite");
            DigitacaoPessoa::digita(d->Edit1, QString::fromLatin1(caso.teclas));
            d->Button2->click();
            if (d->isVisible())
                d->Button1->click();
        });
        aba->acSangria->trigger();
        QStringList caixasEsperadas{EditValor::mensagemSeparador()};
        if (caso.recusa)
            caixasEsperadas << QString::fromUtf8(caso.recusa);
        EXPECT_EQ(caixas().texts(), caixasEsperadas) << caixas().texts().join('|').toStdString();
        EXPECT_EQ(livro("NOVO").toStdString(), caso.depois);
    }
}

// A withdrawal the cash's books could not close is refused in the cash's words, never as a
// database error; nothing is written.
TEST_F(AbaCaixaRestauranteTest, AWithdrawalTheCashCannotTakeIsRefusedInWords)
{
    caixas().answerNextYes();
    digitaValor("0,00", "100,00");
    aba->acAbrir->trigger();
    TestDatabase::exec("update caixa set saldofinal = -9999999999990.00 where login = 'NOVO'");
    caixas().clear();
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        d->Edit1->setText("30,00");
        d->cbMotivo->setCurrentIndex(d->cbMotivo->findText("TROCO"));
        d->edMotivo->setPlainText("troco da noite");
        d->Button2->click();
    });
    aba->acSangria->trigger();
    ASSERT_EQ(caixas().boxes().size(), 1u) << caixas().texts().join('|').toStdString();
    EXPECT_EQ(caixas().boxes()[0].text, "O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 9,99.");
    EXPECT_NE(caixas().boxes()[0].icon, Messages::Icon::Error);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
}

// A cash book that cannot be read is no closed box: the failure is told and the tab keeps what
// it showed (the commands of an open box).
// The poll reads the rows again under the cashier's eyes: the row they are reading stays
// highlighted; entering the tab (and each command) shows the newest row.
TEST_F(AbaCaixaRestauranteTest, ThePollKeepsTheRowTheCashierIsOn)
{
    TestDatabase::exec("insert into caixa (idcaixa, datahora, valor, memorando, tipolanc, saldofinal, sinal, login) values "
                       "(1, '2024-07-03 18:00', 100, 'ABERTURA', 'A', 100, '+', 'NOVO'), "
                       "(2, '2024-07-03 18:30', 20, 'VENDA', 'E', 120, '+', 'NOVO'), "
                       "(3, '2024-07-03 19:00', 30, 'VENDA', 'E', 150, '+', 'NOVO')");
    DataSet &linhas = *dmzDados->qyCaixa;
    aba->mostra();
    ASSERT_EQ(linhas.currentKey("idcaixa").toInt(), 3);
    aba->DBGrid1->setCurrentIndex(aba->DBGrid1->model()->index(0, 0));
    ASSERT_EQ(linhas.currentKey("idcaixa").toInt(), 1);

    TestDatabase::exec("insert into caixa (idcaixa, datahora, valor, memorando, tipolanc, saldofinal, sinal, login) values "
                       "(4, '2024-07-03 19:20', 10, 'VENDA', 'E', 160, '+', 'NOVO')");
    aba->TimerCaixaTimer();
    EXPECT_EQ(linhas.recordCount(), 4);
    EXPECT_EQ(linhas.currentKey("idcaixa").toInt(), 1);
    EXPECT_EQ(aba->DBGrid1->currentIndex().row(), 0);

    aba->mostra();
    EXPECT_EQ(linhas.currentKey("idcaixa").toInt(), 4);
}

TEST_F(AbaCaixaRestauranteTest, AFailedReadOfTheBookIsNotAClosedBox)
{
    caixas().answerNextYes();
    digitaValor("0,00", "100,00");
    aba->acAbrir->trigger();
    ASSERT_EQ(menu(), "0111");
    caixas().clear();
    TestDatabase::execAsAdministrator("rename table caixa to caixa_fora");
    aba->mostra();
    TestDatabase::execAsAdministrator("rename table caixa_fora to caixa");
    EXPECT_EQ(menu(), "0111");
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 100,00");
    ASSERT_FALSE(caixas().boxes().empty());
    EXPECT_EQ(caixas().boxes().front().text, FalhasDoServidor::bancoDeOutraVersao) << caixas().texts().join('|').toStdString();
}

TEST_F(AbaCaixaRestauranteTest, TopUpNeedsASupervisorWithTheRight)
{
    TestDatabase::exec("update permisso set freforcocaixa = 'N' where login = 'CHEFE'");
    dados->LoginAtual = "NOVO";
    caixas().answerNextYes();
    digitaValor("0,00", "10,00");
    aba->acAbrir->trigger();
    autorizaChefe();
    aba->acReforco->trigger();
    EXPECT_EQ(caixas().lastText(), "Você não tem permissão para acessar essa opção!\nAutorização pelo Módulo Administração do hotel.");

    DialogDriver::whenShown<TfmSenha>([](TfmSenha *s) { s->btCancelaClick(); });
    aba->acReforco->trigger();
    EXPECT_EQ(encerrou, 0) << "cancelling the supervisor check cancels only the top-up";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
}

// A top-up past the settings' limit offers the withdrawal of what is above it; cancelling that
// withdrawal writes nothing.
TEST_F(AbaCaixaRestauranteTest, TopUpAboveTheLimitOffersTheWithdrawal)
{
    TestDatabase::exec("update config set valormaximocaixa = 100");
    caixas().answerNextYes();
    digitaValor("0,00", "80,00");
    aba->acAbrir->trigger();
    autorizaChefe();
    digitaValor("0,00", "60,00");
    caixas().answerNextYes();
    QString proposta;
    DialogDriver::whenShown<TfmPrecDir>([&](TfmPrecDir *d) {
        proposta = d->Edit1->text();
        EXPECT_TRUE(d->cbMotivo->isVisible());
        d->Button1->click();
    });
    aba->acReforco->trigger();
    EXPECT_TRUE(caixas().lastText().startsWith("Valor do caixa está muito alto."));
    EXPECT_TRUE(caixas().lastText().contains("Valor atual: R$ 140,00.  Valor máximo: R$ 100,00"));
    EXPECT_EQ(proposta, "40,00");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where tipolanc = 'S'").toInt(), 0);
}

// Another program of the same login opened the box after the tab was shown: "Abrir" writes no
// second opening and still reports the box open.
TEST_F(AbaCaixaRestauranteTest, OpeningABoxAnotherProgramOpenedWritesNothing)
{
    aba->mostra();
    EXPECT_EQ(menu(), "1000");
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values ('2024-07-03 08:00', 20, 'Abertura do caixa', 'A', 20, '+', 'NOVO')");
    aba->acAbrir->trigger();
    EXPECT_FALSE(caixas().saw("Deseja abrir o caixa agora?"));
    EXPECT_EQ(caixas().lastText(), "Caixa Aberto com sucesso!");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
    EXPECT_EQ(menu(), "0111");
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 20,00");
}

// The restaurant and another desk close at once on a general cash with no row yet: the
// restaurant's rows continue from the other closing's balance instead of both starting at 0.
TEST_F(AbaCaixaRestauranteTest, ClosingOnAnEmptyGeneralCashWaitsForTheOtherClosing)
{
    caixas().answerNextYes();
    digitaValor("0,00", "100,00");
    aba->acAbrir->trigger();
    {
        const auto outra = fechamentoConcorrenteNoCaixaGeralVazio();
        ASSERT_TRUE(outra->ok());
        caixas().answerNextYes();
        aba->acFechar->trigger();
    }
    EXPECT_EQ(TestDatabase::scalar("select group_concat(saldofinal order by idcaixageral) from caixageral where login = 'NOVO'")
                  .toString(),
              "600.00,600.00");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
}

} // namespace
