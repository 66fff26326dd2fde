#include "Money.h"

#include <gtest/gtest.h>

namespace {

struct UserTextCase {
    const char *typed;
    std::optional<qint64> cents;
};

class MoneyUserText : public ::testing::TestWithParam<UserTextCase> {};

TEST_P(MoneyUserText, ReadsWhatAUserTypes)
{
    const auto &c = GetParam();
    const auto money = Money::fromUserText(QString::fromUtf8(c.typed));
    ASSERT_EQ(money.has_value(), c.cents.has_value()) << c.typed;
    if (money) {
        EXPECT_EQ(money->cents(), *c.cents) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyUserText,
                         ::testing::Values(UserTextCase{"12", 1200}, UserTextCase{"12,5", 1250}, UserTextCase{"0,01", 1},
                                           UserTextCase{"1.234,50", 123450}, UserTextCase{"1.234.567,89", 123456789},
                                           UserTextCase{"1.000", 100000}, UserTextCase{"R$ 7,00", 700},
                                           UserTextCase{"-3,25", -325}, UserTextCase{",5", 50},
                                           UserTextCase{"2,345", 235}, UserTextCase{"", std::nullopt},
                                           UserTextCase{"12,3,4", std::nullopt}, UserTextCase{"1.23,00", std::nullopt},
                                           UserTextCase{"abc", std::nullopt}, UserTextCase{"1e5", std::nullopt}));

TEST(Money, DatabaseTextRoundTripsExactly)
{
    for (const char *text : {"0.00", "0.10", "1234.56", "-0.05", "9999999999999.99"})
        EXPECT_EQ(Money::fromDecimalText(QString::fromLatin1(text))->toDecimalText(), QString::fromLatin1(text));
    EXPECT_EQ(Money::fromDecimalText("12.5")->cents(), 1250);
    // 0.1 + 0.2 in doubles is not 0.3; in centavos it is.
    EXPECT_EQ((*Money::fromDecimalText("0.10") + *Money::fromDecimalText("0.20")).toDecimalText(), "0.30");
}

TEST(Money, Texts)
{
    const Money m = Money::fromCents(123456);
    EXPECT_EQ(m.toUserText(), "1234,56");
    EXPECT_EQ(m.toGroupedText(), "1.234,56");
    EXPECT_EQ(m.toCurrencyText(), "R$ 1.234,56");
    EXPECT_FALSE(m.toCurrencyText().contains(QChar(0x00A0)));
    EXPECT_EQ(Money::fromCents(-5).toGroupedText(), "-0,05");
    EXPECT_EQ(Money::fromCents(1005).percent(10).cents(), 101);
    EXPECT_EQ(Money::fromVariant(QVariant()).cents(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("7.25"))).cents(), 725);
}

} // namespace
