#include "FalhasDoServidor.h"
#include "caixa/AbaCaixa.h"
#include "caixa/CaixaOperador.h"
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "FechamentoConcorrente.h"
#include "dialogos/EditValor.h"
#include "PasswordHash.h"
#include "ReportCanvas.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/Rotinas.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TfmPrecDir.h"
#include "caixa/TfmRelCaixq.h"
#include "caixa/TfmSangria.h"
#include "inicio/TfmSenha.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

const QDateTime agora(QDate(2024, 7, 3), QTime(10, 0));

class CaixaOperadorTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return agora; });
        TestDatabase::exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO'), (2, 'DEPOSITO')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static void abre(Money valor)
    {
        const DatabaseError erro = Transaction::run(TestDatabase::connection(), [&]() -> DatabaseError {
            DatabaseError e;
            return Rotinas::GaranteCaixaAberto(valor, agora, &e) ? DatabaseError{} : e;
        });
        ASSERT_FALSE(erro.isValid()) << erro.message.toStdString();
    }
    static Money soma(const QString &sql)
    {
        return Money::fromVariant(TestDatabase::scalar(sql));
    }
    static Money reais(int r) { return Money::fromCents(r * 100); }
};

// The book's balance always equals its rows, and the general cash continues from its last row.
struct Passo {
    char acao;  // A open, R top-up, S withdrawal, F close
    int valor;
};
struct CasoSaldo {
    const char *nome;
    std::vector<Passo> passos;
    int saldoGeralAntes;
    std::vector<int> saldosGerais;  // caixageral.saldofinal of the rows moved, in order
};

class SaldoCaixaTest : public CaixaOperadorTest, public ::testing::WithParamInterface<CasoSaldo> {};

TEST_P(SaldoCaixaTest, BalanceEqualsTheRowsAndTheGeneralCashContinues)
{
    const CasoSaldo caso = GetParam();
    if (caso.saldoGeralAntes)
        TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
                           "values (1, '2024-01-01', 1, :s, 'OUTRO', 'F', '+')",
                           {{"s", caso.saldoGeralAntes}});
    CaixaOperador::Fechamento fechamento;
    for (const Passo &p : caso.passos) {
        DatabaseError erro;
        switch (p.acao) {
        case 'A': abre(reais(p.valor)); break;
        case 'R': erro = CaixaOperador::LancaReforco(reais(p.valor), "SUPERVISOR", agora); break;
        case 'S': erro = CaixaOperador::LancaSangria(reais(p.valor), 1, "troco", agora); break;
        case 'F': erro = CaixaOperador::FechaCaixa(agora, &fechamento); break;
        }
        ASSERT_FALSE(erro.isValid()) << erro.message.toStdString();
        const Money saldoDasLinhas = soma("select coalesce(sum(if(tipolanc = 'A' or sinal = '+', valor, -valor)), 0) from caixa "
                                          "where login = 'ADMIN' and tipolanc <> 'F'");
        if (p.acao != 'F') {
            Rotinas::AtualizaSaldoCaixa();
            EXPECT_EQ(dados->SaldoCaixa, saldoDasLinhas) << "after " << p.acao;
        }
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
    QList<int> gerais;
    SqlQuery q(TestDatabase::connection(), "select saldofinal from caixageral where login = 'ADMIN' order by idcaixageral");
    ASSERT_TRUE(q.exec());
    while (q.next())
        gerais << Money::fromVariant(q.value(0)).cents() / 100;
    EXPECT_EQ(gerais, QList<int>(caso.saldosGerais.begin(), caso.saldosGerais.end()));
    EXPECT_EQ(fechamento.linhas.size(), gerais.size()) << "the report shows exactly the rows moved";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SaldoCaixaTest,
    ::testing::Values(CasoSaldo{"abre_retira_fecha", {{'A', 100}, {'S', 30}, {'F', 0}}, 0, {100, 70, 70}},
                      CasoSaldo{"reforco_e_saldo_geral", {{'A', 100}, {'R', 50}, {'S', 30}, {'F', 0}}, 1000, {1100, 1150, 1120, 1120}},
                      CasoSaldo{"fecha_zerado", {{'A', 0}, {'F', 0}}, 10, {10, 10}},
                      CasoSaldo{"saldo_negativo", {{'A', 10}, {'S', 25}, {'F', 0}}, 0, {10, -15, -15}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(CaixaOperadorTest, ClosingRowCarriesTheBalanceAndItsSign)
{
    abre(Money());
    CaixaOperador::Fechamento f;
    ASSERT_FALSE(CaixaOperador::FechaCaixa(agora, &f).isValid());
    EXPECT_EQ(TestDatabase::scalar("select concat(sinal, valor) from caixageral where tipolanc = 'F'").toString(), "-0.00");
    EXPECT_TRUE(CaixaOperador::FechaCaixa(agora, &f).isValid()) << "a closed box cannot be closed again";
}

// A reversed fee is no fee: the report's total nets the reversal out.
TEST(CaixaOperadorTarifa, ReversedCardFeesAreNettedOut)
{
    using CaixaOperador::LinhaCaixa;
    auto linha = [](const char *memorando, int centavos) {
        LinhaCaixa l;
        l.memorando = QString::fromUtf8(memorando);
        l.valor = Money::fromCents(centavos);
        return l;
    };
    Money total;
    for (const LinhaCaixa &l : {linha("Tarifa do cartão visa quarto 101", 300), linha("Tarifa do cartão master quarto 102", 150),
                                linha("Extorno da tarifa do cartão visa quarto 101", 300), linha("Extorno De Adiantamento", 10000),
                                linha("Valor recebido do quarto 102 em cartão", 5000)})
        total += CaixaOperador::TarifaCartaoDaLinha(l);
    EXPECT_EQ(total, Money::fromCents(150));
}

// Two logins close their books at once on a database whose general cash has no row yet: the
// second continues from the first's balance instead of both starting at zero.
TEST_F(CaixaOperadorTest, TwoClosingsOnAnEmptyGeneralCashTakeTurns)
{
    abre(reais(100));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixageral").toInt(), 0);
    CaixaOperador::Fechamento f;
    DatabaseError erro;
    {
        // The other login's closing, halfway: it holds what every closing locks first and found
        // the general cash empty; its rows (balance 500) follow.
        const auto outra = fechamentoConcorrenteNoCaixaGeralVazio();
        ASSERT_TRUE(outra->ok());
        erro = CaixaOperador::FechaCaixa(agora, &f);
    }
    ASSERT_FALSE(erro.isValid()) << erro.message.toStdString();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixageral where login = 'OUTRO'").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select group_concat(saldofinal order by idcaixageral) from caixageral where login = 'ADMIN'").toString(),
              "600.00,600.00");
}

TEST_F(CaixaOperadorTest, WithdrawalWritesItsRowAndTheExitTogether)
{
    abre(reais(200));
    int id = 0;
    ASSERT_FALSE(CaixaOperador::LancaSangria(reais(150), 1, "para troco", agora, &id).isValid());
    EXPECT_EQ(TestDatabase::scalar("select memorando from caixa where tipolanc = 'S'").toString(),
              QStringLiteral("Sangria Nº%1  ( TROCO )").arg(id));
    EXPECT_EQ(TestDatabase::scalar("select operador from sangrias where idsangria = :i", {{"i", id}}).toString(), "ADMIN");

    // No reason chosen, or no amount: neither row is written.
    EXPECT_TRUE(CaixaOperador::LancaSangria(reais(10), 0, "x", agora).isValid());
    EXPECT_EQ(CaixaOperador::LancaSangria(Money(), 1, "x", agora).message, "Informe Um Valor Para A Sangria !!");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 2);
}

// Another desk of the same login holds its cash box to the end: a withdrawal waits for it twice
// and says what is in use as the person knows it, never by the table that stands for it.
TEST_F(CaixaOperadorTest, ACashBoxHeldElsewhereIsToldAsTheCashBox)
{
    abre(reais(200));
    const QVariant espera = TestDatabase::scalar("select @@session.innodb_lock_wait_timeout");
    QSqlQuery outra(TestDatabase::otherWorkstation());
    ASSERT_TRUE(outra.exec("start transaction"));
    ASSERT_TRUE(outra.exec("select cntpermisso from permisso where login = 'ADMIN' for update"));
    TestDatabase::exec("set session innodb_lock_wait_timeout = 1");
    const DatabaseError erro = CaixaOperador::LancaSangria(reais(10), 1, "para troco", agora);
    outra.exec("rollback");
    TestDatabase::exec("set session innodb_lock_wait_timeout = :s", {{"s", espera}});
    EXPECT_EQ(erro.code, "1205");
    EXPECT_EQ(DataSet::errorText(erro), "Outra estação está usando o caixa e não o liberou em 2 segundos.\n"
                                        "Aguarde que ela termine a operação e tente novamente.");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
}

TEST_F(CaixaOperadorTest, TopUpProposesTheLatestPlusRowOfTheLogin)
{
    EXPECT_EQ(CaixaOperador::PropostaReforco("ADMIN"), Money());
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) values "
                       "(1, '2024-07-01 08:00', 80, 80, 'ADMIN', 'A', '+'), (2, '2024-07-01 20:00', 120, 120, 'ADMIN', 'F', '+'), "
                       "(3, '2024-07-02 20:00', 5, 115, 'ADMIN', 'S', '-'), (4, '2024-07-02 21:00', 999, 999, 'OUTRO', 'F', '+')");
    EXPECT_EQ(CaixaOperador::PropostaReforco("ADMIN"), reais(120));
}

// --- the limit of what the general cash stores ----------------------------------------------------

// A cash row of a login, at agora plus segundos (a workstation whose clock runs behind: below zero).
struct Movimento {
    char acao;  // A open, R top-up, S withdrawal
    Money valor;
    int segundos = 0;
};

DatabaseError movimenta(const Movimento &m)
{
    const QDateTime quando = agora.addSecs(m.segundos);
    switch (m.acao) {
    case 'A': return CaixaOperador::AbreCaixa(m.valor, quando);
    case 'R': return CaixaOperador::LancaReforco(m.valor, "SUPERVISOR", quando);
    case 'S': return CaixaOperador::LancaSangria(m.valor, 2, "banco", quando);
    }
    return DatabaseError{{}, "ação desconhecida", {}};
}

// Two front desks, minutes apart: GERENTE takes a top-up of the largest amount the general cash
// leaves and withdraws it again, its book back at 0,00. Closing that book still moves the
// top-up through the general cash, so RECEPCAO2's opening with the same amount is refused in
// words and writes nothing (it was taken, and GERENTE's closing refused for good). Every entry
// taken leaves books that close, whichever closes first.
TEST_F(CaixaOperadorTest, ABookWhoseEntriesWereAllTakenAlwaysCloses)
{
    const Money geral = Money::fromCents(537790497);
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
                       "values (1, '2024-07-02 22:00', 1, :s, 'RECEPCAO1', 'F', '+')",
                       {{"s", geral.toVariant()}});
    const Money maior = Money::columnMax() - geral;
    ASSERT_EQ(maior.toCurrencyText(), "R$ 9.999.994.622.095,02");
    criaUsuario("GERENTE", "S");
    criaUsuario("RECEPCAO2", "S");
    const auto como = [&](const char *login, const Movimento &m) {
        dados->LoginAtual = QString::fromLatin1(login);
        return movimenta(m).message.toStdString();
    };
    ASSERT_EQ(como("GERENTE", {'A', Money()}), "");
    ASSERT_EQ(como("GERENTE", {'R', maior}), "");
    ASSERT_EQ(como("GERENTE", {'S', maior}), "");

    EXPECT_EQ(como("RECEPCAO2", {'A', maior, 300}), "O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 0,00.");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where login = 'RECEPCAO2'").toInt(), 0);
    ASSERT_EQ(como("RECEPCAO2", {'A', Money(), 300}), "");
    EXPECT_EQ(CaixaOperador::FechaCaixa(agora.addSecs(400), nullptr).message.toStdString(), "");

    dados->LoginAtual = "GERENTE";
    EXPECT_EQ(CaixaOperador::FechaCaixa(agora.addSecs(500), nullptr).message.toStdString(), "");
    EXPECT_EQ(soma("select saldofinal from caixageral order by idcaixageral desc limit 1"), geral);
    EXPECT_EQ(soma("select max(saldofinal) from caixageral"), Money::columnMax());

    // With GERENTE's book closed, the amount is RECEPCAO2's to take, and its book closes.
    ASSERT_EQ(como("RECEPCAO2", {'A', maior, 600}), "");
    EXPECT_EQ(CaixaOperador::FechaCaixa(agora.addSecs(700), nullptr).message.toStdString(), "");
    EXPECT_EQ(soma("select saldofinal from caixageral order by idcaixageral desc limit 1"), Money::columnMax());
}

// Every cash entry at the front desk counts every other login's open book where its closing takes
// the general cash, balances above zero and below zero apart (either may close first). Each case
// leaves room for 100,00 on the side the last entry of ADMIN goes: 200,00 is refused in words,
// nothing written; the 100,00 offered is taken, and then both books close.
TEST_F(CaixaOperadorTest, EveryOtherOpenBookCountsWhereItsClosingTakesTheGeneralCash)
{
    const Money quase = Money::columnMax() - reais(100);
    criaUsuario("OUTRO", "S");
    const struct {
        const char *nome;
        Money geral;
        std::vector<Movimento> outro, admin;  // admin's last entry is the one checked
    } casos[] = {
        {"another login's book above zero", Money(), {{'A', quase}}, {{'A', reais(200)}}},
        {"another login's book below zero, a withdrawal", Money(), {{'A', Money()}, {'S', quase}}, {{'A', Money()}, {'S', reais(200)}}},
        {"a book below zero offsets no general cash above", quase, {{'A', Money()}, {'S', reais(1000)}}, {{'A', reais(200)}}},
        {"a book above zero offsets no general cash below, a withdrawal", -quase, {{'A', reais(1000)}},
         {{'A', Money()}, {'S', reais(200)}}},
        {"another login's book that went up and back", Money(), {{'A', Money()}, {'R', quase}, {'S', quase}}, {{'A', reais(200)}}},
        {"another login's book that went down and back", Money(), {{'A', Money()}, {'S', quase}, {'R', quase}},
         {{'A', Money()}, {'S', reais(200)}}},
        // A row stamped a minute behind goes ahead of the rows written before it in the closing.
        {"another login's top-up stamped behind its withdrawal", Money(), {{'A', Money()}, {'S', quase}, {'R', quase, -60}},
         {{'A', reais(200)}}},
        {"the login's own top-up stamped behind its withdrawal", quase - reais(1000), {},
         {{'A', Money()}, {'R', reais(1000)}, {'S', reais(1000)}, {'R', reais(200), -60}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from caixageral");
        TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
                           "values (1, '2024-07-02 22:00', 1, :s, 'GERENTE', 'F', '+')",
                           {{"s", caso.geral.toVariant()}});
        dados->LoginAtual = "OUTRO";
        for (const Movimento &m : caso.outro)
            ASSERT_EQ(movimenta(m).message.toStdString(), "");
        dados->LoginAtual = "ADMIN";
        for (size_t i = 0; i + 1 < caso.admin.size(); ++i)
            ASSERT_EQ(movimenta(caso.admin[i]).message.toStdString(), "");
        Movimento ultimo = caso.admin.back();
        const int linhas = TestDatabase::scalar("select count(*) from caixa").toInt();
        const int sangrias = TestDatabase::scalar("select count(*) from sangrias").toInt();
        EXPECT_EQ(movimenta(ultimo).message.toStdString(),
                  "O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 100,00.");
        EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), linhas);
        EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), sangrias);

        ultimo.valor = reais(100);
        ASSERT_EQ(movimenta(ultimo).message.toStdString(), "");
        for (const char *login : {"ADMIN", "OUTRO"}) {
            dados->LoginAtual = QString::fromLatin1(login);
            if (TestDatabase::scalar("select count(*) from caixa where login = :l", {{"l", login}}).toInt()) {
                EXPECT_EQ(CaixaOperador::FechaCaixa(agora.addSecs(600), nullptr).message.toStdString(), "") << login;
            }
        }
    }
}

// --- the tab ------------------------------------------------------------------------------------

class AbaCaixaTest : public CaixaOperadorTest {
protected:
    void SetUp() override
    {
        CaixaOperadorTest::SetUp();
        aba = std::make_unique<AbaCaixa>(&pagina, &pagina);
        preview = &ReportPreview::Recorder::install();
    }
    QWidget pagina;
    std::unique_ptr<AbaCaixa> aba;
    ReportPreview::Recorder *preview = nullptr;
};

TEST_F(AbaCaixaTest, NewUserOpensTopsUpWithdrawsAndClosesAndSeesTheReport)
{
    aba->mostra();
    EXPECT_TRUE(aba->Button1->isEnabled());
    EXPECT_FALSE(aba->Button4->isEnabled());

    caixas().answerNextYes();
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        d->Edit1->setText("100,00");
        d->Button2->click();
    });
    aba->Button1Click();
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 100,00");
    EXPECT_FALSE(aba->Button1->isEnabled());
    EXPECT_TRUE(aba->Button2->isEnabled());

    // The supervisor authorises the top-up; the workstation stays the operator's.
    criaUsuario("CHEFE", "S", PasswordHash::hash("SEGREDO"));
    DialogDriver::whenShown<TfmSenha>([](TfmSenha *s) {
        s->edLogin->setText("CHEFE");
        s->edSenha->setText("SEGREDO");
        s->btConfirmaClick();
    });
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        d->Edit1->setText("50,00");
        d->Button2->click();
    });
    aba->Button2Click();
    EXPECT_EQ(dados->LoginAtual, "ADMIN");
    EXPECT_EQ(encerrou, 0);
    EXPECT_EQ(TestDatabase::scalar("select memorando from caixa where tipolanc = 'E'").toString(), "Reforço autorizado por CHEFE");
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 150,00");

    DialogDriver::whenShown<TfmSangria>([](TfmSangria *s) {
        s->Ed_Valor->setText("30,00");
        s->DBLookupComboBox1->setCurrentIndex(0);
        s->Ed_Motivo->setPlainText("troco");
        s->Button2->click();
    });
    aba->Button3Click();
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 120,00");

    caixas().answerNextYes();
    aba->Button4Click();
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 0,00");
    EXPECT_TRUE(aba->Button1->isEnabled());
    ASSERT_EQ(preview->previews().size(), 1);
    QStringList linhas;
    for (const ReportPage &pagina : preview->previews().front().pages)
        linhas << pagina.textList();
    const QString texto = linhas.join('\n');
    EXPECT_TRUE(texto.contains("Operador: ADMIN"));
    EXPECT_TRUE(texto.contains("Reforço autorizado por CHEFE"));
    EXPECT_TRUE(texto.contains("Fechamento do caixa"));
    EXPECT_FALSE(texto.contains("Total da tarifa")) << "no card fees, no card-fee line";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixageral").toInt(), 4);
}

// A withdrawal needs an amount: an emptied one (read as zero) or a zero is refused with the
// form's message and nothing is written.
TEST_F(AbaCaixaTest, WithdrawalWithoutAnAmountIsRefused)
{
    abre(reais(200));
    for (const char *teclas : {"\b", "0", "0,00"}) {
        SCOPED_TRACE(teclas);
        caixas().clear();
        DialogDriver::whenShown<TfmSangria>([&](TfmSangria *s) {
            s->DBLookupComboBox1->setCurrentIndex(0);
            s->Ed_Motivo->setPlainText("troco");
            DigitacaoPessoa::digita(s->Ed_Valor, QString::fromLatin1(teclas));
            s->Button2->click();
            if (s->isVisible())
                s->Button1->click();
        });
        aba->Button3Click();
        EXPECT_EQ(caixas().texts(), QStringList{"Informe Um Valor Para A Sangria !!"});
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
}

// The withdrawal's own refusals (no type chosen, an amount the cash's books could not close) are
// said in their words alone, never as a database error; nothing is written.
TEST_F(AbaCaixaTest, WithdrawalRefusalsAreSaidInWords)
{
    abre(reais(200));
    const struct Caso {
        const char *nome;
        int tipo;
        const char *saldo;
        const char *texto;
    } casos[] = {
        {"no type", -1, "200", "Escolha o tipo da sangria."},
        {"the cash's limit", 0, "-9999999999990", "O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 9,99."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("update caixa set saldofinal = :s", {{"s", c.saldo}});
        caixas().clear();
        DialogDriver::whenShown<TfmSangria>([&](TfmSangria *s) {
            s->DBLookupComboBox1->setCurrentIndex(c.tipo);
            s->Ed_Motivo->setPlainText("troco");
            s->Ed_Valor->setText("30,00");
            s->Button2->click();
            if (s->isVisible())
                s->Button1->click();
        });
        aba->Button3Click();
        EXPECT_EQ(caixas().texts(), QStringList{QString::fromUtf8(c.texto)});
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from sangrias").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
}

// A book the general cash cannot take (its rows were taken while other books were still open) is
// not closed: the tab says why in words, by how much the general cash must move first and how,
// and nothing is written, whether the general balance would pass what it stores at the end of
// the book or on the way, above or below zero; a book that reaches it closes.
TEST_F(AbaCaixaTest, AClosingTheGeneralCashCannotTakeIsRefusedInWords)
{
    struct Linha {
        const char *tipo, *sinal, *valor;
    };
    const struct {
        const char *nome;
        const char *geral;
        std::vector<Linha> livro;
        const char *recusa;  // empty: it closes
    } casos[] = {
        {"past it at the end", "9999999999900", {{"A", "+", "50"}, {"E", "+", "60"}},
         "O caixa não pode ser fechado: o caixa geral, com saldo de R$ 9.999.999.999.900,00, não comporta os lançamentos deste "
         "caixa.\nO saldo do caixa geral vai no máximo a R$ 9.999.999.999.999,99, para mais ou para menos.\nPara fechar este caixa, "
         "o saldo do caixa geral precisa baixar ao menos R$ 10,01: feche antes o caixa de outro usuário com saldo negativo desse "
         "valor ou mais (uma sangria nele o leva a isso) e feche este em seguida."},
        {"past it on the way", "9999999999900", {{"A", "+", "150"}, {"S", "-", "100"}},
         "O caixa não pode ser fechado: o caixa geral, com saldo de R$ 9.999.999.999.900,00, não comporta os lançamentos deste "
         "caixa.\nO saldo do caixa geral vai no máximo a R$ 9.999.999.999.999,99, para mais ou para menos.\nPara fechar este caixa, "
         "o saldo do caixa geral precisa baixar ao menos R$ 50,01: feche antes o caixa de outro usuário com saldo negativo desse "
         "valor ou mais (uma sangria nele o leva a isso) e feche este em seguida."},
        {"below it", "-9999999999900", {{"A", "+", "0"}, {"S", "-", "100.50"}},
         "O caixa não pode ser fechado: o caixa geral, com saldo de R$ -9.999.999.999.900,00, não comporta os lançamentos deste "
         "caixa.\nO saldo do caixa geral vai no máximo a R$ 9.999.999.999.999,99, para mais ou para menos.\nPara fechar este caixa, "
         "o saldo do caixa geral precisa subir ao menos R$ 0,51: feche antes o caixa de outro usuário com saldo positivo desse "
         "valor ou mais (um reforço nele o leva a isso) e feche este em seguida."},
        {"up to it", "9999999999900", {{"A", "+", "60"}, {"E", "+", "39.99"}}, ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        caixas().clear();
        TestDatabase::exec("delete from caixageral");
        TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
                           "values (1, '2024-07-01', 1, :s, 'OUTRO', 'F', '+')",
                           {{"s", caso.geral}});
        for (const Linha &l : caso.livro)
            TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                               "values (:d, :v, 'Linha', :t, 0, :s, 'ADMIN')",
                               {{"d", agora}, {"v", l.valor}, {"t", l.tipo}, {"s", l.sinal}});
        caixas().answerNextYes();
        aba->Button4Click();
        const int linhas = int(caso.livro.size());
        if (!*caso.recusa) {
            EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
            EXPECT_EQ(TestDatabase::scalar("select count(*) from caixageral").toInt(), 1 + linhas + 1);
            EXPECT_EQ(soma("select saldofinal from caixageral order by idcaixageral desc limit 1"), Money::columnMax());
        } else {
            EXPECT_EQ(caixas().lastText().toStdString(), caso.recusa);
            EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), linhas);
            EXPECT_EQ(TestDatabase::scalar("select count(*) from caixageral").toInt(), 1);
            TestDatabase::exec("delete from caixa");
        }
    }
}

// A key the amount refuses never leaves more than was typed: the proposed whole balance does not
// come back. "10.50" stops at the point with the separator message and withdraws the 10,00 typed
// before it; a point as the first key leaves nothing to withdraw.
TEST_F(AbaCaixaTest, ARefusedKeyNeverWithdrawsMoreThanWasTyped)
{
    abre(Money::fromCents(261056));
    const struct {
        const char *teclas;
        const char *retirado;  // the withdrawals afterwards
        const char *caixa;     // the box after the separator message
    } casos[] = {
        {".50", "", "Informe Um Valor Para A Sangria !!"},
        {"10.50", "10.00", "Sangria Efetuada Com Sucesso !!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.teclas);
        caixas().clear();
        DialogDriver::whenShown<TfmSangria>([&](TfmSangria *s) {
            EXPECT_EQ(s->Ed_Valor->text(), "2610,56");
            s->DBLookupComboBox1->setCurrentIndex(0);
            s->Ed_Motivo->setPlainText("troco");
            DigitacaoPessoa::digita(s->Ed_Valor, QString::fromLatin1(caso.teclas));
            s->Button2->click();
            if (s->isVisible())
                s->Button1->click();
        });
        aba->Button3Click();
        EXPECT_EQ(caixas().texts(), (QStringList{EditValor::mensagemSeparador(), QString::fromUtf8(caso.caixa)}));
        EXPECT_EQ(TestDatabase::scalar("select coalesce(group_concat(valor), '') from sangrias").toString(), caso.retirado);
    }
}

// A cash book that cannot be read is no closed box: the failure is told, nothing is asked or
// proposed from a balance of zero, and the tab keeps what it showed.
TEST_F(AbaCaixaTest, AFailedReadOfTheBookIsNotAClosedBox)
{
    abre(reais(100));
    aba->mostra();
    ASSERT_FALSE(aba->Button1->isEnabled());
    ASSERT_EQ(aba->lbSaldoCaixa->text(), "R$ 100,00");
    // The opening amount or the withdrawal, should either be offered, is counted and closed.
    int dialogos = 0;
    DialogDriver::whenShown<TfmPrecDir>([&](TfmPrecDir *d) {
        ++dialogos;
        d->reject();
    });
    DialogDriver::whenShown<TfmSangria>([&](TfmSangria *s) {
        ++dialogos;
        s->reject();
    });
    TestDatabase::execAsAdministrator("rename table caixa to caixa_fora");
    aba->mostra();
    aba->Button1Click();  // "Abrir caixa", as a tab that took the failure for a closed box offers it
    aba->Button3Click();  // "Sangria"
    TestDatabase::execAsAdministrator("rename table caixa_fora to caixa");
    EXPECT_FALSE(caixas().saw("Deseja abrir o caixa agora?"));
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(caixas().boxes().size(), 3u);
    for (const QString &texto : caixas().texts())
        EXPECT_EQ(texto, FalhasDoServidor::bancoDeOutraVersao);
    EXPECT_FALSE(aba->Button1->isEnabled());
    EXPECT_TRUE(aba->Button3->isEnabled());
    EXPECT_EQ(aba->lbSaldoCaixa->text(), "R$ 100,00");
}

// The rows of one second (a check-out writes three or four, a busy desk more) are listed in the
// order they were written, so the running balance reads in sequence.
TEST_F(AbaCaixaTest, RowsOfOneSecondAreListedInTheOrderWritten)
{
    abre(reais(100));
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "select :d, seq, concat('Linha ', seq), 'E', 100 + seq * (seq + 1) / 2, '+', 'ADMIN' from seq_1_to_12",
                       {{"d", agora}});
    aba->mostra();
    const DataSet &caixa = *dmzDados->qyCaixa;
    ASSERT_EQ(caixa.recordCount(), 13);
    QList<int> ids;
    for (int linha = 0; linha < caixa.recordCount(); ++linha)
        ids << caixa.valueAt(linha, caixa.fieldIndex("idcaixa")).toInt();
    QList<int> escritos = ids;
    std::sort(escritos.begin(), escritos.end());
    EXPECT_EQ(ids, escritos);
}

TEST_F(AbaCaixaTest, CancelledSupervisorPromptCancelsOnlyTheTopUp)
{
    abre(reais(10));
    DialogDriver::whenShown<TfmSenha>([](TfmSenha *s) { s->btCancelaClick(); });
    aba->Button2Click();
    EXPECT_EQ(encerrou, 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 1);
}

// A supervisor's password guessed from a desk that stays running: the refusals count across
// the top-up's dialogs, each one is recorded, and after three every check waits (on the clock,
// which the test moves), the right password included; the wait doubles with each refusal.
TEST_F(AbaCaixaTest, SupervisorPasswordsRefusedAcrossDialogsWaitAndAreRecorded)
{
    abre(reais(10));
    criaUsuario("CHEFE", "S", PasswordHash::hash("SEGREDO"));
    QDateTime relogio = agora;
    Clock::setSource([&relogio] { return relogio; });
    const auto tenta = [this](const QStringList &senhas, bool reforca = false) {
        DialogDriver::whenShown<TfmSenha>([senhas](TfmSenha *s) {
            for (const QString &senha : senhas) {
                s->edLogin->setText("CHEFE");
                s->edSenha->setText(senha);
                s->btConfirmaClick();
                if (s->result() == QDialog::Accepted)
                    return;
            }
            s->btCancelaClick();
        });
        // The amount is typed only where the top-up is meant to go; anywhere else it is cancelled.
        QPointer<QTimer> valor = DialogDriver::whenShown<TfmPrecDir>([reforca](TfmPrecDir *d) {
            d->Edit1->setText("5,00");
            (reforca ? d->Button2 : d->Button1)->click();
        });
        caixas().clear();
        aba->Button2Click();
        if (valor) {
            valor->stop();
            valor->deleteLater();
        }
    };
    const auto reforcos = [] { return TestDatabase::scalar("select count(*) from caixa where tipolanc = 'E'").toInt(); };
    const QString espera30 = QStringLiteral("Senhas recusadas demais: aguarde 30 segundos para tentar de novo.");

    tenta({"A", "B"});
    tenta({"C"});
    tenta({"SEGREDO"});
    EXPECT_EQ(caixas().texts(), QStringList{espera30});
    EXPECT_EQ(reforcos(), 0);
    relogio = relogio.addSecs(20);
    tenta({"SEGREDO"});
    EXPECT_EQ(caixas().texts(), QStringList{"Senhas recusadas demais: aguarde 10 segundos para tentar de novo."});
    EXPECT_EQ(reforcos(), 0);
    EXPECT_EQ(encerrou, 0) << "the desk keeps running";
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(codigo, ' ', descricao, ' ', login) separator '|') from anormal "
                                   "where codigo = 30")
                  .toString(),
              "30 Senha recusada para o login CHEFE ADMIN|30 Senha recusada para o login CHEFE ADMIN|"
              "30 Senha recusada para o login CHEFE ADMIN");

    relogio = relogio.addSecs(10);
    tenta({"D", "SEGREDO"});
    EXPECT_EQ(caixas().texts(), QStringList({"Senha inválida!", "Senhas recusadas demais: aguarde 60 segundos para tentar de novo."}));
    relogio = relogio.addSecs(60);
    tenta({"SEGREDO"}, true);
    EXPECT_EQ(reforcos(), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 30").toInt(), 4);
}

TEST_F(AbaCaixaTest, CellStyles)
{
    using E = AbaCaixa::Estilo;
    const QColor navy(0, 0, 128), maroon(128, 0, 0), verde(0, 128, 0);
    EXPECT_EQ(AbaCaixa::estiloCelula("memorando", reais(100), "+", reais(100), "Abertura do caixa"), (E{verde, true}));
    EXPECT_EQ(AbaCaixa::estiloCelula("memorando", reais(5), "+", reais(100), "Adiantamento"), (E{navy, false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("memorando", Money(), "+", reais(100), "Adiantamento"), (E{maroon, false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("valor", reais(5), "-", reais(100), "Estorno"), (E{QColor(Qt::red), false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("valor", reais(5), "-", reais(100), "Tarifa do cartão"), (E{maroon, false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("memorando", reais(30), "-", reais(70), "Sangria Nº1  ( TROCO )"), (E{QColor(Qt::red), false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("saldofinal", reais(30), "-", Money() - reais(1), "Sangria"), (E{QColor(Qt::red), false}));
    EXPECT_EQ(AbaCaixa::estiloCelula("saldofinal", reais(30), "F", reais(1), "Fechamento do caixa"), (E{verde, true}));
}

} // namespace
