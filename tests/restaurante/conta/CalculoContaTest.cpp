/*
 * Calculation tests of CalculoConta with no database. Totaliza turns an account's inputs into
 * fees, totals, balance and change, and TextoTotal words the balance. TaxaInicial sets the fee
 * box's starting value and whether it is locked from the settings. Amounts are built from centavos
 * and percentages from points.
 */
#include "conta/CalculoConta.h"

#include <gtest/gtest.h>

namespace {

using namespace CalculoConta;

// c(150) is R$ 1,50. pc dereferences fromDouble without a check, so it expects a percentage that
// converts.
Money c(qint64 centavos) { return Money::fromCents(centavos); }
Percentual pc(double pontos) { return *Percentual::fromDouble(pontos); }

struct Caso {
    const char *nome;
    // Positionally: account type, consumption, delivery fee, waiter percentage, discount, then two
    // received amounts whose sum the cases expect as recebido.
    Entrada entrada;
    // expected, in centavos
    qint64 txEntrega, txGarcon, saldo, vTotal, vFinal, recebido, troco;
    const char *total;
};

TEST(CalculoContaTest, TotalsOfHandComputedAccounts)
{
    // The cases pin these rules. txGarcon applies to tables and self-services only. vTotal =
    // consumption + txGarcon, and vFinal = vTotal + txEntrega − discount. saldo = vFinal −
    // received, and troco is −saldo when negative. In the first case 10000 + 1000 = 11000, − 500 =
    // 10500, − 10000 = 500 still due.
    const Caso casos[] = {
        {"table, 10 % fee, discount 5, cash 100: 5 still due",
         {TipoConta::Mesa, c(10000), c(0), pc(10), c(500), c(10000), c(0)}, 0, 1000, 500, 11000, 10500, 10000, 0, "FALTAM R$ 5,00"},
        {"table paid 2,50 over: change",
         {TipoConta::Mesa, c(10000), c(0), pc(0), c(0), c(10000), c(250)}, 0, 0, -250, 10000, 10000, 10250, 250, "TROCO DE R$ 2,50"},
        {"fee rounded to the centavo (10 % of 33,35)",
         {TipoConta::Mesa, c(3335), c(0), pc(10), c(0), c(3669), c(0)}, 0, 334, 0, 3669, 3669, 3669, 0, "LIQUIDADO"},
        {"order: delivery fee, no waiter fee even when a percentage is given; total without the delivery",
         {TipoConta::Pedido, c(4590), c(500), pc(10), c(90), c(3000), c(2000)}, 500, 0, 0, 4590, 5000, 5000, 0, "LIQUIDADO"},
        {"order paid with change",
         {TipoConta::Pedido, c(4590), c(500), pc(0), c(0), c(6000), c(0)}, 500, 0, -910, 4590, 5090, 6000, 910, "TROCO DE R$ 9,10"},
        {"self-service: waiter fee, a delivery fee is ignored",
         {TipoConta::SelfService, c(2000), c(700), pc(12.5), c(0), c(1000), c(1000)}, 0, 250, 250, 2250, 2250, 2000, 0, "FALTAM R$ 2,50"},
        {"nothing consumed, nothing paid",
         {TipoConta::Mesa, c(0), c(0), pc(10), c(0), c(0), c(0)}, 0, 0, 0, 0, 0, 0, 0, "LIQUIDADO"},
        {"discount above the bill: what was handed back is the change",
         {TipoConta::Mesa, c(1000), c(0), pc(0), c(1500), c(0), c(0)}, 0, 0, -500, 1000, -500, 0, 500, "TROCO DE R$ 5,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const Totais t = Totaliza(k.entrada);
        EXPECT_EQ(t.txEntrega.cents(), k.txEntrega);
        EXPECT_EQ(t.txGarcon.cents(), k.txGarcon);
        EXPECT_EQ(t.saldo.cents(), k.saldo);
        EXPECT_EQ(t.vTotal.cents(), k.vTotal);
        EXPECT_EQ(t.vFinal.cents(), k.vFinal);
        EXPECT_EQ(t.recebido.cents(), k.recebido);
        EXPECT_EQ(t.troco.cents(), k.troco);
        // TextoTotal reads only the balance: positive gives FALTAM, negative gives TROCO DE, zero
        // gives LIQUIDADO.
        EXPECT_EQ(TextoTotal(t.saldo).toStdString(), k.total);
    }
}

TEST(CalculoContaTest, FeeBoxFollowsTheSettings)
{
    struct Caso {
        TipoConta tipo;
        // Settings, as the cases use them: the usaTxEntrega flag, the delivery fee, the table
        // percentage and the self-service percentage.
        ConfiguracaoTaxas config;
        qint64 entrega;   // centavos (orders)
        double garcon;    // points (tables, self-services)
        bool travado;
    };
    // A configured fee is filled in and locked, while a zero fee leaves the box open for typing.
    // An order whose flag is not "S" gets no delivery fee and stays locked.
    const Caso casos[] = {
        {TipoConta::Pedido, {QString(), c(500), pc(0), pc(0)}, 0, 0, true},       // NULL counts as "N"
        {TipoConta::Pedido, {"N", c(500), pc(0), pc(0)}, 0, 0, true},
        {TipoConta::Pedido, {"S", c(500), pc(0), pc(0)}, 500, 0, true},
        {TipoConta::Pedido, {"S", c(0), pc(0), pc(0)}, 0, 0, false},
        {TipoConta::Mesa, {"S", c(500), pc(12.5), pc(0)}, 0, 12.5, true},
        {TipoConta::Mesa, {"S", c(500), pc(0), pc(10)}, 0, 0, false},
        {TipoConta::SelfService, {"S", c(500), pc(0), pc(10)}, 0, 10, true},
        {TipoConta::SelfService, {"S", c(500), pc(10), pc(0)}, 0, 0, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(TextoDoTipo(k.tipo).toStdString() + " " + k.config.usaTxEntrega.toStdString());
        const CampoTaxa campo = TaxaInicial(k.tipo, k.config);
        EXPECT_EQ(campo.entrega, c(k.entrega));
        EXPECT_EQ(campo.garcon, pc(k.garcon));
        EXPECT_EQ(campo.travado, k.travado);
    }
    // A null flag yields no delivery fee at all, the same as "N".
    EXPECT_EQ(TaxaEntrega(QString(), c(500)), Money());
    EXPECT_EQ(TaxaEntrega("S", c(500)), c(500));
}

} // namespace
