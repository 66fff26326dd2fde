#include <QString>
#include <gtest/gtest.h>

// A failed comparison of texts names the texts, accents included.
TEST(QStringNosTestesTest, AFailedAssertionPrintsTheText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Chalé 101")), "\"Chalé 101\"");
}
