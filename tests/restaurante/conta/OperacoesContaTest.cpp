/*
 * Tests of adding, removing and finalizing restaurant account payments against a test database:
 * each test seeds accounts, posts consumption lines and payments, calls Adiciona, Exclui or
 * Finaliza, and then compares the cash book, expenses, account totals and audit rows with exact
 * expected text. SetUp seeds one open table, one order and one self-service account. The helpers
 * conta and consome build a Conta and its lines. The helper finalizacao reads the account's
 * movements back into a Finalizacao that each test fills with fees, discount or opening amount. A
 * refusal is checked both by its message and by nothing having been written.
 */
#include "caixa/CaixaOperador.h"
#include "conta/OperacoesConta.h"
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"

#include <QSqlQuery>
#include <vector>

namespace {

using namespace OperacoesConta;
using CalculoConta::TipoConta;

// Gives audit descriptions a fixed prefix: code 21 reads "Cancelamento da mesa …" and every other
// code reads "Encerramento da conta …". The expected audit texts below, such as those for code 23,
// are built on the second prefix.
class DadosTeste : public ModuloDados {
public:
    QString textoAnormalidade(int codigo, const QString &texto) const override
    {
        return codigo == 21 ? QStringLiteral("Cancelamento da mesa ") + texto : QStringLiteral("Encerramento da conta ") + texto;
    }
};

// Shorthand for amounts in cents, so c(4590) is 45,90.
Money c(qint64 centavos) { return Money::fromCents(centavos); }

class OperacoesContaTest : public ProgramaTeste<DadosTeste> {
protected:
    // Each call seeds the same ids: table '5' with open registration 4, order 7 in status 'E', and
    // self-service 3. It also seeds two card brands, brand 1 at 3 % and brand 2 at 2.5 %. The
    // per-case loop below calls it again, so every case starts from these rows.
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The cash and card payment-form ids are read from rows already present after the base
        // SetUp, matched by description.
        dinheiro = TestDatabase::scalar("select idformapag from formapagamento where descricao = 'DINHEIRO'").toInt();
        cartao = TestDatabase::scalar("select idformapag from formapagamento where descricao = 'CARTÃO'").toInt();
        TestDatabase::exec("insert into cartao (idcartao, bandeira, percentual) values (1, 'VISA', 3), (2, 'MASTER', 2.5)");
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '5', 'D')");
        TestDatabase::exec("insert into regmesa (IdRegMesa, IdMesa, Status, DataHora) values (4, 1, 'A', now())");
        TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (7, 'P', 'E', now())");
        TestDatabase::exec("insert into selfservice (IdSelfService, Status, DataHora) values (3, 'A', now())");
    }
    // Maps each kind to the seeded account. The table carries its name "5", which the cash memos
    // use, for example "Restaurante - Pagamento 5". SelfService leaves the switch and gets id 3.
    static Conta conta(TipoConta tipo)
    {
        switch (tipo) {
        case TipoConta::Mesa: return {tipo, 4, QStringLiteral("5")};
        case TipoConta::Pedido: return {tipo, 7, {}};
        case TipoConta::SelfService: break;
        }
        return {tipo, 3, {}};
    }
    // Posts one line of quantity 1 whose unit value and total are both the given amount. It is
    // keyed by the id column of the account's kind.
    static void consome(const Conta &k, Money total)
    {
        const char *coluna = k.tipo == TipoConta::Mesa ? "IdRegMesa" : k.tipo == TipoConta::Pedido ? "IdRefeicao" : "IdSelfService";
        TestDatabase::exec(QStringLiteral("insert into consumorefeicao (%1, Descricao, Quantidade, VUnitario, VTotal) values (:c, 'X', 1, :v, :v)")
                               .arg(QLatin1String(coluna)),
                           {{"c", k.idConta}, {"v", total.toDecimalText()}});
    }
    // Copies what LeMovimentos reads now: consumption, and the sums of payments and advances. If a
    // line is posted after this call, the Finalizacao no longer matches the account, which the
    // change-refusal test relies on.
    Finalizacao finalizacao(const Conta &k)
    {
        const auto m = LeMovimentos(k);
        Finalizacao f;
        f.conta = k;
        f.consumo = m->consumo;
        f.pagamentos = m->somaPagamentos();
        f.adiantamentos = m->somaAdiantamentos();
        return f;
    }
    // Returns the first column of each row as text. A failed statement is recorded as a test
    // failure and gives an empty list.
    static std::vector<std::string> linhas(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection());
        EXPECT_TRUE(q.exec(sql));
        std::vector<std::string> r;
        while (q.next())
            r.push_back(q.value(0).toString().toStdString());
        return r;
    }
    // Returns the cash book in insertion order as "memo | type | sign | value | running balance".
    static std::vector<std::string> caixa()
    {
        return linhas("select concat_ws(' | ', memorando, tipolanc, sinal, valor, saldofinal) from caixa order by idcaixa");
    }
    static int conta(const char *tabela) { return TestDatabase::scalar(QStringLiteral("select count(*) from %1").arg(tabela)).toInt(); }

    int dinheiro = 0, cartao = 0;
    // Every finalizing is stamped with this instant. The expected expense and audit timestamps
    // derive from it.
    const QDateTime agora{QDate(2024, 5, 10), QTime(21, 15)};
};

// One payment to post before finalizing. idCartao is the card brand and is passed even for cash,
// where it must not be kept.
struct Pago {
    Tipo tipo;
    bool emCartao;
    int idCartao;
    qint64 centavos;
};

// One hand-computed finalizing, with its expected cash rows, expense rows and stored totals.
struct Caso {
    const char *nome;
    TipoConta tipo;
    std::vector<qint64> consumo;
    std::vector<Pago> pagos;
    qint64 txEntrega;
    double percentual;
    qint64 desconto;
    std::optional<qint64> abertura;   // the box is closed and opened with this; else open at 100,00
    std::vector<std::string> caixa;   // the rows written
    std::vector<std::string> despesas;
    std::string totais;
};

TEST_F(OperacoesContaTest, FinalizingBooksCashFeesChangeAndTotalsOfHandComputedAccounts)
{
    // Traced for the table case. Consumption is 100,00 and the 10 % fee is 10,00, so 110,00 is
    // due. Cash 50 plus cards 40 and 30 makes 120,00, so change is 10,00. Card fees are 3 % of
    // 40,00 = 1,20 and 2.5 % of 30,00 = 0,75. The balance runs 20,00 → 18,80 → 18,05 → 138,05 →
    // 128,05. For the order, 45,90 + 5,00 − 0,90 = 50,00 is paid exactly, and the card fee 0,60 is
    // 3 % of 20,00.
    const Caso casos[] = {
        {"table: cash and two cards, 10 % waiter fee, change",
         TipoConta::Mesa, {6000, 2000, 2000},
         {{Tipo::Pagamento, false, 0, 5000}, {Tipo::Pagamento, true, 1, 4000}, {Tipo::Pagamento, true, 2, 3000}},
         0, 10, 0, 2000,
         {"Restaurante - Abertura do caixa | A | + | 20.00 | 20.00",
          "Restaurante - Tarifa De Cartão De Credito 5 | S | - | 1.20 | 18.80",
          "Restaurante - Tarifa De Cartão De Credito 5 | S | - | 0.75 | 18.05",
          "Restaurante - Pagamento 5 | E | + | 120.00 | 138.05",
          "Restaurante - Troco 5 | S | - | 10.00 | 128.05"},
         {"Tarifa cartão de crédito 5 | 1.20 | S | 2024-05-10 21:15:02",
          "Tarifa cartão de crédito 5 | 0.75 | S | 2024-05-10 21:15:02"},
         "F | 10.00 | 110.00 | 0.00 | 110.00"},
        {"order: delivery fee, discount, a card advance, paid exactly",
         TipoConta::Pedido, {4590},
         {{Tipo::Pagamento, false, 0, 3000}, {Tipo::Adiantamento, true, 1, 2000}},
         500, 0, 90, std::nullopt,
         {"Restaurante - Tarifa De Cartão De Credito Pedido n | S | - | 0.60 | 99.40",
          "Restaurante - Pagamento Pedido nº 7 | E | + | 50.00 | 149.40"},
         {"Tarifa cartão de crédito Pedido nº 7 | 0.60 | S | 2024-05-10 21:15:01"},
         "F | 5.00 | 45.90 | 0.90 | 50.00"},
        {"self-service: waiter fee, cash with change",
         TipoConta::SelfService, {2000},
         {{Tipo::Pagamento, false, 0, 2500}},
         0, 10, 0, std::nullopt,
         {"Restaurante - Pagamento Self-Service Nº 3 | E | + | 25.00 | 125.00",
          "Restaurante - Troco Self-Service nº 3 | S | - | 3.00 | 122.00"},
         {},
         "F | 2.00 | 22.00 | 0.00 | 22.00"},
    };
    // Each case starts from a fresh SetUp and ends with its own TearDown. The SetUp after the loop
    // leaves the fixture set up for the TearDown that gtest runs after the body.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        SetUp();
        // Without an opening amount, the login's box is seeded open at 100,00. With one, the box
        // has no rows, and the finalizing opens it itself; that opening is the first expected row
        // of the table case, 20,00.
        if (!k.abertura)
            TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                               " values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
        const Conta ct = conta(k.tipo);
        for (qint64 v : k.consumo)
            consome(ct, c(v));
        // A returned error that is not valid means the payment was taken.
        for (const Pago &p : k.pagos)
            ASSERT_FALSE(Adiciona(ct, p.tipo, p.emCartao ? cartao : dinheiro, p.idCartao, c(p.centavos)).isValid());
        Finalizacao f = finalizacao(ct);
        f.txEntrega = c(k.txEntrega);
        f.percentualGarcon = *Percentual::fromDouble(k.percentual);
        f.desconto = c(k.desconto);
        if (k.abertura)
            f.abertura = c(*k.abertura);
        // An empty message means the account was finalized.
        ASSERT_EQ(Finaliza(f, agora).message.toStdString(), "");

        std::vector<std::string> escrito = caixa();
        // The seeded opening row is dropped so the comparison covers only what the finalizing
        // wrote.
        if (!k.abertura)
            escrito.erase(escrito.begin());
        EXPECT_EQ(escrito, k.caixa);
        EXPECT_EQ(linhas("select concat_ws(' | ', descricao, valor, pagamentorealizado, datagravacao) from despesa order by iddespesa"),
                  k.despesas);
        const char *sqlTotais[] = {
            "select concat_ws(' | ', Status, TxGarcon, VTotal, VDesconto, VFinal) from regmesa",
            "select concat_ws(' | ', Status, TxEntrega, VTotal, PDesconto, VFinal) from refeicao",
            "select concat_ws(' | ', Status, TxGarcon, VConsumo, VDesconto, VFinal) from selfservice",
        };
        // The query array is indexed by the enum's value, so its order must follow TipoConta:
        // table, order, self-service.
        const std::vector<std::string> totais = linhas(sqlTotais[int(k.tipo)]);
        ASSERT_EQ(totais.size(), 1u);
        EXPECT_EQ(totais[0], k.totais);
        // Only the discounted order case expects an audit row, and its text uses DadosTeste's
        // "Encerramento da conta" prefix.
        EXPECT_EQ(linhas("select descricao from anormal"),
                  k.desconto ? std::vector<std::string>{"Encerramento da conta Pedido nº 7 com desconto de R$ 0,90"}
                             : std::vector<std::string>{});
        TearDown();
    }
    SetUp();
}

TEST_F(OperacoesContaTest, AnAccountIsFinalizedOnceAndAChangedAccountIsRefused)
{
    const Conta mesa = conta(TipoConta::Mesa);
    consome(mesa, c(1000));
    ASSERT_FALSE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(1000)).isValid());
    Finalizacao f = finalizacao(mesa);
    // No cash row exists in this test, so the finalizing must open the box, here with 0,00.
    f.abertura = c(0);

    // Another workstation finalizes it while this one is finalizing: it holds the row until this
    // one waits for it, then commits. Nothing is written here.
    {
        EstacaoConcorrente outra({QStringLiteral("update regmesa set Status = 'F' where IdRegMesa = 4")}, QStringLiteral("update regmesa%"));
        ASSERT_TRUE(outra.ok());
        EXPECT_EQ(Finaliza(f, agora).message.toStdString(), "Conta já encerrada");
    }
    // The refusal wrote neither the opening nor any payment row.
    EXPECT_EQ(conta("caixa"), 0);

    // With the table reopened, the same Finalizacao succeeds once. A repeat is refused and adds no
    // cash row, and a new payment on the closed account is refused as well.
    TestDatabase::exec("update regmesa set Status = 'A'");
    ASSERT_FALSE(Finaliza(f, agora).isValid());
    const int linhasCaixa = conta("caixa");
    EXPECT_EQ(Finaliza(f, agora).message.toStdString(), "Conta já encerrada");
    EXPECT_EQ(conta("caixa"), linhasCaixa);
    EXPECT_TRUE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(100)).message.startsWith("Conta já encerrada"));

    // A line posted by another workstation while this one finalizes (it holds the order, as a
    // posting does, until this one waits for it): refused, the order stays open.
    const Conta pedido = conta(TipoConta::Pedido);
    // This is built before the other station posts its 5,00 line, so what the finalizing expects
    // differs from what it then finds.
    Finalizacao p = finalizacao(pedido);
    {
        EstacaoConcorrente outra({QStringLiteral("select Status from refeicao where IdRefeicao = 7 for update"),
                                  QStringLiteral("insert into consumorefeicao (IdRefeicao, Descricao, Quantidade, VUnitario, VTotal)"
                                                 " values (7, 'X', 1, 5, 5)")},
                                 QStringLiteral("update refeicao%"));
        ASSERT_TRUE(outra.ok());
        EXPECT_TRUE(Finaliza(p, agora).message.startsWith("A conta mudou"));
    }
    // The order keeps its seeded status 'E'.
    EXPECT_EQ(TestDatabase::scalar("select Status from refeicao").toString(), "E");

    // The cash box closed and no opening amount: refused.
    TestDatabase::exec("delete from caixa");
    p = finalizacao(pedido);
    EXPECT_EQ(Finaliza(p, agora).message.toStdString(), "O caixa está fechado.");
    EXPECT_EQ(TestDatabase::scalar("select Status from refeicao").toString(), "E");
    EXPECT_EQ(conta("caixa"), 0);
}

TEST_F(OperacoesContaTest, TheFinalizingItselfRefusesADiscountAboveTheAmountDueOrWithoutTheRight)
{
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                       " values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    // In the refusals, the cap in the message is what is due: the table's 100,00 plus its 10 % fee
    // gives 110,00. The order's 97,00 plus 8,00 delivery is exactly 105,00, so discounting all of
    // it finalizes at 0,00 with nothing booked. The last case is refused by permission alone.
    const struct {
        const char *nome;
        TipoConta tipo;
        qint64 consumo, txEntrega;
        double percentual;
        qint64 pago, desconto;
        const char *descontoP;
        std::string recusa;  // empty: finalized
    } casos[] = {
        {"order of 97,00, nothing paid, 150,00 off", TipoConta::Pedido, 9700, 0, 0, 0, 15000, "S",
         "O desconto não pode passar do valor da conta (R$ 97,00)."},
        {"table of 100,00 and its fee, paid, 150,00 off", TipoConta::Mesa, 10000, 0, 10, 10000, 15000, "S",
         "O desconto não pode passar do valor da conta (R$ 110,00)."},
        {"order with its delivery fee all off", TipoConta::Pedido, 9700, 800, 0, 0, 10500, "S", ""},
        {"a discount without the right", TipoConta::SelfService, 2000, 0, 0, 2000, 100, "N",
         "Usuario Não Tem Permissão Para esta Operação"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // The discount right is switched for every permission row before each case.
        TestDatabase::exec("update permisso set DescontoP = :d", {{"d", k.descontoP}});
        const Conta ct = conta(k.tipo);
        consome(ct, c(k.consumo));
        if (k.pago) {
            ASSERT_FALSE(Adiciona(ct, Tipo::Pagamento, dinheiro, 0, c(k.pago)).isValid());
        }
        // Cash rows accumulate across cases, so each case compares against its own snapshot.
        const std::vector<std::string> antes = caixa();
        const int auditoria = conta("anormal");
        Finalizacao f = finalizacao(ct);
        f.txEntrega = c(k.txEntrega);
        f.percentualGarcon = *Percentual::fromDouble(k.percentual);
        f.desconto = c(k.desconto);
        EXPECT_EQ(Finaliza(f, agora).message.toStdString(), k.recusa);
        if (k.recusa.empty()) {
            EXPECT_EQ(caixa(), antes) << "nothing received, no change";
            EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, VFinal) from refeicao").toString(), "F | 0.00");
        } else {
            EXPECT_EQ(caixa(), antes);
            EXPECT_EQ(conta("anormal"), auditoria);
        }
        // These statements reopen every account and remove its lines and payments, so the next
        // case sees only its own consumption.
        TestDatabase::exec("update regmesa set Status = 'A'");
        TestDatabase::exec("update refeicao set Status = 'A'");
        TestDatabase::exec("update selfservice set Status = 'A'");
        TestDatabase::exec("delete from consumorefeicao");
        TestDatabase::exec("delete from pagrefeicao");
    }
}

TEST_F(OperacoesContaTest, APaymentIsTakenOnlyWhileTheCashBookCanBookItAtTheFinalizing)
{
    // The cash columns hold up to 9999999999999,99; this login's balance is 100,00.
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                       " values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    const Conta mesa = conta(TipoConta::Mesa);
    consome(mesa, c(10000));
    // The cap is the column maximum minus the 100,00 balance: 9999999999999,99 − 100,00 =
    // 9999999999899,99. The 999999999999900-cent payment exceeds it. The 999999999989998-cent
    // payment then fits, leaving only 0,01, so an advance of 0,02 is refused and one of 0,01 is
    // taken.
    EXPECT_EQ(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(999999999999900)).message.toStdString(),
              "O caixa não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 9.999.999.999.899,99.");
    ASSERT_FALSE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(999999999989998)).isValid());
    EXPECT_EQ(Adiciona(mesa, Tipo::Adiantamento, dinheiro, 0, c(2)).message.toStdString(),
              "O caixa não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 0,01.");
    ASSERT_FALSE(Adiciona(mesa, Tipo::Adiantamento, dinheiro, 0, c(1)).isValid());
    EXPECT_EQ(conta("pagrefeicao") + conta("adiantamento"), 2);

    // What was taken is booked.
    ASSERT_EQ(Finaliza(finalizacao(mesa), agora).message.toStdString(), "");
    // All 9999999999899,99 taken is booked as one payment, filling the balance to the maximum. The
    // change is that amount minus the 100,00 due, leaving 100,00 opening + 100,00 due = 200,00.
    EXPECT_EQ(caixa(), (std::vector<std::string>{"Abertura do caixa | A | + | 100.00 | 100.00",
                                                 "Restaurante - Pagamento 5 | E | + | 9999999999899.99 | 9999999999999.99",
                                                 "Restaurante - Troco 5 | S | - | 9999999999799.99 | 200.00"}));
}

// A closing of the cash box carries the login's book into the general cash's running balance: a
// payment that would pass what that balance stores is refused, whether the login's box is open
// or not (a closed box is opened at the finalizing, its opening counted then). So are fees the
// account's total could not store. Nothing is written.
TEST_F(OperacoesContaTest, MoneyTheCashOrTheAccountCouldNotStoreIsRefusedOpenOrClosed)
{
    // The general cash holds 1000,00. A closed box therefore allows 9999999999999,99 − 1000,00,
    // and an open box at 100,00 allows 100,00 less than that.
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, memorando, sinal)"
                       " values (1, now(), 1000, 1000, 'OUTRO', 'F', 'Fechamento do caixa', '+')");
    const Conta mesa = conta(TipoConta::Mesa);
    consome(mesa, c(2400));
    const auto recusa = [](const char *resta) {
        return std::string("O caixa não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ ") + resta + ".";
    };
    // Closed (no row of this login), then open with 100,00.
    EXPECT_EQ(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(999999999999900)).message.toStdString(), recusa("9.999.999.998.999,99"));
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                       " values (now(), 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    EXPECT_EQ(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(999999999999900)).message.toStdString(), recusa("9.999.999.998.899,99"));
    EXPECT_EQ(conta("pagrefeicao"), 0);

    // Taken while the box was closed; the opening asked at the finalizing no longer leaves room.
    TestDatabase::exec("delete from caixa");
    // The payment is 9999999998000,00. An opening of 1000,00 at the finalizing cuts the room to
    // 9999999997999,99, below what was taken, so the finalizing is refused.
    ASSERT_FALSE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(999999999800000)).isValid());
    Finalizacao f = finalizacao(mesa);
    f.abertura = c(100000);
    EXPECT_EQ(Finaliza(f, agora).message.toStdString(), recusa("9.999.999.997.999,99"));
    EXPECT_EQ(conta("caixa"), 0);
    EXPECT_EQ(TestDatabase::scalar("select Status from regmesa").toString(), "A");

    // A waiter's fee on a consumption the total can barely store.
    const Conta ss = conta(TipoConta::SelfService);
    // The consumption is 9999999999990,00, so only 9,99 of fee fits in the total, far below the 10
    // % asked.
    consome(ss, c(999999999999000));
    Finalizacao g = finalizacao(ss);
    g.percentualGarcon = Percentual::inteiro(10);
    g.abertura = c(0);
    EXPECT_EQ(Finaliza(g, agora).message.toStdString(),
              "O total da conta não comporta este valor.\nO maior valor que a taxa desta conta ainda aceita é R$ 9,99.");
    EXPECT_EQ(TestDatabase::scalar("select Status from selfservice").toString(), "A");
    EXPECT_EQ(conta("caixa"), 0);
}

// Closing every open book carries them all into the general cash, here 150,00 short of what its
// balance stores: two logins' payments of 90,00, finalized minutes apart, would each fit alone.
// The second is refused in words with nothing written, and so is a new payment at the other
// login while the first book holds its money; the first book closes.
TEST_F(OperacoesContaTest, EveryOpenBookCountsAgainstWhatTheGeneralCashStores)
{
    // The general cash is 150,00 short of the maximum. Both 90,00 payments are taken while neither
    // book holds money.
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, memorando, sinal)"
                       " values (1, now(), 1, 9999999999849.99, 'GERENTE', 'F', 'Fechamento do caixa', '+')");
    criaUsuario(QStringLiteral("OUTRO"), QStringLiteral("S"));
    const Conta mesa = conta(TipoConta::Mesa), self = conta(TipoConta::SelfService), pedido = conta(TipoConta::Pedido);
    for (const Conta &k : {mesa, self, pedido})
        consome(k, c(9000));
    ASSERT_FALSE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(9000)).isValid());
    // The current login decides whose book a payment or finalizing belongs to.
    dados->LoginAtual = QStringLiteral("OUTRO");
    ASSERT_FALSE(Adiciona(self, Tipo::Pagamento, dinheiro, 0, c(9000)).isValid());

    dados->LoginAtual = QStringLiteral("ADMIN");
    Finalizacao primeira = finalizacao(mesa);
    primeira.abertura = c(0);
    ASSERT_EQ(Finaliza(primeira, agora).message.toStdString(), "");

    dados->LoginAtual = QStringLiteral("OUTRO");
    Finalizacao segunda = finalizacao(self);
    segunda.abertura = c(0);
    // The first finalizing leaves 90,00 in ADMIN's open book, so only 150,00 − 90,00 = 60,00
    // remains for any other login.
    const std::string recusa = "O caixa não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 60,00.";
    EXPECT_EQ(Finaliza(segunda, agora.addSecs(300)).message.toStdString(), recusa);
    EXPECT_EQ(Adiciona(pedido, Tipo::Pagamento, dinheiro, 0, c(9000)).message.toStdString(), recusa);
    EXPECT_EQ(linhas("select count(*) from caixa where login = 'OUTRO'"), std::vector<std::string>{"0"});
    EXPECT_EQ(TestDatabase::scalar("select Status from selfservice").toString(), "A");
    EXPECT_EQ(conta("pagrefeicao"), 2);

    dados->LoginAtual = QStringLiteral("ADMIN");
    const DatabaseError fechamento = CaixaOperador::FechaCaixa(agora.addSecs(600), nullptr);
    EXPECT_FALSE(fechamento.isValid()) << fechamento.message.toStdString();
    // Closing ADMIN's book adds its 90,00: 9999999999849,99 + 90,00 = 9999999999939,99.
    EXPECT_EQ(TestDatabase::scalar("select saldofinal from caixageral order by idcaixageral desc limit 1").toString(),
              "9999999999939.99");
}

TEST_F(OperacoesContaTest, PaymentsAreCheckedAndRemovalsNeedTheRightAndLeaveAudit)
{
    const Conta ss = conta(TipoConta::SelfService);
    EXPECT_FALSE(Adiciona(ss, Tipo::Pagamento, dinheiro, 0, c(0)).message.isEmpty());
    EXPECT_FALSE(Adiciona(ss, Tipo::Adiantamento, dinheiro, 0, c(-100)).message.isEmpty());
    EXPECT_FALSE(Adiciona(ss, Tipo::Pagamento, cartao, 0, c(100)).message.isEmpty());  // a card needs its brand
    int idPag = 0, idAdiant = 0;
    ASSERT_FALSE(Adiciona(ss, Tipo::Pagamento, dinheiro, 1, c(100), &idPag).isValid());  // no card kept for cash
    ASSERT_FALSE(Adiciona(ss, Tipo::Adiantamento, cartao, 2, c(200), &idAdiant).isValid());
    EXPECT_EQ(linhas("select concat_ws(' | ', IdSelfService, coalesce(IdRegMesa, '-'), coalesce(IdCartao, '-'), Valor,"
                     " DataHora is not null) from pagrefeicao"),
              std::vector<std::string>{"3 | - | - | 1.00 | 1"});
    EXPECT_EQ(linhas("select concat_ws(' | ', IdSelfService, coalesce(idregmesa, '-'), idcartao, valoradiantamento, Login)"
                     " from adiantamento"),
              std::vector<std::string>{"3 | - | 2 | 2.00 | ADMIN"});

    TestDatabase::exec("update permisso set DescontoP = 'N'");
    EXPECT_FALSE(Exclui(ss, Tipo::Pagamento, idPag, agora).message.isEmpty());
    EXPECT_EQ(conta("pagrefeicao"), 1);
    TestDatabase::exec("update permisso set DescontoP = 'S'");
    ASSERT_FALSE(Exclui(ss, Tipo::Pagamento, idPag, agora).isValid());
    ASSERT_FALSE(Exclui(ss, Tipo::Adiantamento, idAdiant, agora).isValid());
    EXPECT_FALSE(Exclui(ss, Tipo::Adiantamento, idAdiant, agora).message.isEmpty());  // already gone
    EXPECT_EQ(linhas("select concat_ws(' | ', codigo, descricao, login, datahora) from anormal order by idanormal"),
              (std::vector<std::string>{
                  "23 | Encerramento da conta Self-Service nº 3: pagamento de R$ 1,00 excluído | ADMIN | 2024-05-10 21:15:00",
                  "23 | Encerramento da conta Self-Service nº 3: adiantamento de R$ 2,00 excluído | ADMIN | 2024-05-10 21:15:00"}));
}

} // namespace

// A finalizing stamped before the book's latest row (a restaurant desk whose clock runs behind)
// goes ahead of that row in the book's closing: the general cash, 1.100,00 short of what it
// stores, meets it on top of the 1.000,00 the book held before its withdrawal, not on top of the
// 0,00 it holds now. The same payment stamped after the book's rows is taken.
TEST_F(OperacoesContaTest, AFinalizingStampedBehindTheBookCountsWhereItsClosingPutsIt)
{
    TestDatabase::exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, memorando, sinal)"
                       " values (1, now(), 1, 9999999998899.99, 'GERENTE', 'F', 'Fechamento do caixa', '+')");
    // The book's three rows share the instant agora: an opening at 0, a reinforcement of 1000,00,
    // then a withdrawal back to 0.
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, saldomaximo, saldominimo, sinal, login) values"
                       " (:a, 0, 'Abertura do caixa', 'A', 0, 0, 0, '+', 'ADMIN'),"
                       " (:a, 1000, 'Reforço', 'E', 1000, 1000, 0, '+', 'ADMIN'),"
                       " (:a, 1000, 'Sangria', 'S', 0, 1000, 0, '-', 'ADMIN')",
                       {{"a", agora}});
    const Conta mesa = conta(TipoConta::Mesa);
    consome(mesa, c(20000));
    ASSERT_FALSE(Adiciona(mesa, Tipo::Pagamento, dinheiro, 0, c(20000)).isValid());

    // Stamped a minute earlier, the payment falls before the withdrawal, where the book holds
    // 1000,00. The general cash has 1100,00 of room, so 1000,00 + 200,00 exceeds it, and the cap
    // shown is 1100,00 − 1000,00 = 100,00.
    EXPECT_EQ(Finaliza(finalizacao(mesa), agora.addSecs(-60)).message.toStdString(),
              "O caixa não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 100,00.");
    EXPECT_EQ(conta("caixa"), 3);
    EXPECT_EQ(TestDatabase::scalar("select Status from regmesa").toString(), "A");

    // Stamped after the book's rows, the payment lands on a balance of 0,00. It is paid exactly,
    // so only one payment row is added and there is no change.
    ASSERT_EQ(Finaliza(finalizacao(mesa), agora.addSecs(60)).message.toStdString(), "");
    EXPECT_EQ(conta("caixa"), 4);
}
