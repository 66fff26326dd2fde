#include "banco/CorpoInteiro.h"

#include <gtest/gtest.h>

namespace {

// The end of a SHOW CREATE statement that information_schema shows as mostrado: each character
// beyond utf8mb3 is one '?' there for a trigger or event, one per byte for a view. A '?' written
// in the text stays one; an end that information_schema would not show so is none.
TEST(CorpoInteiro, TheBodyIsTheEndOfTheStatementThatInformationSchemaShowsAlike)
{
    struct Caso {
        const char *criacao;
        const char *mostrado;
        int interrogacoes;
        const char *corpo;  // nullptr: none
    };
    const Caso casos[] = {
        {"CREATE TRIGGER tg BEFORE INSERT ON f FOR EACH ROW set new.n = concat(new.n, ' 🎉')", "set new.n = concat(new.n, ' ?')", 1,
         "set new.n = concat(new.n, ' 🎉')"},
        {"CREATE VIEW `v` AS select concat('🏨 ', 'a😀?') AS `x`", "select concat('???? ', 'a????" "?') AS `x`", 4,
         "select concat('🏨 ', 'a😀?') AS `x`"},
        {"CREATE EVENT ev DO select 'ação ?'", "select 'ação ?'", 1, "select 'ação ?'"},
        // Counted one '?' per character where the server shows four, the body would start inside it.
        {"CREATE VIEW `v` AS select '😀'", "select '????" "'", 1, nullptr},
        {"CREATE TRIGGER tg BEFORE INSERT ON f FOR EACH ROW set new.n = 'b😀'", "set new.n = 'a?'", 1, nullptr},
        {"set 😀", "x set ?", 1, nullptr},
    };
    for (const Caso &caso : casos) {
        const std::optional<QString> corpo =
            CorpoInteiro::doFim(QString::fromUtf8(caso.criacao), QString::fromUtf8(caso.mostrado), caso.interrogacoes);
        if (caso.corpo) {
            EXPECT_EQ(corpo.value_or(QStringLiteral("(nenhum)")).toStdString(), caso.corpo) << caso.criacao;
        } else {
            EXPECT_FALSE(corpo.has_value()) << caso.criacao << ": " << corpo->toStdString();
        }
    }
}

} // namespace
