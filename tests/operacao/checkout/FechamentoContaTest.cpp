/*
 * Checks the closing of a hotel stay's account, both through FechamentoConta::FecharConta fed a
 * hand-built Fechamento and through the TFFechaConta window driven as an operator would. The
 * fixture seeds one guest, an occupied room 101, an open stay entered on 10 March at 09:00 at
 * 100,00 a day with receipt 7, a VISA card at 3 % and a cash payment form, and pins the clock to
 * 12 March 12:30. Each test then reads back the cash log, receivables, expenses, the stay and the
 * room to see what the closing wrote or left untouched. Other workstations, lost answers and
 * server refusals come from helpers that hold locks, cut the connection or add triggers. Dialog
 * answers are registered with DialogDriver before the click that opens the dialog, and message
 * boxes are cleared first so only the step under test is seen.
 */
#include "ArquivoGolden.h"
#include "Clock.h"
#include "DialogDriver.h"
#include "FalhasDoServidor.h"
#include "IniFile.h"
#include "ReportPreview.h"
#include "impressao/EmiteRecibo.h"
#include "dialogos/EditValor.h"
#include "checkout/FechamentoConta.h"
#include "caixa/CaixaOperador.h"
#include "checkout/AbaCheckout.h"
#include "UndecidedOperation.h"
#include "hospede/OperacoesHospede.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "Sql.h"
#include "checkout/TFFechaConta.h"
#include "impressao/ReciboHospedagem.h"
#include "inicio/TdmzDados.h"
#include "checkout/TfmAReceber.h"
#include "checkout/TfmAtencao.h"
#include "dialogos/TfmPesquisa.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using FechamentoConta::Fechamento;
using FechamentoConta::Pagamento;

// Dereferences Money::tryFromDouble's result unchecked, so callers pass only plain amounts such as
// 250 or 0,35's parts in reais.
Money reais(double v) { return *Money::tryFromDouble(v); }

// Fixture shared by every test below; its integer ids are filled in SetUp and used to bind rows in
// later inserts and queries.
class FechamentoContaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database and dados exist before the rows below are
        // written into them.
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = QStringLiteral("Quarto");
        // Service percentage, waiter commission and surcharges are zeroed so a bill here is daily
        // rates plus postings alone; tests that need them set them again (see the walk-in and
        // reprint tests).
        TestDatabase::exec("update config set fechamento = '12:00', tolerancia = '01:00', porcentagem = 'N', comissaogarcon = 0,\n"
                           "percentualacrescimo = 0, TxAcrescimo = 0, DescontoAntes = 'N'");
        // Each insert's id is kept so later rows and queries can bind to this guest, room and
        // stay.
        idHospede = inserido("insert into hospede (nome, vip, desconto, descontohospedagem) values ('JOAO', 'N', 0, 0)");
        idQuarto = inserido("insert into quarto (nome, situacao) values ('101', 'O')");
        // Stay status 'A' is the open state the closing turns to 'I'; daily rate 100 over the 3
        // days charged gives the 300,00 most tests bill.
        cnt = inserido("insert into hospedagem (idquarto, idhospede, entrada, status, recibonumero, desconto, vldiaria, observacao)\n"
                       "values (:q, :h, '2024-03-10 09:00:00', 'A', 7, 0, 100, '')",
                       {{"q", idQuarto}, {"h", idHospede}});
        // The card's 3 % is what turns a 100,00 card payment into the 3,00 fee of the first test.
        idCartao = inserido("insert into cartao (bandeira, percentual) values ('VISA', 3)");
        idForma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
        // Same instant as agora, so times the code reads from Clock and the times the tests pass
        // in agree.
        Clock::setSource([] { return QDateTime(QDate(2024, 3, 12), QTime(12, 30)); });
    }
    void TearDown() override
    {
        // An empty source undoes the pinned clock so it does not leak into tests run after this
        // fixture.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // last_insert_id is read on the same connection as the insert, which is what makes it return
    // this row's id.
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    void posta(const QString &tipo, double total)
    {
        // Unit price and total are bound to the same value, so each posting is a single unit of
        // that amount.
        TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, unitario, total) values (:c, :q, :h, :t, :v, :v)",
                           {{"c", cnt}, {"q", idQuarto}, {"h", idHospede}, {"t", tipo}, {"v", total}});
    }
    void adianta(double valor)
    {
        // The advance is dated by the server's now() and tied to the stay only by cnt.
        TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values (now(), :v, :c)",
                           {{"v", valor}, {"c", cnt}});
    }
    // Two restaurant lines (20,00 and 30,00), a general one (15,00), an advance of 100,00 and
    // the cash open with 10,00.
    void restauranteGeralEAdiantamento()
    {
        // Restaurant postings total 50,00; with the general one consumption is 65,00 before any
        // commission.
        posta("RESTAURANTE", 20);
        posta("RESTAURANTE", 30);
        posta("GERAL", 15);
        adianta(100);
        // The cash is opened after the postings; tests using this then see the 10,00 opening as
        // the cash log's first row.
        abreCaixa();
    }
    Fechamento fechamento(Money totalGeral)
    {
        // Builds what the window would hand to FecharConta; conference and stay figures are read
        // from the database now, so rows changed afterwards by another connection count as changes
        // made while the window was open.
        Fechamento f;
        f.cntHospedagem = cnt;
        f.idHospede = idHospede;
        f.quarto = QStringLiteral("101");
        f.descricaoQuarto = QStringLiteral("Quarto");
        f.reciboNumero = 7;
        // Both reads are dereferenced unchecked, so this must be called only while the stay exists
        // and can be read.
        f.lido = *FechamentoConta::LeConferencia(cnt);
        f.totalGeral = totalGeral;
        f.estada = *FechamentoConta::LeEstada(cnt, false);
        // The 3 days written to the stay, checked later as hospedagem.diarias.
        f.diarias = 3;
        // An opening amount for the cash: when no cash row exists the closing opens it with this
        // 50,00, which is the first test's "Abertura do caixa ... 50.00"; when abreCaixa already
        // opened it, that 10,00 opening is the one seen.
        f.abertura = reais(50);
        return f;
    }
    Pagamento pagamento(const QString &forma, double valor)
    {
        // Every payment uses the one form id created in SetUp; only the description text differs
        // between payments.
        Pagamento p;
        p.forma = forma;
        p.idFormaPag = idForma;
        p.valor = reais(valor);
        return p;
    }
    static QStringList caixa()
    {
        // Returns the whole cash log in insertion order as "memo | type | sign | value | balance",
        // so a test can compare every booked row and the running balance at once.
        QSqlQuery q(TestDatabase::connection());
        q.exec("select memorando, tipolanc, sinal, valor, saldofinal from caixa order by idcaixa");
        QStringList linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), dinheiro(q.value(3)),
                                  dinheiro(q.value(4))}
                          .join(" | ");
        return linhas;
    }
    // Money text with a dot and two decimals, as in "50.00", matching the values the database
    // returns.
    static QString dinheiro(const QVariant &v) { return Money::fromVariant(v).toDecimalText(); }
    // The table name is pasted into the SQL text, so only literal table names belong here.
    static int linhas(const char *tabela) { return TestDatabase::scalar(QStringLiteral("select count(*) from %1").arg(tabela)).toInt(); }
    // The cash opened with 10,00.
    static void abreCaixa()
    {
        // Opening row of 10,00 with balance 10,00, type 'A' and sign '+', logged as ADMIN.
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                           "values (now(), 10, 'Abertura do caixa', 'A', 10, '+', 'ADMIN')");
    }
    // The state before any closing: nothing booked in cash, expenses or receivables, the stay
    // still 'A' and the room still occupied ('O'); used where no cash was opened, so even an
    // opening row would show here.
    void esperaNadaEscrito()
    {
        EXPECT_EQ(linhas("caixa"), 0);
        EXPECT_EQ(linhas("despesa"), 0);
        EXPECT_EQ(linhas("receber"), 0);
        EXPECT_EQ(TestDatabase::scalar("select status from hospedagem where cnthospedagem = :c", {{"c", cnt}}).toString(), "A");
        EXPECT_EQ(TestDatabase::scalar("select situacao from quarto").toString(), "O");
    }

    // The window on the stay, paid 300,00 in cash, its confirmation to be answered Yes; false when
    // the stay could not be loaded.
    [[nodiscard]] bool pagaEmDinheiro(TFFechaConta &janela)
    {
        // Returns false without touching the fields when the window cannot load the stay.
        if (!janela.carrega(cnt))
            return false;
        janela.forma[0].EdForma->setText("DINHEIRO");
        janela.forma[0].IdFormaPag = idForma;
        janela.forma[0].EdValor->setText("300,00");
        // Totals are recalculated after the fields are filled directly, before a closing reads
        // them.
        janela.CalculaTotalizadores();
        // The Yes answer for the confirmation is queued before the test clicks "encerrar", which
        // is what shows the dialog.
        DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *d) { d->BitBtn2->click(); });
        // Messages from loading are dropped so the test's checks see only those of the closing.
        caixas().clear();
        return true;
    }

    // Zero until SetUp fills them from the inserts.
    int idHospede = 0, idQuarto = 0, cnt = 0, idCartao = 0, idForma = 0;
    // Equal to the pinned clock; passed to FecharConta and compared with the stay's exit time.
    const QDateTime agora{QDate(2024, 3, 12), QTime(12, 30)};
};

TEST_F(FechamentoContaTest, CashCardAndChangeAreBookedWithTheStayAndTheRoom)
{
    // Bill 250,00 paid 200,00 cash and 100,00 card is 300,00, so the change is 50,00.
    Fechamento f = fechamento(reais(250));
    f.pagamento1 = pagamento("DINHEIRO", 200);
    f.pagamento2 = pagamento("Cartão", 100);
    f.pagamento2.cartao = "VISA";
    f.pagamento2.idCartao = idCartao;
    f.pagamento2.percCartao = Percentual::inteiro(3);
    f.totalPagamentos = reais(300);
    f.vlDesconto = reais(10);
    f.obsDesconto = QString(80, QLatin1Char('x'));  // cut to the column
    // An empty error message is how FecharConta reports success throughout these tests.
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");

    // With no cash open, the 50,00 opening comes first; then 50 + 200 = 250, less the 3,00 fee (3
    // % of 100) is 247, plus 100 is 347, less the 50,00 change is 297.
    EXPECT_EQ(caixa().join("\n").toStdString(), (QStringList{"Abertura do caixa | A | + | 50.00 | 50.00",
                                    "Valor recebido do quarto 101 em dinheiro | E | + | 200.00 | 250.00",
                                    "Tarifa do cartão visa quarto 101 | S | - | 3.00 | 247.00",
                                    "Valor recebido do quarto 101 em cartão | E | + | 100.00 | 347.00",
                                    "Troco Do quarto 101 | S | - | 50.00 | 297.00"}.join("\n").toStdString()));
    // The card fee is also an expense, already marked paid ('S').
    EXPECT_EQ(TestDatabase::scalar("select concat(descricao, ' | ', valor, ' | ', pagamentorealizado, ' | ', datagravacao) from despesa").toString(),
              "Tarifa cartão de crédito VISA quarto 101 | 3.00 | S | 2024-03-12 12:30:01");
    // Both payments are received at closing and marked paid; the form is stored with A to Z
    // upper-cased, so "Cartão" becomes "CARTãO" with its ã unchanged.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(formapagamento, ' ', valor, ' ', pago) order by idreceber) from receber").toString(),
              "DINHEIRO 200.00 S,CARTãO 100.00 S");
    QSqlQuery h(TestDatabase::connection());
    // Reads back the stay's status, amounts paid, days, total, discount, length of its discount
    // note, card, exit time and login in one row.
    h.exec(QStringLiteral("select status, vlpago, diarias, total, vldesconto, length(obsdesconto), idcartao, saida, login from hospedagem"));
    ASSERT_TRUE(h.next());
    // 'I' is the closed status.
    EXPECT_EQ(h.value(0).toString(), "I");
    EXPECT_EQ(dinheiro(h.value(1)), "300.00");
    EXPECT_EQ(h.value(2).toInt(), 3);
    EXPECT_EQ(dinheiro(h.value(3)), "300.00");
    EXPECT_EQ(dinheiro(h.value(4)), "10.00");
    // The 80-character discount note is stored cut to 60.
    EXPECT_EQ(h.value(5).toInt(), 60);
    EXPECT_EQ(h.value(6).toInt(), idCartao);
    EXPECT_EQ(h.value(7).toDateTime(), agora);
    EXPECT_EQ(h.value(8).toString(), "ADMIN");
    // After the closing the room's situation is 'A' rather than 'O'.
    EXPECT_EQ(TestDatabase::scalar("select concat(situacao, ' ', datafim) from quarto").toString(), "A 2024-03-12 13:27:36");
    // The guest's last visit is the closing day.
    EXPECT_EQ(TestDatabase::scalar("select ultimavisita from hospede").toDate(), agora.date());
}

// 1509,00 billed (1380,00 lodging, 60,00 postings, 69,00 service) and 1400,00 paid after the
// operator confirmed the shortfall: the stay owes 109,00 to the unsettled rule, the guest's
// previous-debt warning and payment, and a company's account alike.
TEST_F(FechamentoContaTest, AStayClosedShortOwesTheRestWhereverItIsAsked)
{
    // 460 × 3 days is the 1380,00 lodging; the 60,00 posting and 5 % service on lodging (69,00)
    // make the 1509,00 billed.
    TestDatabase::exec("update hospedagem set vldiaria = 460 where cnthospedagem = :c", {{"c", cnt}});
    posta("GERAL", 60);
    Fechamento f = fechamento(reais(1509));
    f.taxaHospedagem = Percentual::inteiro(5);
    f.pagamento1 = pagamento("DINHEIRO", 1400);
    f.totalPagamentos = reais(1400);
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");
    const auto conta = [this] {
        return TestDatabase::scalar("select concat_ws(' | ', h.total, q.valordevido, q.valorrecebido, q.saldo, q.quitada, c.valortotal, c.valorpago)"
                                    " from hospedagem h join vw_quitacao_hospedagem q on q.cnthospedagem = h.cnthospedagem"
                                    " join vw_conta_conveniada c on c.cnthospedagem = h.cnthospedagem where h.cnthospedagem = :c",
                                    {{"c", cnt}})
            .toString()
            .toStdString();
    };
    // The stay's total holds lodging only (1380), while the settlement view owes 1509 and has
    // received 1400, leaving 109 unsettled.
    EXPECT_EQ(conta(), "1380.00 | 1509.00 | 1400.00 | 109.00 | N | 1509.00 | 1400.00");
    // The one short stay shows up as the guest's previous debt.
    EXPECT_EQ(OperacoesHospede::debitosAnteriores(idHospede), 1);

    // 110,00 is more than the 109,00 still owed and is refused, writing nothing, as the next
    // settlement of exactly 109,00 shows by closing the balance to 0,00.
    const DatabaseError demais = OperacoesHospede::quitaDebito(cnt, reais(110), "Valor recebido do quarto 101", std::nullopt, agora);
    EXPECT_TRUE(demais.message.contains("maior que o saldo devedor")) << demais.message.toStdString();
    ASSERT_EQ(OperacoesHospede::quitaDebito(cnt, reais(109), "Valor recebido do quarto 101", std::nullopt, agora).message.toStdString(), "");
    // After the exact settlement both the settlement view and the company-account view read 1509
    // received, and the stay is settled ('S').
    EXPECT_EQ(conta(), "1380.00 | 1509.00 | 1509.00 | 0.00 | S | 1509.00 | 1509.00");
    EXPECT_EQ(OperacoesHospede::debitosAnteriores(idHospede), 0);
}

// The company pays a "CONVENIO" stay later: the closing books no cash for it and leaves its
// receivable open; the companies' payment books the money once.
TEST_F(FechamentoContaTest, ACompanysShareIsCashOnlyWhenTheCompanyPays)
{
    // Of the 300,00 bill, 280,00 is left to the company and 20,00 is paid in cash.
    Fechamento f = fechamento(reais(300));
    f.pagamento1 = pagamento("CONVENIO", 280);
    f.pagamento2 = pagamento("DINHEIRO", 20);
    f.totalPagamentos = reais(300);
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");
    // Only the cash 20,00 reaches the cash log: 50 opening + 20 = 70.
    EXPECT_EQ(caixa().join("\n").toStdString(), (QStringList{"Abertura do caixa | A | + | 50.00 | 50.00",
                                    "Valor recebido do quarto 101 em dinheiro | E | + | 20.00 | 70.00"}.join("\n").toStdString()));
    // The company's share is a receivable not yet paid ('N'), while the cash one is paid.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(formapagamento, ' ', valor, ' ', pago) order by idreceber) from receber").toString(),
              "CONVENIO 280.00 N,DINHEIRO 20.00 S");
    EXPECT_EQ(TestDatabase::scalar("select concat(valortotal, ' ', valorpago) from vw_conta_conveniada where cnthospedagem = :c", {{"c", cnt}})
                  .toString(),
              "300.00 20.00");

    // Settling the company's 280,00 books that money in cash, counted below as exactly one row.
    ASSERT_EQ(OperacoesHospede::quitaDebito(cnt, reais(280), "Valor recebido do quarto 101", std::nullopt, agora).message.toStdString(), "");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where memorando = 'Valor recebido do quarto 101' and valor = 280").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select quitada from vw_quitacao_hospedagem where cnthospedagem = :c", {{"c", cnt}}).toString(), "S");
    // Paid, the company's receivable leaves "Contas a receber": receiving it there would book the money again.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(formapagamento, ' ', valor, ' ', pago) order by idreceber) from receber").toString().toStdString(),
              "CONVENIO 280.00 S,DINHEIRO 20.00 S");
    // With nothing left owed, any further settlement is refused by message.
    EXPECT_EQ(OperacoesHospede::quitaDebito(cnt, reais(1), "Valor recebido do quarto 101", std::nullopt, agora).message,
              "Hospedagem Ja Quitada");
}

// A company paying 0,00 leaves nothing to receive from it: no receivable of zero for "Contas a
// receber" to list and confirm; the stay owes its whole bill, which the companies' "Quitar" takes.
TEST_F(FechamentoContaTest, ACompanyPayingNothingLeavesNoReceivable)
{
    // A company share of zero: no cash and no payment total.
    Fechamento f = fechamento(reais(744));
    f.pagamento1 = pagamento("CONVENIO", 0);
    f.totalPagamentos = Money();
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");
    // Neither a receivable of zero nor a cash row for it is written; only the opening appears.
    EXPECT_EQ(linhas("receber"), 0);
    EXPECT_EQ(caixa().join("\n").toStdString(), "Abertura do caixa | A | + | 50.00 | 50.00");
    // The whole 744,00 bill stays owed and unsettled.
    EXPECT_EQ(TestDatabase::scalar("select concat(quitada, ' ', saldo) from vw_quitacao_hospedagem where cnthospedagem = :c", {{"c", cnt}})
                  .toString(),
              "N 744.00");
}

TEST_F(FechamentoContaTest, AChequeBecomesAReceivableOnlyInsideTheClosingAndAnAdvanceLargerThanTheBillIsGivenBack)
{
    // With the 500,00 advance against the 300,00 of lodging, the bill handed in is −200,00.
    adianta(500);
    Fechamento f = fechamento(reais(-200));
    f.pagamento1 = pagamento("CHEQUE", 100);
    // Cheque number 123, agency "0001", account "4455", dated 1 April, for 100,00.
    f.pagamento1.cheque = FechamentoConta::Cheque{idHospede, 0, 123, "0001", "4455", QDate(2024, 4, 1), reais(100)};
    f.totalPagamentos = reais(100);
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");
    // The cheque enters cash (50 + 100 = 150) and the change is 100 − (−200) = 300,00, taking the
    // balance to −150,00.
    EXPECT_EQ(caixa().join("\n").toStdString(), (QStringList{"Abertura do caixa | A | + | 50.00 | 50.00",
                                    "Cheque p/ 01/04/24 - Nº 123 do quarto 101 | E | + | 100.00 | 150.00",
                                    "Troco Do quarto 101 | S | - | 300.00 | -150.00"}.join("\n").toStdString()));
    // The cheque becomes an unpaid receivable carrying its date and the stay's receipt number 7.
    EXPECT_EQ(TestDatabase::scalar("select concat(formapagamento, ' ', numcheque, ' ', pago, ' ', data, ' ', recibonumero) from receber").toString(),
              "CHEQUE 123 N 2024-04-01 7");
    // The cheque's registration is also logged with code 16.
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(), "Cadastro de cheque Nº 123");

    // The same cheque cannot pay another closing of the same receipt.
    EXPECT_EQ(linhas("receber"), 1);
}

// Two payments of one window are two cheques: the cheque dialog refuses at "&Adiciona" the number
// the other payment holds, the focus back on the number. The closing, which still finds a number
// another window registered for the receipt meanwhile, says which payment holds it.
TEST_F(FechamentoContaTest, TheSameChequeCannotPayTwoPayments)
{
    // A "CHEQUE" form of its own, chosen in the form lookup below by its id.
    const int idCheque = inserido("insert into formapagamento (descricao) values ('CHEQUE')");
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    QStringList recusas;
    bool focoNoNumero = false;
    // Picks the cheque form through the given button, fills the cheque dialog with number, agency,
    // account and 50,00, clicks "&Adiciona" and records the messages and whether focus went back
    // to the number; with outro, it retypes that number and adds again.
    const auto daCheque = [&](void (TFFechaConta::*escolha)(), const char *numero, const char *outro) {
        // Both handlers are queued before the button is pressed, since the button opens the lookup
        // and then the cheque dialog.
        DialogDriver::whenShown<TfmPesquisa>([idCheque](TfmPesquisa *p) {
            EXPECT_TRUE(p->qyPesquisa->locate(QStringLiteral("idformapag"), idCheque));
            p->accept();
        });
        DialogDriver::whenShown<TfmAReceber>([&, numero, outro](TfmAReceber *d) {
            d->edCheque->setText(numero);
            d->edAgencia->setText("0001");
            d->edConta->setText("4455");
            d->edValor->setValor(reais(50));
            // Focus is moved away from the number first, so finding it back on edCheque shows the
            // refusal put it there.
            d->edValor->setFocus();
            // Earlier messages are dropped so recusas holds only what this "&Adiciona" produced.
            caixas().clear();
            d->Button5->click();
            recusas = caixas().texts();
            focoNoNumero = d->focusWidget() == d->edCheque;
            if (outro) {
                d->edCheque->setText(outro);
                d->Button5->click();
            }
        });
        (janela.*escolha)();
    };
    // The first payment takes cheque 123 with no refusal expected.
    daCheque(&TFFechaConta::BotForma1Click, "123", nullptr);
    ASSERT_TRUE(janela.forma[0].Cheque);
    // The second payment tries 123 again, is refused, and then takes 124.
    daCheque(&TFFechaConta::BotForma2Click, "123", "124");
    EXPECT_EQ(recusas, QStringList{"Cheque já cadastrado anteriormente!"});
    EXPECT_TRUE(focoNoNumero);
    ASSERT_TRUE(janela.forma[1].Cheque);
    EXPECT_EQ(janela.forma[1].Cheque->numero, 124);

    Fechamento f = fechamento(reais(100));
    f.pagamento1 = pagamento("CHEQUE", 50);
    f.pagamento1.cheque = janela.forma[0].Cheque;
    f.pagamento2 = pagamento("CHEQUE", 50);
    f.pagamento2.cheque = janela.forma[1].Cheque;
    f.totalPagamentos = reais(100);
    QSqlQuery outra(TestDatabase::otherWorkstation());
    // Another connection registers cheque 124 for receipt 7 after the dialogs accepted it, so only
    // the closing's own check can find it.
    ASSERT_TRUE(outra.exec(QStringLiteral("insert into receber (recibonumero, numcheque, valor, formapagamento, pago) values (7, 124, 50, 'CHEQUE', 'N')")));
    EXPECT_EQ(FechamentoConta::FecharConta(f, agora).message, "Cheque já cadastrado anteriormente: Nº 124 do pagamento 2 em CHEQUE.");
}

TEST_F(FechamentoContaTest, APostingOrAdvanceMadeElsewhereWhileTheWindowIsOpenMakesTheClosingRefuse)
{
    // A 40,00 posting makes the bill 340,00.
    posta("GERAL", 40);
    for (const char *outra : {"insert into consumo (cnthospedagem, idquarto, idhospede, tipo, unitario, total) values (%1, 1, 1, 'RESTAURANTE', 30, 30)",
                              "insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values (now(), 20, %1)"}) {
        // The snapshot is read before the other connection's insert, so the posting or advance
        // added next is one the window never saw.
        Fechamento f = fechamento(reais(340));
        f.pagamento1 = pagamento("DINHEIRO", 340);
        f.totalPagamentos = reais(340);
        QSqlQuery q(TestDatabase::otherWorkstation());
        // Each statement is written on another connection, standing for another workstation.
        ASSERT_TRUE(q.exec(QString::fromLatin1(outra).arg(cnt)));
        const DatabaseError erro = FechamentoConta::FecharConta(f, agora);
        EXPECT_TRUE(erro.message.contains("depois que a janela foi aberta")) << outra;
        // No cash was opened, so the absence of even the 50,00 opening shows the closing wrote
        // nothing at all.
        esperaNadaEscrito();
    }
}

TEST_F(FechamentoContaTest, NothingIsWrittenWhenALaterStepFails)
{
    Fechamento f = fechamento(reais(300));
    f.pagamento1 = pagamento("DINHEIRO", 200);
    // Refusal comes after the first payment's rows would have been written, so finding none shows
    // they were undone with the rest.
    f.pagamento2 = pagamento("CHEQUE", 100);  // a cheque form without its cheque: refused after the first payment's rows
    f.totalPagamentos = reais(300);
    // isValid true means an error was returned.
    EXPECT_TRUE(FechamentoConta::FecharConta(f, agora).isValid());
    esperaNadaEscrito();

    f.pagamento2 = {};
    f.abertura.reset();  // the box is closed and no opening was given
    // With the cash closed and no opening amount the closing refuses before writing.
    EXPECT_EQ(FechamentoConta::FecharConta(f, agora).message, "O caixa está fechado.");
    esperaNadaEscrito();
}

// A check-out cut by a lost connection at its last step (the room's state) says the connection
// dropped and that the account, its payment and the room stayed as they were: they did.
TEST_F(FechamentoContaTest, AClosingCutByALostConnectionSaysSoAndLeavesTheStayAsItWas)
{
    // Cash opened with 10,00, which must be the only cash row left after the interrupted closing.
    abreCaixa();
    TFFechaConta janela;
    ASSERT_TRUE(pagaEmDinheiro(janela));
    {
        // Shared: the stay's update reads the room for its foreign key; only the room's own update waits.
        const auto outra = derrubaNoMeio({QStringLiteral("select * from quarto where idquarto = %1 lock in share mode").arg(idQuarto)},
                                         QStringLiteral("update quarto set situacao%"));
        // The closing runs until its room update waits behind the other connection's share lock,
        // where the connection is cut.
        janela.btEncerraConta->click();
        EXPECT_TRUE(outra->ok());
    }
    // The window is not marked closed, and the one message is the interrupted-closing text.
    EXPECT_FALSE(janela.encerrada());
    EXPECT_EQ(caixas().texts(), QStringList{TFFechaConta::encerramentoInterrompido()});
    // Only the opening row remains, no receivable, the stay still open and the room still
    // occupied.
    EXPECT_EQ(caixa(), QStringList{"Abertura do caixa | A | + | 10.00 | 10.00"});
    EXPECT_EQ(linhas("receber"), 0);
    EXPECT_EQ(TestDatabase::scalar("select status from hospedagem where cnthospedagem = :c", {{"c", cnt}}).toString(), "A");
    EXPECT_EQ(TestDatabase::scalar("select situacao from quarto").toString(), "O");
}

// The server's failure reaches the check-out's boxes in words, reading the stay and closing it;
// its own text stays in the trace.
TEST_F(FechamentoContaTest, AServerFailureIsToldInWords)
{
    abreCaixa();
    {
        // Renaming a column the window reads makes loading the stay fail at the server.
        TestDatabase::execAsAdministrator("alter table consumo rename column total to total_fora");
        TFFechaConta janela;
        EXPECT_FALSE(janela.carrega(cnt));
        // The column is restored before any later check so the rest of the test and the next tests
        // read normally.
        TestDatabase::execAsAdministrator("alter table consumo rename column total_fora to total");
        // The failure is shown as the "database of another version" wording rather than the
        // server's text.
        EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::bancoDeOutraVersao});
    }
    caixas().clear();
    TFFechaConta janela;
    ASSERT_TRUE(pagaEmDinheiro(janela));
    // A trigger refusing every room update makes the closing fail at its room step.
    TestDatabase::execAsAdministrator("create trigger recusa_quarto before update on quarto for each row "
                                      "signal sqlstate '45000' set message_text = 'quarto recusado'");
    janela.btEncerraConta->click();
    // Dropped right after the click so later statements on quarto are not refused.
    TestDatabase::execAsAdministrator("drop trigger if exists recusa_quarto");
    EXPECT_FALSE(janela.encerrada());
    // The refusal is told as "account not closed" followed by the server-refused wording, and the
    // cash keeps only its opening.
    EXPECT_EQ(caixas().texts(), QStringList{"A conta não foi encerrada.\n" + FalhasDoServidor::servidorRecusou});
    EXPECT_EQ(caixa(), QStringList{"Abertura do caixa | A | + | 10.00 | 10.00"});
    EXPECT_EQ(TestDatabase::scalar("select status from hospedagem where cnthospedagem = :c", {{"c", cnt}}).toString(), "A");
}

// A closing whose answer was lost while the server could not be reached is asked about when the
// desk closes the account again: it was written, so the window says the account is closed and
// offers its receipt, never that another workstation closed it; nothing is paid twice.
TEST_F(FechamentoContaTest, AClosingLeftUndecidedIsToldAsMadeAndItsReceiptOffered)
{
    abreCaixa();
    TFFechaConta janela;
    ASSERT_TRUE(pagaEmDinheiro(janela));
    {
        // The commit's answer is lost after the stay's status update, then the server stays out of
        // reach.
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update hospedagem set status"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        janela.btEncerraConta->click();
        EXPECT_TRUE(rede.cortou());
        EXPECT_FALSE(janela.encerrada());
        EXPECT_EQ(caixas().lastText(), FalhasDoServidor::conexaoCaiuSemResposta);
        // The server becomes reachable again before the desk retries the closing.
        rede.volta();
        caixas().clear();
        // Asked about before the confirmation; should it be asked (the closing made again), answered.
        const QPointer<QTimer> confirmacao =
            DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *d) { d->BitBtn2->click(); });
        // The second click finds the first closing was written and reports it instead of closing
        // again.
        janela.btEncerraConta->click();
        // Stopping the pending handler keeps it from answering a dialog shown later.
        if (confirmacao)
            confirmacao->stop();
    }
    // The message names the room and points to "Recibo" for the receipt.
    EXPECT_EQ(caixas().texts(), QStringList{"O encerramento da conta do quarto 101, que ficou sem resposta do servidor, foi gravado: "
                                            "a conta está encerrada.\nImprima o recibo em \"Recibo\"."});
    EXPECT_TRUE(janela.encerrada());
    EXPECT_TRUE(janela.btRecibo->isEnabled());
    EXPECT_FALSE(janela.btEncerraConta->isEnabled());
    // One receivable and one cash receipt show the payment was booked only by the first click.
    EXPECT_EQ(linhas("receber"), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where memorando like 'Valor recebido%'").toInt(), 1);
}

// The check-out closed with its closing left undecided: a withdrawal on the cash tab meanwhile
// goes on without that answer, which the check-out tab tells, naming the room, when it is used
// again, its list of open stays read again without the closed one.
TEST_F(FechamentoContaTest, AClosingLeftUndecidedIsToldByTheCheckoutTabNotByAnotherWindow)
{
    abreCaixa();
    // Reason 1 for the withdrawal made below.
    TestDatabase::exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO')");
    // The open-stays list the check-out tab refreshes; it must be open so its count can be checked
    // afterwards.
    ASSERT_TRUE(dados->qyOcupado->open());
    AbaCheckout aba;
    QObject abaCaixa;
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^update hospedagem set status"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        {
            // The window is given the tab, so the undecided closing is reported through that tab.
            TFFechaConta janela(nullptr, &aba);
            ASSERT_TRUE(pagaEmDinheiro(janela));
            janela.btEncerraConta->click();
            EXPECT_TRUE(rede.cortou());
            EXPECT_EQ(caixas().lastText(), FalhasDoServidor::conexaoCaiuSemResposta);
        }
        rede.volta();
        caixas().clear();
        {
            // Marks the withdrawal as made in the cash tab's object for as long as it lives, so
            // the pending closing is not reported there.
            const LostCommit::MadeIn sangria(&abaCaixa, QStringLiteral("A sangria de R$ 5,00"));
            const DatabaseError erro = CaixaOperador::LancaSangria(reais(5), 1, QStringLiteral("troco"), agora);
            EXPECT_FALSE(erro.isValid()) << erro.message.toStdString();
        }
        // The withdrawal shows no message and is written even with the closing still undecided.
        EXPECT_EQ(caixas().texts(), QStringList()) << "not told in another window";
        EXPECT_EQ(linhas("sangrias"), 1) << "the other window's operation goes on";
        // Any check-out window the tab opens is rejected, so only the tab's message is seen.
        const QPointer<QTimer> outroCheckout = DialogDriver::whenShown<TFFechaConta>([](TFFechaConta *d) { d->reject(); });
        aba.btFechaContaClick();
        if (outroCheckout)
            outroCheckout->stop();
    }
    EXPECT_EQ(caixas().texts(),
              QStringList{"A operação de encerramento da conta do quarto 101, que ficou sem resposta do servidor, foi gravada."});
    // The closed stay is gone from the open-stays list once the tab reads it again.
    EXPECT_EQ(dados->qyOcupado->recordCount(), 0) << "the closed stay left the list";
    EXPECT_EQ(linhas("receber"), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from caixa where memorando like 'Valor recebido%'").toInt(), 1);
}

TEST_F(FechamentoContaTest, TwoWorkstationsClosingOneStayCloseItOnce)
{
    Fechamento f = fechamento(reais(300));
    f.pagamento1 = pagamento("DINHEIRO", 300);
    f.totalPagamentos = reais(300);
    // The other desk holds the stay and closes it once this desk's closing waits for it.
    DatabaseError erro;
    {
        // The other connection locks the stay row for update, then sets it closed once this desk's
        // statements start waiting for it.
        const EstacaoConcorrente outraEstacao(
            {QStringLiteral("select status from hospedagem where cnthospedagem = %1 for update").arg(cnt)}, QStringLiteral("%"),
            {QStringLiteral("update hospedagem set status = 'I' where cnthospedagem = %1 and status = 'A'").arg(cnt)});
        // Runs while the other desk holds the row, so this closing meets a stay already closed.
        erro = FechamentoConta::FecharConta(f, agora);
        EXPECT_TRUE(outraEstacao.ok());
    }
    EXPECT_EQ(TestDatabase::scalar(QStringLiteral("select status from hospedagem where cnthospedagem = %1").arg(cnt)).toString(), "I");
    EXPECT_EQ(erro.message, "Esta conta já foi encerrada em outra estação.");
    // No cash row, not even the opening, was left by the refused closing.
    EXPECT_EQ(linhas("caixa"), 0);

    // Once closed, closing it again from this desk is refused too.
    EXPECT_TRUE(FechamentoConta::FecharConta(f, agora).isValid());
    EXPECT_EQ(linhas("caixa"), 0);
}

TEST_F(FechamentoContaTest, TheWindowChecksOutAWalkInWithConsumptionAndAnAdvance)
{
    // Service 10 %, waiter commission 10 and surcharge 10 are turned on for the window's totals.
    TestDatabase::exec("update config set porcentagem = 'S', valorporcentagem = '10', comissaogarcon = 10, percentualacrescimo = 10");
    restauranteGeralEAdiantamento();

    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // 3 days (10th 09:00 to 12th 12:30) of 100,00 plus 10 %; consumption 65,00 + 5,00 + 5,00.
    EXPECT_EQ(janela.EdQuantDiaria->text(), "3");
    // Credits 405,00 are the 330,00 of lodging plus 75,00 consumption; the 100,00 advance is the
    // discount, so 305,00 is missing.
    EXPECT_EQ(janela.EdConsumo->text(), "75,00");
    EXPECT_EQ(janela.LbCreditos->text(), "R$ 405,00");
    EXPECT_EQ(janela.LbDescontos->text(), "R$ 100,00");
    EXPECT_EQ(janela.LbTotal->text(), "Faltam R$ 305,00");
    EXPECT_EQ(janela.windowTitle(), "Check-Out dia 12/03/2024 as 12:30");

    // The checks in their order.
    janela.btEncerraConta->click();
    // With no payment form the closing refuses first.
    EXPECT_EQ(caixas().lastText(), "Informe uma forma de pagamento!");
    janela.forma[0].EdForma->setText("DINHEIRO");
    janela.forma[0].IdFormaPag = idForma;
    // A 10,00 lodging discount needs a note, which is the next refusal.
    janela.EdDHospedagemR->setText("10,00");
    janela.CalculaTotalizadores();
    janela.btEncerraConta->click();
    EXPECT_EQ(caixas().lastText(), "Informe a observação do desconto!");
    janela.EdObs->setText("CLIENTE ANTIGO");
    janela.forma[0].EdValor->setText("350,00");
    janela.CalculaTotalizadores();
    // 405 − 100 − 10 = 295 owed, so 350,00 paid leaves 55,00 change.
    EXPECT_EQ(janela.LbTotal->text(), "Troco R$ 55,00");

    // Esc on the confirmation cancels as "Cancelar" does: nothing is written.
    DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *d) { QTest::keyClick(d->BitBtn2, Qt::Key_Escape); });
    // The Esc handler stays queued on the confirmation, so this click writes nothing.
    janela.btEncerraConta->click();
    EXPECT_FALSE(janela.encerrada());
    // Only the opening row is in the cash log.
    EXPECT_EQ(linhas("caixa"), 1);

    DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *d) { d->BitBtn2->click(); });
    janela.btEncerraConta->click();
    // After a confirmed closing the window locks its inputs and allows the receipt.
    ASSERT_TRUE(janela.encerrada());
    EXPECT_FALSE(janela.btEncerraConta->isEnabled());
    EXPECT_FALSE(janela.EdObs->isEnabled());
    EXPECT_TRUE(janela.btRecibo->isEnabled());
    // The opening's 10,00 plus 350 is 360, less the 55,00 change is 305.
    EXPECT_EQ(caixa().mid(1).join("\n").toStdString(), (QStringList{"Valor recebido do quarto 101 em dinheiro | E | + | 350.00 | 360.00",
                                           "Troco Do quarto 101 | S | - | 55.00 | 305.00"}.join("\n").toStdString()));
    // The stay keeps the daily rate, the days, the 10 % service, the discount and its note.
    EXPECT_EQ(TestDatabase::scalar("select concat(status, ' ', vldiaria, ' ', diarias, ' ', taxahospedagem, ' ', vldesconto, ' ', obsdesconto) from hospedagem")
                  .toString(),
              "I 100.00 3 10.0000 10.00 CLIENTE ANTIGO");
}

// The receipt printed again later from the back office is the one the check-out printed, in
// every layout, whatever the rates are by then.
TEST_F(FechamentoContaTest, TheReprintOfAClosedStayIsTheCheckoutReceiptWhateverTheRatesNow)
{
    QTemporaryDir pasta;
    const QString lpt1 = pasta.filePath(QStringLiteral("lpt1.prn"));
    // The printer for LPT1 is a file in a temporary folder, so the printed bytes can be read back.
    dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("LPT1"), lpt1);
    // Records report previews instead of showing them, for the layouts that preview.
    ReportPreview::Recorder &previas = ReportPreview::Recorder::install();
    // Surcharge 2 % on top, layout '2' and a receipt header.
    TestDatabase::exec("update config set porcentagem = 'S', valorporcentagem = '10', comissaogarcon = 10, percentualacrescimo = 10,"
                       " TxAcrescimo = 2, tiporel = '2', ImpressoraHotel = '', logotipo = '', topo1 = 'HOTEL VESQUIM'");
    restauranteGeralEAdiantamento();
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    janela.forma[0].EdForma->setText("DINHEIRO");
    janela.forma[0].IdFormaPag = idForma;
    janela.forma[0].EdValor->setText("400,00");
    janela.EdDHospedagemR->setText("10,00");
    janela.EdObs->setText("CLIENTE ANTIGO");
    janela.CalculaTotalizadores();
    DialogDriver::whenShown<TfmAtencao>([](TfmAtencao *d) { d->BitBtn2->click(); });
    janela.btEncerraConta->click();
    ASSERT_TRUE(janela.encerrada());
    // 330 + 75 credits + 2 % = 413,10; less 10,00 and the 100,00 advance.
    EXPECT_EQ(TestDatabase::scalar("select concat(percrestaurante, ' ', comissaogarcon, ' ', totalgeral) from hospedagem").toString(),
              "10.0000 10.0000 303.10");

    struct Layout {
        const char *tipoRel;
        QList<Messages::Answer> respostasCheckout;  // after "Deseja realmente emitir recibo?"
    };
    const Messages::Answer sim = Messages::Answer::Yes, nao = Messages::Answer::No;
    // Layout codes with the answers each asks after "Deseja realmente emitir recibo?"; layout '2'
    // asks nothing more.
    const Layout layouts[] = {{"2", {}}, {"0", {nao, sim}}, {"1", {sim}}, {"3", {nao, sim}}};
    for (const Layout &l : layouts) {
        // Rates are set back to those of the closing before each check-out print.
        TestDatabase::exec("update config set porcentagem = 'S', valorporcentagem = '10', comissaogarcon = 10,"
                           " percentualacrescimo = 10, TxAcrescimo = 2, tiporel = :t", {{"t", l.tipoRel}});
        // The file is removed so what is read afterwards is this print alone.
        QFile::remove(lpt1);
        caixas().clear();
        // The first Yes answers "Deseja realmente emitir recibo?", then the layout's own answers
        // follow.
        caixas().answerNextYes();
        for (Messages::Answer r : l.respostasCheckout)
            caixas().answerNext(r);
        janela.btRecibo->click();
        const QByteArray noCheckout = leArquivo(lpt1);
        const size_t previasAntes = previas.previews().size();

        // Rates changed since, and a reprint that asks nothing.
        TestDatabase::exec("update config set valorporcentagem = '30', comissaogarcon = 25, percentualacrescimo = 50, TxAcrescimo = 9");
        caixas().clear();
        QFile::remove(lpt1);
        // The reprint is expected to ask nothing, so no answer is queued.
        ReemiteRecibo(cnt);
        EXPECT_TRUE(caixas().texts().isEmpty()) << l.tipoRel;
        // Layout '2' prints to the file: the reprint's bytes equal the check-out's and a stored
        // golden file.
        if (QByteArray(l.tipoRel) == "2") {
            ASSERT_FALSE(noCheckout.isEmpty());
            EXPECT_EQ(leArquivo(lpt1), noCheckout);
            confereGolden(noCheckout, PASTA_GOLDEN, "recibo-reemitido-40-colunas.bin");
            EXPECT_TRUE(noCheckout.contains("TOTAL: R$ 303,1")) << noCheckout.constData();
            continue;
        }
        // The other layouts add one preview each; the one before the reprint's is the check-out's.
        ASSERT_EQ(previas.previews().size(), previasAntes + 1) << l.tipoRel;
        QStringList checkout, reemitido;
        for (const ReportPage &p : previas.previews()[previasAntes - 1].pages)
            checkout << p.lines();
        for (const ReportPage &p : previas.previews().back().pages)
            reemitido << p.lines();
        // Layout 0 reprinted names the service rate the stay was charged; at the check-out it does not.
        if (QByteArray(l.tipoRel) == "0")
            checkout.replaceInStrings(QStringLiteral("TAXA DE SERVIÇO........:"), QStringLiteral("TAXA DE SERVIÇO (10%).:"));
        EXPECT_EQ(reemitido.join(u'\n').toStdString(), checkout.join(u'\n').toStdString()) << l.tipoRel;
    }
}

// A change of rate after 2 days (100,00 to 150,00) recorded 200,00 over 2 days: of the 3 days
// charged only the last is at 150,00, in the window, the stay's columns and the receipt.
TEST_F(FechamentoContaTest, PeriodsClosedByAChangeOfRateAreBilledOnceAtTheirOwnRate)
{
    // 200,00 already recorded for the first 2 days, at the new rate of 150 for the rest.
    TestDatabase::exec("update hospedagem set vldiaria = 150, vlaltera = 200, diasaltera = 2");
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                       "values (now(), 10, 'Abertura do caixa', 'A', 10, '+', 'ADMIN')");
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // Of the 3 days only 1 is left at 150, giving 200 + 150 = 350 credits.
    EXPECT_EQ(janela.EdQuantDiaria->text(), "1");
    EXPECT_EQ(janela.EdValorAltera->text(), "200,00");
    EXPECT_EQ(janela.EdDiasAltera->text(), "2");
    EXPECT_EQ(janela.LbCreditos->text(), "R$ 350,00");

    janela.forma[0].EdForma->setText("DINHEIRO");
    janela.forma[0].IdFormaPag = idForma;
    janela.forma[0].EdValor->setText("350,00");
    janela.CalculaTotalizadores();
    // Closes through the window's method directly, without the confirmation.
    ASSERT_TRUE(janela.FecharConta(std::nullopt));
    EXPECT_EQ(TestDatabase::scalar("select concat(diarias, ' ', total, ' ', vldiaria, ' ', vlaltera, ' ', diasaltera) from hospedagem").toString(),
              "1 350.00 150.00 200.00 2");
    // The receipt read from the database charges the same 350,00 for the days.
    const auto recibo = ReciboHospedagem::le(TestDatabase::connection(), cnt, {}, {});
    ASSERT_TRUE(recibo);
    EXPECT_EQ(recibo->diariasValor(), reais(350));
}

// Another desk moved the stay to another room or changed its rate after the window read it:
// the closing refuses instead of writing the window's old figures over them.
TEST_F(FechamentoContaTest, AStayChangedElsewhereWhileTheWindowIsOpenIsNotClosed)
{
    // A free room ('A') the stay can be moved to.
    const int outroQuarto = inserido("insert into quarto (nome, situacao) values ('102', 'A')");
    const QString mudancas[] = {
        QStringLiteral("update hospedagem set idquarto = %1, vltransferencia = 100, diastransferencia = 2").arg(outroQuarto),
        QStringLiteral("update hospedagem set vldiaria = 150, vlaltera = 200, diasaltera = 2"),
    };
    for (const QString &mudanca : mudancas) {
        Fechamento f = fechamento(reais(300));
        f.pagamento1 = pagamento("DINHEIRO", 300);
        f.totalPagamentos = reais(300);
        QSqlQuery outra(TestDatabase::otherWorkstation());
        // The change is committed on the other connection after the snapshot was read by
        // fechamento.
        ASSERT_TRUE(outra.exec("start transaction"));
        ASSERT_TRUE(outra.exec(mudanca));
        ASSERT_TRUE(outra.exec("commit"));
        const DatabaseError erro = FechamentoConta::FecharConta(f, agora);
        EXPECT_TRUE(erro.message.contains("alterada em outra estação")) << mudanca.toStdString() << erro.message.toStdString();
        EXPECT_EQ(linhas("caixa"), 0);
        EXPECT_EQ(TestDatabase::scalar("select status from hospedagem").toString(), "A");
        // The stay's room and rates are restored so the next change starts from the same stay.
        TestDatabase::exec("update hospedagem set idquarto = :q, vldiaria = 100, vltransferencia = null, diastransferencia = null,\n"
                           "vlaltera = null, diasaltera = null", {{"q", idQuarto}});
    }
    // The refused closing left the other room as it was.
    EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", outroQuarto}}).toString(), "A");
}

// The card fee is the exact percentage rounded half up to the centavo: 30,00 at 1,15 % is 0,345.
// The memos change the case of the letters A to Z only, as the history's books hold them: the
// accented letters of the form and of the house's word stay as they are.
TEST_F(FechamentoContaTest, TheCardFeeIsRoundedHalfUpToTheCentavo)
{
    Fechamento f = fechamento(reais(30));
    f.descricaoQuarto = QStringLiteral("SUÍTE");
    f.pagamento1 = pagamento("CARTÃO", 30);
    f.pagamento1.cartao = "VISA";
    f.pagamento1.idCartao = idCartao;
    // 11500 units is the 1,15 % of the comment; 30,00 × 1,15 % = 0,345 rounds to 0,35.
    f.pagamento1.percCartao = Percentual::fromUnidades(11500);
    f.totalPagamentos = reais(30);
    ASSERT_EQ(FechamentoConta::FecharConta(f, agora).message.toStdString(), "");
    EXPECT_EQ(TestDatabase::scalar("select valor from despesa").toString(), "0.35");
    // 50,00 opening − 0,35 = 49,65, plus 30,00 = 79,65; "SUÍTE" and "CARTÃO" are lower-cased in A
    // to Z only.
    EXPECT_EQ(caixa().mid(1).join("\n").toStdString(), (QStringList{"Tarifa do cartão visa suÍte 101 | S | - | 0.35 | 49.65",
                                                                   "Valor recebido do suÍte 101 em cartÃo | E | + | 30.00 | 79.65"}
                                                             .join("\n")
                                                             .toStdString()))
        << "the form's whole description, its letters A to Z in lower case";
}

// The payment-form and card lookups are titled with the main window's header, not the room's.
TEST_F(FechamentoContaTest, PaymentFormAndCardLookupsAreTitledWithTheMainWindowsHeader)
{
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // The window's own title names the room; the lookups must not use it.
    ASSERT_EQ(janela.LbTitulo->text(), "Fechamento Do Quarto 101");
    for (void (TFFechaConta::*escolha)() : {&TFFechaConta::BotForma1Click, &TFFechaConta::BotCartao2Click}) {
        QString titulo;
        DialogDriver::whenShown<TfmPesquisa>([&titulo](TfmPesquisa *p) {
            titulo = p->lbDescricao->text();
            // Rejecting the lookup leaves the payment unchanged.
            p->reject();
        });
        (janela.*escolha)();
        EXPECT_EQ(titulo, "Módulo Operação");
    }
}

// Esc while an edit holds the focus keeps the window and what was typed.
TEST_F(FechamentoContaTest, EscInAnEditDoesNotCloseTheWindow)
{
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // Shown so visibility after the key press is meaningful.
    janela.show();
    janela.EdObs->setFocus();
    janela.EdObs->setText("CLIENTE ANTIGO");
    QTest::keyClick(janela.EdObs, Qt::Key_Escape);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.EdObs->text(), "CLIENTE ANTIGO");
}

// Percentages are read strictly: what is not a rate from 0 to 100 is refused and the totals keep
// their last values (no discount of billions from "1e300" or "nan").
TEST_F(FechamentoContaTest, PercentageEditsRefuseWhatIsNotARate)
{
    TFFechaConta janela;
    ASSERT_TRUE(janela.carrega(cnt));
    // Each text is refused with a message naming it, and the discounts stay at 0,00.
    for (const char *texto : {"nan", "inf", "1e300", "-5", "101", "2,555"}) {
        janela.EdDConsumoP->setText(texto);
        janela.CalculaTotalizadores();
        EXPECT_EQ(janela.LbDescontos->text(), "R$ 0,00") << texto;
        EXPECT_TRUE(caixas().lastText().startsWith(QStringLiteral("\"%1\" não é um percentual válido").arg(texto))) << texto;
    }
    janela.EdDConsumoP->setText("0");
    // 12,5 % of the 300,00 lodging is 37,50.
    janela.EdDHospedagemP->setText("12,5");
    janela.CalculaTotalizadores();
    EXPECT_EQ(janela.LbDescontos->text(), "R$ 37,50");
}

TEST_F(FechamentoContaTest, AStayThatIsNoLongerOpenDoesNotOpenTheWindow)
{
    // A closed stay cannot be loaded into the window, which says so.
    TestDatabase::exec("update hospedagem set status = 'I'");
    TFFechaConta janela;
    EXPECT_FALSE(janela.carrega(cnt));
    EXPECT_EQ(caixas().lastText(), "Esta hospedagem não está aberta.");
}

} // namespace
