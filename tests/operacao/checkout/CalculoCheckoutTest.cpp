#include "checkout/CalculoCheckout.h"

#include <gtest/gtest.h>

using namespace CalculoCheckout;

namespace {

QDateTime dia(int d, int h, int m) { return QDateTime(QDate(2024, 3, d), QTime(h, m)); }
Money reais(double v) { return Money::fromDouble(v); }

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
    for (const Caso &c : casos)
        EXPECT_EQ(QuantidadeDiarias(c.entrada, c.saida, QTime(12, 0), QTime(1, 0)), c.dias)
            << c.entrada.toString().toStdString() << " -> " << c.saida.toString().toStdString();
}

TEST(CalculoCheckoutTest, RestaurantRowsCarryTheSurchargeAndTheWaitersCommission)
{
    const QVector<LinhaConsumo> restaurante = {{"RESTAURANTE", reais(20)}, {"RESTAURANTE", reais(30)}};
    EXPECT_EQ(ValorConsumo(restaurante, 0, 10), reais(55));
    EXPECT_EQ(ValorConsumo(restaurante + QVector<LinhaConsumo>{{"GERAL", reais(15)}, {"restaurante", reais(10)}}, 10, 10), reais(85));
    EXPECT_EQ(ValorConsumo({}, 10, 10), Money());
}

TEST(CalculoCheckoutTest, TotalsOfHandComputedAccounts)
{
    struct Caso {
        const char *nome;
        Entrada e;
        Money creditos, descontos, acrescimo, geral;
        const char *saldo;
    };
    auto entrada = [](Money diaria, int dias) {
        Entrada e;
        e.precoDiaria = diaria;
        e.quantDiaria = dias;
        return e;
    };
    Entrada antes = entrada(reais(100), 1);
    antes.taxaHospedagem = 10;
    antes.descontoHospedagemP = 10;
    antes.descontoAntes = true;
    Entrada depois = antes;
    depois.descontoAntes = false;
    Entrada geral = entrada(reais(100), 2);
    geral.txAcrescimo = 5;
    Entrada anterior = entrada(reais(100), 2);
    anterior.precoDiariaAntiga = reais(80);
    anterior.quantDiariaAntiga = 3;
    anterior.taxaHospedagem = 10;
    anterior.descontoHospedagemP = 10;  // never on the previous room
    Entrada consumo = entrada(reais(100), 1);
    consumo.consumo = reais(55);
    consumo.descontoConsumoP = 20;
    consumo.descontoConsumoR = reais(1);
    consumo.descontoHospedagemR = reais(5);
    consumo.valor1 = reais(100);
    consumo.valor2 = reais(20);
    Entrada adiantamento = entrada(reais(100), 3);
    adiantamento.adiantamento = reais(500);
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
        EXPECT_EQ(t.totalDescontos, c.descontos + c.e.adiantamento) << c.nome;
        EXPECT_EQ(t.valorAcrescimo, c.acrescimo) << c.nome;
        EXPECT_EQ(t.totalGeral, c.geral) << c.nome;
        EXPECT_EQ(TextoSaldo(t), QString::fromUtf8(c.saldo)) << c.nome;
    }
}

TEST(CalculoCheckoutTest, PaymentKindsAreReadFromTheStartOfTheDescription)
{
    EXPECT_EQ(TipoDaForma("CARTÃO"), TipoForma::Cartao);
    EXPECT_EQ(TipoDaForma("Cartão de débito"), TipoForma::Cartao);
    EXPECT_EQ(TipoDaForma("CARTAO"), TipoForma::Outra);  // without the tilde: no brand, no fee
    EXPECT_EQ(TipoDaForma("Cheque"), TipoForma::Cheque);
    EXPECT_EQ(TipoDaForma("dinheiro"), TipoForma::Dinheiro);
    EXPECT_EQ(TipoDaForma("FATURA"), TipoForma::Outra);
    EXPECT_EQ(MinusculasAZ("CARTÃO"), "cartÃo");
    EXPECT_EQ(MaiusculasAZ("Cartão"), "CARTãO");
}

} // namespace
