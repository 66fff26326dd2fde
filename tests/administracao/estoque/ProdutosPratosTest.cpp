/*
 * Tests for the stock administration windows: stock groups, products, dishes with their
 * ingredients, the minibar list and the products menu. SetUp seeds every test with two groups, one
 * supplier, one printer and three products. Each test then opens a window and drives it through
 * its navigator buttons, click handlers and the field helpers. The lookup and quantity dialogs are
 * answered by handlers registered before the action that opens them. Results are read back from
 * the message boxes recorded by caixas() and from database rows fetched with um().
 */
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "JanelaComMenus.h"
#include "dialogos/EditValor.h"
#include "IniFile.h"
#include "inicio/LigacoesMenu.h"
#include "ProgramaTeste.h"
#include "PreencheCampos.h"
#include "inicio/TdmzDados.h"
#include "estoque/TfmEstoque.h"
#include "estoque/TfmFrigobar.h"
#include "estoque/TfmGrupoEst.h"
#include "estoque/TfmLogEstoque.h"
#include "inicio/TfmMain.h"
#include "dialogos/TfmPesquisa.h"
#include "estoque/TfmPratos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using Botao = DataSetNavigator::Button;

using namespace PreencheCampos;

// The lookup dialog answered with its first row for the search text.
void respondePesquisa(const QString &texto)
{
    // The handler runs when a TfmPesquisa appears. Calling Timer1Timer runs the search at once
    // instead of waiting for the timer. If no row matches, the ASSERT ends only this handler,
    // before Confirma takes the current row.
    DialogDriver::whenShown<TfmPesquisa>([texto](TfmPesquisa *p) {
        p->Edit1->setText(texto);
        p->Timer1Timer();
        ASSERT_GE(p->qyPesquisa->recordCount(), 1);
        p->Confirma();
    });
}

// Fills in and accepts the next QInputDialog, which is how an ingredient quantity is typed.
// Accepting means the dialog is never cancelled by this helper.
void respondeQuantidade(const QString &texto)
{
    DialogDriver::whenShown<QInputDialog>([texto](QInputDialog *d) {
        d->setTextValue(texto);
        d->accept();
    });
}

// The fixture runs over the program's TdmzDados data module. Each test starts from the rows
// inserted in SetUp.
class ProdutosPratosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Group 1, BEBIDAS, holds CERVEJA (id 3), and group 2, COZINHA, holds ARROZ (1) and FEIJAO
        // (2). So a lookup for "COZ" lists two products, and BEBIDAS cannot be deleted while
        // CERVEJA points at it.
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS'), (2, 'COZINHA')");
        TestDatabase::exec("insert into fornecedor (idfornecedor, razao) values (1, 'DISTRIBUIDORA SOL')");
        TestDatabase::exec("insert into printers (idprinter, caminho) values (1, '/dev/usb/lp1')");
        TestDatabase::exec("insert into estoque (idestoque, descricao, idgrupoestoque, venda, quantidade, exibir, imprimir)"
                           " values (1, 'ARROZ', 2, 5.00, 10, 'S', 'N'), (2, 'FEIJAO', 2, 7.00, 8, 'S', 'N'),"
                           " (3, 'CERVEJA', 1, 9.00, 48, 'S', 'N')");
    }
    // Reads the single value a query returns. Results are compared as text, so decimals appear as
    // the database prints them, e.g. "1.000".
    static QVariant um(const char *sql) { return TestDatabase::scalar(QString::fromLatin1(sql)); }
};

// The order is: an empty post is refused, the typed lowercase text is stored in upper case, and a
// referenced group cannot be deleted.
TEST_F(ProdutosPratosTest, StockGroupNeedsItsDescriptionAndIsKeptInUpperCase)
{
    TfmGrupoEst f;
    f.DBNavigator1->click(Botao::Insert);
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "É preciso informar a descrição!");
    // Refused because the description is empty, the row stays in Insert, so the typing that
    // follows completes the same new group.
    EXPECT_EQ(f.qyGrupoEst->state(), DataSetState::Insert) << "the new group waits for its description";
    digita(f.edDescricao, QStringLiteral("limpeza"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(um("select count(*) from grupoestoque where descricao = 'LIMPEZA'").toInt(), 1);
    // A group with products cannot go.
    f.qyGrupoEst->locate(QStringLiteral("descricao"), QStringLiteral("BEBIDAS"));
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(caixas().lastText(), "Este registro está associado a outras Tabelas e não poderá ser Excluído !!!");
    // Three rows: the two seeded groups plus LIMPEZA. BEBIDAS survived the delete.
    EXPECT_EQ(um("select count(*) from grupoestoque").toInt(), 3);
}

// The checks come one at a time, in this order: group, then description, then supplier. The
// supplier check differs from the other two: it warns after the row has already been saved.
TEST_F(ProdutosPratosTest, ProductChecksItsGroupDescriptionAndSupplierInTurn)
{
    TfmEstoque f;
    EXPECT_FALSE(f.edAliquota->isEnabled()) << "no fiscal printer: no tax rate";
    f.DBNavigator1->click(Botao::Insert);
    // A new product starts as shown ("S") and not printed ("N") before anything is typed.
    EXPECT_EQ(f.qyEstoque->field("exibir").asString(), "S");
    EXPECT_EQ(f.qyEstoque->field("imprimir").asString(), "N");
    digita(f.dbeDescricao, QStringLiteral("agua"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Para cadastrar um novo produto, é preciso informar o grupo de estoque!");
    EXPECT_EQ(f.qyEstoque->state(), DataSetState::Insert) << "without a group the new product waits for one";
    EXPECT_EQ(f.qyEstoque->field("descricao").asString(), "AGUA") << "what was typed stays";
    f.DBNavigator1->click(Botao::Cancel);

    f.DBNavigator1->click(Botao::Insert);
    // escolhe also emits activated, so the window reacts as if a user had picked BEBIDAS.
    escolhe(f.edGrupo, QStringLiteral("BEBIDAS"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Favor informar a descrição!");
    EXPECT_TRUE(f.qyEstoque->isEditing()) << "with a group it waits for the description";

    digita(f.dbeDescricao, QStringLiteral("agua mineral"));
    digita(f.dbeUnidade, QStringLiteral("gf"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Favor informar o fornecedor!");
    // The condition `idfornecedor is null` concatenates as 1, so a trailing "|1" proves the row
    // was stored with no supplier. "GF" shows the unit was upper-cased, and the group id 1 comes
    // from BEBIDAS.
    EXPECT_EQ(um("select concat(unidade, '|', idgrupoestoque, '|', exibir, '|', imprimir, '|', idfornecedor is null)"
                  " from estoque where descricao = 'AGUA MINERAL'").toString(),
              "GF|1|S|N|1")
        << "saved without supplier";
    escolhe(f.edFornecedor, QStringLiteral("DISTRIBUIDORA SOL"));
    escolhe(f.edImpressora, QStringLiteral("/dev/usb/lp1"));
    f.ckExibir->setChecked(false);
    caixas().clear();
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty());
    EXPECT_EQ(um("select concat(idfornecedor, '|', idprinter, '|', exibir) from estoque where descricao = 'AGUA MINERAL'")
                  .toString(),
              "1|1|N");
}

// Worked example: a cost of 10,00 with a 30 margin gives 10 × 1.30 = 13,00. Changing the maximum
// fraction from 6 to 8 resets the fraction counter from 4 to 0.
TEST_F(ProdutosPratosTest, SalePriceComesFromCostAndMarginAndFractionsRestart)
{
    // These values are seeded directly so that the counter has a non-zero value to reset.
    TestDatabase::exec("update estoque set frac_maxima = 6, cont_frac = 4 where idestoque = 3");
    TfmEstoque f;
    ASSERT_TRUE(f.qyEstoque->locate("idestoque", 3));
    digita(f.dbeCusto, QStringLiteral("10,00"));
    digita(f.dbePerc_lucro, QStringLiteral("30"));
    // The price is recomputed when focus leaves the margin field, not while typing, so the test
    // must leave it.
    sai(f.dbePerc_lucro);
    EXPECT_EQ(f.dbeVenda->text(), "13,00");
    digita(f.dbeFrac_maxima, QStringLiteral("8"));
    sai(f.dbeFrac_maxima);
    EXPECT_EQ(f.dbeCont_frac->text(), "0");
    f.DBNavigator1->click(Botao::Post);
    // The seeded quantity of 48 comes back unchanged after the post.
    EXPECT_EQ(um("select concat(venda, '|', frac_maxima, '|', cont_frac, '|', quantidade) from estoque where idestoque = 3")
                  .toString(),
              "13.00|8.000|0.000|48.000")
        << "the quantity in stock is never written here";

    // Empty cost and margin count as zero.
    ASSERT_TRUE(f.qyEstoque->locate("idestoque", 1));
    // ARROZ has no cost or margin seeded. The double-click recomputes its price from zero values,
    // replacing its 5.00 with 0,00 in the edit buffer. Cancel then discards the change.
    QTest::mouseDClick(f.dbeVenda, Qt::LeftButton);
    EXPECT_EQ(f.qyEstoque->field("custo").asString(), "0");
    EXPECT_EQ(f.dbeVenda->text(), "0,00");
    f.DBNavigator1->click(Botao::Cancel);
}

// Page 1 hides the navigator and Button2 and leaves the query closed. The lookup answered with
// "COZ" selects COZINHA, which lists ARROZ and FEIJAO. Returning to page 0 lists all three
// products again.
TEST_F(ProdutosPratosTest, SecondPageListsTheProductsOfTheChosenGroup)
{
    TfmEstoque f;
    f.TabbedNotebook1->setCurrentIndex(1);
    EXPECT_FALSE(f.DBNavigator1->isVisibleTo(&f));
    EXPECT_FALSE(f.Button2->isVisibleTo(&f));
    EXPECT_FALSE(f.qyEstoque->isOpen()) << "empty until a group is chosen";
    respondePesquisa(QStringLiteral("COZ"));
    f.escolheGrupo();
    EXPECT_EQ(f.edGrupEst->text(), "COZINHA");
    EXPECT_EQ(f.qyEstoque->recordCount(), 2);
    f.TabbedNotebook1->setCurrentIndex(0);
    EXPECT_TRUE(f.DBNavigator1->isVisibleTo(&f));
    EXPECT_EQ(f.qyEstoque->recordCount(), 3) << "every product again";
}

// Covers the whole life of a dish. Adding an ingredient posts the pending dish first. Re-adding a
// product replaces its quantity, while invalid or cancelled quantities write nothing. Deleting an
// ingredient asks for confirmation, and deleting the dish also removes its ingredients but leaves
// the products in stock.
TEST_F(ProdutosPratosTest, DishKeepsOneRowPerIngredientAndTakesThemAlongWhenDeleted)
{
    TfmPratos f;
    // With no dish, neither button opens anything.
    auto ativo = std::make_shared<bool>(true), abriu = std::make_shared<bool>(false);
    // This catch-all handler matches any QDialog while ativo is true, records that one opened, and
    // rejects it. The flags are shared with the copies the lambdas hold, so clearing ativo
    // afterwards disarms the handler for the dialogs later in the test.
    DialogDriver::whenShown([ativo](QWidget *w) { return *ativo && qobject_cast<QDialog *>(w); },
                            [abriu](QWidget *w) { *abriu = true; static_cast<QDialog *>(w)->reject(); });
    f.BitBtn1Click();
    f.BitBtn2Click();
    *ativo = false;
    EXPECT_FALSE(*abriu);
    EXPECT_TRUE(caixas().boxes().empty());

    f.DBNavigator1->click(Botao::Insert);
    EXPECT_EQ(f.qyPrato->field("imprimir").asString(), "S");
    digita(f.edDescricao, QStringLiteral("prato feito"));
    digita(f.edValor, QStringLiteral("25,50"));
    digita(f.edTipo, QStringLiteral("almoço"));
    escolhe(f.edImpressora, QStringLiteral("/dev/usb/lp1"));

    // "&Adiciona" saves the pending dish first.
    respondePesquisa(QStringLiteral("ARROZ"));
    respondeQuantidade(QStringLiteral("2"));
    // The dish is still in Insert when this click happens. The check right after shows it was
    // saved with its description and type upper-cased, its value and printer stored, and imprimir
    // "S". Only then are ARROZ and quantity 2 added.
    f.BitBtn1Click();
    EXPECT_EQ(um("select concat(descricao, '|', valor, '|', tipo, '|', imprimir, '|', idprinter) from prato").toString(),
              "PRATO FEITO|25.50|ALMOÇO|S|1");
    respondePesquisa(QStringLiteral("FEIJAO"));
    respondeQuantidade(QStringLiteral("1"));
    f.BitBtn1Click();
    respondePesquisa(QStringLiteral("ARROZ"));
    respondeQuantidade(QStringLiteral("3"));
    // ARROZ is added a second time, so its row changes from 2 to 3 and no new row appears. round()
    // is used because quantities are stored with decimals.
    f.BitBtn1Click();
    EXPECT_EQ(um("select group_concat(concat(idestoque, 'x', round(quantidade)) order by idestoque) from itemprato").toString(),
              "1x3,2x1")
        << "adding a product again replaces its quantity";
    EXPECT_EQ(f.qyItemPrato->recordCount(), 2);

    respondePesquisa(QStringLiteral("FEIJAO"));
    // "1,5" is not a whole number. It is refused and the FEIJAO row keeps 1.000.
    respondeQuantidade(QStringLiteral("1,5"));
    f.BitBtn1Click();
    EXPECT_EQ(caixas().lastText(), "\"1,5\" não é um valor válido!");
    EXPECT_EQ(um("select quantidade from itemprato where idestoque = 2").toString(), "1.000") << "nothing written";

    // "Cancelar" in the quantity box adds nothing.
    respondePesquisa(QStringLiteral("CERVEJA"));
    // This handler finds the button by its caption and clicks it, cancelling the quantity prompt
    // after CERVEJA was chosen.
    DialogDriver::whenShown<QInputDialog>([](QInputDialog *d) {
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Cancelar"))
                b->click();
    });
    f.BitBtn1Click();
    EXPECT_EQ(um("select group_concat(idestoque order by idestoque) from itemprato").toString(), "1,2");

    // FEIJAO is made current first, because BitBtn2Click acts on the current ingredient. The first
    // answer, No, keeps both rows; the second, Yes, removes it.
    ASSERT_TRUE(f.qyItemPrato->locate("idestoque", 2));
    caixas().answerNextNo();
    f.BitBtn2Click();
    EXPECT_EQ(um("select count(*) from itemprato").toInt(), 2);
    caixas().answerNextYes();
    f.BitBtn2Click();
    EXPECT_EQ(caixas().lastText(), "Deseja realmente excluir este item?");
    EXPECT_EQ(um("select count(*) from itemprato").toInt(), 1);

    // After deleting the dish, all three products remain in stock.
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(um("select count(*) from prato").toInt(), 0);
    EXPECT_EQ(um("select count(*) from itemprato").toInt(), 0) << "the ingredients go with the dish";
    EXPECT_EQ(um("select count(*) from estoque").toInt(), 3) << "the products stay";
}

// A comma alone typed over the amount of a dish being browsed starts the row's edit, as typing in
// a date box does: the next row waits, and the save says in words why it cannot take it.
TEST_F(ProdutosPratosTest, ACommaAloneOverABrowsedDishIsRefusedInWords)
{
    // Two dishes are seeded so that Next would have a row to move to if the edit did not hold the
    // cursor.
    TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values "
                       "(1, 'FILE A PARMEGIANA', 58, 'ALMOÇO', 'S'), (2, 'SOPA', 12, 'JANTAR', 'S')");
    TfmPratos f;
    ASSERT_EQ(f.qyPrato->field("descricao").asString(), "FILE A PARMEGIANA");
    // The window must really be active for the mouse and key events below to reach the field.
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(f.edValor));
    QTest::mouseClick(f.edValor, Qt::LeftButton);
    // Ctrl+A selects the amount already shown, so the comma typed next replaces all of it.
    QTest::keyClick(f.edValor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.edValor, QStringLiteral(","));
    ASSERT_EQ(f.edValor->text(), ",");
    f.DBNavigator1->button(Botao::Next)->click();
    EXPECT_EQ(f.qyPrato->field("descricao").asString(), "FILE A PARMEGIANA") << "the row being edited stays";
    EXPECT_EQ(f.qyPrato->state(), DataSetState::Edit);
    EXPECT_EQ(f.edValor->text(), ",");

    caixas().clear();
    f.DBNavigator1->button(Botao::Post)->click();
    // Comparing to a one-element list proves that exactly the separator message was shown and no
    // other box followed it.
    EXPECT_EQ(caixas().texts(), QStringList{EditValor::mensagemSeparador()});
    EXPECT_EQ(f.qyPrato->state(), DataSetState::Edit);
    // The stored amount is still 58.00, because the refused post wrote nothing.
    EXPECT_EQ(um("select valor from prato where idprato = 1").toString(), "58.00");
}

TEST_F(ProdutosPratosTest, MinibarListKeepsOneRowPerProduct)
{
    TfmFrigobar f;
    EXPECT_FALSE(f.DBNavigator1->isVisibleTo(&f));
    // Clicking include before any product is chosen is refused.
    f.incluiClick();
    EXPECT_EQ(caixas().lastText(), "Escolha um produto");

    respondePesquisa(QStringLiteral("ARROZ"));
    f.escolheProduto();
    // The chosen product's sale price, 5.00, is proposed as the minibar price.
    EXPECT_EQ(f.edValor->text(), "5,00") << "the sale price is proposed";
    digita(f.edQuantidade, QStringLiteral("2"));
    f.incluiClick();
    EXPECT_EQ(um("select concat(idestoque, '|', descricao, '|', valor, '|', quantidade) from frigobar").toString(),
              "1|ARROZ|5.00|2");
    // After an include the quantity field goes back to 1, ready for the next product.
    EXPECT_EQ(f.edQuantidade->text(), "1");
    EXPECT_EQ(f.qyFrigobar->recordCount(), 1);

    respondePesquisa(QStringLiteral("ARROZ"));
    f.escolheProduto();
    digita(f.edQuantidade, QStringLiteral("x"));
    f.incluiClick();
    EXPECT_EQ(caixas().lastText(), "\"x\" não é um valor válido!");
    digita(f.edQuantidade, QStringLiteral("3"));
    f.edValor->setText(QStringLiteral("6,50"));
    f.incluiClick();
    // ARROZ is included a second time with quantity 3 and price 6,50. Both overwrite its single
    // row, so group_concat still returns one entry.
    EXPECT_EQ(um("select group_concat(concat(idestoque, '|', valor, '|', quantidade)) from frigobar").toString(), "1|6.50|3")
        << "included again: the new quantity and price on the one row";

    caixas().answerNextNo();
    f.excluiClick();
    EXPECT_EQ(caixas().lastText(), "Deseja excluir produto? ");
    EXPECT_EQ(um("select count(*) from frigobar").toInt(), 1);
    caixas().answerNextYes();
    f.excluiClick();
    EXPECT_EQ(um("select count(*) from frigobar").toInt(), 0);
}

// The inputs 0, -1, -12, 1,5 and x are each refused on three paths: the ingredient prompt, the
// minibar field and a value written straight into the minibar grid. The seeded rows 1x2 and 3x4
// are unchanged at the end.
TEST_F(ProdutosPratosTest, IngredientAndMinibarQuantitiesAreWholeNumbersAboveZero)
{
    TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'PRATO FEITO', 20, 'ALMOÇO', 'S')");
    TestDatabase::exec("insert into itemprato (idprato, idestoque, quantidade) values (1, 1, 2)");
    TestDatabase::exec("insert into frigobar (idestoque, descricao, valor, quantidade) values (3, 'CERVEJA', 9, 4)");
    TfmPratos pratos;
    TfmFrigobar frigobar;
    for (const char *digitado : {"0", "-1", "-12", "1,5", "x"}) {
        const QString texto = QString::fromLatin1(digitado);
        // Builds the expected message by quoting the typed text. For example, "-1" gives "\"-1\"
        // não é um valor válido!".
        const QString recusa = u'"' + texto + QStringLiteral("\" não é um valor válido!");
        respondePesquisa(QStringLiteral("ARROZ"));
        respondeQuantidade(texto);
        pratos.BitBtn1Click();
        EXPECT_EQ(caixas().lastText(), recusa) << "ingredient " << digitado;

        respondePesquisa(QStringLiteral("FEIJAO"));
        frigobar.escolheProduto();
        digita(frigobar.edQuantidade, texto);
        frigobar.incluiClick();
        EXPECT_EQ(caixas().lastText(), recusa) << "minibar " << digitado;

        // Typed in the grid.
        caixas().clear();
        ASSERT_TRUE(frigobar.qyFrigobar->locate("idestoque", 3));
        // Writing the text straight into the field skips edQuantidade. The refusal must then come
        // from the post itself, which returns false. cancel() drops the edit so the next iteration
        // starts from a browsed row.
        frigobar.qyFrigobar->field("quantidade").setValue(texto);
        EXPECT_FALSE(frigobar.qyFrigobar->post()) << "minibar grid " << digitado;
        EXPECT_EQ(caixas().lastText(), recusa) << "minibar grid " << digitado;
        frigobar.qyFrigobar->cancel();
    }
    EXPECT_EQ(um("select group_concat(concat(idestoque, 'x', round(quantidade))) from itemprato").toString(), "1x2");
    EXPECT_EQ(um("select group_concat(concat(idestoque, 'x', quantidade)) from frigobar").toString(), "3x4");
}

TEST_F(ProdutosPratosTest, DishIngredientsAndMinibarNeedTheInsertAndDeleteRights)
{
    TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'SOPA', 12, 'JANTAR', 'S')");
    TestDatabase::exec("insert into itemprato (idprato, idestoque, quantidade) values (1, 1, 1)");
    TestDatabase::exec("insert into frigobar (idestoque, descricao, valor, quantidade) values (3, 'CERVEJA', 9, 4)");
    // The second argument is "N". LoginAtual is then switched to this user, so the rights checked
    // below are those of VISITA.
    criaUsuario(QStringLiteral("VISITA"), QStringLiteral("N"));
    dados->LoginAtual = QStringLiteral("VISITA");
    const QString semInclusao = QStringLiteral("Você não tem permissão para incluir registro. \rContate o gerente!");
    const QString semExclusao = QStringLiteral("Você não tem permissão para excluir registro. \rContate o gerente!");
    {
        // Each window lives in its own block and is destroyed before the next one opens.
        TfmPratos f;
        f.BitBtn1Click();
        EXPECT_EQ(caixas().lastText(), semInclusao);
        // The delete confirmation is answered Yes, so the refusal that follows comes from the
        // rights check and not from a declined question.
        caixas().answerNextYes();
        f.BitBtn2Click();
        EXPECT_EQ(caixas().lastText(), semExclusao);
    }
    {
        TfmFrigobar f;
        respondePesquisa(QStringLiteral("ARROZ"));
        f.escolheProduto();
        f.incluiClick();
        EXPECT_EQ(caixas().lastText(), semInclusao);
        caixas().answerNextYes();
        f.excluiClick();
        EXPECT_EQ(caixas().lastText(), semExclusao);
    }
    // The seeded ingredient and minibar rows both survived the refused includes and deletes.
    EXPECT_EQ(um("select count(*) from itemprato").toInt(), 1);
    EXPECT_EQ(um("select group_concat(idestoque) from frigobar").toString(), "3");
}

TEST_F(ProdutosPratosTest, ProductsMenuOpensTheRecords)
{
    JanelaComMenus menus(*dados);
    // Each menu item must open a window of the listed class name. The last argument is passed as
    // false.
    menus.esperaQueAbram<TfmCadastroPadrao>(
        {
            {"Grupodeestoque2", "TfmGrupoEst"}, {"Descritivo2", "TfmEstoque"}, {"Pratos2", "TfmPratos"},
            {"Notafiscal1", "TfmNotaFiscal"},   {"Frigobar1", "TfmFrigobar"},
        },
        /*habilitados=*/false);
    // EntradaSada2 is checked on its own, with TfmLogEstoque as the expected type rather than
    // TfmCadastroPadrao.
    EXPECT_EQ(DialogDriver::classOpenedBy<TfmLogEstoque>(menus.janela->item(QStringLiteral("EntradaSada2"))), "TfmLogEstoque");
}

} // namespace
