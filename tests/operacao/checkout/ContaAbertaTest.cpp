/*
 * Integration tests for the account of an open stay, run on the test database through the data
 * module, the windows and the report layer. They cover advances taken and reversed by payment
 * form, with the cash book, expense and receivable rows each writes, and refusals that write
 * nothing. Also covered are the stay voucher, the account statement on screen and on a text
 * printer, the invoice and its fixed-column text, and the advance and cheque dialogs. The fixture
 * seeds a guest, an occupied room, an open stay and a card brand, and pins the clock. Each test
 * then adjusts config or rows and reads the results back with SQL.
 */
#include "checkout/AdiantamentoHospedagem.h"
#include "caixa/CaixaOperador.h"
#include <QApplication>
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "checkout/TfmAReceber.h"
#include "caixa/FormaPagamento.h"
#include "Clock.h"
#include "ReportItems.h"
#include "impressao/ComandosEscP.h"
#include "hospedagem/TComprovanteHospedagem.h"
#include "dialogos/EditValor.h"
#include "IniFile.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "checkout/ExtratoConta.h"
#include "checkout/TFFechaConta.h"
#include "checkout/TfmAdiantamento.h"
#include "checkout/TfmNotaF.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"

#include <QFile>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using AdiantamentoHospedagem::Lancamento;

// Dereferences tryFromDouble without a check, so only amounts it accepts may be passed.
Money reais(double v) { return *Money::tryFromDouble(v); }

class ContaAbertaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database and the data module exist before the inserts
        // below.
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = QStringLiteral("Quarto");
        idHospede = inserido("insert into hospede (nome, vip, desconto, descontohospedagem) values ('JOAO', 'N', 0, 0)");
        idQuarto = inserido("insert into quarto (nome, situacao, descricao) values ('101', 'O', 'Quarto')");
        // Open stay ('A') with receipt 7 and a daily rate of 100, arriving at 09:00 two days
        // before the pinned clock.
        cnt = inserido("insert into hospedagem (idquarto, idhospede, entrada, status, recibonumero, desconto, vldiaria, observacao)\n"
                       "values (:q, :h, '2024-03-10 09:00:00', 'A', 7, 0, 100, '')",
                       {{"q", idQuarto}, {"h", idHospede}});
        idCartao = inserido("insert into cartao (bandeira, percentual) values ('VISA', 3)");
        // Pins now() to 12:30 two days after the arrival, so day counts and stored timestamps are
        // reproducible.
        Clock::setSource([] { return QDateTime(QDate(2024, 3, 12), QTime(12, 30)); });
    }
    void TearDown() override
    {
        // Some tests install a preview Recorder; restoring the window handler and the real clock
        // keeps them from leaking into later tests.
        ReportPreview::setHandler(ReportPreview::previewWindow());
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // Runs the insert and returns the new row's key read back through last_insert_id().
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // Builds an advance of the given form for the fixture stay. Each call inserts a new
    // formapagamento row, so every advance gets its own form id. Card forms get the seeded brand
    // at 3 %, and cheque forms a cheque numbered 555 for the guest, dated later than the advance.
    Lancamento lancamento(const QString &forma, double valor)
    {
        Lancamento l;
        l.cntHospedagem = cnt;
        l.descricaoQuarto = QStringLiteral("Quarto");
        l.quarto = QStringLiteral("101");
        l.reciboNumero = 7;
        l.data = QDate(2024, 3, 11);
        l.valor = reais(valor);
        l.observacoes = QStringLiteral("Pagamento antecipado do quarto 101");
        l.forma = forma;
        l.idFormaPag = inserido("insert into formapagamento (descricao) values (:d)", {{"d", forma}});
        // When the cash book is empty the advance first writes an opening row of this 50. That is
        // why the expected balances below start at 50 and each row count adds one.
        l.abertura = reais(50);
        if (EhFormaCartao(forma)) {
            l.cartao = QStringLiteral("VISA");
            l.idCartao = idCartao;
            l.percCartao = Percentual::inteiro(3);
        }
        if (AdiantamentoHospedagem::FormaCheque(forma)) {
            FechamentoConta::Cheque c;
            c.idHospede = idHospede;
            c.idBanco = 0;
            c.numero = 555;
            c.bomPara = QDate(2024, 3, 20);
            c.valor = reais(valor);
            l.cheque = c;
        }
        return l;
    }
    // The cash book's balance, its rows, the open expenses and the open receivables.
    struct Livros {
        Money saldo;
        int linhasCaixa = 0;
        Money despesas;
        Money receber;
        // Sum of this stay's advances only.
        Money adiantamentos;
    };
    // Takes the balance of the book's last row by idcaixa. coalesce turns an empty table into 0
    // instead of null.
    Livros livros() const
    {
        Livros l;
        l.saldo = Money::fromVariant(TestDatabase::scalar("select saldofinal from caixa order by idcaixa desc limit 1"));
        l.linhasCaixa = TestDatabase::scalar("select count(*) from caixa").toInt();
        l.despesas = Money::fromVariant(TestDatabase::scalar("select coalesce(sum(valor), 0) from despesa"));
        l.receber = Money::fromVariant(TestDatabase::scalar("select coalesce(sum(valor), 0) from receber where pago = 'N'"));
        l.adiantamentos = Money::fromVariant(
            TestDatabase::scalar("select coalesce(sum(valoradiantamento), 0) from adiantamento where cnthospedagem = :c", {{"c", cnt}}));
        return l;
    }
    // The advance just taken, since ids grow with each insert.
    int ultimoAdiantamento() const { return TestDatabase::scalar("select max(idadiantamento) from adiantamento").toInt(); }
    // Five days: 2 at 400,00 after periods closed by changes of rate (990,00 over 3 days); a
    // RISOTO of 144,00 at the restaurant (10 % to the house, 10 % to the waiter) and a
    // LAVANDERIA of 35,00; 10 % on the lodging and 5 % on every credit.
    void estadaComTaxas()
    {
        // Check-out at 12:00 with 01:00 of tolerance, 10 % for the house and the waiter on
        // restaurant rows, 10 % on lodging and 5 % on every credit.
        TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '01:00', porcentagem = 'S', valorporcentagem = '10',\n"
                           "comissaogarcon = 10, percentualacrescimo = 10, TxAcrescimo = 5, DescontoAntes = 'N', ImpressoraHotel = '',\n"
                           "ImprimePV = 'N'");
        // An arrival at 15:00 five days before the clock makes 5 days. The 3 days closed at 990
        // leave 2 at 400 = 800, so lodging is 800 + 990 = 1790.
        TestDatabase::exec("update hospedagem set entrada = '2024-03-07 15:00:00', vldiaria = 400, vlaltera = 990, diasaltera = 3\n"
                           "where cnthospedagem = :c", {{"c", cnt}});
        TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data)\n"
                           "values (:c, :q, :h, 'RESTAURANTE', 'RISOTO', 2, 72, 144, '2024-03-09 20:00:00'),\n"
                           "(:c, :q, :h, 'GERAL', 'LAVANDERIA', 1, 35, 35, '2024-03-10 10:00:00')",
                           {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}});
        // Rereads the config just changed so the data module uses the new rates.
        dados->leConfiguracao();
    }

    int idHospede = 0, idQuarto = 0, cnt = 0, idCartao = 0;
};

// Take, reverse and take again by each form: the cash book, expenses and receivables agree
// after each step.
TEST_F(ContaAbertaTest, TomaEstornaERetomaPorForma)
{
    struct Caso {
        const char *forma;
        Money saldoDepois;     // opening 50 + advance 200 (- fee)
        Money despesa;
        Money receber;
        int linhasLancamento;  // cash rows of one advance
        int linhasEstorno;
    };
    // A card advance of 200 pays a 3 % fee of 6: the book ends at 250 - 6 = 244 and the fee is an
    // expense. A cheque leaves the full 250 and a receivable of 200 until it is cashed.
    const Caso casos[] = {
        {"DINHEIRO", reais(250), Money(), Money(), 1, 1},
        {"CARTÃO", reais(244), reais(6), Money(), 2, 2},
        {"CHEQUE", reais(250), Money(), reais(200), 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        // Clearing the tables gives each form an empty book, so its own opening row of 50 is
        // written again.
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from despesa");
        TestDatabase::exec("delete from receber");
        TestDatabase::exec("delete from adiantamento");
        // Lanca and Estorna return an error object; an invalid one means the step succeeded.
        ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QString::fromUtf8(c.forma), 200), Clock::now()).isValid());
        Livros l = livros();
        EXPECT_EQ(l.saldo, c.saldoDepois);
        EXPECT_EQ(l.linhasCaixa, 1 + c.linhasLancamento);  // with the opening
        EXPECT_EQ(l.despesas, c.despesa);
        EXPECT_EQ(l.receber, c.receber);
        EXPECT_EQ(l.adiantamentos, reais(200));
        // The stored date is the advance's own day, with the clock's time of day.
        EXPECT_EQ(TestDatabase::scalar("select dataadiantamento from adiantamento").toDateTime(),
                  QDateTime(QDate(2024, 3, 11), QTime(12, 30)));

        // The reversal returns the book to the 50 of the opening and removes the fee expense or
        // the receivable; a card writes two reversal rows, as it wrote two.
        ASSERT_FALSE(AdiantamentoHospedagem::Estorna(ultimoAdiantamento(), Clock::now()).isValid());
        l = livros();
        EXPECT_EQ(l.saldo, reais(50));
        EXPECT_EQ(l.linhasCaixa, 1 + c.linhasLancamento + c.linhasEstorno);
        EXPECT_EQ(l.despesas, Money());
        EXPECT_EQ(l.receber, Money());
        EXPECT_EQ(l.adiantamentos, Money());

        ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QString::fromUtf8(c.forma), 200), Clock::now()).isValid());
        l = livros();
        // The book is not cleared before the second take, so it starts from the 50 the reversal
        // left and ends at the same balance as the first take.
        EXPECT_EQ(l.saldo, c.saldoDepois - reais(50) + reais(50));
        EXPECT_EQ(l.despesas, c.despesa);
        EXPECT_EQ(l.receber, c.receber);
        EXPECT_EQ(l.adiantamentos, reais(200));
    }
    // The book is cleared at the start of each form, so this counts the reversal row of the last
    // form run only.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where memorando = 'Extorno De Adiantamento' and sinal = '-'").toInt(), 1);
}

TEST_F(ContaAbertaTest, MemorandosDoCaixaEDespesa)
{
    // A card advance of 100 writes the opening, the entry and the fee of 3 % = 3,00, in that
    // order. The fee memo names the brand in lowercase, while the expense keeps it as stored.
    ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("CARTÃO"), 100), Clock::now()).isValid());
    QSqlQuery q(dados->database());
    q.exec("select memorando, tipolanc, sinal, valor from caixa order by idcaixa");
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                    Money::fromVariant(q.value(3)).toUserText());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Abertura do caixa|A|+|50,00"),
                                   QStringLiteral("Pagamento antecipado do quarto 101 Em CARTÃO|E|+|100,00"),
                                   QStringLiteral("Tarifa do cartão visa quarto 101|S|-|3,00")}));
    // Its cash exit is booked: the fee is paid, "Contas a pagar" does not take it out again.
    EXPECT_EQ(TestDatabase::scalar("select concat(descricao, ' ', pagamentorealizado) from despesa").toString(),
              QStringLiteral("Tarifa cartão de crédito VISA quarto 101 S"));
}

// A form renamed "Cartão Crédito" is still a card: its brand is asked and its fee booked.
TEST_F(ContaAbertaTest, FormaRenomeadaContinuaCartao)
{
    // FormaCheque does not take the mixed-case "Cheque" as a cheque, unlike TipoDaForma in the
    // calculation tests.
    EXPECT_FALSE(AdiantamentoHospedagem::FormaCheque(QStringLiteral("Cheque")));
    // A card form without its brand is refused; the same form with the brand is accepted and books
    // exactly one fee expense.
    Lancamento semBandeira = lancamento(QStringLiteral("Cartão Crédito"), 100);
    semBandeira.cartao.clear();
    EXPECT_TRUE(AdiantamentoHospedagem::Lanca(semBandeira, Clock::now()).isValid());
    ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("Cartão Crédito"), 100), Clock::now()).isValid());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from despesa").toInt(), 1);
}

// A stay closed at another desk, a cheque advance without its cheque, or a repeated cheque
// number: nothing written.
TEST_F(ContaAbertaTest, RecusasNaoGravamNada)
{
    FechamentoConta::Cheque repetido;
    repetido.idHospede = idHospede;
    repetido.numero = 555;
    repetido.bomPara = QDate(2024, 3, 20);
    // A receivable already holding cheque 555 for this guest, which the cheque advance below would
    // repeat.
    TestDatabase::exec("insert into receber (idhospede, recibonumero, numcheque, pago, valor) values (:h, 7, 555, 'N', 10)",
                       {{"h", idHospede}});
    Lancamento semCheque = lancamento(QStringLiteral("CHEQUE"), 100);
    semCheque.cheque.reset();
    // With the stay no longer 'A' even a cash advance is refused; the status is restored before
    // the next two refusals.
    TestDatabase::exec("update hospedagem set status = 'I' where cnthospedagem = :c", {{"c", cnt}});
    EXPECT_TRUE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("DINHEIRO"), 100), Clock::now()).isValid());
    TestDatabase::exec("update hospedagem set status = 'A' where cnthospedagem = :c", {{"c", cnt}});
    EXPECT_TRUE(AdiantamentoHospedagem::Lanca(semCheque, Clock::now()).isValid());
    EXPECT_TRUE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("CHEQUE"), 100), Clock::now()).isValid());
    // No opening row either, so a refusal is decided before anything is written. The one
    // receivable left is the one seeded above.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from adiantamento").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from receber").toInt(), 1);
}

// Closing the book carries it into the general cash (1.000,00 here): an advance that would take
// the book past what the balance columns store is refused in words, nothing written, whether the
// book stands at zero or below it; the largest one taken leaves a book that still closes.
TEST_F(ContaAbertaTest, AnAdvanceTheCashBookCouldNotCloseIsRefused)
{
    // The general cash already holds 1.000,00, which the book's closing adds to.
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, memorando, sinal)"
                       " values (1, '2024-03-11 22:00', 1000, 1000, 'OUTRO', 'F', 'Fechamento do caixa', '+')");
    // Runs once with the book at zero and once after a withdrawal that leaves it at -1.244,56; the
    // refusal names the same largest amount in both.
    for (const char *retirado : {"0", "1244.56"}) {
        SCOPED_TRACE(retirado);
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) values"
                           " ('2024-03-12 08:00', 0, 'Abertura do caixa', 'A', 0, '+', 'ADMIN'),"
                           " ('2024-03-12 09:00', :r, 'Sangria', 'S', -cast(:r as decimal(15,2)), '-', 'ADMIN')",
                           {{"r", retirado}});
        Lancamento l = lancamento(QStringLiteral("DINHEIRO"), 1);
        // 9.999.999.999.999,00 is refused, since it lies above the 9.999.999.998.999,99 the
        // message allows, which leaves room for the general cash's 1.000,00.
        l.valor = Money::fromCents(999999999999900);
        EXPECT_EQ(AdiantamentoHospedagem::Lanca(l, Clock::now()).message.toStdString(),
                  "O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 9.999.999.998.999,99.");
        EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 2);
        EXPECT_EQ(TestDatabase::scalar("select count(*) from adiantamento").toInt(), 0);

        // Exactly the largest amount the message names is accepted, and the closing after it must
        // succeed.
        l.valor = Money::fromCents(999999999899999);
        ASSERT_FALSE(AdiantamentoHospedagem::Lanca(l, Clock::now()).isValid());
        const DatabaseError fechamento = CaixaOperador::FechaCaixa(Clock::now(), nullptr);
        EXPECT_FALSE(fechamento.isValid()) << fechamento.message.toStdString();
        // Removes what this run wrote, keeping the seeded general row, so the next run starts from
        // the same state.
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from caixageral where idcaixageral > 1");
        TestDatabase::exec("delete from adiantamento");
    }
}

// Two advances of the same second: the reversal removes the selected one only. The reversal is
// refused with the cash box closed or a cheque already cashed.
TEST_F(ContaAbertaTest, EstornoDeUmSoAdiantamento)
{
    // Both advances are taken at the same pinned second, so the reversal must pick its row by id
    // and not by time.
    ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("DINHEIRO"), 100), Clock::now()).isValid());
    const int primeiro = ultimoAdiantamento();
    ASSERT_FALSE(AdiantamentoHospedagem::Lanca(lancamento(QStringLiteral("CHEQUE"), 70), Clock::now()).isValid());
    const int segundo = ultimoAdiantamento();
    ASSERT_FALSE(AdiantamentoHospedagem::Estorna(primeiro, Clock::now()).isValid());
    // Only the second advance is left; reversing the first again is refused.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(idadiantamento) from adiantamento").toInt(), segundo);
    EXPECT_TRUE(AdiantamentoHospedagem::Estorna(primeiro, Clock::now()).isValid());

    // A cheque marked as cashed blocks the reversal; unmarking it alone is not enough once the
    // book has no rows.
    TestDatabase::exec("update receber set pago = 'S'");
    EXPECT_TRUE(AdiantamentoHospedagem::Estorna(segundo, Clock::now()).isValid());
    TestDatabase::exec("update receber set pago = 'N'");
    TestDatabase::exec("delete from caixa");  // a closed box has no rows of its login
    EXPECT_TRUE(AdiantamentoHospedagem::Estorna(segundo, Clock::now()).isValid());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from adiantamento").toInt(), 1);
}

// The voucher: planned days and amount from the arrival and planned departure days, one
// detail line per line of each rule, the guest under the signature line.
TEST_F(ContaAbertaTest, ComprovanteComNormas)
{
    // Days are counted from arrival day to planned departure day. Three days later gives 3 × 100 =
    // 300, and a planned departure on the arrival day gives 0 and R$ 0,00, where QuantidadeDiarias
    // never gives 0.
    struct Caso {
        const char *prevSaida;
        const char *quantidade;
        const char *total;
    };
    const Caso casos[] = {{"2024-03-13 12:00:00", "3", "R$ 300,00"}, {"2024-03-10 18:00:00", "0", "R$ 0,00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.prevSaida);
        TestDatabase::exec("update hospedagem set prevsaida = :p where cnthospedagem = :c", {{"p", c.prevSaida}, {"c", cnt}});
        TComprovanteHospedagem sem;
        ASSERT_TRUE(sem.abre(cnt));
        EXPECT_EQ(sem.qrNome->text(), QStringLiteral("JOAO"));
        EXPECT_EQ(sem.qrAssinatura->text(), QStringLiteral("JOAO"));
        EXPECT_EQ(sem.qrVlDiaria->text(), QStringLiteral("R$ 100,00"));
        EXPECT_EQ(sem.qrQuantidade->text(), QString::fromUtf8(c.quantidade));
        EXPECT_EQ(sem.qrValorTotal->text(), QString::fromUtf8(c.total));
        const auto paginas = sem.QuickRep1.pages();
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(paginas[0].textList().contains(QStringLiteral("Normas")));
    }
    // A short rule, and one long rule of two 60-letter words joined by a space. The long one shows
    // as its two words on separate lines, so it is wrapped at the space.
    TestDatabase::exec("insert into normas (norma) values ('Silêncio após as 22h.'), (:longa)",
                       {{"longa", QString(60, QLatin1Char('a')) + QLatin1Char(' ') + QString(60, QLatin1Char('b'))}});
    TComprovanteHospedagem com;
    ASSERT_TRUE(com.abre(cnt));
    const QStringList textos = com.QuickRep1.pages()[0].textList();
    EXPECT_TRUE(textos.contains(QStringLiteral("Silêncio após as 22h.")));
    EXPECT_TRUE(textos.contains(QString(60, QLatin1Char('a'))));
    EXPECT_TRUE(textos.contains(QString(60, QLatin1Char('b'))));
    // A stay that does not exist cannot be opened.
    EXPECT_FALSE(com.abre(cnt + 1000));
}

// The account statement on the hotel's text printer: never on screen; the guest's name cut to
// its 56 columns; the consumption block only with consumption, with the point of sale when asked.
TEST_F(ContaAbertaTest, ExtratoNaImpressoraDoHotel)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("hotel.prn"));
    // The Recorder captures previews, so an empty list proves nothing was shown on screen.
    auto &previas = ReportPreview::Recorder::install();
    TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '01:00', porcentagem = 'N', comissaogarcon = 0,\n"
                       "percentualacrescimo = 0, TxAcrescimo = 0, DescontoAntes = 'N', topo1 = 'HOTEL VESQUIM', topo2 = '',\n"
                       "topo3 = '', rodape1 = 'VOLTE SEMPRE', rodape2 = '', rodape3 = '', ImpressoraHotel = 'HOTEL', ImprimePV = 'S'");
    // The INI maps the printer named HOTEL to a file in the temporary folder, so the statement the
    // test reads back is written to that file.
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("HOTEL"), arquivo);
    // A 60-letter name that the statement cuts to 56 letters.
    TestDatabase::exec("update hospede set nome = :n where idhospede = :h", {{"n", QString(60, QLatin1Char('N'))}, {"h", idHospede}});
    dados->leConfiguracao();

    // Each call builds a fresh window, answers Yes to the sorting question, prints and returns the
    // whole file.
    auto extrato = [&] {
        TFFechaConta janela;
        EXPECT_TRUE(janela.carrega(cnt));
        EXPECT_TRUE(janela.BtExtrato->isEnabled());
        caixas().answerNextYes();
        janela.BtExtrato->click();
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    QByteArray texto = extrato();
    EXPECT_EQ(caixas().lastText(), "Deseja Ordenar Por Data ??");
    EXPECT_TRUE(previas.previews().empty());
    // The byte strings are compared exactly as the statement writes them around each text.
    EXPECT_TRUE(texto.startsWith(QByteArray("\x1bt1\0\x12\x1b" "a0\x1b\x14\x1b" "F\x1b-0", 15)));
    EXPECT_TRUE(texto.contains("\x1b" "a1\x1b\x0e\x1b" "EEXTRATO DE CONTA\x1b\x14\x1b" "F\n\x1b" "a0"));
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0f\x1b" "ECLIENTE\x12\x1b" "F\n\x1b" "a0"));
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0fNome     : " + QByteArray(56, 'N') + "\x12\x1b"));
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0f" "Adiantamento : R$ 0,00"));
    // With no consumption the CONSUMO block is left out; the text ends with the footer and 16 line
    // ends.
    EXPECT_FALSE(texto.contains("CONSUMO\x12"));
    EXPECT_TRUE(texto.endsWith(QByteArray("VOLTE SEMPRE\x12\n\x1b" "a0") + QByteArray("\r\n").repeated(16)));

    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data)\n"
                       "values (:c, :q, :h, 'GERAL', 'LAVANDERIA', 2, 7.5, 15, '2024-03-11 10:00:00')",
                       {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}});
    texto = extrato();
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0f\x1b" "ECONSUMO\x12"));
    // Descriptions are padded to 31 columns: LAVANDERIA's 10 letters take 21 spaces. Since
    // ImprimePV is 'S', the point of sale follows.
    EXPECT_TRUE(texto.contains("\x1b" "a0\x1b\x0f" "11/03/2024 \x12\x1b\x0f" "LAVANDERIA" + QByteArray(21, ' ') + "\x12\x1b\x0f" "R$ 7,50   \x12"
                               "\x1b\x0f" "2    \x12\x1b\x0f" "R$ 15,00  \x12\x1b\x0f" "PONTO DE VENDA : "));

    // A part of a portion charged from the restaurant prints as the part it is.
    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data)\n"
                       "values (:c, :q, :h, 'RESTAURANTE', 'CHOCOLATE', 0.5, 9, 4.5, '2024-03-11 11:00:00'),\n"
                       "       (:c, :q, :h, 'RESTAURANTE', 'FILE', 0.125, 8, 1, '2024-03-11 12:00:00')",
                       {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}});
    texto = extrato();
    // Fractional quantities print with their decimals, 0,5 and 0,125; the whole 2 above prints as
    // "2".
    EXPECT_TRUE(texto.contains("CHOCOLATE" + QByteArray(22, ' ') + "\x12\x1b\x0f" "R$ 9,00   \x12\x1b\x0f" "0,5  \x12\x1b\x0f" "R$ 4,50   \x12"));
    EXPECT_TRUE(texto.contains("FILE" + QByteArray(27, ' ') + "\x12\x1b\x0f" "R$ 8,00   \x12\x1b\x0f" "0,125\x12\x1b\x0f" "R$ 1,00   \x12"));
}

// The statement prints every part its totals hold, each amount with its rate: the periods a
// change of rate closed beside today's rate, the consumption's lines with the restaurant's
// percentage and the waiter's commission, the lodging surcharge and the general one, and what the
// consumption's 10 % takes off; on screen and on the hotel's printer alike.
TEST_F(ContaAbertaTest, EveryTotalOfTheStatementIsTheSumOfThePartsBesideIt)
{
    auto &previas = ReportPreview::Recorder::install();
    estadaComTaxas();
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // The window's totals are recalculated after the consumption discount of 10 % is typed.
    janela.EdDConsumoP->setText("10");
    janela.CalculaTotalizadores();

    const ExtratoConta::Figuras f = ExtratoConta::FigurasDaJanela(janela);
    // Lodging: 2 days at 400 beside the 990 closed over 3 days.
    EXPECT_EQ(QStringList({f.vlDiaria, f.quantDiarias, f.diariasAlteradas, f.quantDiariasAlteradas}),
              QStringList({"R$ 400,00", "2", "R$ 990,00", "3"}));
    // 179,00 + 14,40 + 14,40 = 207,80
    EXPECT_EQ(QStringList({f.itensConsumo, f.txRestaurante, f.vlRestaurante, f.txGarcon, f.vlGarcon, f.consumo}),
              QStringList({"R$ 179,00", "10", "R$ 14,40", "10", "R$ 14,40", "R$ 207,80"}));
    // 10 % of 1790,00 + 5 % of 2176,80 = 287,84
    EXPECT_EQ(QStringList({f.txAcrescimo, f.vlAcrescimoHospedagem, f.txAcrescimoGeral, f.vlAcrescimoGeral, f.vlAcrescimo}),
              QStringList({"10", "R$ 179,00", "5", "R$ 108,84", "R$ 287,84"}));
    // 800,00 + 990,00 + 207,80 + 287,84
    EXPECT_EQ(QStringList({f.creditos, f.consumoP, f.descontos}), QStringList({"R$ 2285,64", "10 (R$ 20,78)", "R$ 20,78"}));

    caixas().answerNextYes();
    janela.BtExtrato->click();
    ASSERT_EQ(previas.previews().size(), 1u);
    const ReportPage &pagina = previas.previews()[0].pages[0];
    // Each expected line is found by its text before the first " | " and then compared whole.
    for (const char *linha : {"Diárias Ant. Alteradas : | R$ 990,00 | Quant.Diarias :   | 3", "Itens Consumo : | R$ 179,00",
                              "TX Restaurante : | 10 | VL Restaurante : | R$ 14,40", "TX Garçon : | 10 | VL Garçon : | R$ 14,40",
                              "Consumo : | R$ 207,80", "TX Acrescimo: | 10 | VL Acresc. Hospedagem: | R$ 179,00",
                              "TX Acresc. Geral: | 5 | VL Acresc. Geral: | R$ 108,84", "VL Acrescimo: | R$ 287,84",
                              "Consumo % : | 10 (R$ 20,78) | Consumo R$ : | R$ 0,00", "Creditos : | R$ 2285,64 | Descontos : | R$ 20,78"})
        EXPECT_EQ(pagina.lineWith(QString::fromUtf8(linha).section(QStringLiteral(" | "), 0, 0)).toStdString(), linha);

    // Builds the printer text straight from the same figures with default arguments. The VL Garçon
    // label goes through ComandosEscP::convertido because its ç is written in the printer's
    // encoding.
    const QByteArray texto = ExtratoConta::controle({}, f, {}, false, ConfigRecibo());
    for (const QByteArray &parte :
         {QByteArray("Alteradas : R$ 990,00"), QByteArray("Itens Consumo   : R$ 179,00"), QByteArray("TX Restaurante  : 10"),
          QByteArray("VL Restaurante: R$ 14,40"), ComandosEscP::convertido(QStringLiteral("VL Garçon     : ")) + "R$ 14,40",
          QByteArray("Consumo         : R$ 207,80"), QByteArray("TX Acrescimo    : 10"), QByteArray("VL Acr. Hosp. : R$ 179,00"),
          QByteArray("TX Acresc.Geral : 5"), QByteArray("VL Acr. Geral : R$ 108,84"), QByteArray("VL Acrescimo    : R$ 287,84"),
          QByteArray("Consumo %    : 10 (R$ 20,78)"), QByteArray("Creditos   : R$ 2285,64")})
        EXPECT_TRUE(texto.contains(parte)) << parte.constData();
}

// The invoice totals what the stay was billed (credits less discounts, the advances being
// payments): each service carries the surcharges charged on it, the general 5 % shared to the
// centavo (on the pantry 10,39, on a call 0,24, the lodging the rest).
TEST_F(ContaAbertaTest, TheInvoiceTotalsWhatTheStayWasBilled)
{
    estadaComTaxas();
    struct Caso {
        const char *ligacao;  // a call posted besides, or none
        const char *hospedagem, *copa, *telefonico, *desconto, *total;
    };
    // The general 108,84 is shared out: 5 % of 207,80 = 10,39 goes to the pantry and the other
    // 98,45 to the lodging.
    const Caso casos[] = {
        // 1790,00 + 179,00 + 98,45; 179,00 + 14,40 + 14,40 + 10,39; 2285,64 - 20,78
        {nullptr, "2067,45", "218,19", "0,00", "20,78", "2264,86"},
        // 4,80 + 0,24; 2290,68 - 21,26
        {"4.80", "2067,45", "218,19", "5,04", "21,26", "2269,42"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        // Nothing deletes the call row, so the cases must run in this order.
        if (c.ligacao)
            TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total)\n"
                               "values (:c, :q, :h, 'TELEFONIA', 'Lig. 11 5555', 1, :v, :v)",
                               {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}, {"v", c.ligacao}});
        TFFechaConta janela;
        ASSERT_TRUE(janela.carrega(cnt));
        janela.EdDConsumoP->setText("10");
        janela.CalculaTotalizadores();
        TfmNotaF nota;
        ASSERT_TRUE(nota.preenche(janela));
        EXPECT_EQ(QStringList({nota.edVlHospedagem->text(), nota.edVlCopa->text(), nota.edVlTelefonico->text(), nota.Edit14->text(),
                               nota.Edit13->text()}),
                  QStringList({c.hospedagem, c.copa, c.telefonico, c.desconto, c.total}));
        // The invoice total is the window's credits less its discounts, the advances left out.
        EXPECT_EQ(nota.Edit13->text(), (janela.Totais.totalCreditos - janela.Totais.descontos).toUserText());
    }
}

// Without a hotel printer the statement is previewed; the call statement only when there are calls.
TEST_F(ContaAbertaTest, ExtratosEmPrevia)
{
    auto &previas = ReportPreview::Recorder::install();
    TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '01:00', porcentagem = 'N', comissaogarcon = 0,\n"
                       "percentualacrescimo = 0, TxAcrescimo = 0, DescontoAntes = 'N', ImpressoraHotel = '', ImprimePV = 'N'");
    dados->leConfiguracao();
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // Without calls the call statement makes no preview.
    janela.BtLigacoes->click();
    EXPECT_TRUE(previas.previews().empty());
    // Answering No to the sorting question still prints the statement, previewed because no hotel
    // printer is set.
    caixas().answerNextNo();
    janela.BtExtrato->click();
    ASSERT_EQ(previas.previews().size(), 1u);
    EXPECT_TRUE(previas.previews()[0].pages[0].textList().contains(janela.LbTotal->text()));

    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data,\n"
                       "duracaoligacao) values (:c, :q, :h, 'TELEFONIA', 'Lig. 11 5555-1234', 1, 4.8, 4.8, '2024-03-11 10:00:00', '00:03:10')",
                       {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}});
    janela.BtLigacoes->click();
    ASSERT_EQ(previas.previews().size(), 2u);
    const QStringList textos = previas.previews()[1].pages[0].textList();
    EXPECT_TRUE(textos.contains("00:03:10"));
    EXPECT_TRUE(textos.contains("R$ 4,80"));
}

// The invoice's 36 lines at their columns; a discount of 0 leaves line 22 empty; grouped
// amounts count as the amounts they show; nothing is printed when a count cannot be read.
TEST(NotaFiscalTexto, TrintaESeisLinhasNasColunasDoFormulario)
{
    NotaFiscal::Campos c;
    c.nome = QStringLiteral("JOSÉ SILVA");
    c.endereco = QStringLiteral("RUA A, 1");
    c.cidade = QStringLiteral("JOINVILLE");
    c.uf = QStringLiteral("SC");
    c.documento = QStringLiteral("123.456.789-00");
    c.inscricao = QString();
    c.entrada = QStringLiteral("10/03/2024");
    c.saida = QStringLiteral("12/03/2024");
    c.emissao = QStringLiteral("12/03/2024");
    c.diarias = QStringLiteral("2");
    c.copa = QStringLiteral("3");
    c.lavanderia = QStringLiteral("0");
    c.telefonemas = QStringLiteral("1");
    c.vlHospedagem = QStringLiteral("1.234,50");
    c.vlCopa = QStringLiteral("45,00");
    c.vlLavanderia = QStringLiteral("0,00");
    c.vlTelefonico = QStringLiteral("4,80");
    c.desconto = QStringLiteral("0,00");
    c.aliquota = QStringLiteral("3");
    // 1.234,50 + 45,00 + 0,00 + 4,80 - 0,00 = 1284,30; 3 % is 38,529, rounded to 38,53.
    const NotaFiscal::Calculo calculo = NotaFiscal::CalculaNota(c);
    EXPECT_EQ(calculo.iss, QStringLiteral("38,53"));  // 3 % of 1284,30
    EXPECT_EQ(calculo.total, QStringLiteral("1284,30"));
    c.iss = calculo.iss;
    c.total = calculo.total;

    const auto texto = NotaFiscal::Texto(c);
    ASSERT_TRUE(texto);
    // The text ends with a line end, so splitting gives 36 lines and one empty rest.
    const QList<QByteArray> linhas = texto->split('\n');
    ASSERT_EQ(linhas.size(), 37);  // 36 lines and the empty rest after the last line end
    // chopped(1) drops the carriage return that ends each line, as the discount line below shows.
    auto linha = [&](int n) { return linhas[n - 1].chopped(1); };
    EXPECT_EQ(linha(5), QByteArray(45, ' ') + "12  03  2024");
    // The form takes the arrival and departure dates with a two-digit year, while the issue date
    // above keeps four digits.
    EXPECT_EQ(linha(9), "   JOS\xC9 SILVA" + QByteArray(46, ' ') + "10 03  24");
    EXPECT_EQ(linha(10), "    RUA A, 1" + QByteArray(46, ' ') + "12 03 24");
    EXPECT_EQ(linha(11), "    JOINVILLE" + QByteArray(37, ' ') + "SC");
    EXPECT_EQ(linha(12), "       123.456.789-00" + QByteArray(26, ' '));
    EXPECT_EQ(linha(15), "2" + QByteArray(63, ' ') + "1.234,50");
    EXPECT_EQ(linha(16), "3" + QByteArray(66, ' ') + "45,00");
    EXPECT_EQ(linha(18), "1" + QByteArray(67, ' ') + "4,80");
    EXPECT_EQ(linha(22), "");
    EXPECT_EQ(linha(30), QByteArray(13, ' ') + "3" + QByteArray(10, ' ') + "38,53  " + QByteArray(36, ' ') + "1284,30");
    for (int n : {1, 2, 3, 4, 6, 7, 8, 13, 14, 19, 20, 21, 23, 29, 31, 36})
        EXPECT_EQ(linha(n), "") << n;

    c.desconto = QStringLiteral("10,00");
    EXPECT_EQ(NotaFiscal::Texto(c)->split('\n')[21], "             Descontos: R$ 10,00\r");
    // A count with a decimal comma cannot be read: Texto returns nothing and fills the error text.
    c.copa = QStringLiteral("2,5");
    QString erro;
    EXPECT_FALSE(NotaFiscal::Texto(c, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(NotaFiscal::LeValor(QStringLiteral("1,2,3")));
}

// The tax is the exact rate typed with the comma, rounded half away from zero to the centavo;
// a rate the box cannot hold charges no tax.
TEST(NotaFiscalTexto, ImpostoPelaAliquotaDigitada)
{
    NotaFiscal::Campos c;
    // A base of 1000 + 30 = 1030 for every rate.
    c.vlHospedagem = QStringLiteral("1.000,00");
    c.vlCopa = QStringLiteral("30,00");
    // 1,15 % gives 11,845, which becomes 11,85, and 0,05 % gives 0,515, which becomes 0,52. An
    // empty rate and one above 100 charge nothing. 2,555 % gives 26,3165, which becomes 26,32,
    // while a rate with five decimals is not taken.
    const struct { const char *aliquota; const char *iss; } casos[] = {
        {"3", "30,90"}, {"2,5", "25,75"}, {"1,15", "11,85"}, {"0,05", "0,52"}, {"", "0,00"}, {"101", "0,00"},
        // kept in HOTEL.INI by an older version that took any number of decimals
        {"2,555", "26,32"}, {"2,55555", "0,00"}, {"100,0001", "0,00"},
    };
    for (const auto &caso : casos) {
        c.aliquota = QString::fromLatin1(caso.aliquota);
        EXPECT_EQ(NotaFiscal::CalculaNota(c).iss, QString::fromLatin1(caso.iss)) << caso.aliquota;
    }
}

// Pre-filled from the stay: calls by "Lig.", everything else pantry, laundry at 0, today as the
// departure of a stay without one, lodging as a number; the rate typed is kept for the next one.
TEST_F(ContaAbertaTest, NotaFiscalPreenchidaDaEstada)
{
    QTemporaryDir pasta;
    // The rate typed is kept in this INI, placed in a temporary folder so it does not reach other
    // tests.
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '01:00', porcentagem = 'N', comissaogarcon = 0,\n"
                       "percentualacrescimo = 0, TxAcrescimo = 0, DescontoAntes = 'N'");
    dados->leConfiguracao();
    TestDatabase::exec("insert into estado (idestado, nome) values ('SC', 'SANTA CATARINA')");
    const int idCidade = inserido("insert into cidade (nomecidade, idestado) values ('JOINVILLE', 'SC')");
    TestDatabase::exec("update hospede set idcidade = :c, documento = 'RG 1', endereco = 'RUA A' where idhospede = :h",
                       {{"c", idCidade}, {"h", idHospede}});
    // Only the "Lig." row is a call, 4,80. AGUA and FRIGOBAR go to the pantry: 2 items, 3,50 +
    // 6,50 = 10,00.
    for (const auto &[descricao, total] : {std::pair{"Lig. 11 5555", 4.8}, std::pair{"AGUA", 3.5}, std::pair{"FRIGOBAR", 6.5}})
        TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total)\n"
                           "values (:c, :q, :h, 'GERAL', :d, 1, :v, :v)",
                           {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}, {"d", descricao}, {"v", total}});
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    TfmNotaF nota;
    // The rate field starts at 3 before anything is kept.
    EXPECT_EQ(nota.Edit11->text(), "3");
    ASSERT_TRUE(nota.preenche(janela));
    EXPECT_EQ(nota.Edit10->text(), "1");
    EXPECT_EQ(nota.edVlTelefonico->text(), "4,80");
    // Lodging is 3 days, as the arrival at 09:00 two days before the 12:30 clock counts, at 100 =
    // 300. The total is 300 + 4,80 + 10,00 = 314,80.
    EXPECT_EQ(nota.Edit8->text(), "2");
    EXPECT_EQ(nota.edVlCopa->text(), "10,00");
    EXPECT_EQ(nota.Edit9->text(), "0");
    EXPECT_EQ(nota.edSaida->text(), "12/03/2024");
    EXPECT_EQ(nota.Edit2->text() + nota.Edit3->text(), "JOINVILLESC");
    EXPECT_EQ(nota.Edit7->text(), "3");
    EXPECT_EQ(nota.edVlHospedagem->text(), "300,00");
    EXPECT_EQ(nota.Edit13->text(), "314,80");
    // Confirming with a rate of 5 keeps it, so a new dialog opens with 5.
    nota.Edit11->setText("5");
    nota.Button2->click();
    EXPECT_EQ(nota.result(), TfmNotaF::imprimir);
    EXPECT_EQ(TfmNotaF().Edit11->text(), "5");
}

// The dialog: the checks in their order, an advance confirmed into the history, and the
// reversal only with the right and after the question.
TEST_F(ContaAbertaTest, DialogoDeAdiantamento)
{
    // A box opened with 10, to which the balance must return after the reversal.
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                       "values (now(), 10, 'Abertura do caixa', 'A', 10, '+', 'ADMIN')");
    const int idForma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
    TfmAdiantamento dialogo;
    dialogo.NomeQuarto = QStringLiteral("101");
    dialogo.setHospedagem(cnt);
    EXPECT_EQ(dialogo.edData->text(), "12/03/2024");
    EXPECT_FALSE(dialogo.Button4->isVisibleTo(&dialogo));

    // The checks come in order: first the payment form, then the amount, then the question; a No
    // leaves no row.
    dialogo.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Escolha Uma Forma De Pagamento");
    // The payment-form lookup is titled with the main window's header.
    QString titulo;
    // The lookup is answered by rejecting it once its title has been read.
    DialogDriver::whenShown<TfmPesquisa>([&titulo](TfmPesquisa *p) {
        titulo = p->lbDescricao->text();
        p->reject();
    });
    dialogo.Button3Click();
    EXPECT_EQ(titulo, "Módulo Operação");
    dialogo.Edit1->setText(QStringLiteral("DINHEIRO"));
    dialogo.Edit2->setText(QString::number(idForma));
    dialogo.Button2->click();
    EXPECT_EQ(caixas().lastText(), "É preciso informar o valor do adiantamento");
    dialogo.edValor->setText(QStringLiteral("150,00"));
    caixas().answerNextNo();
    dialogo.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Deseja Lançar Este Adiantamento ??");
    EXPECT_EQ(dialogo.qyAdiantamento->recordCount(), 0);
    caixas().answerNextYes();
    dialogo.Button2->click();
    ASSERT_EQ(dialogo.qyAdiantamento->recordCount(), 1);
    EXPECT_EQ(TestDatabase::scalar("select tipopagamento from adiantamento").toInt(), idForma);

    // Without the DescontoP right the reversal does nothing; with it, No keeps the row and Yes
    // removes it.
    TestDatabase::exec("update permisso set DescontoP = 'N' where login = 'ADMIN'");
    dialogo.Cancela1->trigger();
    EXPECT_EQ(dialogo.qyAdiantamento->recordCount(), 1);
    TestDatabase::exec("update permisso set DescontoP = 'S' where login = 'ADMIN'");
    caixas().answerNextNo();
    dialogo.Cancela1->trigger();
    EXPECT_EQ(dialogo.qyAdiantamento->recordCount(), 1);
    caixas().answerNextYes();
    dialogo.Cancela1->trigger();
    EXPECT_EQ(dialogo.qyAdiantamento->recordCount(), 0);
    EXPECT_EQ(Money::fromVariant(TestDatabase::scalar("select saldofinal from caixa order by idcaixa desc limit 1")), reais(10));
}

// The fee reversal names the room as every memo does: the house's word and the room's name
// (not the room's own description).
TEST_F(ContaAbertaTest, TheFeeReversalMemoNamesTheRoomWithTheHousesWord)
{
    // The house's word, lowercased in the memo, and a room description that the memo must not use.
    dados->DescricaoQuarto = QStringLiteral("Apartamento");
    TestDatabase::exec("update quarto set descricao = 'LUXO VISTA MAR'");
    Lancamento l = lancamento(QStringLiteral("CARTÃO"), 100);
    l.descricaoQuarto = dados->DescricaoQuarto;
    ASSERT_FALSE(AdiantamentoHospedagem::Lanca(l, Clock::now()).isValid());
    ASSERT_FALSE(AdiantamentoHospedagem::Estorna(ultimoAdiantamento(), Clock::now()).isValid());
    // The brand is lowercased too, and the room is named by its name, 101.
    EXPECT_EQ(TestDatabase::scalar("select memorando from caixa where memorando like 'Extorno da tarifa%'").toString(),
              "Extorno da tarifa do cartão visa apartamento 101");
}

// Leaving the cheque's number or account empty says so at once and keeps the focus there.
TEST_F(ContaAbertaTest, TheChequesNumberAndAccountCannotBeLeftEmpty)
{
    TfmAReceber cheque;
    // Leaving the cheque number empty shows the message and keeps the focus in the field; a filled
    // number shows nothing.
    DigitacaoPessoa::digita(cheque.edCheque, QString());
    EXPECT_EQ(caixas().texts(), QStringList{"O campo não pode ficar em branco"});
    EXPECT_EQ(QApplication::focusWidget(), cheque.edCheque);
    caixas().clear();
    DigitacaoPessoa::digita(cheque.edCheque, "123");
    EXPECT_TRUE(caixas().texts().isEmpty());
    DigitacaoPessoa::digita(cheque.edConta, QString());
    EXPECT_EQ(caixas().texts(), QStringList{"O campo não pode ficar em branco"});
    EXPECT_EQ(QApplication::focusWidget(), cheque.edConta);
}

} // namespace
