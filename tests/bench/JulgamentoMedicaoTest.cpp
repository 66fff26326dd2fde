#include "JulgamentoMedicao.h"

#include <gtest/gtest.h>

using namespace MedicaoBench;

// The timed run fails on an operation whose time grows with the history or that reads a table
// whole, though its floor (the same statements replayed) grows alike and keeps its ratio near 1:
// a wake-up poll made to read every stay took 265 ms at ten years instead of 0.2. A statement whose
// screen asks for all excuses its own part only (its share of the floor, and what the project does
// with its rows): the chart monitor's opening counts every guest, and a cash flow made to read
// every cash row still fails it. An operation that sends one statement per row of a growing set
// fails by its count of statements, whatever its time.
TEST(JulgamentoMedicao, AnOperationThatGrowsOrReadsATableWholeFailsUnlessItsScreenAsksForAll)
{
    const QStringList hospedagem{QStringLiteral("hospedagem")};
    const struct {
        const char *caso;
        Julgada medida;
        bool falha;
    } casos[] = {
        {"poll reading every stay", {{26.5, 20.0, 0, 1}, {265.0, 250.0, 0, 1}, hospedagem}, true},
        {"grows, no whole read", {{5.0, 4.0, 0, 1}, {12.0, 11.0, 0, 1}, {}}, true},
        {"whole read, flat", {{10.0, 9.0, 0, 1}, {10.5, 9.5, 0, 1}, hospedagem}, true},
        {"flat", {{0.11, 0.11, 0, 1}, {0.16, 0.16, 0, 1}, {}}, false},
        {"doubles below a millisecond", {{0.08, 0.08, 0, 1}, {0.20, 0.15, 0, 1}, {}}, false},
        {"the month's birthdays, a report of every guest born in it", {{4.16, 2.11, 1.62, 2}, {31.03, 14.59, 14.17, 2}, {}}, false},
        {"the receipt search, its statement alone slower than the replay", {{9.30, 6.63, 6.35, 1}, {38.53, 24.78, 25.52, 1}, {}}, false},
        {"its screen asks for all, another statement reads a table whole",
         {{4.16, 2.11, 1.62, 2}, {31.03, 14.59, 14.17, 2}, {QStringLiteral("consumo")}},
         true},
        {"its screen asks for all, the rest grows", {{82.15, 70.45, 1.00, 51}, {274.33, 356.76, 8.31, 51}, {}}, true},
        {"one statement per stay of a guest", {{1.20, 1.00, 0, 12}, {1.90, 1.50, 0, 120}, {}}, true},
        {"a few statements more for today's reservations", {{8.91, 8.08, 0, 157}, {8.66, 8.53, 0, 159}, {}}, false},
        {"two statements become nine", {{0.30, 0.25, 0, 2}, {0.40, 0.30, 0, 9}, {}}, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(!julgaOperacao(c.medida).isEmpty(), c.falha) << c.caso;
    EXPECT_EQ(julgaOperacao(casos[0].medida).join(QStringLiteral("; ")).toStdString(),
              "crescimento 10.00 (26.50 → 265.00 ms); lê inteira hospedagem");
    EXPECT_EQ(julgaOperacao(casos[9].medida).join(QStringLiteral("; ")).toStdString(), "comandos 12 → 120");
}
