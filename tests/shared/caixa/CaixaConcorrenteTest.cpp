/*
 * Checks OperacoesHospede::quitaDebito, which pays off a stay's remaining debt and writes the
 * matching cash rows. The tests check three things: a failure anywhere rolls back every row; a
 * payment above what is due is refused; and desks paying at once keep one opening per login and an
 * unbroken running balance. CaixaTest builds stays through estadaDevendo and reads single numbers
 * back through linhas. The concurrent case starts several estacao_caixa processes against the same
 * database and checks their combined rows afterwards.
 */
#include "inicio/ModuloDados.h"
#include "hospede/OperacoesHospede.h"
#include "ProgramaTeste.h"
#include "inicio/Rotinas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Returns the anomaly text unchanged, so messages can be compared as the operations write them.
class DadosTeste : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

class CaixaTest : public ProgramaTeste<DadosTeste> {
protected:
    // A closed stay with amount still due.
    int estadaDevendo(qint64 centavos)
    {
        // Room 1 and guest 1 are created on the first call only; every later stay reuses them.
        if (TestDatabase::scalar("select count(*) from hospede").toInt() == 0) {
            TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'D')");
            TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'DEVEDOR', 'N')");
        }
        // The stay is inserted with status 'I', total and totalgeral both set to the amount, and
        // nothing paid yet.
        TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao, total, vldesconto, vlpago, totalgeral) "
                           "values (1, 1, 'I', 0, '', :t, 0, 0, :t)",
                           {{"t", Money::fromCents(centavos).toVariant()}});
        // Read on the same connection right after the insert, so it returns this stay's id.
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // Money columns are cast to cents in the SQL, so results compare as plain ints.
    static int linhas(const char *sql) { return TestDatabase::scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(CaixaTest, APaymentThatFailsLeavesNoCashRow)
{
    // 500,00 due.
    const int estada = estadaDevendo(50000);
    // The stay's update fails after the cash rows were written: all of it goes back.
    TestDatabase::execAsAdministrator("create trigger recusa_pagamento before update on hospedagem for each row "
                       "signal sqlstate '45000' set message_text = 'pagamento recusado'");
    // Pays 100,00, with the fourth argument as a cash-box opening of 50,00, so both an opening and
    // an entry would be written before the trigger fires.
    const DatabaseError erro =
        OperacoesHospede::quitaDebito(estada, Money::fromCents(10000), QStringLiteral("Valor recebido"), Money::fromCents(5000),
                                      QDateTime::currentDateTime());
    // Dropped at once, so the remaining calls in this test run without the refusal.
    TestDatabase::execAsAdministrator("drop trigger recusa_pagamento");
    EXPECT_TRUE(erro.message.contains("pagamento recusado")) << "the server's reason reaches the box";
    EXPECT_EQ(linhas("select count(*) from caixa"), 0) << "neither the opening nor the entry stays";
    EXPECT_EQ(linhas("select cast(coalesce(vlpago, 0) * 100 as signed) from hospedagem"), 0);
    // The in-memory flag must not claim an opening that was rolled back.
    EXPECT_FALSE(dados->CaixaAberto);

    // A stay that is not there (deleted at another desk) takes no money.
    const DatabaseError semEstada = OperacoesHospede::quitaDebito(estada + 1000, Money::fromCents(100), QStringLiteral("Valor recebido"),
                                                                  Money::fromCents(0), QDateTime::currentDateTime());
    // An id 1000 past the new stay names no row.
    EXPECT_EQ(semEstada.message, "Hospedagem não encontrada.");
    EXPECT_EQ(linhas("select count(*) from caixa"), 0);

    // Outside a transaction the cash routine writes nothing.
    DatabaseError fora;
    // Returns false and fills the error when no transaction is open.
    EXPECT_FALSE(Rotinas::LancaMovimentoCaixaComSaldo("x", "E", "+", QDateTime::currentDateTime(), Money::fromCents(1), &fora));
    EXPECT_TRUE(fora.isValid());
    EXPECT_EQ(linhas("select count(*) from caixa"), 0);
}

TEST_F(CaixaTest, DebtPaymentIsCappedAtWhatIsDue)
{
    const int estada = estadaDevendo(20000);
    // A 50,00 advance against 200,00; the next line sets totalgeral to the 150,00 still due.
    TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values (now(), 50.00, :c)",
                       {{"c", estada}});
    TestDatabase::exec("update hospedagem set totalgeral = 150 where cnthospedagem = :c", {{"c", estada}});  // due after the advance
    auto paga = [&](qint64 centavos) {
        return OperacoesHospede::quitaDebito(estada, Money::fromCents(centavos), QStringLiteral("Valor recebido"),
                                             Money::fromCents(0), QDateTime::currentDateTime());
    };
    // isValid means an error: 999,00 is over the 150,00 due and is refused, writing no cash row.
    EXPECT_TRUE(paga(99900).isValid()) << "150,00 due: 999,00 is refused";
    EXPECT_EQ(linhas("select count(*) from caixa"), 0);
    // 100,00 and then 50,00 both pass, together exactly the 150,00 due.
    EXPECT_FALSE(paga(10000).isValid());
    EXPECT_FALSE(paga(5000).isValid());
    const DatabaseError quitada = paga(100);
    // With nothing left due, even 1,00 is refused with this message.
    EXPECT_EQ(quitada.message, "Hospedagem Ja Quitada");
    EXPECT_EQ(linhas("select cast(vlpago * 100 as signed) from hospedagem"), 15000);
    // One opening of 0,00 and two entries, so the last saldofinal is 0 + 100,00 + 50,00 = 150,00.
    EXPECT_EQ(linhas("select count(*) from caixa where tipolanc = 'A'"), 1);
    EXPECT_EQ(linhas("select cast(saldofinal * 100 as signed) from caixa order by idcaixa desc limit 1"), 15000);
}

// Several workstations pay at once, each in a process of its own; every desk starts with the
// cash box closed. Every payment must land, each login with one opening and an unbroken
// running balance.
TEST_F(CaixaTest, DesksPayingAtOnceKeepEveryPaymentInTheBalance)
{
    struct Caso {
        const char *nome;
        // Repeating a login makes two desks share one cash box.
        std::vector<const char *> logins;  // one desk each
        int pagamentos;
    };
    const Caso casos[] = {
        {"two desks, one login", {"ANA", "ANA"}, 60},
        {"two desks, two logins", {"ANA", "BETO"}, 60},
        {"six desks, three logins", {"ANA", "BETO", "CAIO", "ANA", "BETO", "CAIO"}, 60},
    };
    // ANA, BETO and CAIO are created once and serve every scenario.
    for (const char *login : {"ANA", "BETO", "CAIO"})
        criaUsuario(QString::fromLatin1(login), QStringLiteral("S"));
    // The desk program is expected beside the test executable.
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/estacao_caixa");

    for (const Caso &c : casos) {
        // Emptied so each scenario counts only its own rows; each desk gets a fresh stay owing
        // 10.000,00, far above 60 x 1,00.
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from hospedagem");
        std::vector<int> estadas;
        for (size_t i = 0; i < c.logins.size(); ++i)
            estadas.push_back(estadaDevendo(1000000));
        // 1,5 s ahead, so every desk has connected and is waiting when payments start.
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 1500;
        std::vector<std::unique_ptr<QProcess>> mesas;
        for (size_t i = 0; i < c.logins.size(); ++i) {
            auto mesa = std::make_unique<QProcess>();
            // Arguments in the order estacao_caixa reads them: database, login, stay, payments,
            // start.
            mesa->start(programa, {TestDatabase::name(), QString::fromLatin1(c.logins[i]), QString::number(estadas[i]),
                                   QString::number(c.pagamentos), QString::number(inicio)});
            mesas.push_back(std::move(mesa));
        }
        int falhas = 0, repeticoes = 0;
        for (auto &mesa : mesas) {
            // Up to five minutes per desk.
            ASSERT_TRUE(mesa->waitForFinished(300000)) << c.nome;
            ASSERT_EQ(mesa->exitCode(), 0) << c.nome << mesa->readAllStandardError().constData();
            // The desk prints "<falhas> <repetições>".
            const QList<QByteArray> saida = mesa->readAllStandardOutput().trimmed().split(' ');
            ASSERT_EQ(saida.size(), 2) << c.nome;
            falhas += saida[0].toInt();
            repeticoes += saida[1].toInt();
            const QByteArray erros = mesa->readAllStandardError();
            // A desk writes one stderr line for each failed payment, so anything here is a
            // failure.
            EXPECT_TRUE(erros.isEmpty()) << c.nome << ": " << erros.constData();
        }
        // Repetitions are only reported, since how many lock conflicts occur varies from run to
        // run.
        std::printf("[ caixa    ] %s: %zu mesas x %d pagamentos, %d falhas, %d repetições após conflito de travas\n", c.nome,
                    c.logins.size(), c.pagamentos, falhas, repeticoes);
        EXPECT_EQ(falhas, 0) << c.nome;

        // Each login: one opening of 100,00, then one entry of 1,00 per payment, the balance
        // running through them in the order they were written.
        for (const QString &login : QStringList{"ANA", "BETO", "CAIO"}) {
            // Counts the desks for this login; a login without desks has no rows to check.
            const auto desks = std::count(c.logins.begin(), c.logins.end(), login.toStdString());
            if (desks == 0)
                continue;
            SqlQuery q(TestDatabase::connection(), QStringLiteral("select tipolanc, valor, saldofinal from caixa "
                                                                  "where login = :l order by idcaixa"));
            q.bind("l", login);
            ASSERT_TRUE(q.exec());
            Money saldo;
            int aberturas = 0, entradas = 0;
            bool primeira = true;
            while (q.next()) {
                const QString tipo = q.value(0).toString();
                const Money valor = Money::fromVariant(q.value(1));
                if (primeira) {
                    EXPECT_EQ(tipo, "A") << c.nome << " " << login.toStdString() << ": the box opens first";
                }
                primeira = false;
                // An opening sets the balance to its own value and each entry adds to it. For ANA
                // with two desks: 100,00 + 120 x 1,00 = 220,00.
                saldo = tipo == "A" ? valor : saldo + valor;
                aberturas += tipo == "A";
                entradas += tipo == "E";
                EXPECT_EQ(Money::fromVariant(q.value(2)), saldo) << c.nome << " " << login.toStdString();
            }
            EXPECT_EQ(aberturas, 1) << c.nome << " " << login.toStdString();
            EXPECT_EQ(entradas, desks * c.pagamentos) << c.nome << " " << login.toStdString();
            EXPECT_EQ(saldo, Money::fromCents(10000 + 100 * desks * c.pagamentos)) << c.nome << " " << login.toStdString();
        }
        // Each stay received 60 x 1,00 = 60 whole reais.
        EXPECT_EQ(linhas("select cast(sum(vlpago) as signed) from hospedagem"), int(c.logins.size()) * c.pagamentos) << c.nome;
    }
}

} // namespace
