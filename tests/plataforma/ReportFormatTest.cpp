/*
 * Checks the text ReportFormat produces for report values: numbers rendered through masks with a
 * comma for decimals and a dot for thousands, general numbers with trailing zeros dropped, and the
 * default display of dates, date-times, doubles and strings.
 */
#include "ReportFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char *mask;
    QVariant value;
    const char *expected;
};

TEST(ReportFormat, MasksPrintExactDecimalsWithTheBrazilianSeparators)
{
    // Worked case: with "#,##0.00" and 1234567.891, the comma in the mask turns on grouping, and
    // the value rounds to 1234567.89 and prints as 1.234.567,89; without that comma, 1234.56
    // prints ungrouped.
    const MaskCase cases[] = {
        {"R$ 0.00", QStringLiteral("12.5"), "R$ 12,50"},
        {"R$ 0.00", QStringLiteral("1234.56"), "R$ 1234,56"},           // no grouping without ","
        {"R$ 0.00", QStringLiteral("-5"), "-R$ 5,00"},                  // the sign in front of everything
        {"R$ 0.00", QStringLiteral("0.005"), "R$ 0,01"},                // half away from zero
        {"R$ 0.00", QStringLiteral("-0.004"), "R$ 0,00"},               // no "-0,00"
        {"R$ 0.00", QStringLiteral("9.999"), "R$ 10,00"},               // carry into the whole part
        {"R$ 0.00", QVariant(2.5), "R$ 2,50"},
        {"R$ 0.00", QVariant(7), "R$ 7,00"},
        {"R$ ###0.00", QStringLiteral("0.5"), "R$ 0,50"},
        {"#,##0.00", QStringLiteral("1234567.891"), "1.234.567,89"},
        {"000000", QVariant(42), "000042"},
        {"0.000", QStringLiteral("1.2"), "1,200"},
        {"0.##", QStringLiteral("3.10"), "3,1"},
        {"00", QVariant(5), "05"},
        {"R$ 0.00", QVariant(), ""},                                    // NULL prints nothing
        {"R$ 0.00", QStringLiteral("abc"), "abc"},                      // not a number: as it is
    };
    for (const MaskCase &c : cases)
        EXPECT_EQ(ReportFormat::formatNumber(QString::fromLatin1(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value.toString().toStdString();
}

TEST(ReportFormat, GeneralNumbersAndDefaultDisplay)
{
    EXPECT_EQ(ReportFormat::generalNumber(QStringLiteral("12.500")), "12,5");
    EXPECT_EQ(ReportFormat::generalNumber(QStringLiteral("3.000")), "3");
    EXPECT_EQ(ReportFormat::generalNumber(QStringLiteral("-0.000")), "0");
    EXPECT_EQ(ReportFormat::generalNumber(QVariant(0.25)), "0,25");

    EXPECT_EQ(ReportFormat::display(QDate(2024, 3, 9)), "09/03/2024");
    // A date-time at midnight is expected to print as a bare date, and any other time adds
    // hh:mm:ss.
    EXPECT_EQ(ReportFormat::display(QDateTime(QDate(2024, 3, 9), QTime(0, 0))), "09/03/2024");
    EXPECT_EQ(ReportFormat::display(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7))), "09/03/2024 14:05:07");
    EXPECT_EQ(ReportFormat::display(QVariant(1.5)), "1,5");
    EXPECT_EQ(ReportFormat::display(QStringLiteral("12.50")), "12.50") << "texts are never reinterpreted";
    // dateTime returns a formatter built from the pattern, which is then applied to 08:00 on the
    // same day.
    EXPECT_EQ(ReportFormat::dateTime(QStringLiteral("dd/MM/yyyy hh:mm"))(QDateTime(QDate(2024, 3, 9), QTime(8, 0))),
              "09/03/2024 08:00");
}

} // namespace
