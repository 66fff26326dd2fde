/*
 * Checks the test database's schema and the single-instance guard. One test counts the base
 * tables, then resets the data and reads the one settings row. The other acquires titles and
 * expects a second holder of a held title to be refused.
 */
#include "SingleInstance.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(Schema, HasEveryTableWithTheSettingsRow)
{
    EXPECT_EQ(TestDatabase::scalar("select count(*) from information_schema.tables "
                                   "where table_schema = database() and table_type = 'BASE TABLE'")
                  .toInt(),
              61) << "59 of the hotel, the marks of the commits and the schema's version";
    // Counting tables needs no particular rows; the settings row is read only after the reset
    // restores the data.
    TestDatabase::reset();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from config").toInt(), 1);
    EXPECT_EQ(TestDatabase::scalar("select formatopadrao from config where idconfig = 1").toString(), "Quarto");
    // Mixed-case table names in statements reach the same tables.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from Config").toInt(), 1);
}

TEST(SingleInstance, SecondCopyWithTheSameTitleIsRefused)
{
    SingleInstance first(QStringLiteral("Vesquim - teste de instância"));
    ASSERT_TRUE(first.acquire());
    SingleInstance second(QStringLiteral("Vesquim - teste de instância"));
    // Refused because `first` is still in scope and holds the title.
    EXPECT_FALSE(second.acquire());
    SingleInstance other(QStringLiteral("Vesquim - outro programa"));
    // A different title is unaffected by the held one.
    EXPECT_TRUE(other.acquire());
}

} // namespace
