/*
 * Tests the payment-form, tax-rate and loyalty-discount registries and the menu entries that open
 * them, all against a seeded test database. The payment-form tests check that the four system rows
 * come with the database and cannot be deleted, while user rows can be deleted with an audit row
 * written. The rate tests cover the printer text of a rate, the file-backed printer, and a form
 * that saves each rate and programs it into that printer. The discount tests first drive the grid
 * model directly and then type real keystrokes into a shown window.
 */
#include "DataSetModel.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "JanelaComMenus.h"
#include "EditableGrid.h"
#include "FiscalPrinter.h"
#include "IniFile.h"
#include "inicio/LigacoesMenu.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "cadastros/TfmAliquota.h"
#include "cadastros/TfmDesconto.h"
#include "precos/TfmFeriados.h"
#include "cadastros/TfmFormaPgto.h"
#include "inicio/TfmMain.h"
#include "EdicaoDireta.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using Botao = DataSetNavigator::Button;

// Runs a count query and returns it as an int.
int conta(const char *sql) { return TestDatabase::scalar(QString::fromUtf8(sql)).toInt(); }

// Reads the rows already loaded in the dataset, in the dataset's own order, so list equality also
// checks the form's ordering.
QStringList descricoes(DataSet *ds)
{
    QStringList lista;
    for (int linha = 0; linha < ds->recordCount(); ++linha)
        lista << ds->valueAt(linha, ds->fieldIndex(QStringLiteral("descricao"))).toString();
    return lista;
}

using FormaPgtoTest = ProgramaTeste<TdmzDados>;

// ---------------------------------------------------------------- payment forms

// The system's forms come with the database; the registry never writes them, not even into an
// empty table (two workstations opening it at once would write them twice).
TEST_F(FormaPgtoTest, TheSystemFormsComeWithTheDatabaseAndTheRegistryWritesNone)
{
    // The four system rows are those with apagar null; a user row gets 'S', as the PIX test shows.
    EXPECT_EQ(conta("select count(*) from formapagamento where apagar is null"), 4);
    {
        TfmFormaPgto f;
        EXPECT_EQ(descricoes(f.qyForma), (QStringList{"CARTÃO", "CHEQUE", "DINHEIRO", "FATURA"}));
    }
    // Emptying the table and then opening a form checks that the form does not write the system
    // rows back.
    TestDatabase::exec("delete from formapagamento");
    TfmFormaPgto vazia;
    EXPECT_TRUE(descricoes(vazia.qyForma).isEmpty());
    EXPECT_EQ(conta("select count(*) from formapagamento"), 0);
}

TEST_F(FormaPgtoTest, SystemRowsCannotBeDeletedEvenRenamed)
{
    TfmFormaPgto f;
    ASSERT_TRUE(f.qyForma->locate(QStringLiteral("descricao"), QStringLiteral("CHEQUE")));
    // The renamed row is still refused below, so the refusal does not depend on its description.
    f.qyForma->field(QStringLiteral("descricao")).setValue(QStringLiteral("CHEQUE PRE"));
    ASSERT_TRUE(f.qyForma->post());
    // Cleared so that texts() holds only the delete's boxes; a single refusal box means no
    // confirmation was asked.
    caixas().clear();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(caixas().texts(), QStringList{"Registro Do Sistema , Não Pode Ser Excluido"});  // nothing asked
    EXPECT_EQ(conta("select count(*) from formapagamento"), 4);
    EXPECT_EQ(conta("select count(*) from anormal"), 0);
}

TEST_F(FormaPgtoTest, AUserRowIsMarkedDeletableAndItsDeletionAudited)
{
    TfmFormaPgto f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edDescricao, QStringLiteral("pix"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(TestDatabase::scalar("select apagar from formapagamento where descricao = 'PIX'").toString(), "S");

    ASSERT_TRUE(f.qyForma->locate(QStringLiteral("descricao"), QStringLiteral("PIX")));
    // With No, the five rows (four system rows plus PIX) stay, and the last box is the question
    // itself.
    caixas().answerNextNo();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(conta("select count(*) from formapagamento"), 5);
    EXPECT_EQ(caixas().lastText(), "Eliminar o Registro?");

    ASSERT_TRUE(f.qyForma->locate(QStringLiteral("descricao"), QStringLiteral("PIX")));
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(conta("select count(*) from formapagamento"), 4);
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(),
              "Exclusão da forma de pagamento PIX");
    // After the delete the dataset holds the four system rows again, in the same order.
    EXPECT_EQ(descricoes(f.qyForma), (QStringList{"CARTÃO", "CHEQUE", "DINHEIRO", "FATURA"}));
}

// ---------------------------------------------------------------- tax rates

TEST(Aliquota, RateTextForThePrinter)
{
    // Each case gives a stored value, a decimal separator and the expected text: trailing zeros
    // and a bare point drop ("18.50" with ',' gives "18,5", "1800.00" gives "1800"), a double 18.5
    // matches its string form, and a null gives "".
    const struct {
        QVariant guardado;
        QChar separador;
        QString texto;
    } casos[] = {{"1800.00", u',', "1800"}, {"18.00", u',', "18"}, {"18.50", u',', "18,5"}, {"7.25", u'.', "7.25"},
                 {"0.00", u',', "0"},       {"100", u',', "100"},  {18.5, u',', "18,5"},   {QVariant(), u',', ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TfmAliquota::textoAliquota(c.guardado, c.separador), c.texto) << qPrintable(c.guardado.toString());
}

TEST(Aliquota, PrinterStandInAnswersTheLibraryCodes)
{
    QTemporaryDir pasta;
    // Three outcomes are checked: an empty device, a path whose folder does not exist, and a file
    // that can be written.
    EXPECT_EQ(FiscalPrinter::paraDispositivo(QString())->programaAliquota(QStringLiteral("18")), 0);
    EXPECT_EQ(FiscalPrinter::paraDispositivo(pasta.filePath(QStringLiteral("falta/porta")))->programaAliquota(QStringLiteral("18")), -5);
    const QString arquivo = pasta.filePath(QStringLiteral("impressora"));
    EXPECT_EQ(FiscalPrinter::paraDispositivo(arquivo)->programaAliquota(QStringLiteral("18")), 1);
    EXPECT_EQ(FiscalPrinter::paraDispositivo(arquivo)->programaAliquota(QStringLiteral("7,5")), 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each successful call appends one CRLF-ended line holding the rate text exactly as given,
    // comma included.
    EXPECT_EQ(f.readAll(), QByteArray("ProgramaAliquota;18;0\r\nProgramaAliquota;7,5;0\r\n"));
}

class AliquotaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Brazilian locale, so a typed "12,5" means 12.5; TearDown restores the C locale so other
        // tests are not affected.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The INI file lives in the per-test temporary folder, so a printer setting written by one
        // test never reaches another.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ProgramaTeste::TearDown();
    }
    QByteArray enviado() const
    {
        QFile f(impressora());
        // Empty when the printer file was never created.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString impressora() const { return pasta.filePath(QStringLiteral("impressora")); }
    QTemporaryDir pasta;
};

TEST_F(AliquotaTest, EverySavedRateIsProgrammedIntoThePrinter)
{
    // Points the printer at a file in the temporary folder; the next test leaves this setting
    // unwritten and gets the communication error.
    dados->ArqIni->writeString(QStringLiteral("CONFIG"), QStringLiteral("ImpressoraFiscal"), impressora());
    TfmAliquota f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edAliquota, QStringLiteral("18"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(enviado(), QByteArray("ProgramaAliquota;18;0\r\n"));

    // Typed over the saved rate and posted again: the printer gets a second line and the column
    // holds 12.50.
    digita(f.edAliquota, QStringLiteral("12,5"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(enviado(), QByteArray("ProgramaAliquota;18;0\r\nProgramaAliquota;12,5;0\r\n"));
    EXPECT_EQ(TestDatabase::scalar("select aliquota from aliquota").toString(), "12.50");

    f.DBNavigator1->click(Botao::Insert);
    digita(f.edAliquota, QStringLiteral("7"));
    f.DBNavigator1->click(Botao::Cancel);
    EXPECT_EQ(enviado().count('\n'), 2);  // a cancelled rate never reaches the printer
    EXPECT_TRUE(caixas().boxes().empty());
    // RetornoImpressora keeps the printer's answer to the last call.
    EXPECT_EQ(dados->RetornoImpressora, 1);
}

TEST_F(AliquotaTest, WithoutAPrinterTheRateIsSavedAndTheCommunicationErrorShown)
{
    TfmAliquota f;
    f.DBNavigator1->click(Botao::Insert);
    digita(f.edAliquota, QStringLiteral("1800"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList{"Erro de Comunicação !"});
    EXPECT_EQ(dados->RetornoImpressora, 0);
    // The rate is stored even though programming the printer failed.
    EXPECT_EQ(TestDatabase::scalar("select aliquota from aliquota").toString(), "1800.00");
}

// ---------------------------------------------------------------- loyalty discounts

TEST_F(FormaPgtoTest, TheDiscountGridSavesATypedRow)
{
    TfmDesconto f;
    f.DBNavigator1->click(Botao::Insert);
    DataSetModel *m = f.modelo;
    // The inserted row's record number is used as the model row, so the model and the dataset must
    // number rows alike.
    const int linha = f.qyDesconto->recNo();
    EXPECT_TRUE(m->flags(m->index(linha, 0)) & Qt::ItemIsEditable);
    // Column 1 refuses text that is not a number.
    EXPECT_FALSE(m->setData(m->index(linha, 1), QStringLiteral("dez")));  // not a number: refused
    EXPECT_TRUE(m->setData(m->index(linha, 0), QStringLiteral("3")));
    EXPECT_TRUE(m->setData(m->index(linha, 1), QStringLiteral("10,5")));
    f.DBNavigator1->click(Botao::Post);
    // The column keeps four decimals (10,5 becomes 10.5000), and the untouched consumption rate
    // stays null, shown here as 'vazio'.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', quantidade, descontohospedagem, ifnull(descontoconsumo, 'vazio')) from desconto")
                  .toString(),
              "3|10.5000|vazio");

    // Typing into another row saves the pending one first, as a grid does.
    f.DBNavigator1->click(Botao::Insert);
    // Typing into row 0 while new row 1 is pending saves row 1 first, so the count reaches 2
    // before any Post.
    EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("5")));
    EXPECT_TRUE(m->setData(m->index(0, 2), QStringLiteral("2")));
    EXPECT_EQ(conta("select count(*) from desconto"), 2);
    f.DBNavigator1->click(Botao::Post);
    // The Post then saves row 0's pending edit of its consumption rate.
    EXPECT_EQ(TestDatabase::scalar("select descontoconsumo from desconto where quantidade = 3").toString(), "2.0000");

    // The grid shows the rates as a rate is written, without the column's four decimals.
    ASSERT_TRUE(f.qyDesconto->locate("quantidade", 5));
    // Row positions are looked up with locate rather than assumed from the insertion order.
    const int cinco = f.qyDesconto->recNo();
    ASSERT_TRUE(f.qyDesconto->locate("quantidade", 3));
    const int tres = f.qyDesconto->recNo();
    const auto celula = [m](int linha, int coluna) { return m->index(linha, coluna).data().toString().toStdString(); };
    EXPECT_EQ(celula(tres, 1) + " | " + celula(tres, 2), "10,5 | 2");
    // Row 5 was given only its quantity, so both rate cells show empty text rather than zero.
    EXPECT_EQ(celula(cinco, 1) + " | " + celula(cinco, 2), " | ") << "an empty rate stays empty";
}

// Types into the grid as a person does: the keys go to whatever has the focus (the grid, or
// the cell's editor once typing opened it).
void tecla(Qt::Key k)
{
    // The ASSERT only returns from this helper; the calling test goes on running.
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, k, Qt::NoModifier);
}
void escreve(const QString &texto)
{
    // One key at a time, re-reading the focus each time, because the first key may open a cell
    // editor that takes over the focus.
    for (const QChar c : texto) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClicks(foco, QString(c));
    }
}

QString regras()
{
    // Lists the rules in iddesconto order with nulls written as 'nulo', so the saved rows are
    // compared as one string.
    return TestDatabase::scalar("select group_concat(concat_ws(';', ifnull(quantidade, 'nulo'), ifnull(descontohospedagem, 'nulo'), "
                                "ifnull(descontoconsumo, 'nulo')) order by iddesconto separator ' | ') from desconto")
        .toString();
}

// A rule typed cell by cell, leaving the last cell with Tab, then the navigator's insert for the
// next rule: each rule is a row of its own, the first is never overwritten and no empty rule is
// saved.
TEST_F(FormaPgtoTest, TheDiscountGridTypedWithTabAddsRowsAndNeverWrapsToTheFirst)
{
    // An existing rule gives the grid a row 0 that Tab must never wrap back to.
    TestDatabase::exec("insert into desconto (quantidade, descontohospedagem, descontoconsumo) values (3, 10.5, 5)");
    TfmDesconto f;
    // The window must be shown and active so that key clicks reach the focused widget.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // Each cell's text, then Tab out of it.
    auto digitaRegra = [](std::initializer_list<const char *> celulas) {
        for (const char *celula : celulas) {
            escreve(QString::fromLatin1(celula));
            tecla(Qt::Key_Tab);
        }
    };
    // The navigator's buttons as clicked: a disabled one does nothing.
    auto clica = [&f](Botao botao) { f.DBNavigator1->button(botao)->click(); };
    clica(Botao::Insert);
    digitaRegra({"4", "20", "10"});
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1) << "Tab in the last cell stays on the new rule";
    EXPECT_EQ(f.qyDesconto->state(), DataSetState::Browse) << "and saves it";

    clica(Botao::Insert);
    // Two cells typed with Tab, then the third left unfinished; the Post still saves it as 9;1;2.
    digitaRegra({"9", "1"});
    escreve("2");
    clica(Botao::Post);
    EXPECT_EQ(regras().toStdString(), "3;10.5000;5.0000 | 4;20.0000;10.0000 | 9;1.0000;2.0000");

    // A cell of the first rule being typed into when the insert is clicked: what was typed goes
    // to that rule, and the insert still opens a new row for the next one.
    f.DBGrid1->setCurrentIndex(f.modelo->index(0, 1));
    f.DBGrid1->setFocus();
    escreve("11");
    clica(Botao::Insert);
    // Only the quantity and the first rate are typed, so the consumption rate is saved as null.
    digitaRegra({"5"});
    escreve("6");
    clica(Botao::Post);
    EXPECT_EQ(regras().toStdString(), "3;11.0000;5.0000 | 4;20.0000;10.0000 | 9;1.0000;2.0000 | 5;6.0000;nulo");

    // A new row with nothing typed is not saved as an empty rule.
    clica(Botao::Insert);
    // Posting an untouched new row saves nothing: the count stays at 4 and the dataset is back in
    // Browse.
    clica(Botao::Post);
    EXPECT_EQ(conta("select count(*) from desconto"), 4);
    EXPECT_EQ(f.qyDesconto->state(), DataSetState::Browse);
}

// ---------------------------------------------------------------- the menu

TEST_F(FormaPgtoTest, MenuItemsOpenTheirForms)
{
    // Maps each menu action name to the form class expected to open from it.
    JanelaComMenus menus(*dados);
    menus.esperaQueAbram<TfmCadastroPadrao>(
        {
            {"Alquota1", "TfmAliquota"},
            {"Formadepagamentos1", "TfmFormaPgto"},
            {"Feriados3", "TfmFeriados"},
            {"Descontodefidelidade2", "TfmDesconto"},
        },
        /*habilitados=*/false);
}

} // namespace
