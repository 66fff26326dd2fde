/*
 * Tests the consumption tab of a stay and the LancamentoConsumo calls behind it. The fixture seeds
 * one open stay, a soft drink with stock 10 and minimum 2, a minibar item tied to that drink, and
 * a dish made of one rice and two meat, then shows the tab. Each test clicks the tab's buttons or
 * calls LancamentoConsumo directly, then checks the consumo rows, the stock quantities and the
 * message boxes collected by caixas(). Rights in permisso are switched between 'N' and 'S', and
 * EstacaoConcorrente or otherWorkstation() act as a second desk changing the same rows meanwhile.
 */
#include "consumo/AbaConsumo.h"
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "EstacaoConcorrente.h"
#include "dialogos/EditValor.h"
#include "consumo/LancamentoConsumo.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "consumo/TfmDespGerais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ConsumoTest : public ProgramaTeste<TdmzDados> {
protected:
    // Order matters: the stay needs the room and guest ids, the stock rows need the group, and
    // itemprato needs the dish and both ingredients. The tab is built last, after every row it may
    // read exists.
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = "Apartamento";
        // Each id comes from last_insert_id() right after its own insert, so the ids stay distinct
        // even across repeated runs.
        idHospede = inserido("insert into hospede (nome, vip) values ('JOAO', 'N')");
        idQuarto = inserido("insert into quarto (nome, situacao) values ('101', 'O')");
        // Status 'A' marks the stay as open; a later test closes it from another connection by
        // setting 'I'.
        estadia = inserido("insert into hospedagem (idquarto, idhospede, entrada, status, desconto, observacao) "
                           "values (:q, :h, now(), 'A', 0, '')",
                           {{"q", idQuarto}, {"h", idHospede}});
        const int grupo = inserido("insert into grupoestoque (descricao) values ('BEBIDAS')");
        // Stock 10 and minimum 2 are the numbers the minimum-warning and stock-return tests count
        // from.
        refri = inserido("insert into estoque (descricao, quantidade, venda, minimo, idgrupoestoque) "
                         "values ('REFRIGERANTE', 10, 2.50, 2, :g)", {{"g", grupo}});
        arroz = inserido("insert into estoque (descricao, quantidade, minimo, idgrupoestoque) values ('ARROZ', 20, 0, :g)",
                         {{"g", grupo}});
        carne = inserido("insert into estoque (descricao, quantidade, minimo, idgrupoestoque) values ('CARNE', 20, 0, :g)",
                         {{"g", grupo}});
        // The minibar item points at the soft drink's stock row, so posting it takes soft-drink
        // stock.
        frigobar = inserido("insert into frigobar (idestoque, descricao, valor, quantidade) values (:e, 'AGUA', 4.00, 1)",
                            {{"e", refri}});
        prato = inserido("insert into prato (descricao, valor, tipo, imprimir) values ('PRATO FEITO', 25.00, 'ALMOCO', 'N')");
        // One rice and two meat per dish, so two dishes take 2 and 4, leaving 18 and 16 of the 20
        // each.
        TestDatabase::exec("insert into itemprato (idprato, idestoque, quantidade) values (:p, :a, 1), (:p, :c, 2)",
                           {{"p", prato}, {"a", arroz}, {"c", carne}});
        aba = std::make_unique<AbaConsumo>();
        aba->show();
        aba->mostra();
    }
    void TearDown() override
    {
        // The tab is destroyed before the base fixture's teardown runs.
        aba.reset();
        ProgramaTeste::TearDown();
    }
    // Runs one insert and returns the new row's id from the same connection; the default empty map
    // means no bound values.
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    static double estoque(int id)
    {
        return TestDatabase::scalar("select quantidade from estoque where idestoque = :e", {{"e", id}}).toDouble();
    }
    static int linhas() { return TestDatabase::scalar("select count(*) from consumo").toInt(); }
    // Fills the fields as if a product had been picked from the list, setting IdEstoque and
    // IdFrigobar directly. The default 0 gives the ESTOQUE line of the first test; a minibar id
    // gives a FRIGOBAR line. Amounts use a decimal comma.
    void escolheProduto(int id, const QString &descricao, const QString &valor, const QString &quantidade, int idFrigobar = 0)
    {
        aba->edProduto->setText(descricao);
        aba->edValor->setText(valor);
        aba->edQuantidade->setText(quantidade);
        aba->IdEstoque = id;
        aba->IdFrigobar = idFrigobar;
    }
    // Fills the dish fields with the seeded dish at 25,00 and clicks SpeedButton4, which posts the
    // dish.
    void lancaPrato(int quantidade)
    {
        aba->edPrato->setText("PRATO FEITO");
        aba->edValorPrato->setText("25,00");
        aba->edQtdPrato->setText(QString::number(quantidade));
        aba->IdPrato = prato;
        aba->SpeedButton4->click();
    }

    // Ids of the rows SetUp inserted; the tests compare stored foreign keys against them.
    int idHospede = 0, idQuarto = 0, estadia = 0, refri = 0, arroz = 0, carne = 0, frigobar = 0, prato = 0;
    std::unique_ptr<AbaConsumo> aba;
};

// Three at 2,50 make 7,50. Stock goes from 10 to 7, which is still above the minimum of 2, so no
// box is expected.
TEST_F(ConsumoTest, ProductPostingWritesTheLineAndTakesTheStock)
{
    escolheProduto(refri, "REFRIGERANTE", "2,50", "3");
    aba->SpeedButton3->click();

    SqlQuery q(TestDatabase::connection(), "select tipo, descricao, quantidade, unitario, total, idestoque, idprato, "
                                           "idPontoDeVenda, login, cnthospedagem, idquarto, idhospede from consumo");
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), "ESTOQUE");
    EXPECT_EQ(q.value(1).toString(), "REFRIGERANTE");
    EXPECT_EQ(q.value(2).toDouble(), 3);
    EXPECT_EQ(Money::fromVariant(q.value(3)), Money::fromCents(250));
    EXPECT_EQ(Money::fromVariant(q.value(4)), Money::fromCents(750));
    EXPECT_EQ(q.value(5).toInt(), refri);
    EXPECT_TRUE(q.value(6).isNull());
    EXPECT_EQ(q.value(7).toInt(), 0);  // no point of sale registered
    EXPECT_EQ(q.value(8).toString(), "ADMIN");
    EXPECT_EQ(q.value(9).toInt(), estadia);
    EXPECT_EQ(q.value(10).toInt(), idQuarto);
    EXPECT_EQ(q.value(11).toInt(), idHospede);
    EXPECT_EQ(estoque(refri), 7);
    // The label shows the stay's charged total, and it stays visible while that total is not zero.
    EXPECT_TRUE(aba->lbConsumo->isVisible());
    EXPECT_EQ(aba->lbConsumo->text(), "R$ 7,50");
    EXPECT_EQ(dados->qyConsumo->recordCount(), 1);
    // After a posting the product field is cleared and the quantity field is disabled until
    // another product is picked.
    EXPECT_TRUE(aba->edProduto->text().isEmpty());
    EXPECT_FALSE(aba->edQuantidade->isEnabled());
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
}

// The cases run in order on the same stock: 10 − 5 = 5 is above the minimum, 5 − 3 = 2 equals it,
// and 2 − 1 = 1 is below it.
TEST_F(ConsumoTest, MinimumStockWarningsAfterAProduct)
{
    struct Caso {
        int quantidade;
        const char *aviso;
    };
    // Stock 10, minimum 2: each posting leaves what the case says.
    for (const Caso &c : {Caso{5, nullptr}, Caso{3, "Produto está com estoque mínimo."}, Caso{1, "Produto está abaixo do estoque mínimo."}}) {
        // Cleared on every pass so that each case sees only the boxes of its own posting.
        caixas().clear();
        escolheProduto(refri, "REFRIGERANTE", "2,50", QString::number(c.quantidade));
        aba->SpeedButton3->click();
        if (c.aviso)
            EXPECT_EQ(caixas().texts(), QStringList{c.aviso});
        else
            EXPECT_TRUE(caixas().boxes().empty());
    }
    EXPECT_EQ(estoque(refri), 1);
}

// Stock is set to 3, so taking 2 leaves 1, below the minimum of 2. Even so, no warning is expected
// for a minibar line. Its total is 2 × 4,00 = 8.00.
TEST_F(ConsumoTest, MinibarItemTakesItsProductWithoutMinimumWarning)
{
    TestDatabase::exec("update estoque set quantidade = 3 where idestoque = :e", {{"e", refri}});
    escolheProduto(refri, "FRIGOBAR - AGUA", "4,00", "2", frigobar);
    aba->SpeedButton3->click();
    EXPECT_EQ(TestDatabase::scalar("select concat(tipo, '|', descricao, '|', idfrigobar, '|', idestoque, '|', total) from consumo")
                  .toString(),
              QString("FRIGOBAR|FRIGOBAR - AGUA|%1|%2|8.00").arg(frigobar).arg(refri));
    EXPECT_EQ(estoque(refri), 1);
    EXPECT_TRUE(caixas().boxes().empty());
}

// Two dishes at 25,00 make 50.00. The line carries idprato and no idestoque, while the stock is
// taken from each ingredient times two.
TEST_F(ConsumoTest, DishTakesEachIngredientTimesTheDishes)
{
    lancaPrato(2);
    EXPECT_EQ(TestDatabase::scalar("select concat(tipo, '|', descricao, '|', quantidade, '|', total, '|', idprato, '|', "
                                   "coalesce(idestoque, 'nulo')) from consumo")
                  .toString(),
              QString("ESTOQUE|PRATO FEITO|2.000|50.00|%1|nulo").arg(prato));
    EXPECT_EQ(estoque(arroz), 18);
    EXPECT_EQ(estoque(carne), 16);
}

TEST_F(ConsumoTest, GeneralChargeFromItsDialog)
{
    // The handler is registered before the click that opens the dialog, and it fills and confirms
    // the dialog when it appears.
    DialogDriver::whenShown<TfmDespGerais>([](TfmDespGerais *d) {
        d->edDescricao->setText("LAVANDERIA");
        d->edValor->setText("35,90");
        d->btConfirma->click();
    });
    aba->SpeedButton1->click();
    // Unlike the product line, whose idPontoDeVenda is 0, a general charge leaves that column
    // null.
    EXPECT_EQ(TestDatabase::scalar("select concat(tipo, '|', descricao, '|', quantidade, '|', unitario, '|', total, '|', "
                                   "coalesce(idPontoDeVenda, 'nulo')) from consumo")
                  .toString(),
              "GERAL|LAVANDERIA|1.000|35.90|35.90|nulo");

    // Cancelling the dialog writes nothing, so the count stays at the one line from the first
    // pass.
    DialogDriver::whenShown<TfmDespGerais>([](TfmDespGerais *d) { d->btCancela->click(); });
    aba->SpeedButton1->click();
    EXPECT_EQ(linhas(), 1);
}

// A key the amount refuses never posts the default 10,00 instead: what was typed before it is
// charged, after the key's message.
TEST_F(ConsumoTest, ARefusedKeyInTheGeneralChargeNeverPostsItsDefault)
{
    // By these expectations, typing "2.50" is charged as 2.00 and "35,905" as 35.90, each after
    // exactly one message box.
    const struct {
        const char *teclas;
        const char *total;
    } casos[] = {{"2.50", "2.00"}, {"35,905", "35.90"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.teclas);
        caixas().clear();
        // Lines are deleted between cases so that group_concat sees only this case's line.
        TestDatabase::exec("delete from consumo");
        DialogDriver::whenShown<TfmDespGerais>([&](TfmDespGerais *d) {
            EXPECT_EQ(d->edValor->text(), "10,00");
            DigitacaoPessoa::digita(d->edValor, QString::fromLatin1(caso.teclas));
            d->btConfirma->click();
        });
        aba->SpeedButton1->click();
        EXPECT_EQ(caixas().boxes().size(), 1u) << "the key's message";
        EXPECT_EQ(TestDatabase::scalar("select group_concat(total) from consumo").toString(), caso.total);
    }
}

// A charge the stay's check-out could never store is refused, in words, with nothing written:
// two days at 200,00 and a line of 35,90 leave room for 9.999.999.999.564,09 more.
TEST_F(ConsumoTest, AGeneralChargeThatTheStaysTotalCouldNotStoreIsRefused)
{
    // Two days at 200 make 400; with the 35,90 line the stay already holds 435,90. Adding the
    // accepted 9.999.999.999.564,09 gives 9.999.999.999.999,99.
    TestDatabase::exec("update hospedagem set vldiaria = 200, entrada = :e", {{"e", Clock::now().addDays(-2)}});
    TestDatabase::exec("insert into consumo (quantidade, unitario, total, data, cnthospedagem, idquarto, idhospede, tipo, descricao)"
                       " values (1, 35.90, 35.90, now(), :c, :q, :h, 'GERAL', 'LAVANDERIA')",
                       {{"c", estadia}, {"q", idQuarto}, {"h", idHospede}});
    const struct {
        const char *valor;
        bool lancado;
    } casos[] = {{"9999999999999", false}, {"9999999999564,10", false}, {"9999999999564,09", true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.valor);
        DialogDriver::whenShown<TfmDespGerais>([&](TfmDespGerais *d) {
            d->edValor->setText(QString::fromLatin1(k.valor));
            d->btConfirma->click();
        });
        // Cleared after the handler is set but before the click, so lastText holds only this
        // case's refusal.
        caixas().clear();
        aba->SpeedButton1->click();
        if (k.lancado) {
            EXPECT_TRUE(caixas().boxes().empty());
            EXPECT_EQ(linhas(), 2);
        } else {
            EXPECT_EQ(caixas().lastText(), "O total da hospedagem não comporta este valor.\n"
                                           "O maior valor que esta hospedagem ainda aceita é R$ 9.999.999.999.564,09.");
            EXPECT_EQ(linhas(), 1);
        }
    }
}

// Posting 2 leaves stock 8. The courtesy keeps quantity and unit price but zeroes the total, and
// the stock is not returned.
TEST_F(ConsumoTest, CourtesyKeepsTheLineAndTheStockAndNeedsTheRight)
{
    escolheProduto(refri, "REFRIGERANTE", "2,50", "2");
    aba->SpeedButton3->click();
    // With CortesiaP set to 'N', Cortesia1Click shows the permission message and the line stays
    // ESTOQUE.
    TestDatabase::exec("update permisso set CortesiaP = 'N' where login = 'ADMIN'");
    aba->Cortesia1Click();
    EXPECT_EQ(caixas().lastText(), "Usuario Não Tem Permissão Para esta Operação");
    EXPECT_EQ(TestDatabase::scalar("select tipo from consumo").toString(), "ESTOQUE");

    TestDatabase::exec("update permisso set CortesiaP = 'S' where login = 'ADMIN'");
    aba->Cortesia1Click();
    EXPECT_EQ(TestDatabase::scalar("select concat(tipo, '|', quantidade, '|', unitario, '|', total) from consumo").toString(),
              "CORTESIA|2.000|2.50|0.00");
    EXPECT_EQ(estoque(refri), 8);  // consumed all the same
    // The label is hidden once the charged total is zero, as it is after deleting every line.
    EXPECT_FALSE(aba->lbConsumo->isVisible());
}

// Three lines are set up: the soft drink (stock 7), two dishes (rice 18, meat 16) and a TAXA line
// inserted with no stock.
TEST_F(ConsumoTest, DeletingGivesTheStockBack)
{
    escolheProduto(refri, "REFRIGERANTE", "2,50", "3");
    aba->SpeedButton3->click();
    lancaPrato(2);
    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total) "
                       "values (:e, :q, :h, 'TAXA', 'ISS', 1, 5, 5)",
                       {{"e", estadia}, {"q", idQuarto}, {"h", idHospede}});

    // Deleting everything is checked against DescontoP; without it no line is removed.
    TestDatabase::exec("update permisso set DescontoP = 'N' where login = 'ADMIN'");
    aba->Excluirtodos1Click();
    EXPECT_EQ(caixas().lastText(), "Usuario Não Tem Permissão Para esta Operação");
    EXPECT_EQ(linhas(), 3);
    TestDatabase::exec("update permisso set DescontoP = 'S' where login = 'ADMIN'");

    // mostra() is called again so that qyConsumo holds the lines posted since SetUp before locate
    // looks for the soft drink.
    aba->mostra();
    ASSERT_TRUE(dados->qyConsumo->locate("idestoque", refri));
    // Answering No keeps all three lines; the Yes that follows deletes only the located line and
    // returns 3 units, so 7 becomes 10.
    caixas().answerNextNo();
    aba->Excluiratual1Click();
    EXPECT_EQ(linhas(), 3);
    caixas().answerNextYes();
    aba->Excluiratual1Click();
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(estoque(refri), 10);

    caixas().answerNextYes();
    // Deleting everything removes the dish and the TAXA line as well, returning 2 rice and 4 meat.
    aba->Excluirtodos1Click();
    EXPECT_EQ(caixas().lastText(), "Excluir TODOS os ítens de consumo?");
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(estoque(arroz), 20);
    EXPECT_EQ(estoque(carne), 20);
    EXPECT_FALSE(aba->lbConsumo->isVisible());
}

TEST_F(ConsumoTest, RefusedWithoutWritingAnything)
{
    // A fraction of a unit.
    escolheProduto(refri, "REFRIGERANTE", "2,50", "1,5");
    // A quantity of 1,5 is refused with a message that points to the control panel.
    aba->SpeedButton3->click();
    EXPECT_TRUE(caixas().lastText().startsWith("Por favor! Verifique no Painel de Controle"));
    // Nothing chosen.
    escolheProduto(0, "", "", "");
    aba->SpeedButton3->click();
    EXPECT_EQ(caixas().lastText(), "Escolha o produto");

    // Another workstation closes the stay meanwhile: the posting, the courtesy and the deletion are refused.
    const int linha = inserido("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, "
                               "total, idestoque) values (:e, :q, :h, 'ESTOQUE', 'REFRIGERANTE', 1, 2.5, 2.5, :p)",
                               {{"e", estadia}, {"q", idQuarto}, {"h", idHospede}, {"p", refri}});
    // A separate connection closes the stay, so this desk's tab still believes the stay is open.
    SqlQuery fecha(TestDatabase::otherWorkstation(), "update hospedagem set status = 'I' where cnthospedagem = :e");
    fecha.bind("e", estadia);
    ASSERT_TRUE(fecha.exec());
    escolheProduto(refri, "REFRIGERANTE", "2,50", "2");
    aba->SpeedButton3->click();
    EXPECT_EQ(caixas().lastText(), "Esta hospedagem foi encerrada em outra estação.\rNada foi gravado.");
    lancaPrato(1);
    EXPECT_EQ(caixas().lastText(), "Esta hospedagem foi encerrada em outra estação.\rNada foi gravado.");
    // Both calls return an error whose isValid() is true, and the line stays as it was: one line,
    // still ESTOQUE.
    EXPECT_TRUE(LancamentoConsumo::Cortesia(linha).isValid());
    EXPECT_TRUE(LancamentoConsumo::Exclui(linha).isValid());
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(TestDatabase::scalar("select tipo from consumo").toString(), "ESTOQUE");
    // The line was inserted directly without taking stock, so 10 and 20 show that the refused
    // calls took or returned nothing.
    EXPECT_EQ(estoque(refri), 10);
    EXPECT_EQ(estoque(arroz), 20);
}

// Another desk deletes the same line while this one is deleting it: the stock comes back once,
// and a courtesy or deletion of a line that is gone says so instead of reporting success.
TEST_F(ConsumoTest, ALineDeletedAtTwoDesksGivesItsStockBackOnce)
{
    // Resets stock to 9 and inserts a line of one unit, as if the posting had taken it. Returning
    // it once gives 10; returning it twice would give 11.
    auto linha = [&] {
        TestDatabase::exec("update estoque set quantidade = 9 where idestoque = :p", {{"p", refri}});
        return inserido("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, "
                        "total, idestoque) values (:e, :q, :h, 'ESTOQUE', 'REFRIGERANTE', 1, 2.5, 2.5, :p)",
                        {{"e", estadia}, {"q", idQuarto}, {"h", idHospede}, {"p", refri}});
    };
    // The same race is run once for a courtesy and once for a deletion.
    for (const bool cortesia : {false, true}) {
        const int id = linha();
        DatabaseError erro;
        {
            // The other desk locks the stay, gives the unit back and deletes the line. This desk's
            // call must then find the line gone and must not add a second unit.
            EstacaoConcorrente outra({QStringLiteral("select status from hospedagem where cnthospedagem = %1 for update").arg(estadia),
                                      QStringLiteral("update estoque set quantidade = quantidade + 1 where idestoque = %1").arg(refri),
                                      QStringLiteral("delete from consumo where idconsumo = %1").arg(id)},
                                     QStringLiteral("%from hospedagem%for update%"));
            ASSERT_TRUE(outra.ok());
            // The call is made while outra is still in scope; the checks run after the block has
            // ended it.
            erro = cortesia ? LancamentoConsumo::Cortesia(id) : LancamentoConsumo::Exclui(id);
        }
        EXPECT_EQ(erro.message, "Este consumo foi excluído em outra estação.") << cortesia;
        EXPECT_EQ(estoque(refri), 10) << cortesia;
        EXPECT_EQ(linhas(), 0) << cortesia;
    }
}

// Another desk is posting the same drink to another stay: its line's foreign key holds a shared
// lock on the product and its stock update comes once this desk waits for the product. Whichever
// desk the server rolls back, the posting is repeated and nothing is lost.
TEST_F(ConsumoTest, TwoDesksPostingOneProductBothPost)
{
    // A second room and stay for the same guest, so the other desk posts the same product to a
    // different stay.
    const int quarto = inserido("insert into quarto (nome, situacao) values ('102', 'O')");
    const int outraEstadia = inserido("insert into hospedagem (idquarto, idhospede, entrada, status, desconto, observacao) "
                                      "values (:q, :h, now(), 'A', 0, '')", {{"q", quarto}, {"h", idHospede}});
    std::optional<int> id;
    DatabaseError erro;
    {
        // Three lines weigh more than ours: the server picks this desk's transaction to undo.
        const QString insere = QStringLiteral("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, "
                                              "unitario, total, idestoque) values (%1, %2, %3, 'ESTOQUE', 'REFRIGERANTE', 1, 2.5, "
                                              "2.5, %4)").arg(outraEstadia).arg(quarto).arg(idHospede).arg(refri);
        // The other desk locks its stay, inserts three lines of the product, and after the pattern
        // runs the update that takes 3 from stock.
        EstacaoConcorrente outra({QStringLiteral("select status from hospedagem where cnthospedagem = %1 for update").arg(outraEstadia),
                                  insere, insere, insere},
                                 QStringLiteral("%from estoque%for update%"),
                                 {QStringLiteral("update estoque set quantidade = quantidade - 3 where idestoque = %1").arg(refri)});
        // quantidade is left unset. The expected stock of 6 = 10 − 3 − 1 shows that this line
        // takes one unit.
        LancamentoConsumo::Item item;
        item.tipo = QStringLiteral("ESTOQUE");
        item.descricao = QStringLiteral("REFRIGERANTE");
        item.unitario = Money::fromCents(250);
        item.idEstoque = refri;
        // Lanca returns the new line's id, or no value with erro filled. Four lines in total means
        // both desks' postings were kept.
        id = LancamentoConsumo::Lanca(estadia, item, &erro);
        ASSERT_TRUE(outra.ok());
    }
    ASSERT_TRUE(id.has_value()) << qPrintable(erro.message);
    EXPECT_EQ(estoque(refri), 6);
    EXPECT_EQ(linhas(), 4);
}

} // namespace
