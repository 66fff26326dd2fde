/*
 * Checks TfmRelRecibo's list of closed stays and the reprint that btVisualiza previews. The list
 * can be filtered by a fragment of the receipt number, by a guest picked through TfmPesquisa, and
 * by a start and end date. The fixture pins today to 10/11/2026 15:00 and sets current rates that
 * none of the stays used. It seeds receipts 12 and 13 for guest 1, 112 for a namesake, 120 from
 * October and an open stay. A reprint must rebuild amounts from what each closing stored and write
 * nothing.
 */
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "dialogos/TfmPesquisa.h"
#include "impressao/ReciboHospedagem.h"
#include "inicio/TdmzDados.h"
#include "relatorios/recibos/TfmRelRecibo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using TestDatabase::exec;

class TfmRelReciboTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste<TdmzDados>::SetUp();
        // The default 30-day list window counts back from this date to 11/10/2026.
        Clock::setSource([] { return QDateTime(QDate(2026, 11, 10), QTime(15, 0)); });
        previas = &ReportPreview::Recorder::install();
        // Today's rates are not those any of these stays was charged.
        exec("update config set tiporel = '0', porcentagem = 'S', valorporcentagem = '30', comissaogarcon = 25,"
             " percentualacrescimo = 50, ImpressoraHotel = '', logotipo = ''");
        exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'A')");
        // Guests 1 and 2 share a name with an apostrophe, doubled for SQL, so only a search by key
        // can tell them apart.
        exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA D''ÁVILA', 'N'), (2, 'ANA D''ÁVILA', 'N'),"
             " (3, 'BRUNO', 'N')");
        // Receipt 12: 2 days of 100,00 + 10 %, 50,00 of restaurant charged with 10 % surcharge and
        // 10 % commission, 5,00 of discount: 280,00 of credits, 275,00 due.
        fecha(1, 12, 1, "2026-11-05 12:00:00", "100.00", 2, "10", "0", "5.00", "10", "10", "275.00");
        consome(1, "RESTAURANTE", "50.00");
        // Receipt 120, closed on 01/10, lies outside the default window, so only a number search
        // finds it.
        fecha(2, 112, 2, "2026-11-06 12:00:00", "90.00", 1, "0", "0", "0", "0", "0", "90.00");
        fecha(3, 120, 3, "2026-10-01 12:00:00", "90.00", 1, "0", "0", "0", "0", "0", "90.00");
        // Receipt 13 was closed before the rates and the amount due were kept: 80,00 and 40,00
        // of restaurant with a 10 % general surcharge.
        fecha(4, 13, 1, "2026-11-08 12:00:00", "80.00", 1, "0", "10", "0", nullptr, nullptr, nullptr);
        consome(4, "RESTAURANTE", "40.00");
        // Status 'A' and no exit: open, so never listed.
        exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, status, recibonumero, desconto,"
             " observacao, vldiaria) values (5, 1, 3, '2026-11-09 10:00:00', 'A', 212, 0, '', 90.00)");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste<TdmzDados>::TearDown();
    }
    static void fecha(int cnt, int recibo, int hospede, const char *quando, const char *diaria, int diarias, const char *taxa,
                      const char *taxaGeral, const char *desconto, const char *percRestaurante, const char *comissao,
                      const char *totalGeral)
    {
        // nullptr becomes a null QVariant, so the column is written as NULL.
        auto ou = [](const char *v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        // Entry is two days before exit; saida and datahora both take the closing time.
        exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, datahora, status, recibonumero,"
             " desconto, observacao, vldiaria, diarias, taxahospedagem, taxageral, vldesconto, obsdesconto,"
             " percrestaurante, comissaogarcon, totalgeral)"
             " values (:c, 1, :h, date_sub(:q, interval 2 day), :q, :q, 'I', :r, 0, '', :d, :n, :t, :g, :v, 'CORTESIA',"
             " :pr, :pc, :tg)",
             {{"c", cnt}, {"h", hospede}, {"q", quando}, {"r", recibo}, {"d", diaria}, {"n", diarias}, {"t", taxa},
              {"g", taxaGeral}, {"v", desconto}, {"pr", ou(percRestaurante)}, {"pc", ou(comissao)}, {"tg", ou(totalGeral)}});
    }
    static void consome(int cnt, const char *tipo, const char *total)
    {
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data)"
             " values (:c, 1, 1, :t, 'Restaurante mesa 4', 1, :v, :v, '2026-11-04 13:00:00')",
             {{"c", cnt}, {"t", tipo}, {"v", total}});
    }
    // Receipt numbers of the query's rows, in row order.
    static QStringList lista(TfmRelRecibo &f)
    {
        QStringList numeros;
        for (int i = 0; i < f.qyRecibos->recordCount(); ++i)
            numeros << f.qyRecibos->valueAt(i, f.qyRecibos->fieldIndex("recibonumero")).toString();
        return numeros;
    }
    // Lines of every page of the most recent preview, page after page.
    QStringList linhasDaUltima() const
    {
        QStringList todas;
        for (const ReportPage &p : previas->previews().back().pages)
            todas << p.lines();
        return todas;
    }
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TfmRelReciboTest, FindsClosedStaysByAnyPartOfTheNumberAndByGuestKeyAndPeriod)
{
    TfmRelRecibo f;
    EXPECT_TRUE(f.ckHospede->isChecked());
    EXPECT_FALSE(f.edRecibo->isEnabled());
    // 30 days before the pinned 10/11/2026.
    EXPECT_EQ(f.edIni->date(), QDate(2026, 10, 11));
    EXPECT_EQ(lista(f), (QStringList{"12", "13", "112"})) << "the last 30 days' closings; the open stay has no receipt";

    f.ckRecibo->click();
    EXPECT_FALSE(f.ckHospede->isChecked());
    EXPECT_TRUE(f.edRecibo->isEnabled());
    f.edRecibo->setText("12");
    f.edReciboChange();
    // A fragment matches anywhere in the number: "12" finds 12, 112 and 120, and 120 is found
    // although it lies outside the date window.
    EXPECT_EQ(lista(f), (QStringList{"12", "112", "120"}));
    f.edRecibo->setText("12' or '1' = '1");  // past the digits-only box: still only a pattern
    f.edReciboChange();
    EXPECT_TRUE(lista(f).isEmpty());

    // The guest by key: of two namesakes, apostrophe and all, only the one chosen.
    f.ckHospede->click();
    EXPECT_TRUE(f.edRecibo->text().isEmpty());
    // The handler is registered before the click that opens the search; it picks guest 1 and
    // confirms.
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
        p->qyPesquisa->locate("idhospede", 1);
        p->Confirma();
    });
    f.btHospede->click();
    EXPECT_EQ(f.IdHospede, 1);
    EXPECT_EQ(f.edHospede->text(), "ANA D'ÁVILA");
    // Guest 2's receipt 112 is left out although the names match.
    EXPECT_EQ(lista(f), (QStringList{"12", "13"}));
    f.edIni->setDate(QDate(2026, 11, 6));
    f.btPesquisa->click();
    // Receipt 12 closed on 05/11, before the new start of 06/11.
    EXPECT_EQ(lista(f), (QStringList{"13"})) << "the period's first day at 00:00";

    // End before start: a warning instead of a search.
    f.edFim->setDate(QDate(2026, 11, 1));
    f.btPesquisa->click();
    EXPECT_EQ(caixas().lastText(), "Data de início maior que a data final");
    EXPECT_EQ(caixas().boxes().back().caption, "Aviso");
}

TEST_F(TfmRelReciboTest, ListShowsEveryClosingWithItsTimeMidnightIncluded)
{
    // An extra closing at exactly midnight on 07/11.
    fecha(6, 300, 3, "2026-11-07 00:00:00", "90.00", 1, "0", "0", "0", "0", "0", "90.00");
    TfmRelRecibo f;
    QStringList saidas;
    for (int linha = 0; linha < f.grdRecibos->model()->rowCount(); ++linha)
        saidas << f.grdRecibos->model()->index(linha, 1).data().toString();
    // Column 1 shows the exit with seconds; rows follow receipt order 12, 13, 112, 300.
    EXPECT_EQ(saidas, (QStringList{"05/11/2026 12:00:00", "08/11/2026 12:00:00", "06/11/2026 12:00:00", "07/11/2026 00:00:00"}));
}

TEST_F(TfmRelReciboTest, ReprintShowsTheAmountsTheClosingStoredNotTodaysRates)
{
    TfmRelRecibo f;
    // locate makes receipt 12 the current row, which btVisualiza reprints.
    ASSERT_TRUE(f.qyRecibos->locate("recibonumero", 12));
    f.btVisualiza->click();
    EXPECT_TRUE(caixas().texts().isEmpty()) << "a reprint asks nothing";
    ASSERT_EQ(previas->previews().size(), 1u);
    QStringList linhas = linhasDaUltima();
    auto linha = [&linhas](const char *legenda) {
        const QStringList achadas = linhas.filter(QString::fromUtf8(legenda));
        return achadas.isEmpty() ? std::string() : achadas.first().toStdString();
    };
    EXPECT_EQ(linha("RESTAURANTE (10%).....:"), "RESTAURANTE (10%).....: | R$ 5,00") << "the rate stored, beside its amount";
    EXPECT_EQ(linha("COMISSÃO (10%)...........:"), "COMISSÃO (10%)...........: | R$ 5,00");
    // 50 of restaurant + 5 + 5.
    EXPECT_EQ(linha("CONSUMO TOTAL.........:"), "CONSUMO TOTAL.........: | R$ 60,00");
    EXPECT_EQ(linha("TAXA DE SERVIÇO (10%).:"), "TAXA DE SERVIÇO (10%).: | R$ 20,00");
    EXPECT_EQ(linha("SUBTOTAL..................:"), "SUBTOTAL..................: | R$ 280,00");
    EXPECT_EQ(linha("TOTAL.........................:"), "TOTAL.........................: | R$ 275,00");

    // Layout 1's total is the amount due as well.
    exec("update config set tiporel = '1'");
    // Same receipt 12, now in layout 1.
    f.btVisualiza->click();
    ASSERT_EQ(previas->previews().size(), 2u);
    linhas = linhasDaUltima();
    EXPECT_EQ(linha("TOTAL.............:"), "TOTAL.............: | R$ 275,00");

    // A stay closed before the rates were kept: rebuilt from its own columns and rows, and the
    // receipt says what it cannot show.
    exec("update config set tiporel = '0'");
    ASSERT_TRUE(f.qyRecibos->locate("recibonumero", 13));
    f.btVisualiza->click();
    ASSERT_EQ(previas->previews().size(), 3u);
    linhas = linhasDaUltima();
    // 80 + 40 = 120, plus the 10 % general surcharge of 12 = 132.
    EXPECT_EQ(linha("TOTAL.........................:"), "TOTAL.........................: | R$ 132,00");
    EXPECT_EQ(linha("TAXA DE SERVIÇO........:"), "TAXA DE SERVIÇO........: | R$ 0,00") << "no lodging surcharge";
    EXPECT_EQ(linha("ACRÉSCIMO GERAL (10%)..:"), "ACRÉSCIMO GERAL (10%)..: | R$ 12,00");
    EXPECT_EQ(linha("OBS.:"), ("OBS.: " + ReciboHospedagem::avisoSemTaxasRestaurante).toStdString());
    EXPECT_EQ(linha("COMISSÃO"), "COMISSÃO.................: | R$ 0,00") << "no rate where none was kept";
    EXPECT_TRUE(f.btVisualiza->isEnabled());
    // Still four closed stays: 12, 112, 120 and 13.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from hospedagem where status = 'I'").toInt(), 4) << "nothing written";
}

TEST_F(TfmRelReciboTest, NothingToPrintSaysWhy)
{
    TfmRelRecibo f;
    // Guest 3's only closing, receipt 120, is outside the default window, so the list is empty.
    f.IdHospede = 3;
    f.edHospede->setText("BRUNO");
    f.btPesquisa->click();
    ASSERT_TRUE(lista(f).isEmpty());
    f.btVisualiza->click();
    EXPECT_EQ(caixas().lastText(), "Não há recibo nessa pesquisa!");

    f.ckHospede->click();  // neither search chosen
    f.btVisualiza->click();
    EXPECT_EQ(caixas().lastText(), "Favor escolher uma das opções acima!");
    // Neither run produced a preview.
    EXPECT_TRUE(previas->previews().empty());
}

} // namespace
