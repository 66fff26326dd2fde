/*
 * Checks the MarcacaoMapas marking routines against an eight-day window that starts on a fixed
 * day, where cell i stands for the day i days after it. The occupancy cases go through a helper
 * that marks each period in list order, so later periods are marked over earlier ones. The
 * reservation-map test marks one row step by step and also checks the code-to-text and known-code
 * helpers.
 */
#include "mapas/MarcacaoMapas.h"

#include <gtest/gtest.h>

namespace {

// Fixing the window start makes the day offsets in the cases equal cell indexes: d(1) is cell 1,
// and d(-2) lies before the window.
const QDate hoje(2024, 12, 20);
QDate d(int dias) { return hoje.addDays(dias); }

struct Periodo {
    const char *tipo;
    int de, ate;
};

// The occupancy map's row of eight days after marking the periods in order.
QStringList marcaMapa(std::initializer_list<Periodo> periodos, bool aposFechamento = false)
{
    QStringList celulas(8, QString());
    for (const Periodo &p : periodos)
        MarcacaoMapas::MarcaPeriodoMapa(celulas, hoje, QString::fromLatin1(p.tipo), d(p.de), d(p.ate), aposFechamento);
    return celulas;
}

// Splitting keeps empty fields, so seven commas give all eight cells; for example ",,RAM,,,,," has
// "RAM" at index 2 and empty strings elsewhere.
QStringList linha(const char *texto) { return QString::fromLatin1(texto).split(u','); }

TEST(MarcacaoMapasTest, OccupancyMapHalfDayCodes)
{
    struct Caso {
        const char *nome;
        std::initializer_list<Periodo> periodos;
        bool aposFechamento;
        const char *esperado;
    };
    // In "a stay leaving as a reservation arrives", R is marked before O, and cell 3, which is O's
    // last day and R's first, reads "RPO". The R-then-O meeting on day 2 reads "RAO" with
    // aposFechamento set and "OAM" without it.
    const Caso casos[] = {
        {"a reservation inside the window", {{"R", 1, 3}}, false, ",RAM,R,RPM,,,,"},
        {"arriving and leaving the same day", {{"P", 2, 2}}, false, ",,RAM,,,,,"},
        {"two reservations meeting", {{"R", 0, 2}, {"R", 2, 4}}, false, "RAM,R,RRR,R,RPM,,,"},
        {"a stay leaving as a reservation arrives", {{"R", 3, 5}, {"O", -2, 3}}, false, "O,O,O,RPO,R,RPM,,"},
        {"a stay arriving as a reservation leaves, after check-out", {{"R", 0, 2}, {"O", 2, 4}}, true, "RAM,R,RAO,O,OPM,,,"},
        {"the same before check-out", {{"R", 0, 2}, {"O", 2, 4}}, false, "RAM,R,OAM,O,OPM,,,"},
        {"unavailable from today before check-out", {{"A", 0, 2}}, false, "APM,A,AAM,,,,,"},
        {"unavailable from today after check-out", {{"A", 0, 2}}, true, "A,A,AAM,,,,,"},
        {"begun before the window: its days inside show", {{"O", -5, 1}}, false, "O,OPM,,,,,,"},
        {"ending after the window: its days inside show", {{"R", 6, 12}}, false, ",,,,,,RAM,R"},
        {"across the whole window", {{"P", -3, 30}}, false, "R,R,R,R,R,R,R,R"},
        {"wholly outside", {{"R", -9, -1}, {"O", 8, 9}}, false, ",,,,,,,"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(marcaMapa(c.periodos, c.aposFechamento), linha(c.esperado)) << c.nome;
}

TEST(MarcacaoMapasTest, ReservationMapCodes)
{
    QStringList celulas(8, QString());
    MarcacaoMapas::MarcaEstada(celulas, hoje, d(-4), d(2));
    EXPECT_EQ(celulas, linha("O,O,O,,,,,"));
    // Offsets -1 to 1 overwrite the stay's O in cells 0 and 1, while cell 2 keeps the O its stay
    // gave it.
    MarcacaoMapas::MarcaReserva(celulas, hoje, d(-1), d(1), QStringLiteral("P"), false);
    EXPECT_EQ(celulas, linha("P,P,O,,,,,")) << "a reservation begun before the start still shows its days";
    MarcacaoMapas::MarcaReserva(celulas, hoje, d(3), d(5), QStringLiteral("R"), false);
    MarcacaoMapas::MarcaReserva(celulas, hoje, d(5), d(9), QStringLiteral("P"), true);
    EXPECT_EQ(celulas, linha("P,P,O,PR,R,FPP,P,P")) << "the later one's red first day over the earlier one's last";
    // An empty tipo leaves cell 2 exactly as the stay marked it.
    MarcacaoMapas::MarcaReserva(celulas, hoje, d(2), d(2), QString(), false);
    EXPECT_EQ(celulas[2], "O") << "a reservation without tipo is not drawn";

    EXPECT_EQ(MarcacaoMapas::TextoReserva("FPR"), "R");
    EXPECT_EQ(MarcacaoMapas::TextoReserva("PP"), "P");
    EXPECT_TRUE(MarcacaoMapas::CodigoReservaConhecido("FPP"));
    EXPECT_FALSE(MarcacaoMapas::CodigoReservaConhecido("C"));
}

} // namespace
