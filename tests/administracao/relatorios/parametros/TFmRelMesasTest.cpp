/*
 * Checks the tables report. The fixture seeds two tables and five occupations around 05/11 to
 * 10/11/2026; the test runs TFmRelMesas through Button2Click and reads the recorded preview's
 * lines, which count each table's closed occupations and sum their final values.
 */
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TFmRelMesas.h"

#include <QDateEdit>

namespace {

using TestDatabase::exec;

class TFmRelMesasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        previas = &ReportPreview::Recorder::install();
        exec("insert into mesa (idmesa, nome, situacao) values (1, 'M1', 'D'), (2, 'M2', 'D')");
        // Closed occupations, one late on the last day; an open one and one after the period.
        const char *linhas[][4] = {{"1", "F", "2026-11-05 12:00", "40.00"}, {"1", "F", "2026-11-10 22:00", "60.00"},
                                   {"2", "F", "2026-11-06 20:00", "25.00"}, {"2", "A", "2026-11-07 20:00", "99.00"},
                                   {"1", "F", "2026-11-11 00:30", "500.00"}};
        // F marks a closed occupation and A an open one; the 500,00 occupation at 00:30 on 11/11
        // is past the period.
        for (const auto &l : linhas)
            exec("insert into regmesa (IdMesa, Status, DataHora, VFinal) values (:m, :s, :d, :v)",
                 {{"m", l[0]}, {"s", l[1]}, {"d", l[2]}, {"v", l[3]}});
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TFmRelMesasTest, CountsTheTablesClosedOccupationsOfThePeriod)
{
    TFmRelMesas f;
    f.DataIni->setDate(QDate(2026, 11, 5));
    f.DataFim->setDate(QDate(2026, 11, 10));
    f.Button2Click();
    ASSERT_EQ(previas->previews().size(), 1u) << caixas().texts().join(u'|').toStdString();
    const QString texto = LinhasDaUltimaPrevia(*previas).join(u'\n');
    // M1 has two occupations, 40,00 + 60,00 = 100,00, including the 22:00 one on the last day; M2
    // has 25,00, with its open 99,00 left out; 125,00 in all.
    EXPECT_TRUE(texto.contains("1 | M1 | 02 | R$ 100,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2 | M2 | 01 | R$ 25,00"));
    EXPECT_TRUE(texto.contains("Consumo | R$ 125,00"));

    // From 07/11, table 2 has only its open occupation, so no new preview is recorded and a
    // message is shown instead.
    f.IdMesa = 2;
    f.DataIni->setDate(QDate(2026, 11, 7));
    f.Button2Click();
    EXPECT_EQ(previas->previews().size(), 1u);
    EXPECT_EQ(caixas().lastText(), "Não Ha Mesas Para Exibir");
}

} // namespace
