/*
 * Tests the TfmPesquisa lookup dialog against a test database seeded with one country, three
 * states and five cities, with an INI file in a temporary folder. MontaPesquisa receives a comma
 * list of field:header:type items, a table name and the list of searchable fields. The tests check
 * the grid and combo it builds, the 100 ms timer that triggers the search, how the INI remembers
 * the chosen search field per table, and the program-wide row limit. They also check that quote,
 * wildcard and statement text is matched literally, that bad names never open a query, and that
 * keys confirm or cancel. Timer1Timer is called directly so a search runs without waiting for the
 * timer.
 */
#include "DataSet.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "dialogos/TfmPesquisa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <gtest/gtest.h>
#include <set>

namespace {

// Returns the given text unchanged, so messages are not rewritten during the tests.
class DadosPesquisa : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// The first item, idcidade, is the key: the grid keeps it as a hidden column, and it is left out
// of the search combo.
const QString colunasCidade = QStringLiteral("idcidade:idcidade:N,nomecidade:Cidade:S,idestado:Estado:S,idpais:País:S");
const QString colunasHospede = QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S");

class TfmPesquisaTest : public ProgramaTeste<DadosPesquisa> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The folder must exist before HOTEL.INI is placed in it.
        ASSERT_TRUE(pasta.isValid());
        // A new INI for each test, so the search field remembered by one test cannot reach the
        // next one.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL')");
        TestDatabase::exec("insert into estado (idestado, nome, idpais) values ('SP', 'SAO PAULO', 'BRA'), "
                           "('RJ', 'RIO DE JANEIRO', 'BRA'), ('MG', 'MINAS GERAIS', 'BRA')");
        // Five cities, three of them in SP. The "SP" and "pau" searches below count on this.
        TestDatabase::exec("insert into cidade (nomecidade, idestado, idpais) values ('SAO PAULO', 'SP', 'BRA'), "
                           "('PAULINIA', 'SP', 'BRA'), ('RIO DE JANEIRO', 'RJ', 'BRA'), ('BELO HORIZONTE', 'MG', 'BRA'), "
                           "('SANTOS', 'SP', 'BRA')");
    }
    void TearDown() override
    {
        // The limit is static and shared by every dialog, so a value set by one test would
        // otherwise change the row counts of later tests.
        TfmPesquisa::setLimitePrograma(TfmPesquisa::linhasPadrao);
        ProgramaTeste::TearDown();
    }

    // Reads one field from every row of the dataset, in its current order, as strings.
    static QStringList coluna(DataSet *ds, const QString &campo)
    {
        QStringList valores;
        for (int i = 0; i < ds->recordCount(); ++i)
            valores << ds->valueAt(i, ds->fieldIndex(campo)).toString();
        return valores;
    }
    // Each name is bound as a parameter, so quotes and backslashes in the hostile names reach the
    // table unchanged.
    static void insereHospedes(const QStringList &nomes)
    {
        for (const QString &nome : nomes)
            TestDatabase::exec("insert into hospede (nome, vip) values (:nome, 'N')", {{"nome", nome}});
    }

    QTemporaryDir pasta;
};

TEST_F(TfmPesquisaTest, MontaColunasVisiveisEOcultasEAbreAPrimeiraPagina)
{
    TfmPesquisa fm;
    fm.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    // ListaCampos takes the fields of the column spec, key first, and not the search list.
    EXPECT_EQ(fm.ListaCampos, "idcidade,nomecidade,idestado,idpais");
    EXPECT_EQ(fm.Tabela, "cidade");
    ASSERT_EQ(fm.ComboBox1->count(), 3);
    EXPECT_EQ(fm.ComboBox1->currentText(), "nomecidade");
    EXPECT_TRUE(fm.CheckBox1->isChecked());
    // The timer stays idle until something is typed.
    EXPECT_FALSE(fm.Timer1->isActive());

    auto *modelo = fm.DBGrid1->model();
    ASSERT_EQ(modelo->columnCount(), 4);
    EXPECT_TRUE(fm.DBGrid1->isColumnHidden(0));
    EXPECT_FALSE(fm.DBGrid1->isColumnHidden(1));
    EXPECT_EQ(modelo->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "País");
    // Empty search box: the whole table ordered by the search column, first row current,
    // the hidden key selected for the caller.
    EXPECT_EQ(coluna(fm.qyPesquisa, "nomecidade"),
              QStringList({"BELO HORIZONTE", "PAULINIA", "RIO DE JANEIRO", "SANTOS", "SAO PAULO"}));
    EXPECT_EQ(fm.qyPesquisa->recNo(), 0);
    // The hidden key of the first row is readable, which is what a caller takes after the dialog
    // closes.
    EXPECT_GT(fm.qyPesquisa->field("idcidade").asInteger(), 0);

    // A single item gives one column and one search field.
    TfmPesquisa um;
    um.MontaPesquisa("nome:País:S", "pais", "nome");
    EXPECT_EQ(um.DBGrid1->model()->columnCount(), 1);
    EXPECT_EQ(um.ComboBox1->count(), 1);
    EXPECT_EQ(coluna(um.qyPesquisa, "nome"), QStringList({"BRASIL"}));
}

TEST_F(TfmPesquisaTest, PesquisaIncrementalDepoisDoTemporizador)
{
    TfmPesquisa fm;
    fm.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    QTest::keyClicks(fm.Edit1, "pau");
    // "pau" typed appears as "PAU": the edit upper-cases what is typed.
    EXPECT_EQ(fm.Edit1->text(), "PAU");
    // Typing only restarts the timer; the search runs when it fires.
    EXPECT_TRUE(fm.Timer1->isActive());
    EXPECT_EQ(fm.Timer1->interval(), 100);
    // The dataset still holds all five cities: typing alone has not run the search.
    EXPECT_EQ(fm.qyPesquisa->recordCount(), 5);
    fm.Timer1Timer();
    EXPECT_FALSE(fm.Timer1->isActive());
    // Ticked, the search matches the text anywhere in the field: "PAU" finds PAULINIA and SAO
    // PAULO.
    EXPECT_EQ(coluna(fm.qyPesquisa, "nomecidade"), QStringList({"PAULINIA", "SAO PAULO"}));

    // Unticked, the field must begin with the text; the click searches at once.
    fm.CheckBox1->click();
    EXPECT_FALSE(fm.CheckBox1->isChecked());
    EXPECT_EQ(coluna(fm.qyPesquisa, "nomecidade"), QStringList({"PAULINIA"}));
    QTest::keyClicks(fm.Edit1, "x");
    fm.Timer1Timer();
    // "PAUX" begins no city name, so the dataset is open but empty.
    EXPECT_TRUE(fm.qyPesquisa->isEmpty());
}

TEST_F(TfmPesquisaTest, CampoDePesquisaLembradoPorTabela)
{
    {
        TfmPesquisa fm;
        fm.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
        fm.Edit1->setText("SP");
        fm.Timer1Timer();
        EXPECT_TRUE(fm.qyPesquisa->isEmpty());  // no city name holds "SP"
        const QString antes = fm.qyPesquisa->sql();
        fm.ComboBox1->setCurrentIndex(1);
        fm.ComboBox1Change();
        // Remembered at once, the result read again only at the next change of text or box.
        EXPECT_EQ(dados->ArqIni->readInteger("CCPESQ", "cidade", -1), 1);
        EXPECT_EQ(fm.qyPesquisa->sql(), antes);
        fm.reject();
    }
    TfmPesquisa outro;
    outro.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    // A new dialog for the same table reads index 1 back from the INI, so the search starts on
    // idestado.
    EXPECT_EQ(outro.ComboBox1->currentText(), "idestado");
    outro.Edit1->setText("SP");
    outro.Timer1Timer();
    QStringList paulistas = coluna(outro.qyPesquisa, "nomecidade");
    paulistas.sort();
    EXPECT_EQ(paulistas, QStringList({"PAULINIA", "SANTOS", "SAO PAULO"}));

    // A caller with a shorter list for the same table falls back to its first field.
    TfmPesquisa curto;
    curto.MontaPesquisa("idcidade:idcidade:N,nomecidade:Cidade:S", "cidade", "nomecidade");
    // This list has a single search field, so the saved index 1 is out of range and the combo
    // starts on its first field.
    EXPECT_EQ(curto.ComboBox1->currentText(), "nomecidade");
    EXPECT_EQ(curto.qyPesquisa->recordCount(), 5);
    // Other tables keep their own memory.
    TfmPesquisa estados;
    estados.MontaPesquisa("idestado:UF:S,nome:Estado:S", "estado", "nome,idestado");
    // Nothing is stored for estado, so that dialog starts on its first search field.
    EXPECT_EQ(estados.ComboBox1->currentText(), "nome");
}

TEST_F(TfmPesquisaTest, LimiteDeLinhasDoPrograma)
{
    QStringList nomes;
    for (int i = 0; i < 60; ++i)
        nomes << QStringLiteral("HOSPEDE %1").arg(i, 2, 10, QChar(u'0'));
    insereHospedes(nomes);

    TfmPesquisa retaguarda;
    retaguarda.MontaPesquisa(colunasHospede, "hospede", "nome,documento");
    // With the default limit the first page shows 20 of the 60 rows, starting with the first name
    // in order.
    EXPECT_EQ(retaguarda.qyPesquisa->recordCount(), 20);
    EXPECT_EQ(coluna(retaguarda.qyPesquisa, "nome").first(), "HOSPEDE 00");

    TfmPesquisa::setLimitePrograma(50);  // the front desk
    TfmPesquisa recepcao;
    recepcao.MontaPesquisa(colunasHospede, "hospede", "nome,documento");
    EXPECT_EQ(recepcao.qyPesquisa->recordCount(), 50);
    recepcao.Edit1->setText("HOSPEDE 5");
    recepcao.Timer1Timer();
    // "HOSPEDE 5" matches HOSPEDE 50 to HOSPEDE 59, 10 rows, which fits under the limit of 50.
    EXPECT_EQ(recepcao.qyPesquisa->recordCount(), 10);
}

// One search case: the text typed, whether the contains match is ticked, and the exact set of
// names expected back.
struct TextoHostil {
    const char *digitado;
    bool incremental;
    std::set<std::string> encontrados;
};

// Every wildcard, quote and backslash must be matched as a literal character. "_" finds
// NOME_COM_TRACO but not NOMEXCOMXTRACO, and an unticked "%" finds only "%INICIO". Injection
// attempts find no rows and change nothing.
TEST_F(TfmPesquisaTest, TextosHostisEncontramExatamenteQuemOsContem)
{
    insereHospedes({"JOAO D'AVILA", "CASA 100% LIMPA", "CASA 1000 LIMPA", "NOME_COM_TRACO", "NOMEXCOMXTRACO",
                    "BARRA\\INVERTIDA", "BARRAINVERTIDA", "ASPAS \"DUPLAS\"", "X' OR '1'='1", "%INICIO"});
    const std::vector<TextoHostil> casos = {
        {"D'AVILA", true, {"JOAO D'AVILA"}},
        {"100%", true, {"CASA 100% LIMPA"}},
        {"%", true, {"CASA 100% LIMPA", "%INICIO"}},
        {"%", false, {"%INICIO"}},
        {"_", true, {"NOME_COM_TRACO"}},
        {"NOME_", false, {"NOME_COM_TRACO"}},
        {"\\", true, {"BARRA\\INVERTIDA"}},
        {"A\\I", true, {"BARRA\\INVERTIDA"}},
        {"\"", true, {"ASPAS \"DUPLAS\""}},
        {"' OR '1'='1", true, {"X' OR '1'='1"}},
        {"\" OR \"\"=\"", true, {}},
        {"' OR 1=1 -- ", true, {}},
        {"'; DROP TABLE hospede; --", true, {}},
        {"\") UNION SELECT login, senha, login FROM permisso -- ", true, {}},
    };
    // A table searches its keys first; a view (no key) is searched directly.
    TestDatabase::execAsAdministrator("create or replace view vw_hospede_pesquisa as select idhospede, nome, documento from hospede");
    for (const char *tabela : {"hospede", "vw_hospede_pesquisa"}) {
        TfmPesquisa fm;
        fm.MontaPesquisa(colunasHospede, tabela, "nome,documento");
        for (const TextoHostil &caso : casos) {
            SCOPED_TRACE(std::string(tabela) + ": " + caso.digitado);
            fm.CheckBox1->setChecked(caso.incremental);
            fm.Edit1->setText(QString::fromUtf8(caso.digitado));
            fm.Timer1Timer();
            // The hostile text must still be searched, not refused: the query has to be open, even
            // when it returns no rows.
            ASSERT_TRUE(fm.qyPesquisa->isOpen());
            std::set<std::string> achados;
            for (const QString &nome : coluna(fm.qyPesquisa, "nome"))
                achados.insert(nome.toStdString());
            EXPECT_EQ(achados, caso.encontrados);
        }
    }
    // All ten rows remain, so no statement carried in the text was ever run.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from hospede").toInt(), 10);
    EXPECT_TRUE(caixas().boxes().empty());
}

// Each setup puts a statement or a subquery in the place of the table name, the order list or a
// column. The dialog must not open its query at all, and hospede must keep its single row.
TEST_F(TfmPesquisaTest, NomesQueNaoSaoDeColunaOuTabelaNaoViramComando)
{
    insereHospedes({"ANA"});
    const std::vector<std::array<QString, 3>> montagens = {
        {colunasHospede, "hospede; delete from hospede", "nome"},
        {colunasHospede, "hospede", "nome desc; delete from hospede"},
        {"idhospede:id:N,(select senha from permisso limit 1):Senha:S", "hospede", "nome"},
    };
    for (const auto &m : montagens) {
        TfmPesquisa fm;
        fm.MontaPesquisa(m[0], m[1], m[2]);
        fm.Edit1->setText("A");
        fm.Timer1Timer();
        EXPECT_FALSE(fm.qyPesquisa->isOpen());
        EXPECT_EQ(fm.qyPesquisa->recordCount(), 0);
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from hospede").toInt(), 1);
}

TEST_F(TfmPesquisaTest, EnterConfirmaALinhaEscolhidaComAsSetas)
{
    TfmPesquisa fm;
    fm.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    QTest::keyClick(fm.Edit1, Qt::Key_Down);
    QTest::keyClick(fm.Edit1, Qt::Key_Down);
    QTest::keyClick(fm.Edit1, Qt::Key_Up);
    // Starting on row 0, Down, Down and Up leave row 1, PAULINIA in alphabetical order, as the
    // current row, while the keys are typed in the search edit.
    EXPECT_EQ(fm.DBGrid1->currentIndex().row(), 1);
    QTest::keyClick(fm.Edit1, Qt::Key_Return);
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(fm.qyPesquisa->field("nomecidade").asString(), "PAULINIA");
    // The dataset stays on the chosen row after the dialog is accepted, so its key matches the one
    // in the database.
    EXPECT_EQ(fm.qyPesquisa->field("idcidade").asInteger(),
              TestDatabase::scalar("select idcidade from cidade where nomecidade = 'PAULINIA'").toInt());

    // A search still waiting for its timer runs before the choice.
    TfmPesquisa rapido;
    rapido.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    QTest::keyClicks(rapido.Edit1, "santos");
    // Return arrives while the timer for "SANTOS" is still pending. The search must run first so
    // the row chosen is SANTOS.
    QTest::keyClick(rapido.Edit1, Qt::Key_Return);
    EXPECT_EQ(rapido.result(), QDialog::Accepted);
    EXPECT_EQ(rapido.qyPesquisa->field("nomecidade").asString(), "SANTOS");
}

TEST_F(TfmPesquisaTest, SemLinhaOuComEscNadaEEscolhido)
{
    TfmPesquisa vazio;
    vazio.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    vazio.Edit1->setText("CURITIBA");
    vazio.Timer1Timer();
    QTest::keyClick(vazio.Edit1, Qt::Key_Return);
    // No city matches CURITIBA, so Return has no row to confirm and the dialog is rejected.
    EXPECT_EQ(vazio.result(), QDialog::Rejected);

    TfmPesquisa esc;
    esc.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    esc.setResult(-1);
    QTest::keyClick(esc.Edit1, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
}

TEST_F(TfmPesquisaTest, ChamadaModalComoOsFormulariosFazem)
{
    TfmPesquisa fm;
    fm.MontaPesquisa(colunasCidade, "cidade", "nomecidade,idestado,idpais");
    fm.lbDescricao->setText("Cidades");
    // The callback runs once the dialog is shown inside exec(). There it types "rio", runs the
    // search and double-clicks the grid, which accepts the dialog.
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *d) {
        QTest::keyClicks(d->Edit1, "rio");
        d->Timer1Timer();
        d->DBGrid1DblClick();
    });
    ASSERT_EQ(fm.exec(), QDialog::Accepted);
    // After exec() returns, the dataset is still on the chosen row, with the fields of the city
    // that was picked.
    EXPECT_EQ(fm.qyPesquisa->field("nomecidade").asString(), "RIO DE JANEIRO");
    EXPECT_EQ(fm.qyPesquisa->field("idestado").asString(), "RJ");
}

} // namespace
