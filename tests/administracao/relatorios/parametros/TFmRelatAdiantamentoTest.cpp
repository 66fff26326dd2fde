/*
 * Checks the advances report over 05/11 to 10/11/2026. The fixture seeds two rooms, two guests
 * with the same name and four advances; the test runs TFmRelatAdiantamento through Button2Click
 * and reads the last recorded preview. It checks the period heading, the last day taken whole, the
 * total, and filtering by guest key and by room.
 */
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TFmRelatAdiantamento.h"

#include <QDateEdit>
#include <QLineEdit>

namespace {

using TestDatabase::exec;

class TFmRelatAdiantamentoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        previas = &ReportPreview::Recorder::install();
        exec("insert into precosimples (idprecosimples, descricao) values (1, 'LUXO')");
        exec("insert into quarto (idquarto, nome, idprecosimples) values (1, '101', 1), (2, '102', 1)");
        exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA D''ÁVILA', 'N'), (2, 'ANA D''ÁVILA', 'N')");
        // Two namesakes; one advance in the last day's evening, one the day after the period.
        adianta(1, 1, "2026-11-05 09:00", "100.00");
        adianta(1, 1, "2026-11-10 21:30", "50.00");
        adianta(2, 2, "2026-11-06 10:00", "70.00");
        adianta(1, 1, "2026-11-11 08:00", "999.00");
    }
    // These advances are tied to no stay; the parameters are the guest, then the room.
    static void adianta(int hospede, int quarto, const char *quando, const char *valor)
    {
        exec("insert into adiantamento (idhospede, idquarto, dataadiantamento, valoradiantamento, login)"
             " values (:h, :q, :d, :v, 'ADMIN')",
             {{"h", hospede}, {"q", quarto}, {"d", quando}, {"v", valor}});
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TFmRelatAdiantamentoTest, ListsThePeriodsAdvancesWholeLastDayAndFiltersByTheChosenKeys)
{
    TFmRelatAdiantamento f;
    f.DataIni->setDate(QDate(2026, 11, 5));
    f.DataFim->setDate(QDate(2026, 11, 10));
    f.Button2Click();
    ASSERT_EQ(previas->previews().size(), 1u);
    QString texto = LinhasDaUltimaPrevia(*previas).join(u'\n');
    EXPECT_TRUE(texto.contains("De 05/11/26 Ate 10/11/26")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10/11/26 | 21:30 | ANA D'ÁVILA")) << "the last day is whole";
    EXPECT_FALSE(texto.contains("R$ 999,00"));
    // 220,00 = 100,00 + 50,00 + 70,00; the 999,00 of 11/11 is past the period.
    EXPECT_TRUE(texto.contains("Total | R$ 220,00")) << texto.toStdString();

    // The guest chosen is one of two namesakes: only hers, by key, apostrophe and all.
    f.IdHospede = 2;
    // The typed name matches both namesakes, yet the expected 70,00 is guest 2's alone, so the key
    // decides.
    f.edHospede->setText(QStringLiteral("ANA D'ÁVILA"));
    f.Button2Click();
    texto = LinhasDaUltimaPrevia(*previas).join(u'\n');
    EXPECT_TRUE(texto.contains("Total | R$ 70,00")) << texto.toStdString();

    // From 07/11, room 2's only advance, made on 06/11, is out; the preview count stays at 2 and a
    // message is shown instead.
    f.IdHospede = 0;
    f.IdQuarto = 2;
    f.DataIni->setDate(QDate(2026, 11, 7));
    f.Button2Click();
    EXPECT_EQ(previas->previews().size(), 2u);
    EXPECT_EQ(caixas().lastText(), "Não Ha Adiantamentos Neste Periodo");
}

} // namespace
