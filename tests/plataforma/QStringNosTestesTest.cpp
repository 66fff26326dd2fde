/*
 * Checks that a QString in a failing gtest assertion is printed as its quoted text, with accents
 * intact. It covers both comparison orders against a literal. Three comparisons fail on purpose
 * inside a fake reporter, and their messages are then inspected.
 */
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A failed comparison of texts names the texts, accents included.
TEST(QStringNosTestesTest, AFailedAssertionPrintsTheText)
{
    // PrintToString must give the quoted text with its accent, not bytes or an object dump.
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Chalé 101")), "\"Chalé 101\"");
}

// A QString compared with a literal, either way round: the failure shows both texts.
TEST(QStringNosTestesTest, AFailedComparisonWithALiteralShowsBothTexts)
{
    ::testing::TestPartResultArray falhas;
    {
        ::testing::ScopedFakeTestPartResultReporter captura(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &falhas);
        // Each of the three assertions below fails on purpose. The scoped reporter records their
        // failures in falhas instead of failing this test.
        const QString caminho = QStringLiteral("/pabx/ligações.txt");
        EXPECT_EQ(caminho, "/pabx/outro.txt");
        EXPECT_EQ("/pabx/outro.txt", caminho);
        EXPECT_NE(caminho, "/pabx/ligações.txt");
    }
    // One recorded failure for each of the three assertions, in the order they ran.
    ASSERT_EQ(falhas.size(), 3);
    for (int i = 0; i < falhas.size(); ++i) {
        const QString mensagem = QString::fromUtf8(falhas.GetTestPartResult(i).message());
        EXPECT_TRUE(mensagem.contains(QStringLiteral("\"/pabx/ligações.txt\""))) << mensagem.toStdString();
        // A hexadecimal number in the message would mean the QString was printed as a pointer
        // instead of as text.
        EXPECT_FALSE(mensagem.contains(QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")))) << "an address in place of a text: " << mensagem.toStdString();
    }
}
