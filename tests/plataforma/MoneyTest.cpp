/*
 * Checks Money, an amount held as whole centavos, and Percentual, a rate held in integer units
 * where 1% is 10000 units. Brazilian user text (dot grouping, comma decimals, optional "R$") and
 * database text (dot decimals) are parsed and written back exactly. Arithmetic rounds once, half
 * away from zero. Values beyond the range or the column limit are refused rather than wrapped.
 */
#include "Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A nullopt cents value means the text must be refused.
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

// "2,345" rounds to 235 because the third decimal 5 goes away from zero. "1.000" is grouping, so
// it means 1000 reais, or 100000 centavos. "1.23,00" is refused because its group does not have
// three digits.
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
    // The values include a negative one and a 13-digit integer part; each must come back as the
    // same text.
    for (const char *text : {"0.00", "0.10", "1234.56", "-0.05", "9999999999999.99"})
        EXPECT_EQ(Money::fromDecimalText(QString::fromLatin1(text))->toDecimalText(), QString::fromLatin1(text));
    // A single decimal digit is tens of centavos: "12.5" gives 1250.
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
    // 10% of 10,05 is 1,005, which rounds half away from zero to 101 centavos.
    EXPECT_EQ(Money::fromCents(1005).percent(10).cents(), 101);
    // An empty variant reads as zero.
    EXPECT_EQ(Money::fromVariant(QVariant()).cents(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("7.25"))).cents(), 725);
}

// Percentages are exact decimals: the centavo is rounded half away from zero once, where the
// same arithmetic in doubles falls one centavo short (30,00 × 1,15 % = 0,345).
TEST(Money, PercentIsExactAtTheRoundingEdges)
{
    // 3000 × 1,15% = 34,5, giving 35; -3000 gives -35. 1 × 50% = 0,5, giving 1, while 49,99% gives
    // 0. The last row multiplies a 17-digit amount by 100% without overflowing.
    const struct { qint64 centavos; const char *taxa; qint64 esperado; } casos[] = {
        {3000, "1,15", 35}, {2500, "1,14", 29}, {2500, "4,02", 101}, {1000, "2,55", 26},
        {1000, "2,54", 25}, {-3000, "1,15", -35}, {1, "50", 1}, {1, "49,99", 0}, {99999999999999999LL, "100", 99999999999999999LL},
    };
    for (const auto &c : casos) {
        const auto taxa = Percentual::fromUserText(QString::fromUtf8(c.taxa));
        ASSERT_TRUE(taxa) << c.taxa;
        EXPECT_EQ(Money::fromCents(c.centavos).percent(*taxa).cents(), c.esperado) << c.centavos << " " << c.taxa;
        // A rate that arrives from a column as a number is the same exact rate.
        EXPECT_EQ(Money::fromCents(c.centavos).percent(Percentual::fromVariant(QVariant(taxa->toDouble()))).cents(), c.esperado)
            << c.centavos << " " << c.taxa;
    }
}

// A price times a quantity in thousandths: one rounding, half away from zero, in whole numbers.
TEST(Money, TimesThousandthsRoundsOnceAtTheHalfCentavo)
{
    // 3333 × 2,500 = 8332,5, giving 8333. 3333 × 0,333 = 1109,889, giving 1110. 1 × 0,499 gives 0.
    // Two 15-digit factors give nullopt instead of a wrong total. columnMax × 1,000 stays
    // columnMax.
    const struct { qint64 centavos, milesimos; std::optional<qint64> esperado; } casos[] = {
        {3333, 2500, 8333}, {3333, 500, 1667}, {3333, 333, 1110}, {1, 500, 1}, {1, 499, 0}, {-3333, 500, -1667},
        {999999999999999LL, 999999999999999LL, std::nullopt}, {Money::columnMax().cents(), 1000, Money::columnMax().cents()},
    };
    for (const auto &c : casos) {
        const auto total = Money::fromCents(c.centavos).timesThousandths(c.milesimos);
        EXPECT_EQ(total ? std::optional<qint64>(total->cents()) : std::nullopt, c.esperado) << c.centavos << " x " << c.milesimos;
    }
    // The column limit holds in both signs: one centavo past either end does not fit.
    EXPECT_TRUE(Money::columnMax().fitsColumn());
    EXPECT_FALSE((Money::columnMax() + Money::fromCents(1)).fitsColumn());
    EXPECT_FALSE((-Money::columnMax() - Money::fromCents(1)).fitsColumn());
}

// What an operator types as a percentage: digits, one comma, two decimals, 0 to 100.
TEST(Money, PercentagesTypedAreReadStrictly)
{
    // "10" is 100000 units. An empty text reads as zero, and spaces around are ignored. A sign,
    // exponents, more than 100, three decimals, a dot, or a comma with no digit on one side is
    // refused.
    const struct { const char *texto; std::optional<qint64> unidades; } casos[] = {
        {"10", 100000}, {"2,5", 25000}, {"0,01", 100}, {"100", 1000000}, {"", 0}, {" 7 ", 70000},
        {"nan", {}}, {"inf", {}}, {"1e300", {}}, {"-5", {}}, {"100,01", {}}, {"1,234", {}}, {"1.5", {}},
        {"1,2,3", {}}, {",5", {}}, {"5,", {}}, {"abc", {}},
    };
    for (const auto &c : casos) {
        const auto p = Percentual::fromUserText(QString::fromUtf8(c.texto));
        ASSERT_EQ(p.has_value(), c.unidades.has_value()) << c.texto;
        if (p) {
            EXPECT_EQ(p->unidades(), *c.unidades) << c.texto;
        }
    }
    EXPECT_EQ(Percentual::fromUserText("12,5")->toUserText(), "12,5");
    // Trailing zeros are dropped when the rate is written back: "3.1500" becomes "3,15".
    EXPECT_EQ(Percentual::fromDecimalText("3.1500")->toUserText(), "3,15");
}

// Values an amount cannot hold are refused, never overflowed into a wrong number.
TEST(Money, ValuesBeyondWhatAnAmountHoldsAreRefused)
{
    // NaN, infinities and magnitudes like 1e16 and 1e300 give no amount at all.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e300, 1e16})
        EXPECT_FALSE(Money::tryFromDouble(v).has_value()) << v;
    // Through fromVariant, a value out of range becomes the default amount instead of a refusal.
    EXPECT_EQ(Money::fromVariant(QVariant(1e300)), Money());
    // -1234,5 centavos rounds away from zero to -1235.
    EXPECT_EQ(Money::tryFromDouble(-12.345)->cents(), -1235);
    EXPECT_EQ(Money::fromCents(10000).percent(Percentual::fromVariant(QVariant(std::numeric_limits<double>::quiet_NaN()))), Money());
    EXPECT_EQ(Money::fromCents(10000).percent(Percentual::fromVariant(QVariant(1e300))), Money());
    // A 16-digit integer part is refused when read as user text.
    EXPECT_FALSE(Money::fromUserText("1234567890123456,00").has_value());
}

} // namespace
