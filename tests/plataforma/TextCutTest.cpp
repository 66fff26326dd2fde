#include "DataSet.h"
#include "FieldBinding.h"
#include "TestDatabase.h"
#include "TextCut.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

const QString sorriso = QString::fromUtf8("\xF0\x9F\x98\x80");              // one character, two UTF-16 units
const QString polegar = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");  // thumb with a skin tone: two characters seen as one
const QString eAgudo = QString::fromUtf8("e\xCC\x81");                        // "e" and a combining accent

TEST(TextCut, CountsAndCutsWholeCharacters)
{
    const struct {
        QString texto;
        int limite;
        int caracteres;  // as the server counts them
        QString cortado;
    } casos[] = {
        {"ABCDE", 3, 5, "ABC"},
        {"ABC", 3, 3, "ABC"},
        {"ABC", 10, 3, "ABC"},
        {"ABC", 0, 3, ""},
        {"AB" + sorriso, 3, 3, "AB" + sorriso},
        {"AB" + sorriso + "C", 3, 4, "AB" + sorriso},
        {"ABC" + sorriso, 3, 4, "ABC"},
        {sorriso + sorriso + sorriso, 2, 3, sorriso + sorriso},
        {"A" + polegar + "B", 2, 4, "A"},  // the tone is not left without its thumb
        {"A" + polegar + "B", 3, 4, "A" + polegar},
        {"Jos" + eAgudo + "!", 4, 6, "Jos"},
        {QString::fromUtf8("São Paulo"), 3, 9, QString::fromUtf8("São")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(characterCount(c.texto), c.caracteres) << qPrintable(c.texto);
        EXPECT_EQ(cutToCharacters(c.texto, c.limite), c.cortado) << qPrintable(c.texto) << " / " << c.limite;
    }
}

// As an edit with a maximum length: of what is typed or pasted only what fits goes in, the text
// around it stays, and characters of two units count once.
TEST(TextCut, EditsTakeWholeCharactersUpToTheLimit)
{
    QLineEdit edit;
    limitToCharacters(&edit, 5);
    edit.insert("ABCD" + sorriso + sorriso);
    EXPECT_EQ(edit.text(), "ABCD" + sorriso);
    edit.setText("ABC");
    edit.setCursorPosition(1);
    edit.insert(sorriso + sorriso + sorriso);
    EXPECT_EQ(edit.text(), "A" + sorriso + sorriso + "BC");
    EXPECT_EQ(edit.cursorPosition(), 5);

    // A validator of the form's own (digits only) keeps Qt's maximum length.
    QLineEdit numero;
    numero.setValidator(new QIntValidator(0, 999999, &numero));
    limitToCharacters(&numero, 4);
    numero.insert("123456");
    EXPECT_EQ(numero.text(), "1234");

    QPlainTextEdit memo;
    limitToCharacters(&memo, 6);
    memo.insertPlainText("ABCD");
    memo.moveCursor(QTextCursor::Start);
    memo.insertPlainText(sorriso + sorriso + sorriso);
    EXPECT_EQ(memo.toPlainText(), sorriso + sorriso + "ABCD");
    limitToCharacters(&memo, 3);
    EXPECT_EQ(memo.toPlainText(), sorriso + sorriso + "A");
}

// Against the server: a bound edit stores an emoji at the end of the column whole, never "?".
TEST(TextCut, ABoundEditStoresWholeCharactersUpToTheColumnsLength)
{
    TestDatabase::reset();
    TestDatabase::exec("insert into pais (idpais, nome) values ('BRA', 'BRASIL')");
    DataSet paises(TestDatabase::connection(), QStringLiteral("select * from pais"));
    ASSERT_TRUE(paises.open());
    QLineEdit nome;
    FieldBinding::lineEdit(&nome, &paises, "nome");
    ASSERT_EQ(paises.field("nome").size(), 50);
    for (const QString &digitado : {QString(49, u'A') + sorriso, QString(50, u'A') + sorriso, QString(48, u'A') + sorriso + sorriso}) {
        nome.selectAll();
        nome.insert(digitado);
        ASSERT_TRUE(paises.post());
        EXPECT_EQ(TestDatabase::scalar("select nome from pais").toString(), cutToCharacters(digitado, 50));
    }
    EXPECT_EQ(TestDatabase::scalar("select nome from pais").toString(), QString(48, u'A') + sorriso + sorriso);
}

} // namespace
