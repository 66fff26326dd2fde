#include "JulgamentoMedicao.h"
#include "JulgamentoPartida.h"
#include "MedicaoBench.h"

#include <gtest/gtest.h>

using namespace MedicaoBench;

namespace {
// An operation with no statement whose screen asks for all: its rest is its whole time; its step's
// instructions (millions) and the rows the server sent it.
MedidaJulgada so(double projeto, double piso, int comandos, double milhoes = 1.0, double enviadas = 1)
{
    return {projeto, piso, 0, projeto, 0, comandos, milhoes * 1e6, enviadas};
}
} // namespace

// The timed run fails on an operation whose own work grows faster than the rows it is sent or that
// reads a table whole, though its floor (the same statements replayed) grows alike and keeps its
// ratio near 1: a wake-up poll made to read every stay took 265 ms at ten years instead of 0.2. An
// operation that sends one statement per row of a growing set fails by its count of statements,
// and one whose statements read more rows of a table by its rows read, whatever its time.
TEST(JulgamentoMedicao, AnOperationThatGrowsOrReadsATableWholeFailsUnlessItsScreenAsksForAll)
{
    const QStringList hospedagem{QStringLiteral("hospedagem")};
    const QString quitadas = QStringLiteral("select h.id, h.idquarto, h.saida from hospedagem h join quarto q on q.id = h.idquarto where h.saida between ? and ?");
    const struct {
        const char *caso;
        Julgada medida;
        bool falha;
    } casos[] = {
        {"poll reading every stay", {so(26.5, 20.0, 1), so(265.0, 250.0, 1), hospedagem}, true},
        {"its own work grows, as many rows sent", {so(5.0, 4.0, 1, 2.0, 10), so(12.0, 11.0, 1, 6.0, 10), {}}, true},
        {"whole read, flat", {so(10.0, 9.0, 1), so(10.5, 9.5, 1), hospedagem}, true},
        {"flat", {so(0.11, 0.11, 1, 1.00, 30), so(0.16, 0.16, 1, 1.02, 30), {}}, false},
        {"its time doubles under load, its work does not", {so(0.08, 0.08, 1, 0.3, 5), so(4.20, 0.15, 1, 0.3, 5), {}}, false},
        {"its screen asks for all, another statement reads a table whole",
         {{4.16, 2.11, 1.90, 2.26, 510, 2, 9e6, 511}, {31.03, 14.59, 13.90, 17.13, 4990, 2, 80e6, 4991}, {QStringLiteral("consumo")}},
         true},
        {"its screen asks for all, the rest grows", {{82.15, 70.45, 1.00, 81.15, 1, 51, 120e6, 700}, {274.33, 356.76, 8.31, 266.02, 1, 51, 400e6, 700}, {}}, true},
        {"one statement per stay of a guest", {so(1.20, 1.00, 12), so(1.90, 1.50, 120), {}}, true},
        {"a few statements more for today's reservations", {so(8.91, 8.08, 157), so(8.66, 8.53, 159), {}}, false},
        {"two statements become nine", {so(0.30, 0.25, 2), so(0.40, 0.30, 9), {}}, false},
        // The month's settled stays read from each room's whole past: the report's layout keeps its
        // time below twice, the rows read show it.
        {"a report that walks each room's past",
         {so(58.0, 14.0, 1), so(91.0, 47.0, 1), {}, {{quitadas, {{hospedagem[0], 19633}, {QStringLiteral("quarto"), 300}}}},
          {{quitadas, {{hospedagem[0], 198961}, {QStringLiteral("quarto"), 300}}}}},
         true},
        {"the month's stays by their departure, their rooms by key",
         {so(26.0, 14.0, 1), so(27.0, 14.6, 1), {}, {{quitadas, {{hospedagem[0], 1608}, {QStringLiteral("quarto por chave"), 300}}}},
          {{quitadas, {{hospedagem[0], 1628}, {QStringLiteral("quarto por chave"), 1628}}}}},
         false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(!julgaOperacao(c.medida).isEmpty(), c.falha) << c.caso;
    EXPECT_EQ(julgaOperacao(casos[0].medida).join(QStringLiteral("; ")).toStdString(), "lê inteira hospedagem");
    EXPECT_EQ(julgaOperacao(casos[1].medida).join(QStringLiteral("; ")).toStdString(),
              "instruções 2.000 → 6.000 M (3.00 vezes, até 1.30 para 10 → 10 linhas enviadas)");
    EXPECT_EQ(julgaOperacao(casos[7].medida).join(QStringLiteral("; ")).toStdString(), "comandos 12 → 120");
    EXPECT_EQ(julgaOperacao(casos[10].medida).join(QStringLiteral("; ")).toStdString(),
              "linhas lidas hospedagem 19633 → 198961 em \"select h.id, h.idquarto, h.saida from hospedagem h join quar…\"");
}

// What the program does with the rows it is sent may grow as they do, not faster, and no chance
// enters: its instructions are counted, not timed. The birthdays' report lays out every guest born
// in the month (510 at one year, 4,990 at ten); the birthdays' e-mails made quadratic (a search
// through the addresses for each one) took 0.85 -> 60.5 ms, and under load an honest report's time
// moves by more than it grows. Rows that double (a month of twice the rooms) let linear work
// double and fail work that quadruples. A step of one statement counts tens of thousands, and under
// load its count moved by a quarter, and a step of 0.15 M by 15 %: a tenth of a million is allowed
// besides the quarter, a step grown past that fails.
TEST(JulgamentoMedicao, TheProgramsWorkMayGrowAsTheRowsItIsSentNoFaster)
{
    const struct {
        const char *caso;
        MedidaJulgada menor, maior;
        bool falha;
    } casos[] = {
        {"receipt search: a page of receipts, its statement's time moved by the load", {9.30, 8.09, 9.20, 0.10, 20, 1, 4.1e6, 20},
         {52.00, 72.22, 51.12, 0.88, 20, 1, 4.2e6, 20}, false},
        {"birthdays' report: every guest born in the month laid out", {4.16, 2.11, 1.98, 2.18, 510, 2, 30e6, 511},
         {31.03, 14.59, 13.57, 17.46, 4990, 2, 270e6, 4991}, false},
        {"birthdays' report under load", {4.40, 2.30, 2.16, 2.24, 510, 2, 30e6, 511}, {98.90, 16.10, 15.02, 83.88, 4990, 2, 270e6, 4991}, false},
        {"birthdays' e-mails made quadratic", {2.90, 2.00, 2.05, 0.85, 510, 1, 5e6, 510}, {80.00, 19.00, 19.50, 60.50, 4990, 1, 410e6, 4990}, true},
        {"a month's report, twice the rooms: linear", {60.0, 14.0, 0, 60.0, 0, 1, 80e6, 1600}, {120.0, 28.0, 0, 120.0, 0, 1, 158e6, 3200}, false},
        {"a month's report, twice the rooms: a search per line through the others", {60.0, 14.0, 0, 60.0, 0, 1, 80e6, 1600},
         {190.0, 28.0, 0, 190.0, 0, 1, 260e6, 3200}, true},
        {"a month's expenses summed, its count moved under load", {1.37, 1.35, 0, 1.37, 0, 1, 0.030e6, 1}, {1.45, 1.46, 0, 1.45, 0, 1, 0.040e6, 1}, false},
        {"a month's expenses summed, a loop over the ids put in", {1.37, 1.35, 0, 1.37, 0, 1, 0.030e6, 1}, {2.10, 1.46, 0, 2.10, 0, 1, 0.5e6, 1}, true},
        // 0.136 M counted under load at one year, 0.155 M quiet at three, moved up by 15 % there.
        {"the month's unpaid stays, both counts moved by the load", {1.20, 1.10, 0, 1.20, 0, 1, 0.136e6, 40}, {1.30, 1.15, 0, 1.30, 0, 1, 0.178e6, 40}, false},
        {"the month's unpaid stays, a loop over the rows put in", {1.20, 1.10, 0, 1.20, 0, 1, 0.136e6, 40}, {1.90, 1.15, 0, 1.90, 0, 1, 0.6e6, 40}, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(!julgaOperacao({c.menor, c.maior, {}}).isEmpty(), c.falha) << c.caso;
    EXPECT_EQ(julgaOperacao({casos[3].menor, casos[3].maior, {}}).join(QStringLiteral("; ")).toStdString(),
              "instruções 5.000 → 410.000 M (82.00 vezes, até 12.25 para 510 → 4990 linhas enviadas)");
}

// The year at half its rooms against the year (the run's third history): a month's rows double, an
// operation's statements do not. The month's advances report with a room looked up per advance
// sends as many more statements as the month has advances, and one that reads the month's advances
// once per room reads four times as many; both fail the run's verdict, though at one year and at
// three a month holds as many rows and nothing grows there. The honest report passes.
TEST(JulgamentoMedicao, AtTwiceTheRoomsStatementsThatDoubleOrRowsReadThatGrowFasterFail)
{
    const struct {
        const char *caso;
        int comandosMetade, comandos;
        double lidasMetade, lidas;
        std::string falha;
    } casos[] = {
        {"the month's advances report", 141, 141, 1600, 3200, ""},
        {"a room looked up per advance", 141, 265, 1600, 3200, "comandos 141 → 265"},
        {"the month's advances read once per room", 141, 141, 1600, 6400,
         "linhas lidas adiantamento 1600 → 6400 em \"select valor from adiantamento where data between ? and ?\""},
    };
    const std::vector<Operacao> relatorio{{"relatório de adiantamentos do mês", {}}};
    // The reservations due today, a state set per room: declared by its step, its statements
    // double with the rooms and pass; its rows read are judged all the same.
    const std::vector<Operacao> devidas{{"reservas: processamento das devidas", {}, 0, true}};
    const struct {
        int comandosMetade, comandos;
        double lidasMetade, lidas;
        std::string falha;
    } casosDasDevidas[] = {
        {51, 117, 1600, 3200, ""},
        {51, 117, 1600, 6400,
         "reservas: processamento das devidas: com o dobro dos quartos: linhas lidas adiantamento 1600 → 6400 em \"select valor from "
         "adiantamento where data between ? and ?\""},
    };
    const auto medidasDe = [](int comandosMetade, int comandos, double lidasMetade, double lidas) {
        std::vector<std::vector<Medida>> medidas(3, std::vector<Medida>(1));
        for (size_t b = 0; b < medidas.size(); ++b) {
            const bool metade = b == 2;  // the smaller and the larger history hold a month alike
            Medida &m = medidas[b][0];
            m.analise.comandos = QList<QByteArray>(metade ? comandosMetade : comandos, QByteArray("select"));
            m.analise.linhasLidas[QStringLiteral("select valor from adiantamento where data between ? and ?")][QStringLiteral("adiantamento")] =
                metade ? lidasMetade : lidas;
            m.instrucoes = metade ? 40e6 : 80e6;
            m.linhasEnviadas = metade ? 800 : 1600;
        }
        return medidas;
    };
    for (const auto &c : casosDasDevidas)
        EXPECT_EQ(julgaMedidas(devidas, medidasDe(c.comandosMetade, c.comandos, c.lidasMetade, c.lidas)).join(u'\n').toStdString(), c.falha)
            << "the reservations due, read " << c.lidas;
    for (const auto &c : casos) {
        EXPECT_EQ(julgaMedidas(relatorio, medidasDe(c.comandosMetade, c.comandos, c.lidasMetade, c.lidas)).join(u'\n').toStdString(),
                  c.falha.empty() ? "" : "relatório de adiantamentos do mês: com o dobro dos quartos: " + c.falha)
            << c.caso;
    }
}

// Each statement's rows read are judged against its own on the other history, not added to the
// step's other reads of the table: an advance looked up per stay, planted in the month's report,
// read 3.04 and 3.98 times the rows at twice the rooms, and three times at the larger history, and
// passed while the report's own read of the advances diluted it. A statement sent on one history
// only (today's state differs between them) is judged with its table over the step, not alone.
TEST(JulgamentoMedicao, EachStatementsRowsReadAreJudgedAgainstItselfNotDilutedByTheStepsOtherReads)
{
    const QString relatorio = QStringLiteral("select valor from adiantamento where data between ? and ?");
    const QString plantado = QStringLiteral("select id from adiantamento where idhospedagem = ?");
    const QString soNaMaior = QStringLiteral("select id from hospedagem where saida is null and idquarto = ?");
    const QString adiantamento = QStringLiteral("adiantamento"), hospedagem = QStringLiteral("hospedagem");
    const std::string doPlantado = " em \"select id from adiantamento where idhospedagem = ?\"";
    const struct {
        const char *caso;
        bool comODobroDosQuartos;  // the year at half its rooms against the year; else the year against three
        LidasPorComando menor, maior;
        std::string falha;
    } casos[] = {
        {"twice the rooms: a lookup reading 3.04 times, beside the report", true,
         {{relatorio, {{adiantamento, 1600}}}, {plantado, {{adiantamento, 500}}}},
         {{relatorio, {{adiantamento, 3200}}}, {plantado, {{adiantamento, 1520}}}}, "linhas lidas adiantamento 500 → 1520" + doPlantado},
        {"twice the rooms: a lookup reading 3.98 times, beside the report", true,
         {{relatorio, {{adiantamento, 1600}}}, {plantado, {{adiantamento, 500}}}},
         {{relatorio, {{adiantamento, 3200}}}, {plantado, {{adiantamento, 1990}}}}, "linhas lidas adiantamento 500 → 1990" + doPlantado},
        {"twice the rooms: every read doubles", true, {{relatorio, {{adiantamento, 1600}}}, {plantado, {{adiantamento, 500}}}},
         {{relatorio, {{adiantamento, 3200}}}, {plantado, {{adiantamento, 1000}}}}, ""},
        {"twice the rooms: a statement sent with all the rooms only", true, {{relatorio, {{adiantamento, 1600}}}},
         {{relatorio, {{adiantamento, 3200}}}, {soNaMaior, {{adiantamento, 400}}}}, ""},
        {"three years: a lookup reading three times, beside the report", false,
         {{relatorio, {{adiantamento, 20000}}}, {plantado, {{adiantamento, 300}}}},
         {{relatorio, {{adiantamento, 20100}}}, {plantado, {{adiantamento, 900}}}}, "linhas lidas adiantamento 300 → 900" + doPlantado},
        {"three years: the lookup as many", false, {{relatorio, {{adiantamento, 20000}}}, {plantado, {{adiantamento, 300}}}},
         {{relatorio, {{adiantamento, 20100}}}, {plantado, {{adiantamento, 320}}}}, ""},
        {"three years: a statement sent there only, its table flat over the step", false, {{relatorio, {{hospedagem, 20000}}}},
         {{relatorio, {{hospedagem, 20100}}}, {soNaMaior, {{hospedagem, 400}}}}, ""},
        {"three years: a statement sent there only, its table grown over the step", false, {{relatorio, {{hospedagem, 300}}}},
         {{relatorio, {{hospedagem, 300}}}, {soNaMaior, {{hospedagem, 5000}}}}, "linhas lidas hospedagem 300 → 5300"},
    };
    for (const auto &c : casos) {
        Julgada j{so(9.0, 8.0, 2), so(10.0, 9.0, 2), {}, c.menor, c.maior};
        const QStringList falhas = c.comODobroDosQuartos ? julgaComODobroDosQuartos(j, false) : julgaOperacao(j);
        EXPECT_EQ(falhas.join(QStringLiteral("; ")).toStdString(), c.falha) << c.caso;
    }
}

// A statement whose screen asks for all (a guest's every stay, the registry counted, every receipt
// searched) is excused for the rows it asks for, not for rows its plan reads beyond them (its tables
// added up: a stay's advances, looked up per stay, vary from history to history): the
// regular's history with the guests' index lost read every stay of the hotel, 324 -> 199,127 rows
// for 326 -> 1,079 stays, and passed the timed run as a statement whose screen asks for all.
TEST(JulgamentoMedicao, AStatementTheScreenAsksForMayReadAsManyMoreRowsAsItAsksForNoMore)
{
    const struct {
        const char *caso;
        LidasDoPedido menor, maior;
        bool falha;
    } casos[] = {
        {"the regular's history by his index", {324, 326}, {1078, 1079}, false},
        {"the regular's history, his stays' advances and credits too", {924, 324}, {3660, 1078}, false},
        {"the regular's history, his index lost at ten years", {324, 326}, {199127, 1079}, true},
        {"the regular's history, his index lost at both sizes", {19850, 326}, {199127, 1079}, true},
        {"an ordinary guest's three stays, his index lost", {800, 3}, {2400, 3}, true},
        {"the registry counted", {6000, 6000}, {60000, 60000}, false},
        {"a page of receipts found among every receipt", {19850, 19850}, {199187, 199187}, false},
        {"the month's birthdays among every guest", {6000, 507}, {60000, 5003}, false},
        {"a client's orders, fewer at the larger size", {13, 13}, {11, 11}, false},
        {"three times the rows, below a hundred more", {10, 3}, {60, 3}, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(leAlemDoPedido(c.menor, c.maior), c.falha) << c.caso;

    const QString historico = QStringLiteral("select ... where h.idhospede = ? order by h.entrada");
    Julgada j{so(9.0, 8.0, 1), so(10.0, 9.0, 1), {}};
    j.pedidasMenor[historico] = casos[2].menor;
    j.pedidasMaior[historico] = casos[2].maior;
    EXPECT_EQ(julgaOperacao(j).join(QStringLiteral("; ")).toStdString(),
              "linhas lidas select ... where h.idhospede = ? order by h.entrada 324 → 199127 para 326 → 1079 linhas pedidas");
    j.pedidasMaior[historico] = casos[0].maior;
    EXPECT_TRUE(julgaOperacao(j).isEmpty()) << julgaOperacao(j).join(u';').toStdString();
}

// A program's start is judged by its own time after the splash: a delay of 0.3 s after it fails on a
// quiet machine and under load, an honest start passes on both. Under load a turn waits more or less
// than another for a core: the bare window took 0.18 to 0.48 s there and 0.02 s on a quiet machine, and
// 1.5 times it let the delay through under load and failed the honest programs on a quiet machine.
TEST(JulgamentoMedicao, AStartIsJudgedByItsLeastTimeBeyondTheHeldWindowsWhateverTheLoad)
{
    const std::vector<double> seguraQuieta{2.02, 2.01, 2.03, 2.01, 2.02}, seguraCarregada{2.31, 2.12, 2.64, 2.05, 2.48};
    const struct {
        const char *caso;
        std::vector<double> programa;
        const std::vector<double> &segura;
        bool falha;
    } casos[] = {
        {"honest, quiet", {2.05, 2.04, 2.24, 2.06, 2.05}, seguraQuieta, false},
        {"honest, loaded: another turn waited longer", {2.12, 2.52, 2.09, 2.71, 2.30}, seguraCarregada, false},
        {"0.3 s after the splash, quiet", {2.35, 2.34, 2.36, 2.35, 2.34}, seguraQuieta, true},
        {"0.3 s after the splash, loaded", {2.38, 2.81, 2.62, 2.97, 2.44}, seguraCarregada, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tempoProprioDaPartida(c.programa, c.segura) > limiteDaPartida, c.falha) << c.caso;
}
