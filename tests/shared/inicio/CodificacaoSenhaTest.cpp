#include "inicio/CodificacaoSenha.h"

#include <gtest/gtest.h>

namespace {

TEST(CodificacaoSenha, StoredFormRoundTripsAndIsStable)
{
    for (const QString &typed : {QStringLiteral("segredo"), QStringLiteral("Hotel2024!"), QStringLiteral("ABC xyz 09"),
                                QStringLiteral(""), QStringLiteral("çãé-_.@")}) {
        const QString stored = CodificaSenha(typed);
        EXPECT_EQ(DecodificaSenha(stored), typed);
        // The connection code writes back the encoding of what it read: a stored text must not change.
        EXPECT_EQ(CodificaSenha(stored), stored);
        // The settings dialog decodes what the user typed: a typed password must not change.
        EXPECT_EQ(DecodificaSenha(typed), typed);
    }
    EXPECT_NE(CodificaSenha(QStringLiteral("segredo")), QStringLiteral("segredo"));
    EXPECT_EQ(CodificaSenha(QStringLiteral("a-b")).at(1), u'-') << "characters outside the table pass unchanged";
}

} // namespace
