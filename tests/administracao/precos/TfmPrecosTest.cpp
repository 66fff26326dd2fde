/*
 * Tests the room price screen TfmPrecos in both modes chosen by dados->PrecoDiversificado. Simple
 * mode keeps a normal and a season price per class in precosimples. Diversified mode keeps weekday
 * rows in precoclassif under the class at the cursor, driven by eight day boxes. The fixture
 * creates SUITE and LUXO, each with one weekday row, and helpers read a class's rows back as text
 * so each result is one string comparison. Tests cover which panel shows, one post writing a row
 * per ticked day, the description check, delete prompts and audit rows, saving on close, real
 * keyboard typing, and deleting a class that a room still uses.
 */
#include "DataSetNavigator.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "precos/TfmPrecos.h"
#include "EdicaoDireta.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

using Botao = DataSetNavigator::Button;

class TfmPrecosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // SUITE gets a Monday row of 100 and LUXO a Tuesday row of 90. Every test checks that
        // LUXO's row is left untouched.
        suite = novaClasse("SUITE");
        luxo = novaClasse("LUXO");
        TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, ds, valor) values "
                           "(:s, '2', 'Segunda', 100), (:l, '3', 'Terça', 90)",
                           {{"s", QString::number(suite)}, {"l", QString::number(luxo)}});
    }
    // Inserts a class priced 80 normal and 120 season, storing an empty description as NULL. It
    // returns last_insert_id, the id just generated on the test connection.
    static int novaClasse(const QString &descricao)
    {
        TestDatabase::exec("insert into precosimples (descricao, preconormal, precotemporada) values (:d, 80, 120)",
                           {{"d", descricao.isEmpty() ? QVariant() : QVariant(descricao)}});
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // The weekday rows of a class in the order they were written: "day name value|...".
    static QString linhas(int classe)
    {
        // Empty columns show as '-', and a class with no rows gives ''. The fixture's SUITE reads
        // "2 Segunda 100.00".
        return TestDatabase::scalar("select coalesce(group_concat(concat_ws(' ', coalesce(diasemana, '-'), coalesce(ds, '-'), valor) "
                                    "order by idprecoclassif separator '|'), '') from precoclassif where idprecosimples = :c",
                                    {{"c", QString::number(classe)}})
            .toString();
    }
    // Counts the ticked day boxes, indices 0 to 7.
    static int contaDiasMarcados(TfmPrecos &f)
    {
        int marcados = 0;
        for (int i = 0; i < 8; ++i)
            marcados += f.caixaDia(i)->isChecked();
        return marcados;
    }
    int suite = 0;
    int luxo = 0;
};

TEST_F(TfmPrecosTest, EachModeShowsItsOwnPrices)
{
    for (const bool diversificado : {false, true}) {
        SCOPED_TRACE(diversificado ? "diversificado" : "simples");
        // The form is built after the mode is set, so each pass gets a form of that mode.
        dados->PrecoDiversificado = diversificado;
        TfmPrecos f;
        EXPECT_EQ(f.lbDescricao->text(), "Classificação de preços");
        EXPECT_EQ(f.gbPrecos->isVisibleTo(&f), !diversificado);
        EXPECT_EQ(f.gbPrecosClassif->isVisibleTo(&f), diversificado);
        EXPECT_EQ(f.qyPrecoClassif->isOpen(), diversificado);
        // On LUXO the diversified grid shows only LUXO's Tuesday row, and prices are shown with a
        // comma and two decimals.
        ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "LUXO"));
        if (diversificado) {
            // The rows follow the class under the cursor.
            ASSERT_EQ(f.qyPrecoClassif->recordCount(), 1);
            EXPECT_EQ(f.qyPrecoClassif->field("ds").asString(), "Terça");
            EXPECT_EQ(f.edPrecoClassif->text(), "90,00");
        } else {
            EXPECT_EQ(f.edPrecoNormal->text(), "80,00");
            EXPECT_EQ(f.edPrecoTemporada->text(), "120,00");
        }
    }
}

// --- diversified prices: the ticked days and the rows one post writes ------------------------

struct DiasMarcados {
    const char *nome;
    std::vector<int> caixas;  // 0 = "Dom" ... 7 = "Fer/Temp"
    const char *linhas;       // the class's rows afterwards, its Monday row of 100 first
};

class TfmPrecosDias : public TfmPrecosTest, public ::testing::WithParamInterface<DiasMarcados> {};

// One insert and post of 150 writes a row for each ticked box, in box order rather than tick
// order. The weekday stored is the box index plus 1, so box 7 becomes "8 Feriado". With no box
// ticked, one row goes in with an empty day and name.
TEST_P(TfmPrecosDias, OnePostWritesARowPerTickedDay)
{
    dados->PrecoDiversificado = true;
    TfmPrecos f;
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "SUITE"));
    ASSERT_TRUE(f.gbPrecosClassif->isEnabled());
    for (const int caixa : GetParam().caixas)
        f.caixaDia(caixa)->setChecked(true);
    f.DBNavigator2->click(Botao::Insert);
    ASSERT_EQ(f.qyPrecoClassif->state(), DataSetState::Insert);
    digitaPorCima(f.edPrecoClassif, "150");
    f.DBNavigator2->click(Botao::Post);

    EXPECT_EQ(linhas(suite), QString::fromUtf8(GetParam().linhas));
    EXPECT_EQ(contaDiasMarcados(f), 0) << "each row's post unticks its day";
    // The row count after the post equals the '|' separators plus one, so the grid was reloaded
    // from the table.
    EXPECT_EQ(f.qyPrecoClassif->recordCount(), linhas(suite).count('|') + 1) << "the rows are read again";
    EXPECT_EQ(f.qyPrecoClassif->state(), DataSetState::Browse);
    EXPECT_EQ(linhas(luxo), "3 Terça 90.00");
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TfmPrecosDias,
    ::testing::Values(
        DiasMarcados{"SegundaQuartaEFeriado", {1, 3, 7}, "2 Segunda 100.00|2 Segunda 150.00|4 Quarta 150.00|8 Feriado 150.00"},
        DiasMarcados{"MarcadosForaDeOrdem", {7, 0}, "2 Segunda 100.00|1 Domingo 150.00|8 Feriado 150.00"},
        DiasMarcados{"NenhumDia", {}, "2 Segunda 100.00|- - 150.00"},
        DiasMarcados{"TodosOsDias", {0, 1, 2, 3, 4, 5, 6, 7},
                     "2 Segunda 100.00|1 Domingo 150.00|2 Segunda 150.00|3 Terça 150.00|4 Quarta 150.00|5 Quinta 150.00|"
                     "6 Sexta 150.00|7 Sábado 150.00|8 Feriado 150.00"}),
    [](const ::testing::TestParamInfo<DiasMarcados> &info) { return std::string(info.param.nome); });

// A class whose description is NULL refuses the post and writes nothing. The typed 150 (15000
// cents) and both ticks stay, waiting for a name, and Cancel then clears the ticks.
TEST_F(TfmPrecosTest, RowsOfAClassWithoutDescriptionAreRefusedAndKeepTheTicks)
{
    dados->PrecoDiversificado = true;
    const int semNome = novaClasse(QString());
    TfmPrecos f;
    ASSERT_TRUE(f.qyPrecoSimples->locate("idprecosimples", semNome));
    f.caixaDia(1)->setChecked(true);
    f.caixaDia(3)->setChecked(true);
    f.DBNavigator2->click(Botao::Insert);
    digitaPorCima(f.edPrecoClassif, "150");
    f.DBNavigator2->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar uma descrição"});
    EXPECT_EQ(linhas(semNome), "");
    EXPECT_EQ(f.qyPrecoClassif->state(), DataSetState::Insert) << "the row typed waits for the class's name";
    EXPECT_EQ(f.qyPrecoClassif->field("valor").asMoney(), Money::fromCents(15000));
    EXPECT_EQ(contaDiasMarcados(f), 2);

    f.DBNavigator2->click(Botao::Cancel);
    EXPECT_EQ(contaDiasMarcados(f), 0) << "cancel unticks every day";
}

// The first delete is answered No and keeps the row. The second, with no answer queued, deletes it
// and writes the audit row.
TEST_F(TfmPrecosTest, DeletingAWeekdayRowAsksOnceAndAudits)
{
    dados->PrecoDiversificado = true;
    TfmPrecos f;
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "SUITE"));
    caixas().answerNextNo();
    f.DBNavigator2->click(Botao::Delete);
    EXPECT_EQ(caixas().texts(), (QStringList{"Eliminar o Registro?"})) << "asked once, in Portuguese";
    EXPECT_EQ(linhas(suite), "2 Segunda 100.00");

    f.DBNavigator2->click(Botao::Delete);
    EXPECT_EQ(linhas(suite), "");
    EXPECT_EQ(f.qyPrecoClassif->recordCount(), 0);
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(),
              "Exclusão do preço da diária diversificada");
}

TEST_F(TfmPrecosTest, ClosingAsksToSaveAPendingWeekdayRow)
{
    dados->PrecoDiversificado = true;
    TfmPrecos f;
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "LUXO"));
    f.caixaDia(6)->setChecked(true);
    f.DBNavigator2->click(Botao::Insert);
    digitaPorCima(f.edPrecoClassif, "95,5");
    caixas().answerNextYes();
    // Button1Click finds the weekday row still being inserted and asks to save. Answering Yes
    // posts box 6 as "7 Sábado" at 95,50.
    f.Button1Click();
    EXPECT_EQ(caixas().texts(), QStringList{"Registro em edição. Salvar?"});
    EXPECT_EQ(linhas(luxo), "3 Terça 90.00|7 Sábado 95.50");
}

// --- simple prices --------------------------------------------------------------------------

TEST_F(TfmPrecosTest, SimpleClassNeedsADescriptionAndWarnsOfAMissingNormalPrice)
{
    // A post without a description is refused, and the typed 200 survives with the row count
    // unchanged. The class is then saved as MASTER with a season price of 1.250,5, read as
    // 1250.50. The empty normal price prints nothing in concat_ws but is warned about, and a later
    // post stores 310,9 as 310.90.
    dados->PrecoDiversificado = false;
    TfmPrecos f;
    const int antes = TestDatabase::scalar("select count(*) from precosimples").toInt();

    f.DBNavigator1->click(Botao::Insert);
    digitaPorCima(f.edPrecoNormal, "200");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar uma descrição"});
    EXPECT_EQ(f.qyPrecoSimples->state(), DataSetState::Insert);
    EXPECT_EQ(f.qyPrecoSimples->field("preconormal").asMoney(), Money::fromCents(20000)) << "what was typed stays";
    EXPECT_EQ(TestDatabase::scalar("select count(*) from precosimples").toInt(), antes);
    f.DBNavigator1->click(Botao::Cancel);

    caixas().clear();
    f.DBNavigator1->click(Botao::Insert);
    digitaPorCima(f.edDescricao, "master");
    digitaPorCima(f.edPrecoTemporada, "1.250,5");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar o preço normal"}) << "saved, and the normal price asked for";
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', preconormal, precotemporada) from precosimples where descricao = 'MASTER'")
                  .toString(),
              "1250.50");

    caixas().clear();
    digitaPorCima(f.edPrecoNormal, "310,9");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty());
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', preconormal, precotemporada) from precosimples where descricao = 'MASTER'")
                  .toString(),
              "310.90 1250.50");
}

// --- typing prices as a person does: click, Ctrl+A, digits, Tab --------------------------------

void clica(DataSetNavigator *navegador, Botao botao) { QTest::mouseClick(navegador->button(botao), Qt::LeftButton); }

// Keys go through DigitacaoPessoa, which needs the window made active first. "175" is shown as
// "175,00" once the box is left.
TEST_F(TfmPrecosTest, PrecosSimplesDigitadosGravamOQueFoiDigitado)
{
    dados->PrecoDiversificado = false;
    TfmPrecos f;
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&f));
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "SUITE"));
    DigitacaoPessoa::digita(f.edPrecoNormal, QStringLiteral("175"));
    EXPECT_EQ(f.edPrecoNormal->text(), "175,00");
    clica(f.DBNavigator1, Botao::Post);
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', preconormal, precotemporada) from precosimples where idprecosimples = :c",
                                   {{"c", suite}})
                  .toString(),
              "175.00 120.00");

    // A new class: the form puts the focus in the description, Tab goes on to the prices.
    clica(f.DBNavigator1, Botao::Insert);
    // After Insert the focus is in the description, and each Tab moves on: normal price, then
    // season price.
    ASSERT_TRUE(f.edDescricao->hasFocus());
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("master"));
    ASSERT_TRUE(f.edPrecoNormal->hasFocus());
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("150,00"));
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("2500"));
    clica(f.DBNavigator1, Botao::Post);
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', preconormal, precotemporada) from precosimples where descricao = 'MASTER'")
                  .toString(),
              "150.00 2500.00");
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
}

TEST_F(TfmPrecosTest, PrecoDoDiaDigitadoGravaOQueFoiDigitado)
{
    dados->PrecoDiversificado = true;
    TfmPrecos f;
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&f));
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "SUITE"));
    // Typing over the Monday row's price and posting replaces its 100 with 175.
    DigitacaoPessoa::digita(f.edPrecoClassif, QStringLiteral("175"));
    clica(f.DBNavigator2, Botao::Post);
    EXPECT_EQ(linhas(suite), "2 Segunda 175.00");

    // A new weekday row: the form puts the focus in the price.
    f.caixaDia(3)->setChecked(true);
    clica(f.DBNavigator2, Botao::Insert);
    ASSERT_TRUE(f.edPrecoClassif->hasFocus());
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("95"));
    clica(f.DBNavigator2, Botao::Post);
    EXPECT_EQ(linhas(suite), "2 Segunda 175.00|4 Quarta 95.00");
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
}

// --- deleting a class -------------------------------------------------------------------------

struct ExclusaoClasse {
    const char *nome;
    bool diversificado;
    bool quartoNaClasse;
    bool classeFica;
    const char *linhasQueFicam;
};

class TfmPrecosExclusao : public TfmPrecosTest, public ::testing::WithParamInterface<ExclusaoClasse> {};

// In diversified mode the class goes together with its weekday rows. A room pointing at the class
// refuses the delete with a message: no audit row is written, the rows and the form's row stay. In
// simple mode only the class goes and its weekday rows stay. After a delete, one class (LUXO) is
// left and the diversified grid shows its row.
TEST_P(TfmPrecosExclusao, TheClassGoesWithItsRowsOrNothingGoes)
{
    const ExclusaoClasse &caso = GetParam();
    dados->PrecoDiversificado = caso.diversificado;
    if (caso.quartoNaClasse)
        TestDatabase::exec("insert into quarto (nome, idprecosimples, situacao) values ('101', :c, 'D')", {{"c", suite}});
    TfmPrecos f;
    ASSERT_TRUE(f.qyPrecoSimples->locate("descricao", "SUITE"));
    f.DBNavigator1->click(Botao::Delete);

    EXPECT_EQ(TestDatabase::scalar("select count(*) from precosimples where idprecosimples = :c", {{"c", suite}}).toInt(),
              caso.classeFica ? 1 : 0);
    EXPECT_EQ(linhas(suite), QString::fromUtf8(caso.linhasQueFicam));
    EXPECT_EQ(linhas(luxo), "3 Terça 90.00");
    if (caso.classeFica) {
        EXPECT_EQ(caixas().lastText(), "Este registro está associado a outras Tabelas e não poderá ser Excluído !!!");
        EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), 0);
        EXPECT_EQ(f.qyPrecoSimples->field("descricao").asString(), "SUITE") << "the form keeps the row";
    } else {
        EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(),
                  "Exclusão do preço da diária simples");
        EXPECT_EQ(f.qyPrecoSimples->recordCount(), 1);
    }
    if (caso.diversificado) {
        EXPECT_EQ(f.qyPrecoClassif->recordCount(), 1) << "the rows of the class now under the cursor";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TfmPrecosExclusao,
    ::testing::Values(ExclusaoClasse{"DiversificadoLevaAsLinhas", true, false, false, ""},
                      ExclusaoClasse{"DiversificadoRecusadoNaoPerdeLinhas", true, true, true, "2 Segunda 100.00"},
                      ExclusaoClasse{"SimplesDeixaAsLinhas", false, false, false, "2 Segunda 100.00"},
                      ExclusaoClasse{"SimplesRecusado", false, true, true, "2 Segunda 100.00"}),
    [](const ::testing::TestParamInfo<ExclusaoClasse> &info) { return std::string(info.param.nome); });

} // namespace
