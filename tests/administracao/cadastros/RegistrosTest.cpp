/*
 * Tests the back office's registry forms against a test database seeded with two countries, two
 * states and three cities, one without a state. Forms are driven through their navigator buttons
 * and handler slots; digita types and sai leaves a box, respondePesquisa answers a lookup dialog
 * before the click that opens it, and caixas() records message boxes. Tables of cases run the same
 * steps over forms sharing a base class. Besides shown and stored values and messages, the tests
 * cover a commit whose answer is lost, the data module's queries after a form closes, and the menu
 * items that open each form.
 */
#include "cadastros/CampoDecimal.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "JanelaComMenus.h"
#include "IniFile.h"
#include "inicio/LigacoesMenu.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "RespostaPerdida.h"
#include "cadastros/TFmNormas.h"
#include "cadastros/TFmPontosDeVenda.h"
#include "cadastros/TFmTipoSangria.h"
#include "inicio/TdmzDados.h"
#include "cadastros/TfmCartaoCredito.h"
#include "cadastros/TfmCidade.h"
#include "cadastros/TfmEstado.h"
#include "cadastros/TfmFornecedores.h"
#include "cadastros/TfmGarcon.h"
#include "inicio/TfmMain.h"
#include "cadastros/TfmMesas.h"
#include "cadastros/TfmPais.h"
#include "dialogos/TfmPesquisa.h"
#include "EdicaoDireta.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QGroupBox>

namespace {

using Botao = DataSetNavigator::Button;

void escolhe(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    // ASSERT here only leaves this helper, so a missing text fails the test while the caller goes
    // on.
    ASSERT_GE(i, 0) << qPrintable(texto);
    lista->setCurrentIndex(i);
    // Emitted by hand because setCurrentIndex alone sends only currentIndexChanged, and the forms
    // react to the user's choice.
    emit lista->activated(i);
}

// The lookup dialog answered with the row whose search field starts with texto.
void respondePesquisa(const QString &campo, const QString &texto)
{
    // Registered before the click that opens the dialog: the handler picks the search field, types
    // the text, runs the timer's search at once instead of waiting, requires exactly one matching
    // row and confirms.
    DialogDriver::whenShown<TfmPesquisa>([campo, texto](TfmPesquisa *p) {
        p->ComboBox1->setCurrentIndex(p->ComboBox1->findText(campo));
        p->ComboBox1Change();
        p->Edit1->setText(texto);
        p->Timer1Timer();
        ASSERT_EQ(p->qyPesquisa->recordCount(), 1);
        p->Confirma();
    });
}

class RegistrosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL'), ('ARG', 'ARGENTINA')");
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SP', 'SAO PAULO', 'BRA'), ('MG', 'MINAS GERAIS', 'BRA')");
        // 'SEM UF' has no state; the city tests use it for a city whose display is empty.
        TestDatabase::exec("insert into cidade (nomecidade, idestado, idpais) values ('CAMPINAS', 'SP', 'BRA'), "
                           "('UBERABA', 'MG', 'BRA'), ('SEM UF', null, 'BRA')");
    }
    static int cidade(const char *nome)
    {
        // Ids are generated by the database, so tests look them up by name instead of writing
        // numbers.
        return TestDatabase::scalar("select idcidade from cidade where nomecidade = :n", {{"n", QString::fromLatin1(nome)}}).toInt();
    }
    static int conta(const QString &sql) { return TestDatabase::scalar(sql).toInt(); }
};

// ---------------------------------------------------------------- waiters and suppliers

struct RegistroComCidade {
    const char *nome;
    std::function<std::unique_ptr<TfmCadastroComCidade>()> cria;
    const char *insereComCidade;  // a row in CAMPINAS, sorted first
    const char *insereSemCidade;  // a row without a city
    const char *cidadeGravada;    // the stored city of the first row
    const char *mudaCidade;       // sets it to :c
    // True when choosing a city in the lookup writes it to the table at once (the supplier); false
    // when it waits in the edited record for post or cancel (the waiter).
    bool gravaAoEscolher;
};

const RegistroComCidade registrosComCidade[] = {
    {"garcon", [] { return std::make_unique<TfmGarcon>(); },
     "insert into garcon (nome, idcidade) values ('ANA', :c)", "insert into garcon (nome) values ('BRUNO')",
     "select idcidade from garcon where nome = 'ANA'", "update garcon set idcidade = :c where nome = 'ANA'",
     false},
    {"fornecedor", [] { return std::make_unique<TfmFornecedores>(); },
     "insert into fornecedor (razao, idcidade) values ('ACME', :c)", "insert into fornecedor (razao) values ('BETA')",
     "select idcidade from fornecedor where razao = 'ACME'", "update fornecedor set idcidade = :c where razao = 'ACME'",
     true},
};

TEST_F(RegistrosTest, CityDisplayFollowsTheRecordAndTheChoice)
{
    for (const RegistroComCidade &r : registrosComCidade) {
        SCOPED_TRACE(r.nome);
        TestDatabase::exec(r.insereComCidade, {{"c", cidade("CAMPINAS")}});
        TestDatabase::exec(r.insereSemCidade);
        auto f = r.cria();
        // The form opens on its first row, the one in CAMPINAS, so city and state show at once.
        DataSet *ds = f->consulta();
        EXPECT_EQ(f->edCidade->text(), "CAMPINAS");
        EXPECT_EQ(f->edUF->text(), "SP");
        ds->next();
        EXPECT_EQ(f->edCidade->text(), "");
        ds->first();
        f->DBNavigator1->click(Botao::Insert);
        EXPECT_EQ(f->edCidade->text(), "") << "a new record starts without a city";
        f->DBNavigator1->click(Botao::Cancel);
        // Cancel returns to whichever row the dataset is on, so the expected text is read from
        // that row's idcidade.
        EXPECT_EQ(f->edCidade->text(), ds->field("idcidade").isNull() ? "" : "CAMPINAS") << "back on a saved record";
        ds->first();

        // A city whose state is missing does not show, as if there were none.
        TestDatabase::exec(r.mudaCidade, {{"c", cidade("SEM UF")}});
        // The change was made behind the form, so the dataset is re-read before checking the
        // display.
        ds->refresh();
        EXPECT_EQ(f->edCidade->text(), "");
        ds->first();

        respondePesquisa("nomecidade", "UBERABA");
        f->Button3Click();
        EXPECT_EQ(f->edCidade->text(), "UBERABA");
        EXPECT_EQ(f->edUF->text(), "MG");
        // The supplier has stored UBERABA already; the waiter's table still holds SEM UF until the
        // post.
        EXPECT_EQ(TestDatabase::scalar(r.cidadeGravada).toInt(), r.gravaAoEscolher ? cidade("UBERABA") : cidade("SEM UF"));
        EXPECT_EQ(ds->isEditing(), !r.gravaAoEscolher) << "the waiter's choice waits for the user's post or cancel";
        if (ds->isEditing()) {
            // Cancelling brings back the stored SEM UF, which shows as no city.
            f->DBNavigator1->click(Botao::Cancel);
            EXPECT_EQ(f->edCidade->text(), "");
        }
    }
}

// A supplier whose save lost its answer on the network after the server stored it is saved: the
// row leaves its insert, and nothing is stored twice; while the server is out of reach the save is
// told as undecided and the next save finds it stored.
TEST_F(RegistrosTest, ASupplierWhoseAnswerIsLostIsStoredOnce)
{
    TfmFornecedores f;
    // Two passes on one form: in the first the server answers again after the lost reply, in the
    // second it stays out of reach until volta.
    for (const auto depois : {RespostaPerdida::Depois::Responde, RespostaPerdida::Depois::ForaDoAlcance}) {
        const bool fora = depois == RespostaPerdida::Depois::ForaDoAlcance;
        SCOPED_TRACE(fora ? "out of reach after it" : "answering after it");
        // Each pass saves its own name, so a final count of one per name shows neither was stored
        // twice.
        const QString razao = fora ? QStringLiteral("BETA") : QStringLiteral("ACME");
        f.DBNavigator1->click(Botao::Insert);
        digita(f.edRazao, razao);
        caixas().clear();
        {
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into `fornecedor`"), RespostaPerdida::Perde::Resposta,
                                 depois);
            f.DBNavigator1->click(Botao::Post);
            EXPECT_TRUE(rede.cortou());
            if (fora) {
                // The only box is conexaoCaiuSemResposta and the record is left in insert, so the
                // user can post again.
                EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::conexaoCaiuSemResposta});
                EXPECT_EQ(f.qyFornecedor->state(), DataSetState::Insert);
                rede.volta();
                caixas().clear();
                // With the network back, the second post finds the row the server already stored
                // and reports gravacaoSemRespostaFeita instead of inserting it again.
                f.DBNavigator1->click(Botao::Post);
                EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::gravacaoSemRespostaFeita});
            } else {
                EXPECT_EQ(caixas().texts(), QStringList{});
            }
        }
        EXPECT_FALSE(f.qyFornecedor->isEditing());
        EXPECT_EQ(f.edRazao->text(), razao);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from fornecedor where razao = '%1'").arg(razao)), 1);
    }
}

TEST_F(RegistrosTest, SupplierWithoutNameIsSavedOnlyOnAnEmptyListAndPurgedOnClosing)
{
    {
        TfmFornecedores f;
        f.DBNavigator1->click(Botao::Insert);
        digita(f.edDocumento, "123");
        f.DBNavigator1->click(Botao::Post);
        EXPECT_TRUE(caixas().saw("Favor informar a razão social!"));
        // With the list empty the nameless supplier is saved after the warning.
        EXPECT_EQ(conta("select count(*) from fornecedor where razao is null and documento = '123'"), 1);

        caixas().clear();
        f.DBNavigator1->click(Botao::Insert);
        // A new record's registration date is filled with today in dd/MM/yyyy.
        EXPECT_EQ(f.edDataCadastro->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        digita(f.edDocumento, "456");
        f.DBNavigator1->click(Botao::Post);
        EXPECT_TRUE(caixas().saw("Favor informar a razão social!"));
        EXPECT_EQ(conta("select count(*) from fornecedor"), 1) << "with rows in the list the nameless one is refused";
        EXPECT_EQ(f.qyFornecedor->state(), DataSetState::Insert);
        EXPECT_EQ(f.edDocumento->text(), "456") << "what was typed stays for the name to be given";

        digita(f.edRazao, "acme");
        digita(f.edEmail, "Vendas@ACME.com");
        f.DBNavigator1->click(Botao::Post);
        f.Button1Click();
    }
    // One row is left: the nameless 123 supplier was purged when the form closed, the name was
    // stored in upper case, the e-mail in lower case, and the date is today's.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(razao, ' ', email, ' ', datacadastro = curdate())) from fornecedor")
                  .toString(),
              "ACME vendas@acme.com 1");
}

// ---------------------------------------------------------------- cards

TEST_F(RegistrosTest, CardFeeIsAPercentageAndDeletionIsAudited)
{
    TfmCartaoCredito f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edCartaoCredito, "visa");
    // With the fee empty, leaving its box while inserting stays silent; the post warns but still
    // stores a null percentual.
    sai(f.edDebito);
    EXPECT_TRUE(caixas().boxes().empty()) << "leaving the fee empty while inserting says nothing";
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Favor informar o valor a debitar");
    EXPECT_EQ(conta("select count(*) from cartao where bandeira = 'VISA' and percentual is null"), 1) << "saved all the same";
    caixas().clear();
    // The record is no longer in insert, so leaving the empty box now warns.
    sai(f.edDebito);
    EXPECT_EQ(caixas().lastText(), "Favor informar o valor a debitar") << "while not inserting it does";

    digita(f.edDebito, "2,75");
    f.DBNavigator1->click(Botao::Post);
    // Typed with a comma, stored with four decimals and shown back as typed.
    EXPECT_EQ(TestDatabase::scalar("select percentual from cartao where bandeira = 'VISA'").toString(), "2.7500");
    EXPECT_EQ(f.edDebito->text(), "2,75");

    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(conta("select count(*) from cartao"), 0);
    // Deleting a card writes an audit row in anormal with code 16 naming the card.
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(), "Exclusão do cartão de crédito VISA");
}

TEST(CampoDecimal, PercentageTexts)
{
    const struct {
        QVariant guardado;
        QString mostrado;
    } mostra[] = {{QVariant(), ""}, {"2.5000", "2,50"}, {"3.1250", "3,125"}, {"100.0000", "100,00"}, {2.5, "2,50"}, {"4", "4,00"}};
    for (const auto &c : mostra)
        EXPECT_EQ(CampoDecimal::texto(c.guardado), c.mostrado) << qPrintable(c.guardado.toString());
    const struct {
        QString digitado;
        QVariant guardado;
    } le[] = {{"", QVariant()}, {",", QVariant()}, {"2,5", "2.5"}, {",5", "0.5"}, {"3,", "3"}, {"12", "12"}};
    for (const auto &c : le)
        EXPECT_EQ(CampoDecimal::digitado(c.digitado), c.guardado) << qPrintable(c.digitado);
}

// ---------------------------------------------------------------- cities, states, countries

TEST_F(RegistrosTest, CityChecksAfterThePostButton)
{
    // A missing name blocks the post; a missing state or country only warns and the city is saved
    // (gravadas 1).
    const struct {
        const char *nome;
        const char *uf;
        const char *pais;
        const char *mensagem;
        int gravadas;
    } casos[] = {
        {"", "SP", "BRASIL", "Favor informar a cidade!", 0},
        {"sorocaba", "", "", "Favor informar o estado", 1},
        {"sorocaba", "SP", "", "Favor informar o país", 1},
        {"sorocaba", "SP", "BRASIL", "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + "/" + c.uf + "/" + c.pais);
        caixas().clear();
        TfmCidade f;
        f.DBNavigator1->click(Botao::Insert);
        digita(f.edCidade, c.nome);
        if (*c.uf)
            escolhe(f.edUf, c.uf);
        if (*c.pais)
            escolhe(f.edPais, c.pais);
        f.DBNavigator1->click(Botao::Post);
        EXPECT_EQ(caixas().lastText(), c.mensagem);
        // A box is shown only for the cases that expect a message.
        EXPECT_EQ(caixas().boxes().size(), *c.mensagem ? 1u : 0u);
        EXPECT_EQ(conta("select count(*) from cidade where nomecidade = 'SOROCABA'"), c.gravadas);
        // A city refused for its name waits for it; the others are saved.
        EXPECT_EQ(dmzDados->qyCidade->state(), c.gravadas ? DataSetState::Browse : DataSetState::Insert);
        // Cancel and delete undo the case so the next one starts without SOROCABA.
        f.DBNavigator1->click(Botao::Cancel);
        TestDatabase::exec("delete from cidade where nomecidade = 'SOROCABA'");
    }
    // Only CAMPINAS remains with SP and BRA, so each case's row was removed and the seed left as
    // it was.
    EXPECT_EQ(conta("select count(*) from cidade where idestado = 'SP' and idpais = 'BRA'"), 1);
}

TEST_F(RegistrosTest, DataModuleQueriesComeBackWholeAfterTheForm)
{
    {
        TfmEstado f;
        ASSERT_EQ(dmzDados->qyEstado->recordCount(), 2);
        respondePesquisa("idestado", "MG");
        // The lookup narrows the data module's state query to the row found while the form is
        // open.
        f.Button2Click();
        EXPECT_EQ(dmzDados->qyEstado->recordCount(), 1);
        EXPECT_EQ(f.DBEdit1->text(), "MINAS GERAIS");
        EXPECT_EQ(f.DBLookupComboBox1->currentText(), "BRASIL");
    }
    // The form's end puts back the data module's full query text.
    EXPECT_EQ(dmzDados->qyEstado->sql(), "select * from estado");
    {
        TfmCidade f;
        EXPECT_EQ(f.edUf->count(), 2) << "the city's list of states is whole again";
        EXPECT_EQ(f.edPais->itemText(0), "ARGENTINA") << "lists are in the order of what they show";
    }
    EXPECT_FALSE(dmzDados->qyCidade->beforePost) << "the form's checks leave with it";
    EXPECT_FALSE(dmzDados->qyCidade->afterInsert);

    // The data module's own deletion events still confirm and check the right.
    TfmPais f;
    ASSERT_TRUE(dmzDados->qyPais->locate("idpais", "ARG"));
    // Answering no to the data module's confirmation leaves both countries in place.
    caixas().answerNextNo();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_TRUE(caixas().saw("Eliminar o Registro?"));
    EXPECT_EQ(conta("select count(*) from pais"), 2);
}

// ---------------------------------------------------------------- restaurant tables and waiters

TEST_F(RegistrosTest, TablesStartFreeAndLocalizarKeepsTheWholeList)
{
    TestDatabase::exec("insert into mesa (nome, situacao) values ('M1', 'O'), ('M2', 'D'), ('M3', 'D')");
    TfmMesas f;
    // The button ids map 'O' to 0 and 'D' to 1, as M1 here and M2 below show.
    EXPECT_EQ(f.situacoes->checkedId(), 0) << "M1 is occupied";
    respondePesquisa("nome", "M2");
    f.Button2Click();
    // Unlike the state form, this form's search moves to M2 and keeps all three tables in the
    // list.
    EXPECT_EQ(f.qyMesa->recordCount(), 3);
    EXPECT_EQ(f.edMesa->text(), "M2");
    EXPECT_EQ(f.situacoes->checkedId(), 1);

    f.DBNavigator1->click(Botao::Insert);
    sai(f.DBEdit1);
    EXPECT_EQ(caixas().lastText(), "Favor informar a descrição da mesa!") << "leaving the code box with no name";
    digita(f.edMesa, "m4");
    digita(f.DBEdit1, "abc");
    f.DBNavigator1->click(Botao::Post);
    // A new table is stored free ('D') and its code is uppercased.
    EXPECT_EQ(TestDatabase::scalar("select concat(situacao, codbarras) from mesa where nome = 'M4'").toString(), "DABC");
    EXPECT_FALSE(f.rgSituacao->isEnabled());
}

TEST_F(RegistrosTest, WaiterAdmissionMustBeADate)
{
    TfmGarcon f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edNome, "joao");
    digita(f.edAdmissao, "31/02/2020");
    // A day that does not exist passes the mask but is refused on leaving the box and again on the
    // post.
    sai(f.edAdmissao);
    EXPECT_EQ(caixas().lastText(), "Data de admissão inválida");
    caixas().clear();
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Data de admissão inválida") << "a wrong date is not saved as no date";
    EXPECT_EQ(f.qyGarcon->state(), DataSetState::Insert);
    EXPECT_EQ(conta("select count(*) from garcon"), 0);

    caixas().clear();
    digita(f.edAdmissao, "01/02/2020");
    digita(f.edCelular, "11987654321");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(), "Favor informar a cidade!") << "no city: a warning, and the post goes on";
    // The mobile number is stored with its mask, the date in ISO form and the name in upper case,
    // while the empty fone stays null.
    EXPECT_EQ(TestDatabase::scalar("select concat(nome, ' ', admissao, ' ', celular, ' ', fone is null) from garcon").toString(),
              "JOAO 2020-02-01 (11) 98765-4321 1");
}

// ---------------------------------------------------------------- house rules, withdrawal reasons, points of sale

struct RegistroSemPerguntas {
    const char *nome;
    const char *insere;
    const char *conta;
    std::function<std::unique_ptr<TfmCadastroPadrao>()> cria;
};

const RegistroSemPerguntas registrosSemPerguntas[] = {
    {"normas", "insert into normas (norma) values ('Silêncio após as 22h')", "select count(*) from normas",
     [] { return std::make_unique<TFmNormas>(); }},
    {"motivosangria", "insert into motivosangria (motivo) values ('TROCO')", "select count(*) from motivosangria",
     [] { return std::make_unique<TFmTipoSangria>(); }},
    {"pontodevenda", "insert into pontodevenda (Nome) values ('BAR')", "select count(*) from pontodevenda",
     [] { return std::make_unique<TFmPontosDeVenda>(); }},
};

TEST_F(RegistrosTest, RulesReasonsAndPointsOfSaleNeitherAskNorCheckRights)
{
    // ADMIN loses the insert and delete rights, so the deletes and inserts below pass only because
    // these forms do not check them.
    TestDatabase::exec("update permisso set incluir = 'N', excluir = 'N' where login = 'ADMIN'");
    for (const RegistroSemPerguntas &r : registrosSemPerguntas) {
        SCOPED_TRACE(r.nome);
        caixas().clear();
        TestDatabase::exec(r.insere);
        auto f = r.cria();
        EXPECT_EQ(f->windowTitle(), "Vesquim") << "every registry's caption, the points of sale's too";
        ASSERT_EQ(f->consulta()->recordCount(), 1);
        f->DBNavigator1->click(Botao::Delete);
        EXPECT_EQ(conta(r.conta), 0);
        f->DBNavigator1->click(Botao::Insert);
        EXPECT_EQ(f->consulta()->state(), DataSetState::Insert);
        EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().texts().join(" | "));
        // The table's own required field is reported by the data module's handler.
        f->DBNavigator1->click(Botao::Post);
        EXPECT_TRUE(caixas().lastText().startsWith("É obrigatório o preenchimento do campo ")) << qPrintable(caixas().lastText());
    }
}

// ---------------------------------------------------------------- the menu

TEST_F(RegistrosTest, MenuItemsOpenTheirRegistries)
{
    JanelaComMenus menus(*dados);
    // Each pair is an action's object name and the class of the form it must open; all must be
    // enabled.
    menus.esperaQueAbram<TfmCadastroPadrao>(
        {
            {"Pas1", "TfmPais"},           {"Estado1", "TfmEstado"},          {"Cidade1", "TfmCidade"},
            {"Fornecedores3", "TfmFornecedores"}, {"Cartodecrdito2", "TfmCartaoCredito"}, {"iposDeSangria1", "TFmTipoSangria"},
            {"Mesas2", "TfmMesas"},        {"Garons1", "TfmGarcon"},          {"Normas1", "TFmNormas"},
            {"PontosDeVenda1", "TFmPontosDeVenda"},
        },
        /*habilitados=*/true);
}

} // namespace
