/*
 * Checks FieldBinding, which ties Qt widgets to one column of a DataSet, and DataSetModel, which
 * shows a DataSet in a QTableView. Each fixture test starts from a reset database and opens a
 * DataSet on a query. It binds a widget, drives it with QTest keys, mouse clicks or the clipboard,
 * and then checks three things: the widget's text, the DataSet's state and field, and, after
 * post(), what the table holds. Other tests cover the text helpers withoutControls and readDate,
 * and the caret placement of MaskedEditCaret.
 */
#include "DataSet.h"
#include "DataSetModel.h"
#include "FieldBinding.h"
#include "MaskedEditCaret.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FieldBindingTest : public ::testing::Test {
protected:
    // Ordered by idpais, ARG is row 0 and BRA is row 1, so a freshly bound box shows ARGENTINA
    // first.
    void SetUp() override
    {
        TestDatabase::reset();
        TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL'), ('ARG', 'ARGENTINA')");
    }
    // This member initializer runs when the fixture is constructed, before SetUp resets the
    // tables.
    QSqlDatabase db = TestDatabase::connection();
};

TEST_F(FieldBindingTest, TypingEditsTheCurrentRowWithinTheColumnLength)
{
    DataSet countries(db, QStringLiteral("select * from pais order by idpais"));
    ASSERT_TRUE(countries.open());
    QLineEdit name;
    FieldBinding::lineEdit(&name, &countries, "nome", FieldBinding::Case::Upper);
    EXPECT_EQ(name.text(), "ARGENTINA");

    countries.next();
    EXPECT_EQ(name.text(), "BRASIL");
    name.clear();
    // The first keystroke is expected to put the set in Edit, and lowercase typing shows in
    // uppercase.
    QTest::keyClicks(&name, "brasil republica");
    EXPECT_EQ(countries.state(), DataSetState::Edit);
    EXPECT_EQ(name.text(), "BRASIL REPUBLICA");
    ASSERT_TRUE(countries.post());
    EXPECT_EQ(TestDatabase::scalar("select nome from pais where idpais = 'BRA'").toString(), "BRASIL REPUBLICA");

    // 60 more characters after the 16 already there would make 76. The box is expected to stop at
    // 50.
    QTest::keyClicks(&name, QString(60, u'X'));
    EXPECT_EQ(name.text().size(), 50);
}

TEST_F(FieldBindingTest, TypingIntoAnEmptyFieldKeepsTheCaretAtTheEnd)
{
    // The first keystroke starts the edit; the caret must stay after what was typed.
    struct Caso {
        FieldBinding::Case caixa;
        const char *digitado, *esperado;
    } casos[] = {
        {FieldBinding::Case::AsTyped, "Maria", "Maria"},
        {FieldBinding::Case::Upper, "Maria", "MARIA"},
        {FieldBinding::Case::Lower, "Maria", "maria"},
    };
    for (const auto &c : casos) {
        // Every name is emptied before each case, so the first keystroke starts the edit of an
        // empty field. The caret must still end after the text in every casing.
        TestDatabase::exec("update pais set nome = ''");
        DataSet countries(db, QStringLiteral("select * from pais order by idpais"));
        ASSERT_TRUE(countries.open());
        QLineEdit name;
        FieldBinding::lineEdit(&name, &countries, "nome", c.caixa);
        QTest::keyClicks(&name, c.digitado);
        EXPECT_EQ(name.text(), c.esperado);
        EXPECT_EQ(countries.field("nome").asString(), c.esperado);
    }

    // A row that cannot be edited gives the typed text back.
    DataSet readOnly(db, QStringLiteral("select * from pais order by idpais"));
    // Set before open(), so the row can never be edited and the typed text is taken back.
    readOnly.setReadOnly(true);
    ASSERT_TRUE(readOnly.open());
    QLineEdit name;
    FieldBinding::lineEdit(&name, &readOnly, "nome");
    QTest::keyClicks(&name, "x");
    EXPECT_EQ(name.text(), "");
}

// withoutControls keeps line breaks only when its second argument is true (a memo). A tab becomes
// a space, CR LF or a lone CR becomes one break, and escape and bell characters vanish. Other
// separators become a break or a space, while some controls simply vanish. Printable non-ASCII
// text stays untouched.
TEST(FieldBindingTexts, ControlCharactersGoTabsAndLineBreaksBecomeSpaces)
{
    const struct {
        const char *text;
        const char *line;  // in a one-line box
        const char *memo;
    } cases[] = {
        {"Rua A\tN\xc2\xba 5", "Rua A N\xc2\xba 5", "Rua A N\xc2\xba 5"},
        {"\x1b[1mNEGRITO\x1b[0m\x07", "[1mNEGRITO[0m", "[1mNEGRITO[0m"},
        {"linha 1\r\nlinha 2\rlinha 3\n", "linha 1 linha 2 linha 3 ", "linha 1\nlinha 2\nlinha 3\n"},
        {"a\xe2\x80\xa8" "b\x0c" "c\x01" "d\xc2\x85" "e", "a b cde", "a\nb\ncde"},
        {"Jos\xc3\xa9 \xf0\x9f\x99\x82 \xe2\x80\x94 S\xc3\xa3o", "Jos\xc3\xa9 \xf0\x9f\x99\x82 \xe2\x80\x94 S\xc3\xa3o",
         "Jos\xc3\xa9 \xf0\x9f\x99\x82 \xe2\x80\x94 S\xc3\xa3o"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FieldBinding::withoutControls(text), QString::fromUtf8(c.line)) << c.text;
        EXPECT_EQ(FieldBinding::withoutControls(text, true), QString::fromUtf8(c.memo)) << c.text;
    }
    // A NUL inside the text goes too.
    EXPECT_EQ(FieldBinding::withoutControls(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), "ab");
}

TEST_F(FieldBindingTest, PastedControlCharactersNeverReachTheRow)
{
    DataSet countries(db, QStringLiteral("select * from pais order by idpais"));
    ASSERT_TRUE(countries.open());
    // The widgets made with new are children of window and are deleted with it.
    QWidget window;
    auto *name = new QLineEdit(&window);
    auto *memoRow = new QPlainTextEdit(&window);
    FieldBinding::lineEdit(name, &countries, "nome", FieldBinding::Case::Upper);
    DataSet settings(db, QStringLiteral("select * from config"));
    ASSERT_TRUE(settings.open());
    FieldBinding::plainTextEdit(memoRow, &settings, "mensagem");
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    DataSet rooms(db, QStringLiteral("select * from quarto"));
    // The row is inserted after rooms is constructed but before it opens, so the opened set holds
    // it.
    TestDatabase::exec("insert into quarto (nome, situacao) values ('101', 'D')");
    ASSERT_TRUE(rooms.open());
    FieldBinding::comboBox(combo, &rooms, "descricao");
    window.show();
    window.activateWindow();
    // Shortcut keys such as Ctrl+V need a window that is shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Pasted with Ctrl+V, as from a spreadsheet or a web page.
    QApplication::clipboard()->setText(QString::fromUtf8("rep\xc3\xba" "blica\tfederativa\x1b[0m\r\n"));
    name->setFocus();
    // End puts the pasted text after ARGENTINA.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(name, "!");
    // Expected after the paste: the text is uppercased, the tab and the trailing CR LF each became
    // one space, the escape is gone, and the typed "!" follows.
    EXPECT_EQ(name->text(), QString::fromUtf8("ARGENTINAREP\xc3\x9a" "BLICA FEDERATIVA[0M !"));
    ASSERT_TRUE(countries.post());
    EXPECT_EQ(TestDatabase::scalar("select nome from pais where idpais = 'ARG'").toString(),
              QString::fromUtf8("ARGENTINAREP\xc3\x9a" "BLICA FEDERATIVA[0M !"));

    QApplication::clipboard()->setText(QStringLiteral("Bem-vindo\tao hotel\x1b!\r\nBoa estadia."));
    memoRow->setFocus();
    QTest::keyClick(memoRow, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(memoRow, "!");
    // In a memo the CR LF stays as a line break; the tab still becomes a space and the escape is
    // gone.
    EXPECT_EQ(memoRow->toPlainText(), "Bem-vindo ao hotel!\nBoa estadia.!");
    ASSERT_TRUE(settings.post());
    EXPECT_EQ(TestDatabase::scalar("select mensagem from config").toString(), "Bem-vindo ao hotel!\nBoa estadia.!");

    QApplication::clipboard()->setText(QStringLiteral("FRENTE\tMAR\x1b"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->currentText(), "FRENTE MAR");
    ASSERT_TRUE(rooms.post());
    EXPECT_EQ(TestDatabase::scalar("select descricao from quarto").toString(), "FRENTE MAR");
}

TEST_F(FieldBindingTest, TypingIntoAMemoOfASavedRowKeepsTheCaret)
{
    TestDatabase::exec("update config set mensagem = 'Bem-vindo'");
    DataSet settings(db, QStringLiteral("select * from config"));
    ASSERT_TRUE(settings.open());
    QPlainTextEdit memo;
    FieldBinding::plainTextEdit(&memo, &settings, "mensagem");
    // Typing starts at the end of a row already saved. The caret must stay after each keystroke,
    // or the Return and the later text would land elsewhere.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, "!");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "Boa estadia");
    EXPECT_EQ(memo.toPlainText(), "Bem-vindo!\nBoa estadia");
    ASSERT_TRUE(settings.post());
    EXPECT_EQ(TestDatabase::scalar("select mensagem from config").toString(), "Bem-vindo!\nBoa estadia");
}

// readDate gives an empty QDate for a box with only separators or blanks, and nullopt for text
// that is no date: a day past the month's end, a 13th month, a zero month. Otherwise it gives the
// date. One-digit day and month are accepted, and so is the leap day of a leap year.
TEST(FieldBindingDates, TypedTexts)
{
    const struct {
        const char *texto;
        std::optional<QDate> data;
    } casos[] = {
        {"//", QDate()},           {"  /  /    ", QDate()},       {"01/02/2020", QDate(2020, 2, 1)}, {"1/2/2020", QDate(2020, 2, 1)},
        {"31/02/2020", std::nullopt}, {"12/13/2020", std::nullopt}, {"12/0/", std::nullopt},       {"29/02/2024", QDate(2024, 2, 29)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FieldBinding::readDate(QString::fromLatin1(c.texto)), c.data) << c.texto;
}

// Typing over a date passes through other dates (05/12 -> 25/12 -> 29/12 on the way to 29/02),
// which never reach the row (a grid would show them); whichever way the row is saved (here by
// moving to the next one), the box is read again: a text that is no date stops the save naming
// the box, and the date it shows is the one saved.
TEST_F(FieldBindingTest, EverySaveTakesTheDateTheBoxShows)
{
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2026-12-05', 'A'), ('2027-03-01', 'B')");
    DataSet dias(db, QStringLiteral("select * from feriado order by dia"));
    ASSERT_TRUE(dias.open());
    QWidget janela;
    auto *formulario = new QFormLayout(&janela);
    auto *dia = new QLineEdit;
    // In a Qt input mask, 9 allows a digit or blank and 0 requires a digit; _ is shown for blanks.
    dia->setInputMask(QStringLiteral("99/99/0000;_"));
    // The message below is expected to name the box by this label, without its & shortcut marker.
    formulario->addRow(QStringLiteral("&Dia do feriado:"), dia);
    FieldBinding::dateEdit(dia, &dias, "dia");
    ScriptedMessages &caixas = ScriptedMessages::current();

    QTest::keyClick(dia, Qt::Key_Home);
    // The typed day does not exist in that year, so the box's text is no date.
    QTest::keyClicks(dia, "29022027");
    EXPECT_EQ(dia->text().toStdString(), "29/02/2027");
    EXPECT_EQ(dias.state(), DataSetState::Edit) << "typing starts the edit";
    EXPECT_EQ(dias.field("dia").asDate(), QDate(2026, 12, 5)) << "no date passed on the way reaches the row";
    caixas.clear();
    // next() tries to save the row. The bad text stops it with one message, and the set stays in
    // Edit on row 0.
    dias.next();
    EXPECT_EQ(caixas.texts().join(" | ").toStdString(), "Dia do feriado: '29/02/2027' não é uma data válida");
    EXPECT_EQ(dias.state(), DataSetState::Edit);
    EXPECT_EQ(dias.recNo(), 0);

    // A date the code writes meanwhile is shown, and saved as shown.
    dias.field("dia").setValue(QDate(2026, 12, 6));
    EXPECT_EQ(dia->text().toStdString(), "06/12/2026");
    QTest::keyClick(dia, Qt::Key_Home);
    // From Home, "28" overwrites the day digits. The save made by next() stores that day, not the
    // one code wrote; the second row stays as it was.
    QTest::keyClicks(dia, "28");
    dias.next();
    EXPECT_EQ(TestDatabase::scalar("select group_concat(dia order by dia) from feriado").toString().toStdString(), "2026-12-28,2027-03-01");
}

TEST(MaskedEditCaretTest, AClickPastTheBlanksLetsTheUserTypeTheDate)
{
    // Static, so repeated runs of this test in one process install the filter on qApp only once.
    static bool instalado = false;
    if (!instalado)
        MaskedEditCaret::install(*qApp);
    instalado = true;
    struct Caso {
        const char *antes;
        const char *digitado;
        const char *depois;
    } casos[] = {
        {"", "15031980", "15/03/1980"},  // empty: typing starts at the first blank
        {"1503", "1980", "15/03/1980"},  // half typed: it goes on where it stopped
    };
    for (const auto &c : casos) {
        QLineEdit data;
        data.setInputMask(QStringLiteral("99/99/9999;_"));
        data.resize(200, 24);
        data.show();
        QTest::keyClicks(&data, c.antes);
        // In a 200-pixel box, x = 190 lies past the typed digits and the blanks after them.
        QTest::mouseClick(&data, Qt::LeftButton, {}, QPoint(190, 12));
        QTest::keyClicks(&data, c.digitado);
        EXPECT_EQ(data.text(), c.depois) << c.antes;
    }

    // A click inside what was typed keeps its place, for correcting one digit.
    QLineEdit data;
    data.setInputMask(QStringLiteral("99/99/9999;_"));
    data.setText(QStringLiteral("15031980"));
    data.show();
    // A click at x = 2 lies inside the typed digits, so the caret is expected to stay at position
    // 0.
    QTest::mouseClick(&data, Qt::LeftButton, {}, QPoint(2, 12));
    EXPECT_EQ(data.cursorPosition(), 0);

    // A click in a date picker, then the date typed: the digits replace the part clicked and
    // go on into the next ones.
    QDateEdit picker(QDate(2026, 12, 8));
    picker.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker.resize(200, 24);
    picker.show();
    auto *texto = picker.findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    // x = 6 falls on the day section. The eight digits then replace day, month and year in turn.
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(6, 12));
    QTest::keyClicks(&picker, QStringLiteral("01112026"));
    EXPECT_EQ(picker.date(), QDate(2026, 11, 1));
}

TEST_F(FieldBindingTest, GridShowsDecimalsWithTheBrazilianComma)
{
    // A table's DECIMAL column and a computed one of a join read alike; whole numbers stay as they are.
    TestDatabase::exec("insert into desconto (quantidade, descontohospedagem, descontoconsumo) values (3, 12.5, 2)");
    // soma is computed by a subquery rather than read from a DECIMAL column, yet it is expected to
    // show the same way.
    DataSet ds(db, QStringLiteral("select d.quantidade, d.descontohospedagem, (select sum(descontoconsumo) from desconto) as soma from desconto d"));
    ASSERT_TRUE(ds.open());
    QTableView view;
    auto *model = DataSetModel::attach(&view, &ds, {{"quantidade", "Visitas", {}}, {"descontohospedagem", "Hosp", {}}, {"soma", "Soma", {}}});
    EXPECT_EQ(model->index(0, 0).data().toString(), "3");
    // Decimals show four places after a comma: 12.5 as "12,5000" and a sum of 2 as "2,0000". The
    // integer quantidade stays "3".
    EXPECT_EQ(model->index(0, 1).data().toString(), "12,5000");
    EXPECT_EQ(model->index(0, 2).data().toString(), "2,0000");
}

TEST_F(FieldBindingTest, CheckBoxAndRadioGroupStoreTheirLetters)
{
    DataSet settings(db, QStringLiteral("select * from config"));
    ASSERT_TRUE(settings.open());
    QCheckBox fnrh;
    FieldBinding::checkBox(&fnrh, &settings, "fnrh");
    EXPECT_FALSE(fnrh.isChecked());
    fnrh.click();
    // Checking the box is expected to store the letter S.
    EXPECT_EQ(settings.field("fnrh").asString(), "S");

    QWidget box;
    QRadioButton byNumber(&box), byName(&box);
    QButtonGroup order;
    order.addButton(&byNumber, 0);
    order.addButton(&byName, 1);
    // Button id i maps to entry i of the list: id 0 stores "0" and id 1 stores "1".
    FieldBinding::radioGroup(&order, &settings, "ordemexibicao", {"0", "1"});
    EXPECT_TRUE(byNumber.isChecked());
    byName.click();
    ASSERT_TRUE(settings.post());
    EXPECT_EQ(TestDatabase::scalar("select concat(fnrh, ordemexibicao) from config").toString(), "S1");
}

TEST_F(FieldBindingTest, GridSelectionAndCursorMoveTogether)
{
    DataSet countries(db, QStringLiteral("select * from pais order by idpais"));
    ASSERT_TRUE(countries.open());
    QTableView view;
    auto *model = DataSetModel::attach(&view, &countries, {{"idpais", "Código", {}}, {"nome", "País", {}}});
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "País");
    // Selecting row 1 in the view moves the DataSet to BRA; first() then brings the view back to
    // row 0.
    view.setCurrentIndex(model->index(1, 0));
    EXPECT_EQ(countries.field("idpais").asString(), "BRA");
    countries.first();
    EXPECT_EQ(view.currentIndex().row(), 0);
}

// A poll reads its list again every few seconds. When nothing changed, the grid is left where
// its user scrolled to read it and its columns are not measured again; a change still shows.
TEST_F(FieldBindingTest, APollThatReadsTheSameRowsLeavesTheGridWhereItsUserScrolled)
{
    // 40 more rows (P00 to P39, zero-padded so they sort in order after ARG and BRA) make the grid
    // scroll; P39 is the last row.
    for (int i = 0; i < 40; ++i)
        TestDatabase::exec("insert into pais (idpais, nome) values (:id, :nome)",
                           {{"id", QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))}, {"nome", QStringLiteral("PAIS %1").arg(i)}});
    DataSet countries(db, QStringLiteral("select * from pais order by idpais"));
    ASSERT_TRUE(countries.open());
    QTableView view;
    view.resize(300, 150);
    auto *model = DataSetModel::attach(&view, &countries, {{"idpais", "Código", {}}, {"nome", "País", {}}});
    // Columns sized to their contents would be measured again on a model reset; the test expects
    // that not to happen when nothing changed.
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.currentIndex().row(), 0);
    QScrollBar *barra = view.verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    // The grid is scrolled to the bottom while its current row stays 0; a reset or a jump to the
    // current row would scroll it back up.
    barra->setValue(barra->maximum());
    int resets = 0;
    // Counts resets only from here on, after the grid is set up.
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    // Rereading the same rows must not reset the model or move the scroll bar.
    ASSERT_TRUE(countries.reopenKeepingRow(QStringLiteral("idpais")));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(barra->value(), barra->maximum()) << "the grid went back to its current row";
    EXPECT_EQ(view.currentIndex().row(), 0);

    // Changing the last row is expected to cause one reset and show the new name. The DataSet's
    // current row must still match the view's current row.
    TestDatabase::exec("update pais set nome = 'PAIS MUDADO' where idpais = 'P39'");
    ASSERT_TRUE(countries.reopenKeepingRow(QStringLiteral("idpais")));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model->index(model->rowCount() - 1, 1).data().toString(), "PAIS MUDADO");
    EXPECT_EQ(countries.value(QStringLiteral("idpais")).toString(), view.currentIndex().siblingAtColumn(0).data().toString());
}

} // namespace
