/*
 * Tests the checkout arithmetic without a database or window. It covers the number of days billed
 * from arrival and departure against a check-out hour and tolerance, and the restaurant surcharge
 * and waiter's commission on consumption rows. It also covers the totals and balance text of an
 * account, the split of days after a change of rate, and the payment kind read from a form's
 * description. Each test builds its inputs with the small helpers below and compares them with
 * values worked out by hand.
 */
#include "checkout/CalculoCheckout.h"

#include <gtest/gtest.h>

using namespace CalculoCheckout;

namespace {

// Only the day, hour and minute vary, inside one fixed month, so each case can be read as
// day-of-month plus time.
QDateTime dia(int d, int h, int m) { return QDateTime(QDate(2024, 3, d), QTime(h, m)); }
// Dereferences the result of tryFromDouble without a check, so only amounts it accepts may be
// passed; every literal here has at most two decimals.
Money reais(double v) { return *Money::tryFromDouble(v); }
// A whole number of percentage points: pct(10) is 10 %.
Percentual pct(int pontos) { return Percentual::inteiro(pontos); }

// The table pins the boundaries. An arrival before the check-out hour also counts the day before
// it, one at or after the hour starts from its own day, and a departure counts one more day only
// when it is later than hour plus tolerance. Traced: arrival at 09:00 counts from the day before,
// and a departure two days later at 13:00 stays within 12:00 + 01:00, giving 3. At 13:01 it gives
// 4. A stay that would count 0 is raised to 1.
TEST(CalculoCheckoutTest, DaysFollowTheCheckOutHourAndItsTolerance)
{
    // Check-out hour 12:00, tolerance 01:00.
    struct Caso {
        QDateTime entrada, saida;
        int dias;
    };
    const Caso casos[] = {
        {dia(10, 9, 0), dia(12, 8, 0), 3},    // arrived before the hour: counted from the 9th
        {dia(10, 9, 0), dia(12, 12, 45), 3},  // inside the tolerance
        {dia(10, 9, 0), dia(12, 13, 0), 3},   // exactly at the hour plus the tolerance
        {dia(10, 9, 0), dia(12, 13, 1), 4},   // one minute later
        {dia(10, 12, 0), dia(12, 12, 45), 2}, // arrived exactly at the hour
        {dia(10, 11, 59), dia(12, 12, 45), 3},
        {dia(10, 14, 0), dia(10, 18, 0), 1},  // same afternoon: never 0
        {dia(10, 14, 0), dia(11, 13, 30), 2},
        {dia(29, 23, 0), dia(30, 0, 30), 1},   // past midnight, before the hour
    };
    // Both timestamps are streamed into the failure message so a failing row can be identified
    // among the cases.
    for (const Caso &c : casos)
        EXPECT_EQ(QuantidadeDiarias(c.entrada, c.saida, QTime(12, 0), QTime(1, 0)), c.dias)
            << c.entrada.toString().toStdString() << " -> " << c.saida.toString().toStdString();
}

// With one rate at 0 and the other at 10 %, the restaurant rows 20 + 30 give 50 + 5 = 55. With
// both at 10 %, the same 50 gains 5 + 5, and the GERAL 15 and the lowercase "restaurante" 10 are
// added without any percentage, giving 85. Had the lowercase row counted as restaurant, the result
// would be 87. No rows give a zero Money.
TEST(CalculoCheckoutTest, RestaurantRowsCarryTheSurchargeAndTheWaitersCommission)
{
    const QVector<LinhaConsumo> restaurante = {{"RESTAURANTE", reais(20)}, {"RESTAURANTE", reais(30)}};
    EXPECT_EQ(ValorConsumo(restaurante, 0, pct(10)), reais(55));
    EXPECT_EQ(ValorConsumo(restaurante + QVector<LinhaConsumo>{{"GERAL", reais(15)}, {"restaurante", reais(10)}}, 10, pct(10)), reais(85));
    EXPECT_EQ(ValorConsumo({}, 10, pct(10)), Money());
}

// Each case fixes credits, discounts, surcharge, grand total and balance text. totalGeral is
// credits minus discounts minus the advance; the payments in valor1 and valor2 only change the
// balance text. The consumo case traces as follows: credits 100 + 55 = 155; discounts 20 % of 55 =
// 11, plus 1 and 5, make 17; 155 - 17 = 138; paid 100 + 20, so 18 remain.
TEST(CalculoCheckoutTest, TotalsOfHandComputedAccounts)
{
    struct Caso {
        const char *nome;
        Entrada e;
        Money creditos, descontos, acrescimo, geral;
        const char *saldo;
    };
    // Sets only the daily price and the day count, leaving every other field of Entrada at its
    // default, so each case changes just what it tests.
    auto entrada = [](Money diaria, int dias) {
        Entrada e;
        e.precoDiaria = diaria;
        e.quantDiaria = dias;
        return e;
    };
    // Lodging surcharge 10 % on 100 gives 110 in credits; with the discount taken before the
    // surcharge it is 10 % of 100 = 10, leaving 100.
    Entrada antes = entrada(reais(100), 1);
    antes.taxaHospedagem = pct(10);
    antes.descontoHospedagemP = pct(10);
    antes.descontoAntes = true;
    // A copy that differs only in descontoAntes, so the 10 versus 11 discount comes from ordering
    // alone: 10 % of 110 = 11, leaving 99.
    Entrada depois = antes;
    depois.descontoAntes = false;
    // Two days at 100 = 200, with 5 % on every credit = 10, giving 210.
    Entrada geral = entrada(reais(100), 2);
    geral.txAcrescimo = pct(5);
    // Credits: 2 × 100 + 3 × 80 = 440, plus the 10 % lodging surcharge of 44, give 484. The 10 %
    // discount takes 22, that is 10 % of the current room's 200 plus its 20 of surcharge only.
    Entrada anterior = entrada(reais(100), 2);
    anterior.precoDiariaAntiga = reais(80);
    anterior.quantDiariaAntiga = 3;
    anterior.taxaHospedagem = pct(10);
    anterior.descontoHospedagemP = pct(10);  // never on the previous room
    Entrada consumo = entrada(reais(100), 1);
    consumo.consumo = reais(55);
    consumo.descontoConsumoP = pct(20);
    consumo.descontoConsumoR = reais(1);
    consumo.descontoHospedagemR = reais(5);
    consumo.valor1 = reais(100);
    consumo.valor2 = reais(20);
    // Three days at 100 = 300 against an advance of 500 leaves a grand total of -200, shown as
    // change ("Troco").
    Entrada adiantamento = entrada(reais(100), 3);
    adiantamento.adiantamento = reais(500);
    // A payment equal to the grand total prints "Liquidado"; the copy below pays 80 of 100 and
    // leaves 20 to pay.
    Entrada liquidado = entrada(reais(100), 1);
    liquidado.valor1 = reais(100);
    Entrada faltam = liquidado;
    faltam.valor1 = reais(80);

    const Caso casos[] = {
        {"discounts before the lodging surcharge", antes, reais(110), reais(10), reais(10), reais(100), "Faltam R$ 100,00"},
        {"discounts after the lodging surcharge", depois, reais(110), reais(11), reais(10), reais(99), "Faltam R$ 99,00"},
        {"general surcharge on every credit", geral, reais(210), Money(), reais(10), reais(210), "Faltam R$ 210,00"},
        {"previous room", anterior, reais(484), reais(22), reais(44), reais(462), "Faltam R$ 462,00"},
        {"consumption discounts, two payments, change", consumo, reais(155), reais(17), Money(), reais(138), "Faltam R$ 18,00"},
        {"advance larger than the bill", adiantamento, reais(300), Money(), Money(), reais(-200), "Troco R$ 200,00"},
        {"paid in full", liquidado, reais(100), Money(), Money(), reais(100), "Liquidado"},
        {"short payment", faltam, reais(100), Money(), Money(), reais(100), "Faltam R$ 20,00"},
    };
    for (const Caso &c : casos) {
        const Totais t = CalculaTotalizadores(c.e);
        EXPECT_EQ(t.totalCreditos, c.creditos) << c.nome;
        EXPECT_EQ(t.descontos, c.descontos) << c.nome;
        // The advance is counted with the discounts in totalDescontos but kept out of descontos.
        EXPECT_EQ(t.totalDescontos, c.descontos + c.e.adiantamento) << c.nome;
        EXPECT_EQ(t.valorAcrescimo, c.acrescimo) << c.nome;
        EXPECT_EQ(t.totalGeral, c.geral) << c.nome;
        EXPECT_EQ(TextoSaldo(t), QString::fromUtf8(c.saldo)) << c.nome;
    }
}

// Each part is rounded once and the credits are the sum of the parts shown, whatever the rate.
TEST(CalculoCheckoutTest, CreditsAreTheSumOfTheirPartsInCentavos)
{
    // Sweeps 2001 daily prices, one centavo apart. The previous room's price is a third by integer
    // division, so the rounding of every part is exercised.
    for (qint64 centavos = 10000; centavos <= 12000; ++centavos) {
        Entrada e;
        e.precoDiaria = Money::fromCents(centavos);
        e.quantDiaria = 3;
        e.precoDiariaAntiga = Money::fromCents(centavos / 3);
        e.quantDiariaAntiga = 1;
        e.consumo = reais(12.34);
        // Rates are read from user text with a decimal comma, as "3,5" for 3.5 %.
        e.taxaHospedagem = *Percentual::fromUserText("10");
        e.txAcrescimo = *Percentual::fromUserText("3,5");
        const Totais t = CalculaTotalizadores(e);
        // The parts with no surcharge at all: three current days, the previous day and the
        // consumption.
        const Money semAcrescimo = e.precoDiaria.times(3) + e.precoDiariaAntiga + e.consumo;
        // The surcharge must account for every centavo between those parts and the credits; ASSERT
        // stops at the first failing price and prints it.
        ASSERT_EQ(t.totalCreditos, semAcrescimo + t.valorAcrescimo) << centavos;
        // The general 3.5 % must equal one rounding of the rate on the sum of lodging, previous
        // lodging and consumption. valorHospedagem and valorHospedagemAnterior already carry the
        // 10 % lodging surcharge here.
        ASSERT_EQ(t.totalCreditos - t.valorHospedagem - t.valorHospedagemAnterior - e.consumo,
                  (t.valorHospedagem + t.valorHospedagemAnterior + e.consumo).percent(e.txAcrescimo)) << centavos;
    }
}

// The surcharge and the commission are taken once on the restaurant rows' sum, as the receipt
// prints them: three rows of 10,05 at 10 % give 3,02 each (not 3 × 1,005 rounded apart).
TEST(CalculoCheckoutTest, RestaurantSurchargeAndCommissionAreTakenOnceOnTheRowsSum)
{
    // Rows sum to 30,15; 10 % is 3,015, rounded once to 3,02. Rounding each 1,005 apart would give
    // 3 × 1,01 = 3,03. Total 30,15 + 3,02 + 3,02 = 36,19.
    const QVector<LinhaConsumo> linhas(3, {"RESTAURANTE", reais(10.05)});
    const Consumo c = CalculaConsumo(linhas, 10, *Percentual::fromUserText("10"));
    EXPECT_EQ(c.linhas, reais(30.15));
    EXPECT_EQ(c.restaurante, reais(3.02));
    EXPECT_EQ(c.comissao, reais(3.02));
    EXPECT_EQ(c.total(), reais(36.19));
}

// The closed periods of a change of rate leave the rest of the days to the current rate.
TEST(CalculoCheckoutTest, DaysAreSplitBetweenTransferClosedPeriodsAndTheCurrentRate)
{
    // The three cases leave 4 - 0 - 2 = 2 and 5 - 1 - 2 = 2 days. In the third, 2 - 1 - 2 would be
    // -1, and the result is 0.
    EXPECT_EQ(DivideDiarias(4, 0, 2, reais(200)).diasAtuais, 2);
    EXPECT_EQ(DivideDiarias(5, 1, 2, reais(200)).diasAtuais, 2);
    EXPECT_EQ(DivideDiarias(2, 1, 2, reais(200)).diasAtuais, 0);
    // Two current days at 150 = 300, plus the 200 of the closed periods added as one amount, give
    // 500.
    Entrada e;
    e.precoDiaria = reais(150);
    e.quantDiaria = DivideDiarias(4, 0, 2, reais(200)).diasAtuais;
    e.valorAlterado = reais(200);
    EXPECT_EQ(CalculaTotalizadores(e).totalCreditos, reais(500));
}

// The card kind is read from "CARTÃO", "Cartão de débito" and "CARTAO" alike; a description with
// no known start is Outra.
TEST(CalculoCheckoutTest, PaymentKindsAreReadFromTheStartOfTheDescription)
{
    EXPECT_EQ(TipoDaForma("CARTÃO"), TipoForma::Cartao);
    EXPECT_EQ(TipoDaForma("Cartão de débito"), TipoForma::Cartao);
    EXPECT_EQ(TipoDaForma("CARTAO"), TipoForma::Cartao);
    EXPECT_EQ(TipoDaForma("Cheque"), TipoForma::Cheque);
    EXPECT_EQ(TipoDaForma("dinheiro"), TipoForma::Dinheiro);
    EXPECT_EQ(TipoDaForma("FATURA"), TipoForma::Outra);
    // These case helpers change only the ASCII letters: the accented letter keeps its case, Ã in
    // one and ã in the other.
    EXPECT_EQ(MinusculasAZ("CARTÃO"), "cartÃo");
    EXPECT_EQ(MaiusculasAZ("Cartão"), "CARTãO");
}

} // namespace
