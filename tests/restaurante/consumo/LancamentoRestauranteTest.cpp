/*
 * Database tests of posting and cancelling restaurant lines. Each test starts from one occupied
 * table, a wine sold by the glass, water sold by the litre and a dish that combines them. Lines
 * are posted through LancaItem, and stock (as quantidade/cont_frac) and consumorefeicao rows are
 * then read straight from the database. Quantities travel in thousandths, so 1500 is 1,5. Further
 * tests cover refusals (empty quantities, a table closed by another station, values beyond a
 * column, cancelling with payments) and a lock conflict with a concurrent station, where the
 * posting must be repeated rather than lost.
 */
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/LancamentoRestaurante.h"
#include "inicio/RotinasRestaurante.h"
#include "inicio/TdmzDados.h"

namespace {

using namespace LancamentoRestaurante;

// Table "5" occupied; a bottle of wine sold in 4 glasses (10 bottles, 3 glasses of the open
// one poured), water by the litre, and a dish of 2 waters and a glass of wine.
class LancamentoRestauranteTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        // Wine holds 10 bottles, and the open one has already given 3 of its 4 glasses (cont_frac
        // 3 of frac_maxima 4). Water has no fractions, so its quantity counts litres directly.
        TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, frac_maxima, cont_frac, idgrupoestoque) "
                           "values (1, 'VINHO TACA', 10, 12.00, 4, 3, 1), (2, 'AGUA LITRO', 10, 5.00, 0, 0, 1)");
        TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'SANGRIA', 30.00, 'BAR', 'N')");
        // Each SANGRIA uses 2 litres of water and 1 glass of wine, and these are multiplied by the
        // number of dishes posted.
        TestDatabase::exec("insert into itemprato (idprato, idestoque, quantidade) values (1, 2, 2), (1, 1, 1)");
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '5', 'D')");
        // Every test posts to this occupation id; 0 means OcupaMesa gave no id, which only the
        // first test asserts against.
        occupation = ocupa();
    }
    int ocupa()
    {
        std::optional<int> id;
        // OcupaMesa reports through e, and returning e hands that error to Transaction::run; id
        // stays empty when the call returned nothing.
        Transaction::run(dados->database(), [&] {
            DatabaseError e;
            id = Rotinas::OcupaMesa(1, &e);
            return e;
        });
        return id.value_or(0);
    }
    static QString estoque(int id)
    {
        // Stock reads back with the database's three decimals, e.g. "8.500/0.000" after 1,5 litres
        // of water.
        return TestDatabase::scalar("select concat(quantidade, '/', cont_frac) from estoque where idestoque = :i", {{"i", id}}).toString();
    }
    int occupation = 0;
};

TEST_F(LancamentoRestauranteTest, LinesMoveStockAndCancellingGivesItBack)
{
    ASSERT_GT(occupation, 0);
    const Conta mesa{TipoConta::Mesa, occupation};
    DatabaseError erro;
    const auto agua = LancaItem(mesa, {2, 0, 1500, "GELADA"}, &erro);
    ASSERT_TRUE(agua.has_value()) << qPrintable(erro.message);
    // 1500 thousandths of a litre: 10 − 1,5 = 8,5.
    EXPECT_EQ(estoque(2), "8.500/0.000");
    const auto taca = LancaItem(mesa, {1, 0, 2000, {}}, &erro);
    ASSERT_TRUE(taca.has_value());
    EXPECT_EQ(estoque(1), "9.000/1.000") << "the third and fourth glass close the open bottle, the fifth opens the next";
    // A dish takes each ingredient times the dishes.
    ASSERT_TRUE(LancaItem(mesa, {0, 1, 2000, {}}, &erro).has_value());
    // Two dishes take water 2 × 2 = 4 litres (8,5 → 4,5) and 2 glasses of wine from the newly
    // opened bottle (cont_frac 1 → 3, bottles stay at 9).
    EXPECT_EQ(estoque(2), "4.500/0.000");
    EXPECT_EQ(estoque(1), "9.000/3.000");
    // The water line keeps the product's description, price and observation: 1,5 × 5,00 = 7,50.
    EXPECT_EQ(TestDatabase::scalar("select concat(Descricao, ' ', Quantidade, ' ', VUnitario, ' ', VTotal, ' ', coalesce(obs, '-')) "
                                   "from consumorefeicao where IdConsumoRefeicao = :i", {{"i", *agua}}).toString(),
              "AGUA LITRO 1.500 5.00 7.50 GELADA");

    // A valid DatabaseError carries an error, so false means the cancel went through; the two
    // glasses return to the open bottle, cont_frac 3 → 1, while bottles stay at 9.
    ASSERT_FALSE(CancelaItem(mesa, *taca).isValid());
    EXPECT_EQ(estoque(1), "9.000/1.000");
    // Cancelling the same line a second time finds it gone and is refused with this message.
    EXPECT_EQ(CancelaItem(mesa, *taca).message, "Este item foi excluído em outra estação.");
    // Only the water line and the dish line remain.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao where IdRegMesa = :o", {{"o", occupation}}).toInt(), 2);
}

TEST_F(LancamentoRestauranteTest, RefusesEmptyQuantitiesAndClosedOccupations)
{
    const Conta mesa{TipoConta::Mesa, occupation};
    DatabaseError erro;
    // Zero and negative thousandths are refused before anything is posted.
    for (qint64 q : {qint64(0), qint64(-1000)}) {
        EXPECT_FALSE(LancaItem(mesa, {2, 0, q, {}}, &erro).has_value());
        EXPECT_EQ(erro.message, "Informe a quantidade para consumo!");
    }
    // leQuantidade turns typed text into thousandths, taking a comma or a dot as the decimal
    // separator and at most three decimals. Zero, negative, empty, non-numeric or exponent text
    // yields no value.
    const std::pair<const char *, std::optional<qint64>> textos[] = {
        {"1", 1000}, {"0,35", 350}, {"2.5", 2500}, {"0", std::nullopt}, {"0,0001", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto &[texto, esperado] : textos)
        EXPECT_EQ(EntradaConsumo::leQuantidade(QString::fromLatin1(texto)), esperado) << texto;

    // Another workstation closes the table; this one still shows it and posts a line.
    SqlQuery fecha(TestDatabase::otherWorkstation(), "update regmesa set Status = 'F' where IdRegMesa = :o");
    fecha.bind("o", occupation);
    ASSERT_TRUE(fecha.exec());
    // The occupation's status was changed on another connection, and posting reads it from the
    // database, so the line is refused.
    EXPECT_FALSE(LancaItem(mesa, {2, 0, 1000, {}}, &erro).has_value());
    EXPECT_EQ(erro.message, contaEncerrada);
    EXPECT_EQ(estoque(2), "10.000/0.000") << "nothing moved";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao").toInt(), 0);
    EXPECT_EQ(DefineGarcon(occupation, 1).message, contaEncerrada);
    EXPECT_EQ(CancelaOcupacao(occupation).message, contaEncerrada);
}

// A weighed or half portion: the line's total is the price times the exact quantity, rounded
// once, half up, to the centavo (the server's floating point made 2,5 × 33,33 = 83,32).
TEST_F(LancamentoRestauranteTest, ALineTotalIsThePriceTimesTheExactQuantityRoundedOnceHalfUp)
{
    // Sold per kilo at 33,33 with no fractions; a stock of 100 leaves room for every case.
    TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, frac_maxima, cont_frac, idgrupoestoque) "
                       "values (3, 'BUFFET KG', 100, 33.33, 0, 0, 1)");
    // A dish at the same price, so dish lines are checked against the same rounding.
    TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (2, 'MEIA PORCAO', 33.33, 'COZINHA', 'N')");
    const Conta mesa{TipoConta::Mesa, occupation};
    const struct {
        int idEstoque, idPrato;
        qint64 milesimos;
        const char *linha;
    } casos[] = {
        {3, 0, 2500, "BUFFET KG 2.500 33.33 83.33"},  // 83,325
        {3, 0, 500, "BUFFET KG 0.500 33.33 16.67"},   // 16,665
        {0, 2, 500, "MEIA PORCAO 0.500 33.33 16.67"},
        {3, 0, 333, "BUFFET KG 0.333 33.33 11.10"},   // 11,09889
        {3, 0, 1, "BUFFET KG 0.001 33.33 0.03"},
        {0, 2, 1000, "MEIA PORCAO 1.000 33.33 33.33"},
    };
    // Cases post in turn to one occupation. The 0,001 case (0,03333) shows the smallest quantity
    // still rounds to 0,03, not to zero.
    for (const auto &k : casos) {
        DatabaseError erro;
        const auto linha = LancaItem(mesa, {k.idEstoque, k.idPrato, k.milesimos, {}}, &erro);
        ASSERT_TRUE(linha.has_value()) << qPrintable(erro.message);
        EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', Descricao, Quantidade, VUnitario, VTotal) from consumorefeicao "
                                       "where IdConsumoRefeicao = :i", {{"i", *linha}}).toString(),
                  k.linha);
    }
}

// A quantity or a total its column cannot store is refused in words, with nothing written
// (13 nines typed in the quantity reached the server's "Out of range value").
TEST_F(LancamentoRestauranteTest, AQuantityOrATotalBeyondItsColumnIsRefusedWithNothingWritten)
{
    // By the expected messages, a prior line of 9999999999990,00 leaves the account only 9,99
    // before its total can no longer be stored.
    TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal) "
                       "values (:o, 'BANQUETE', 1, 9999999999990.00, 9999999999990.00)", {{"o", occupation}});
    const Conta mesa{TipoConta::Mesa, occupation};
    const struct {
        qint64 milesimos;
        std::string recusa;
    } casos[] = {
        {*EntradaConsumo::leQuantidade(QStringLiteral("9999999999999")),
         "Quantidade acima do permitido.\nA maior quantidade aceita é 999.999.999.999,999."},
        {999999999999999LL, "O total da conta não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 9,99."},
        {2000, "O total da conta não comporta este valor.\nO maior valor que esta conta ainda aceita é R$ 9,99."},
    };
    // 13 nines exceed the quantity limit. The limit itself, 999999999999999 thousandths, passes
    // the quantity check, but its total is refused. 2 litres × 5,00 = 10,00 exceeds the 9,99 left.
    for (const auto &k : casos) {
        DatabaseError erro;
        EXPECT_FALSE(LancaItem(mesa, {2, 0, k.milesimos, {}}, &erro).has_value()) << k.milesimos;
        EXPECT_EQ(erro.message.toStdString(), k.recusa);
        EXPECT_EQ(estoque(2), "10.000/0.000") << "nothing moved";
        // Only the BANQUETE row inserted above exists.
        EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao").toInt(), 1);
    }
    DatabaseError erro;
    // 1998 thousandths × 5,00 = 9,99 exactly, the largest water line that still fits.
    EXPECT_TRUE(LancaItem(mesa, {2, 0, 1998, {}}, &erro).has_value()) << "9,99 still fits";
}

TEST_F(LancamentoRestauranteTest, CancellingAnOccupationWithMoneyIsRefused)
{
    // A payment of 10 in the lowest-numbered form of payment blocks the cancel; isValid true means
    // a refusal.
    TestDatabase::exec("insert into pagrefeicao (IdRegMesa, IdFormaPagamento, Valor) select :o, min(idformapag), 10 from formapagamento", {{"o", occupation}});
    EXPECT_TRUE(CancelaOcupacao(occupation).isValid());
    TestDatabase::exec("delete from pagrefeicao");
    // With no money recorded the cancel succeeds, and the table shows free ('D') again.
    EXPECT_FALSE(CancelaOcupacao(occupation).isValid());
    EXPECT_EQ(TestDatabase::scalar("select situacao from vw_pesquisa_mesa where idmesa = 1").toString(), "D");
    // Occupying again yields a larger id, so the cancelled occupation id is not reused.
    EXPECT_GT(ocupa(), occupation) << "the table takes a new occupation";
}

// Another station is posting water to an order: its insert read the product (a shared lock) and
// its stock update comes once this station waits for the product. Whichever of the two the
// server rolls back, the posting is repeated and nothing is lost.
TEST_F(LancamentoRestauranteTest, TwoStationsPostingOneProductBothPost)
{
    // Open order 9 gives the other station an account to post to, apart from this table.
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (9, 'P', 'A', now())");
    DatabaseError erro;
    std::optional<int> linha;
    {
        // Three lines weigh more than ours: the server picks this station's transaction to undo.
        const QString insere = QStringLiteral("insert into consumorefeicao (IdRefeicao, IdEstoque, Descricao, Quantidade, VUnitario, "
                                              "VTotal, DataHora) select 9, idestoque, descricao, 1, venda, venda, now() from estoque "
                                              "where idestoque = 2");
        // The other station inserts its three lines and waits until this station runs a query
        // matching the product lock (from estoque … for update). It then updates the same product,
        // so each station waits on the other.
        EstacaoConcorrente outra({insere, insere, insere}, QStringLiteral("%from estoque%for update%"),
                                 {QStringLiteral("update estoque set quantidade = quantidade - 3 where idestoque = 2")});
        // This 1-litre posting meets that conflict, and whichever transaction the server undoes
        // must be run again until it commits.
        linha = LancaItem({TipoConta::Mesa, occupation}, {2, 0, 1000, {}}, &erro);
        // The other station must also have finished without failure; the closing brace ends its
        // lifetime before stock is read.
        ASSERT_TRUE(outra.ok());
    }
    ASSERT_TRUE(linha.has_value()) << qPrintable(erro.message);
    // 10 − 3 (other station) − 1 (this one) = 6, so each posting is counted exactly once.
    EXPECT_EQ(estoque(2), "6.000/0.000");
    // The three order lines plus this table's line.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao where IdEstoque = 2").toInt(), 4);
}

} // namespace
