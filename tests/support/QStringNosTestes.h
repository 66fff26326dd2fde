#pragma once

#include <QString>
#include <gtest/gtest-printers.h>
#include <ostream>
#include <string>

// A failed assertion on a QString shows its text, not its bytes. The build puts this header
// first into every source of the test programs, so each of them prints a QString alike.
void PrintTo(const QString &texto, std::ostream *saida);

// A text literal compared with a QString (EXPECT_EQ(caminho, "/pabx/outro.txt")) is compared
// by its text, so a failure shows that text, where gtest would show the literal's address.
namespace testing::internal {
template <>
class FormatForComparison<const char *, QString> {
public:
    static std::string Format(const char *texto) { return PrintToString(QString::fromUtf8(texto)); }
};
template <>
class FormatForComparison<char *, QString> {
public:
    static std::string Format(char *texto) { return FormatForComparison<const char *, QString>::Format(texto); }
};
} // namespace testing::internal
