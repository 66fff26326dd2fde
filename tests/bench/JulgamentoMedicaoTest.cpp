#include "JulgamentoMedicao.h"

#include <gtest/gtest.h>

using namespace MedicaoBench;

// The timed run fails on an operation whose time grows with the history or that reads a table
// whole, though its floor (the same statements replayed) grows alike and keeps its ratio near 1:
// a wake-up poll made to read every stay took 265 ms at ten years instead of 0.2.
TEST(JulgamentoMedicao, AnOperationThatGrowsOrReadsATableWholeFailsUnlessItsScreenAsksForAll)
{
    const struct {
        const char *caso;
        Julgada medida;
        bool falha;
    } casos[] = {
        {"poll reading every stay", {26.5, 265.0, false, {QStringLiteral("hospedagem")}}, true},
        {"grows, no whole read", {5.0, 12.0, false, {}}, true},
        {"whole read, flat", {10.0, 10.5, false, {QStringLiteral("hospedagem")}}, true},
        {"flat", {0.11, 0.16, false, {}}, false},
        {"doubles below a millisecond", {0.08, 0.20, false, {}}, false},
        {"grows because its screen asks for all", {3.51, 22.92, true, {}}, false},
        {"its screen asks for all, another statement reads a table whole", {3.51, 22.92, true, {QStringLiteral("consumo")}}, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(!julgaOperacao(c.medida).isEmpty(), c.falha) << c.caso;
    EXPECT_EQ(julgaOperacao(casos[0].medida).join(QStringLiteral("; ")).toStdString(),
              "crescimento 10.00 (26.50 → 265.00 ms); lê inteira hospedagem");
}
