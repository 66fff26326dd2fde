/*
 * Tests the room form TfmQuartos against a test database. Each fixture seeds two price classes,
 * rooms 101 and 102 in the STANDARD class, two fees on 101 and one on 102. Each test then builds a
 * fresh form and drives it through DBNavigator1 for rooms and DBNavigator2 for the fees of the
 * current room. Results are checked in three places: the message boxes recorded by caixas(), the
 * rows left in quarto, taxa and anormal, and the widget and dataset states on the form. The static
 * helpers read ids and counts straight from the database, so they see only what the form actually
 * committed.
 */
#include "DataSetNavigator.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "inicio/TdmzDados.h"
#include "precos/TfmQuartos.h"
#include "EdicaoDireta.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using Botao = DataSetNavigator::Button;

class TfmQuartosTest : public ProgramaTeste<TdmzDados> {
protected:
    // Runs the base setup first so the database exists. The STANDARD id is read back because the
    // table assigns it. Both rooms start in state 'D', the state the free-room deletion case uses.
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into precosimples (descricao, preconormal) values ('STANDARD', 80), ('LUXO', 150)");
        standard = TestDatabase::scalar("select idprecosimples from precosimples where descricao = 'STANDARD'").toInt();
        TestDatabase::exec("insert into quarto (nome, descricao, idprecosimples, situacao) values "
                           "('101', 'FRENTE', :c, 'D'), ('102', 'FUNDOS', :c, 'D')",
                           {{"c", standard}});
        quarto101 = idQuarto("101");
        // Room 102 gets its own ISS fee so tests can check that work on room 101's fees leaves the
        // other room's fee alone.
        TestDatabase::exec("insert into taxa (idquarto, descricao, preco) values (:q, 'ISS', 5), (:q, 'TURISMO', 2.5), "
                           "(:outro, 'ISS', 5)",
                           {{"q", quarto101}, {"outro", idQuarto("102")}});
    }
    // Tests compare the result with 0 to mean that no room has that name.
    static int idQuarto(const QString &nome)
    {
        return TestDatabase::scalar("select idquarto from quarto where nome = :n", {{"n", nome}}).toInt();
    }
    static int taxas(int quarto) { return TestDatabase::scalar("select count(*) from taxa where idquarto = :q", {{"q", quarto}}).toInt(); }
    // If the class is not in the combo, findText gives -1. activated is emitted by hand because
    // setCurrentIndex does not raise it, and activated is the signal a user's pick raises.
    static void escolheClasse(TfmQuartos &f, const QString &classe)
    {
        const int i = f.edClassificacao->findText(classe);
        f.edClassificacao->setCurrentIndex(i);
        emit f.edClassificacao->activated(i);
    }
    // Returns the text of the first checked radio button inside edSituacao, or an empty string
    // when none is checked.
    static QString situacaoMarcada(TfmQuartos &f)
    {
        for (auto *opcao : f.edSituacao->findChildren<QRadioButton *>())
            if (opcao->isChecked())
                return opcao->text();
        return {};
    }
    int standard = 0;
    int quarto101 = 0;
};

// One row of the refusal table: the room state code, the word the house uses for a room, and the
// expected refusal text, which is empty when deletion is allowed.
struct Recusa {
    const char *situacao;
    const char *palavra;
    const char *texto;
};

TEST(TfmQuartosRecusa, OnlyRoomsInUseAreRefusedInTheHousesWord)
{
    // Only A, O and R produce a message. The house's word is upper-cased at the front, so 'Suíte'
    // becomes 'SUÍTE'. D, P and an empty state give no refusal.
    const Recusa casos[] = {
        {"A", "Quarto", "QUARTO arrumando! \rNão poderá ser excluído!"},
        {"O", "Quarto", "QUARTO ocupado! \rNão poderá ser excluído!"},
        {"R", "Suíte", "SUÍTE reservado! \rNão poderá ser excluído!"},
        {"D", "Quarto", ""},
        {"P", "Quarto", ""},
        {"", "Quarto", ""},
    };
    // The state code is streamed so a failure names its case.
    for (const Recusa &caso : casos)
        EXPECT_EQ(TfmQuartos::recusaExclusao(caso.situacao, QString::fromUtf8(caso.palavra)), QString::fromUtf8(caso.texto))
            << caso.situacao;
}

// --- deleting a room --------------------------------------------------------------------------

struct ExclusaoQuarto {
    const char *nome;
    const char *situacao;
    bool comHospedagem;
    const char *mensagem;  // empty: the room and its fees go
};

// Combines the room fixture with one ExclusaoQuarto per instance.
class TfmQuartosExclusao : public TfmQuartosTest, public ::testing::WithParamInterface<ExclusaoQuarto> {};

TEST_P(TfmQuartosExclusao, RefusalsLeaveRoomAndFeesInPlace)
{
    const ExclusaoQuarto &caso = GetParam();
    TfmQuartos f;
    ASSERT_TRUE(f.qyQuarto->locate("nome", "101"));
    // The front desk changed the room after the list was read.
    TestDatabase::exec("update quarto set situacao = :s where idquarto = :q", {{"s", caso.situacao}, {"q", quarto101}});
    // Adds a stay with status 'I' tied to room 101. The guest comes from the previous insert
    // through last_insert_id(), so the two inserts must stay in this order.
    if (caso.comHospedagem) {
        TestDatabase::exec("insert into hospede (nome, vip) values ('FULANO', 'N')");
        TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao) "
                           "values (:q, last_insert_id(), 'I', 0, '')",
                           {{"q", quarto101}});
    }
    f.DBNavigator1->click(Botao::Delete);

    const QString mensagem = QString::fromUtf8(caso.mensagem);
    // The confirmation always comes first, so the expected list is that prompt plus the refusal
    // when the case has one.
    QStringList esperadas{"Eliminar o Registro?"};
    if (!mensagem.isEmpty())
        esperadas << mensagem;
    EXPECT_EQ(caixas().texts(), esperadas);
    // A refusal keeps the room row and both of its fees. A deletion removes the room and its two
    // fees. In every case room 102's single fee stays.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from quarto where idquarto = :q", {{"q", quarto101}}).toInt(), mensagem.isEmpty() ? 0 : 1);
    EXPECT_EQ(taxas(quarto101), mensagem.isEmpty() ? 0 : 2);
    EXPECT_EQ(taxas(idQuarto("102")), 1);
    // Only a real deletion writes the anormal row with codigo 16 naming the room. coalesce turns
    // no rows into an empty string, so refusals compare against ''.
    EXPECT_EQ(TestDatabase::scalar("select coalesce(group_concat(descricao), '') from anormal where codigo = 16").toString(),
              mensagem.isEmpty() ? "Exclusão do quarto 101" : "");
    if (mensagem.isEmpty()) {
        // After a deletion, the cursor lands on room 102, the only room left. The fee dataset
        // follows the cursor and shows 102's one fee.
        ASSERT_EQ(f.qyQuarto->recordCount(), 1);
        EXPECT_EQ(f.qyQuarto->field("nome").asString(), "102");
        EXPECT_EQ(f.qyTaxa->recordCount(), 1) << "the fees of the room now under the cursor";
        EXPECT_FALSE(f.gbTaxas->isEnabled()) << "closed by the deletion until a room is saved";
    } else {
        EXPECT_EQ(f.qyQuarto->field("nome").asString(), "101");
        EXPECT_EQ(f.qyTaxa->recordCount(), 2);
    }
}

// The nome field becomes the parameter suffix of each generated test name, so each must be unique
// and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Casos, TfmQuartosExclusao,
    ::testing::Values(ExclusaoQuarto{"Arrumando", "A", false, "QUARTO arrumando! \rNão poderá ser excluído!"},
                      ExclusaoQuarto{"Ocupado", "O", true, "QUARTO ocupado! \rNão poderá ser excluído!"},
                      ExclusaoQuarto{"Reservado", "R", false, "QUARTO reservado! \rNão poderá ser excluído!"},
                      ExclusaoQuarto{"LivreComHospedagens", "D", true,
                                     "Este registro está associado a outras Tabelas e não poderá ser Excluído !!!"},
                      ExclusaoQuarto{"Livre", "D", false, ""}),
    [](const ::testing::TestParamInfo<ExclusaoQuarto> &info) { return std::string(info.param.nome); });

// --- new rooms and their names ----------------------------------------------------------------

// The room's state read again before a deletion: when that read fails, the room is not taken
// for free; the failure is told and the room and its fees stay.
TEST_F(TfmQuartosTest, AStateThatCouldNotBeReadDeletesNothing)
{
    TfmQuartos f;
    ASSERT_TRUE(f.qyQuarto->locate("nome", "101"));
    {
        // The object returned by interrompeLeitura lives only in this block, so the interruption
        // covers just this one click. The pattern picks out the state query the form runs before
        // deleting.
        const auto outraEstacao = interrompeLeitura(QStringLiteral("quarto"), QStringLiteral("%select situacao from quarto where idquarto%"));
        f.DBNavigator1->click(Botao::Delete);
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    // The last box must be an error. On failure, the joined texts show which boxes came up.
    ASSERT_FALSE(caixas().boxes().empty());
    EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Error) << caixas().texts().join(" | ").toStdString();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from quarto where idquarto = :q", {{"q", quarto101}}).toInt(), 1);
    EXPECT_EQ(taxas(quarto101), 2);
    // With no anormal row of codigo 16, no deletion was recorded.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 16").toInt(), 0);
}

TEST_F(TfmQuartosTest, ANewRoomIsFreeTakesNoFeesAndNeedsAClass)
{
    TfmQuartos f;
    EXPECT_EQ(f.lbDescricao->text(), "Quarto");
    EXPECT_TRUE(f.gbTaxas->isEnabled());
    // Insert marks the new room Desocupado and leaves the fee dataset empty.
    f.DBNavigator1->click(Botao::Insert);
    EXPECT_EQ(situacaoMarcada(f), "Desocupado");
    EXPECT_FALSE(f.gbTaxas->isEnabled()) << "fees only for a saved room";
    EXPECT_EQ(f.qyTaxa->recordCount(), 0);
    digitaPorCima(f.edNumero, "201");
    // A post without a class is refused. The form stays in insert with the typed number, and
    // nothing reaches the database.
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar a classificação!"});
    EXPECT_EQ(f.qyQuarto->state(), DataSetState::Insert) << "the pending room waits for its class";
    EXPECT_EQ(f.edNumero->text(), "201");
    EXPECT_EQ(idQuarto("201"), 0);

    caixas().clear();
    escolheClasse(f, "LUXO");
    digitaPorCima(f.edNumero, "201");
    digitaPorCima(f.edNome, "vista mar");
    digitaPorCima(f.edPABX, "2201");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
    // concat_ws joins the fields with spaces, and the comparison with LUXO's id gives 1 when the
    // class was stored. 'vista mar' comes back upper-cased as 'VISTA MAR', and the state is saved
    // as D.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' ', nome, descricao, idprecosimples = (select idprecosimples from precosimples "
                                   "where descricao = 'LUXO'), ramal, situacao) from quarto where nome = '201'")
                  .toString(),
              "201 VISTA MAR 1 2201 D");
    // After the post, the fee group opens and the fee dataset is open but empty for the new room.
    EXPECT_TRUE(f.gbTaxas->isEnabled());
    EXPECT_TRUE(f.qyTaxa->isOpen());
    EXPECT_EQ(f.qyTaxa->recordCount(), 0);
}

// Only a successful post opens the fee group: not moving to another room after a deletion or a
// discarded new room, nor a post the room's checks refuse.
TEST_F(TfmQuartosTest, TheFeeGroupOpensOnlyAfterARoomIsSaved)
{
    // A third room is added so that one can be deleted while two remain to move between.
    TestDatabase::exec("insert into quarto (nome, descricao, idprecosimples, situacao) values ('103', 'LADO', :c, 'D')",
                       {{"c", standard}});
    TfmQuartos f;
    ASSERT_TRUE(f.qyQuarto->locate("nome", "103"));
    f.DBNavigator1->click(Botao::Delete);
    ASSERT_EQ(idQuarto("103"), 0);
    EXPECT_FALSE(f.gbTaxas->isEnabled());
    // Next and Prior move the cursor without a post. The assert below pins that the cursor ends
    // back on 101.
    f.DBNavigator1->click(Botao::Next);
    f.DBNavigator1->click(Botao::Prior);
    EXPECT_FALSE(f.gbTaxas->isEnabled()) << "moving to a saved room does not open it";

    ASSERT_EQ(f.qyQuarto->field("nome").asString(), "101");
    f.qyQuarto->edit();
    digitaPorCima(f.edNumero, "102");  // the name of the other room: refused
    f.DBNavigator1->click(Botao::Post);
    EXPECT_FALSE(f.gbTaxas->isEnabled());
    // A unique name lets the post through. That returns the room dataset to Browse and reopens the
    // fee group.
    digitaPorCima(f.edNumero, "101A");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(f.qyQuarto->state(), DataSetState::Browse);
    EXPECT_TRUE(f.gbTaxas->isEnabled());
    // The fee dataset must match the database count for the edited room's id, which keeps its two
    // fees.
    EXPECT_EQ(f.qyTaxa->recordCount(), taxas(f.qyQuarto->field("idquarto").value().toInt()));
}

TEST_F(TfmQuartosTest, TheRoomNameIsKeptUnique)
{
    TfmQuartos f;
    ASSERT_TRUE(f.qyQuarto->locate("nome", "101"));
    digitaPorCima(f.edNome, "FRENTE NORTE");
    // Moving focus out of the number box runs the name check. A room that keeps the name of its
    // own row raises no box.
    sai(f.edNumero);
    EXPECT_TRUE(caixas().boxes().empty()) << "a room keeps its own name";
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().boxes().empty());

    // A new room named like 102 is refused on leaving the box. An empty name then brings a
    // different message.
    f.DBNavigator1->click(Botao::Insert);
    escolheClasse(f, "STANDARD");
    digitaPorCima(f.edNumero, "102");
    sai(f.edNumero);
    EXPECT_EQ(caixas().texts(), QStringList{"Nome/Nº já cadastrado"});
    digitaPorCima(f.edNumero, "");
    sai(f.edNumero);
    EXPECT_EQ(caixas().lastText(), "Favor informar o nome ou número!");

    // Posting without leaving the box: the name is refused and stays to be changed.
    caixas().clear();
    // The name check also runs on post, so a duplicate typed without leaving the box is still
    // caught. Only one room named 101 remains.
    digitaPorCima(f.edNumero, "101");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Nome/Nº já cadastrado"});
    EXPECT_EQ(f.qyQuarto->state(), DataSetState::Insert);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from quarto where nome = '101'").toInt(), 1);

    // 103 is free, so this post succeeds and stores the room.
    digitaPorCima(f.edNumero, "103");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(f.qyQuarto->state(), DataSetState::Browse);
    EXPECT_NE(idQuarto("103"), 0);
}

// --- fees -------------------------------------------------------------------------------------

TEST_F(TfmQuartosTest, FeesAreTypedDescriptionFirstAndAskForAMissingValue)
{
    TfmQuartos f;
    ASSERT_TRUE(f.qyQuarto->locate("nome", "102"));
    const int quarto102 = idQuarto("102");
    // Room 102 starts with its single ISS fee.
    ASSERT_EQ(f.qyTaxa->recordCount(), 1);

    // Nothing typed: the fee is refused.
    f.DBNavigator2->click(Botao::Insert);
    // A new fee enables only the description. The value box stays closed until a description is
    // accepted.
    EXPECT_TRUE(f.edDescricao->isEnabled());
    EXPECT_FALSE(f.edValor->isEnabled());
    f.DBNavigator2->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar a descrição da taxa!"});
    EXPECT_EQ(taxas(quarto102), 1);

    // A description without a value is saved, then the value is asked for.
    caixas().clear();
    f.DBNavigator2->click(Botao::Insert);
    digitaPorCima(f.edDescricao, "estacionamento");
    // The exit handler is called directly, standing in for focus loss. With text in the box, it
    // opens the value box.
    f.edDescricaoExit();
    EXPECT_TRUE(f.edValor->isEnabled());
    f.DBNavigator2->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar o valor da taxa!"});
    EXPECT_TRUE(f.edValor->isEnabled());
    // The fee row is stored with a null price before the value is asked for, and its description
    // is upper-cased.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from taxa where descricao = 'ESTACIONAMENTO' and preco is null").toInt(), 1);
    ASSERT_EQ(f.qyTaxa->field("descricao").asString(), "ESTACIONAMENTO");
    // The value is typed with a decimal comma. 12,5 is stored as 12.50.
    digitaPorCima(f.edValor, "12,5");
    f.DBNavigator2->click(Botao::Post);
    EXPECT_EQ(TestDatabase::scalar("select preco from taxa where descricao = 'ESTACIONAMENTO'").toString(), "12.50");
    EXPECT_EQ(f.qyTaxa->recordCount(), 2);

    // Leaving an empty description drops the new fee.
    f.DBNavigator2->click(Botao::Insert);
    f.edDescricaoExit();
    // The dataset returns to Browse without any post, so no empty row reaches the table.
    EXPECT_EQ(f.qyTaxa->state(), DataSetState::Browse);
    EXPECT_EQ(taxas(quarto102), 2);

    // Deleting a fee asks, and audits with the room's name.
    caixas().clear();
    ASSERT_TRUE(f.qyTaxa->locate("descricao", "ESTACIONAMENTO"));
    f.DBNavigator2->click(Botao::Delete);
    EXPECT_EQ(caixas().texts(), QStringList{"Eliminar o Registro?"});
    // Only the chosen fee of 102 goes, and room 101 keeps both of its fees.
    EXPECT_EQ(taxas(quarto102), 1);
    EXPECT_EQ(taxas(quarto101), 2);
    // The anormal text names the room the fee belonged to, here 102.
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(),
              "Exclusão da taxa administrativa do quarto 102");
}

TEST_F(TfmQuartosTest, FeeAmountsTypedAsAPersonDoes)
{
    TfmQuartos f;
    // The form must be an active window for the real key and mouse events below to move focus. The
    // test stops if activation fails.
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&f));
    ASSERT_TRUE(f.qyQuarto->locate("nome", "102"));
    // Uses a real mouse click on the fee navigator's button instead of click(), so focus moves as
    // it would for a user.
    auto clica = [&f](Botao botao) { QTest::mouseClick(f.DBNavigator2->button(botao), Qt::LeftButton); };
    // coalesce turns a null price into '-', so a fee saved without a value reads '-'.
    auto preco = [](const char *descricao) {
        return TestDatabase::scalar("select coalesce(preco, '-') from taxa where descricao = :d", {{"d", descricao}}).toString();
    };

    // A new fee: the description, then Tab; the form opens the value and puts the focus in it.
    clica(Botao::Insert);
    ASSERT_TRUE(f.edDescricao->hasFocus());
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("lavanderia"));
    // The focus lands in the value box only once the description has been accepted.
    ASSERT_TRUE(f.edValor->hasFocus());
    QTest::keyClicks(f.edValor, QStringLiteral("5"));
    clica(Botao::Post);
    EXPECT_EQ(preco("LAVANDERIA"), "5.00");

    // A fee saved without a value: the form asks for it and puts the focus back in the value.
    clica(Botao::Insert);
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("estacionamento"));
    clica(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Favor informar o valor da taxa!"});
    EXPECT_EQ(preco("ESTACIONAMENTO"), "-");
    EXPECT_TRUE(f.edValor->isEnabled());
    DigitacaoPessoa::digita(f.edValor, QStringLiteral("12"));
    clica(Botao::Post);
    EXPECT_EQ(preco("ESTACIONAMENTO"), "12.00");

    // The saved amount typed over.
    ASSERT_TRUE(f.qyTaxa->locate("descricao", "ESTACIONAMENTO"));
    // The value box is enabled by hand before the saved amount 12 is typed over with 17,5.
    f.edValor->setEnabled(true);
    DigitacaoPessoa::digita(f.edValor, QStringLiteral("17,5"));
    clica(Botao::Post);
    EXPECT_EQ(preco("ESTACIONAMENTO"), "17.50");
    // Across the whole test, only the missing-value box may come up. Any other message fails and
    // prints its text.
    EXPECT_EQ(caixas().boxes().size(), 1u) << caixas().lastText().toStdString();
}

} // namespace
