/*
 * Checks that Google Test failure messages for Money and QVariant comparisons print readable
 * values. Three deliberately failing comparisons run under a fake reporter that captures their
 * results instead of failing this test; each captured message must then contain both printed
 * operands and no byte dump.
 */
#include "Money.h"

#include <QRegularExpression>
#include <QVariant>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A failed comparison of amounts or of column values names them as a person reads them, never as
// the object's bytes ("8-byte object <98-3A 00-00 ...>").
TEST(ValoresNosTestesTest, AFailedComparisonShowsTheAmountOrTheValue)
{
    ::testing::TestPartResultArray falhas;
    {
        ::testing::ScopedFakeTestPartResultReporter captura(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                             &falhas);
        EXPECT_EQ(Money::fromCents(15000), Money::fromCents(-123456));
        EXPECT_EQ(QVariant(5), QVariant(QStringLiteral("CAMPINAS")));
        EXPECT_EQ(QVariant(), QVariant(QMetaType(QMetaType::LongLong)));
    }
    const char *esperados[][2] = {
        {"R$ 150,00", "R$ -1.234,56"},
        {"QVariant(int, 5)", "QVariant(QString, \"CAMPINAS\")"},
        {"QVariant(Invalid)", "QVariant(qlonglong, 0)"},
    };
    // One captured failure per comparison, so failure i lines up with esperados[i].
    ASSERT_EQ(falhas.size(), 3);
    for (int i = 0; i < falhas.size(); ++i) {
        const QString mensagem = QString::fromUtf8(falhas.GetTestPartResult(i).message());
        for (const char *esperado : esperados[i])
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(esperado))) << esperado << " not in: " << mensagem.toStdString();
        // This phrase marks gtest's fallback printer for types without a printer of their own.
        EXPECT_FALSE(mensagem.contains(QRegularExpression(QStringLiteral("byte object")))) << mensagem.toStdString();
    }
}
