/*
 * Tests for the layout dialog that says where each field of the telephone exchange's call lines
 * sits, the report that lists the calls of a period grouped by extension, and the menu items that
 * open these windows. The layout tests type into the dialog's position and length boxes, confirm
 * or close it, and then read the importatxt table and the audit rows. The report tests seed rooms
 * and calls, pick a period and read the captured preview back as text lines. The fixture installs
 * the preview recorder before each test, so every report shown in a test can be read afterwards.
 */
#include "DialogDriver.h"
#include "JanelaComMenus.h"
#include "IniFile.h"
#include "DigitacaoPessoa.h"
#include "inicio/LigacoesMenu.h"
#include "inicio/TfmMain.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "telefonia/TfmChamadas.h"
#include "telefonia/TfmConfigTxt.h"
#include "EdicaoDireta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using TestDatabase::exec;
using TestDatabase::scalar;
using Campo = TfmConfigTxt::Campo;

// A layout whose fields follow one another on the line, each two characters long.
void preencheFormato(TfmConfigTxt &f)
{
    // Field c starts at 1 + 2c with length 2, so the fields sit end to end with no gap. Ramal is
    // read back as 7, so it is the fourth field and covers columns 7–8.
    for (int c = 0; c < TfmConfigTxt::Total; ++c) {
        digita(f.edPosicao[c], QString::number(1 + 2 * c));
        digita(f.edTamanho[c], QStringLiteral("2"));
    }
}

// Each saved layout change adds one of these rows, so tests compare this count before and after a
// confirm.
int auditoriasDoPabx() { return scalar("select count(*) from anormal where codigo = 6 and descricao = 'Configuração do PABX'").toInt(); }

class TelefoniaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Previews are captured from here on, so linhas() and detalhes() can read the pages of the
        // latest report.
        previas = &ReportPreview::Recorder::install();
    }
    // The detail lines, which start with the call's date.
    QStringList detalhes() const
    {
        // A line counts as a detail only if it starts with a four-digit-year date and " |". "Data
        // | Hora" and the period header "01/03/26 a 08/03/26" are left out.
        static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\|"));
        return linhas().filter(data);
    }
    QStringList linhas() const
    {
        QStringList todas;
        // Only the latest preview is read. Its lines are joined page after page in order.
        for (const ReportPage &p : previas->previews().back().pages)
            todas << p.lines();
        return todas;
    }
    ReportPreview::Recorder *previas = nullptr;
};

// ---------------------------------------------------------------- the call file's layout

TEST_F(TelefoniaTest, FirstLayoutIsTypedIntoANewRowAndSavedWithOneAuditRow)
{
    {
        // The dialog goes out of scope before the table is read, so the checks below see what it
        // left behind.
        TfmConfigTxt f;
        preencheFormato(f);
        f.btConfirmarClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The first confirm on an empty table inserts exactly one row.
    EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), 1);
    // The columns the front desk's import reads, field by field.
    EXPECT_EQ(scalar("select concat_ws(',', posicaocidade, tamanhocidade, posicaonumero, posicaovalor, posicaoramal, posicaodia,"
                     " posicaomes, posicaoano, posicaohora, posicaominuto, posicaohoraduracao, posicaominutoduracao,"
                     " posicaosegundoduracao, tamanhosegundoduracao) from importatxt")
                  .toString(),
              "1,2,3,5,7,9,11,13,15,17,19,21,23,2");
    EXPECT_EQ(auditoriasDoPabx(), 1);

    // Opened again it shows the row; confirming without a change writes nothing.
    {
        TfmConfigTxt f;
        // A reopened dialog loads the stored row: Ramal's position, typed as 1 + 2·3, comes back
        // as "7".
        EXPECT_EQ(f.edPosicao[Campo::Ramal]->text(), "7");
        f.btConfirmarClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(auditoriasDoPabx(), 1);

    // A change edits that same row and is audited once.
    {
        TfmConfigTxt f;
        // Changing only Numero's length must update the existing row in place, not add a second
        // one.
        digita(f.edTamanho[Campo::Numero], "20");
        f.btConfirmarClick();
    }
    EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), 1);
    EXPECT_EQ(scalar("select tamanhonumero from importatxt").toString(), "20");
    EXPECT_EQ(auditoriasDoPabx(), 2);
    // The whole sequence raised no message box; if one appears, its text is printed with the
    // failure.
    EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().texts().join(" | "));

    // Nothing typed into an empty table: no row, no audit.
    exec("delete from importatxt");
    {
        // With nothing typed, confirming still accepts, but writes neither a row nor an audit.
        TfmConfigTxt f;
        f.btConfirmarClick();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), 0);
    EXPECT_EQ(auditoriasDoPabx(), 2);
}

// The front desk reads every box as a whole number and cuts each field by position and length:
// a layout it could not use is refused before it reaches the table.
TEST_F(TelefoniaTest, ALayoutTheImportCouldNotReadIsRefused)
{
    const struct {
        Campo campo;
        const char *posicao;
        const char *tamanho;
        // An empty message means the case is accepted. That case expects no box text, one stored
        // row and an accepted dialog.
        const char *mensagem;  // empty: accepted
    } casos[] = {
        {Campo::Valor, "", "2", "Informe a posição e o tamanho de \"Valor\" em números."},
        {Campo::Ramal, "7", "2a", "Informe a posição e o tamanho de \"Ramal\" em números."},
        {Campo::Dia, "-1", "2", "Informe a posição e o tamanho de \"Dia\" em números."},
        {Campo::Ano, "0", "4", "A posição e o tamanho de \"Ano\" começam em 1."},
        {Campo::SegundoDuracao, "30", "0", "A posição e o tamanho de \"Segundo Duração\" começam em 1."},
        {Campo::Cidade, "0", "0", ""},  // the exchange writes no city
        {Campo::Numero, " 12", "10 ", ""},
    };
    // Each case starts from an empty table and no boxes, fills a valid layout and then overrides
    // one field. A refusal is therefore due to that field alone.
    for (const auto &c : casos) {
        exec("delete from importatxt");
        caixas().clear();
        TfmConfigTxt f;
        preencheFormato(f);
        digita(f.edPosicao[c.campo], QString::fromLatin1(c.posicao));
        digita(f.edTamanho[c.campo], QString::fromLatin1(c.tamanho));
        f.btConfirmarClick();
        const bool aceito = QString::fromUtf8(c.mensagem).isEmpty();
        EXPECT_EQ(caixas().lastText(), QString::fromUtf8(c.mensagem)) << c.posicao << "/" << c.tamanho;
        EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), aceito ? 1 : 0) << c.mensagem;
        // A refused layout leaves the result Rejected and stores nothing.
        EXPECT_EQ(f.result(), aceito ? QDialog::Accepted : QDialog::Rejected) << "a refused layout keeps the window open";
    }
}

TEST_F(TelefoniaTest, ClosingWithAPendingChangeAsks)
{
    {
        TfmConfigTxt f;
        preencheFormato(f);
        // The answer is queued before the click that raises the save question.
        caixas().answerNextNo();
        f.btFecharClick();
        EXPECT_EQ(caixas().lastText(), "Registro em edição. Salvar?");
    }
    EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), 0);
    {
        TfmConfigTxt f;
        preencheFormato(f);
        caixas().answerNextYes();
        // reject() goes through the same pending-change question as the close button.
        f.reject();  // Esc or the close box
    }
    EXPECT_EQ(scalar("select count(*) from importatxt").toInt(), 1);
    EXPECT_EQ(auditoriasDoPabx(), 1) << "a change saved on closing is audited too";
    caixas().clear();
    {
        TfmConfigTxt f;
        f.btFecharClick();
    }
    EXPECT_TRUE(caixas().boxes().empty()) << "nothing changed, nothing asked";
}

TEST_F(TelefoniaTest, EnterMovesAlongTheFieldsChain)
{
    TfmConfigTxt f;
    // Keyboard focus only moves inside an active window, so the focus checks below depend on this
    // succeeding.
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(f.edPosicao[0]));
    auto enterEm = [](QLineEdit *e) {
        e->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &tecla);
    };
    const struct {
        QLineEdit *de;
        QLineEdit *para;
    } casos[] = {
        {f.edPosicao[Campo::Cidade], f.edTamanho[Campo::Cidade]},
        {f.edTamanho[Campo::Cidade], f.edPosicao[Campo::Numero]},
        {f.edTamanho[Campo::Numero], f.edPosicao[Campo::Ramal]},
        {f.edTamanho[Campo::Ramal], f.edPosicao[Campo::Valor]},
        {f.edTamanho[Campo::Valor], f.edPosicao[Campo::Dia]},
        {f.edTamanho[Campo::Mes], f.edPosicao[Campo::Ano]},
        {f.edTamanho[Campo::Ano], f.edTamanho[Campo::Ano]},
        {f.edPosicao[Campo::Minuto], f.edTamanho[Campo::Minuto]},
        {f.edTamanho[Campo::Minuto], f.edTamanho[Campo::Minuto]},
    };
    for (const auto &c : casos) {
        enterEm(c.de);
        EXPECT_EQ(QApplication::focusWidget(), c.para) << qPrintable(c.de->objectName());
    }
}

// ---------------------------------------------------------------- the call report

class ChamadasTest : public TelefoniaTest {
protected:
    void SetUp() override
    {
        TelefoniaTest::SetUp();
        // Rooms 1 and 4 share extension 201, and room 3 has none.
        exec("insert into quarto (idquarto, nome, ramal) values (1, '101', 201), (2, '102', 105), (3, '103', null), (4, '104', 201)");
        // 201 written by the exchange with a leading zero once; a call of an extension no room has.
        const char *chamadas[][5] = {
            {"201", "2026-03-01", "10:00:00", "1133334444", "2.50"}, {"0201", "2026-03-08", "23:59:00", "1140041234", "1.25"},
            {"105", "2026-03-05", "08:30:00", "21999998888", "3.00"}, {"105", "2026-03-05", "07:00:00", "190", "0.00"},
            {"201", "2026-02-28", "23:59:59", "0800", "9.00"},       {"105", "2026-03-09", "00:00:00", "0800", "9.00"},
            {"300", "2026-03-02", "12:00:00", "555", "0.40"},
        };
        // The two 9.00 calls fall just outside 1–8 March, at 23:59:59 on 28 February and at
        // midnight on 9 March. If either showed up in the report, a boundary of the period would
        // be wrong.
        for (const auto &c : chamadas)
            exec("insert into ligacoes (Ramal, Data, Hora, Numero, Valor) values (:r, :d, :h, :n, :v)",
                 {{"r", c[0]}, {"d", c[1]}, {"h", c[2]}, {"n", c[3]}, {"v", c[4]}});
    }
    // Both ends of the period are inclusive: the March 8 call at 23:59 is expected in the report.
    void periodo(TfmChamadas &f)
    {
        f.DateIni->setDate(QDate(2026, 3, 1));
        f.DateFim->setDate(QDate(2026, 3, 8));
    }
};

TEST_F(ChamadasTest, ExtensionsOfTheRoomsEachOnceAfterTodos)
{
    TfmChamadas f;
    QStringList itens;
    for (int i = 0; i < f.cbRamal->count(); ++i)
        itens << f.cbRamal->itemText(i);
    EXPECT_EQ(itens, (QStringList{"TODOS", "105", "201"}));
    EXPECT_EQ(f.cbRamal->currentText(), "TODOS");
    // The default period spans the seven days that end at DateFim.
    EXPECT_EQ(f.DateFim->date().addDays(-7), f.DateIni->date());
}

TEST_F(ChamadasTest, EveryExtensionGroupedWithItsTotalAndBothEndsOfThePeriod)
{
    TfmChamadas f;
    periodo(f);
    f.btVisualizaClick();
    ASSERT_EQ(previas->previews().size(), 1u);
    EXPECT_TRUE(caixas().boxes().empty());
    const QString texto = linhas().join(u'\n');
    EXPECT_TRUE(linhas().front().startsWith("Chamadas |")) << qPrintable(texto);
    // The header prints the period with two-digit years.
    EXPECT_TRUE(texto.contains("01/03/26 a 08/03/26"));
    // Groups by the extension as the front desk reads it ("0201" is 201), in ascending order,
    // each by date and time with its total.
    const QStringList esperadas{
        "Ramal | 105", "Data | Hora | Número | Valor", "05/03/2026 | 07:00:00 | 190 | R$ 0,00",
        "05/03/2026 | 08:30:00 | 21999998888 | R$ 3,00", "Total | R$ 3,00",
        "Ramal | 201", "Data | Hora | Número | Valor", "01/03/2026 | 10:00:00 | 1133334444 | R$ 2,50",
        "08/03/2026 | 23:59:00 | 1140041234 | R$ 1,25", "Total | R$ 3,75",
        "Ramal | 300", "Data | Hora | Número | Valor", "02/03/2026 | 12:00:00 | 555 | R$ 0,40", "Total | R$ 0,40"};
    // Only group headers, column headers, totals and detail lines are kept, so page headers and
    // footers do not affect the comparison.
    QStringList corpo;
    for (const QString &l : linhas())
        if (l.startsWith("Ramal") || l.startsWith("Data") || l.startsWith("Total") || detalhes().contains(l))
            corpo << l;
    EXPECT_EQ(corpo, esperadas) << qPrintable(texto);
}

TEST_F(ChamadasTest, OneExtensionIsBoundAndAnEmptyPeriodSaysSo)
{
    TfmChamadas f;
    periodo(f);
    // Choosing 201 also takes the call stored as "0201", and leaves out 105 and 300.
    f.cbRamal->setCurrentText("201");
    f.btVisualizaClick();
    ASSERT_EQ(previas->previews().size(), 1u);
    EXPECT_EQ(detalhes(), (QStringList{"01/03/2026 | 10:00:00 | 1133334444 | R$ 2,50", "08/03/2026 | 23:59:00 | 1140041234 | R$ 1,25"}))
        << "the extension written with a leading zero is the same room's, in date order";

    f.DateIni->setDate(QDate(2026, 4, 1));
    f.DateFim->setDate(QDate(2026, 4, 30));
    f.btVisualizaClick();
    EXPECT_EQ(caixas().lastText(), "Não há chamadas neste período!");
    // An empty period still records a preview, but with no pages.
    ASSERT_EQ(previas->previews().size(), 2u);
    EXPECT_TRUE(previas->previews().back().pages.isEmpty()) << "an empty report prints no page";
}

// ---------------------------------------------------------------- the menus

TEST_F(TelefoniaTest, MenuItemsOpenTheirWindows)
{
    JanelaComMenus menus(*dados);
    // Each menu item, found by its object name, must open a dialog of the class named beside it.
    // true asks for the items to be enabled.
    menus.esperaQueAbram<QDialog>(
        {
            {"Formatodeimportaesligaestarifadas1", "TfmConfigTxt"},
            {"Chamadas1", "TfmChamadas"},
            {"Hspedesaniversariantes1", "TfmAniversariante"},
            {"ExportaodeEmails1", "TFmExportaEmails"},
        },
        /*habilitados=*/true);
}

} // namespace
