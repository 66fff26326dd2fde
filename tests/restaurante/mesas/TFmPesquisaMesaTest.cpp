#include "DialogDriver.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "mesas/AbaMesas.h"
#include "mesas/TFmPesquisaMesa.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class TFmPesquisaMesaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao, codbarras) values "
                           "(1, '5', 'D', '7891000'), (2, '6', 'D', '7892000'), (3, '7', 'D', NULL)");
        TestDatabase::exec("insert into regmesa (IdMesa, Status, DataHora) values (1, 'A', now())");
    }
    static int ocupacoes() { return TestDatabase::scalar("select count(*) from regmesa").toInt(); }
};

TEST_F(TFmPesquisaMesaTest, ACardFindsItsTableAndAWrongOrDeclinedCardKeepsWaiting)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    TFmPesquisaMesa pesquisa(&mesas, &janela);
    const auto passa = [&](const char *codigo) {
        QTest::keyClicks(pesquisa.Edit1, codigo);
        QTest::keyClick(pesquisa.Edit1, Qt::Key_Return);
    };

    // A wrong card, and Enter with nothing read (no table carries an empty code).
    passa("123");
    passa("");
    EXPECT_EQ(caixas().texts(), (QStringList{"Mesa Não Encontrada !!", "Mesa Não Encontrada !!"}));
    EXPECT_EQ(pesquisa.result(), 0);

    // A free table's card, answered No: the table stays free, the field empty for the next card.
    caixas().answerNextNo();
    passa("7892000");
    EXPECT_TRUE(caixas().saw("Deseja Ocupar A Mesa ??"));
    EXPECT_EQ(ocupacoes(), 1);
    EXPECT_TRUE(pesquisa.Edit1->text().isEmpty());
    EXPECT_EQ(pesquisa.result(), 0);

    // An occupied table's card shows it at once, without a question.
    const size_t perguntas = caixas().boxes().size();
    passa("7891000");
    EXPECT_EQ(caixas().boxes().size(), perguntas);
    EXPECT_EQ(pesquisa.result(), int(QDialog::Accepted));
    EXPECT_EQ(mesas.Label2->text(), "5");
    EXPECT_FALSE(mesas.Panel4->isHidden());
}

TEST_F(TFmPesquisaMesaTest, F3OpensTheSearchAndAFreeTablesCardOccupiesIt)
{
    TfmSitMesa janela;
    janela.inicia();
    caixas().answerNextYes();
    DialogDriver::whenShown<TFmPesquisaMesa>([](TFmPesquisaMesa *pesquisa) {
        QTest::keyClicks(pesquisa->Edit1, "7892000");
        QTest::keyClick(pesquisa->Edit1, Qt::Key_Return);
    });
    janela.acPesquisaMesa->trigger();
    EXPECT_EQ(ocupacoes(), 2);
    EXPECT_EQ(dmzDados->MesaAtual, "6");
    EXPECT_EQ(janela.TabSheet1->Label2->text(), "6");

    // Esc closes it without touching anything.
    DialogDriver::whenShown<TFmPesquisaMesa>([](TFmPesquisaMesa *pesquisa) { QTest::keyClick(pesquisa->Edit1, Qt::Key_Escape); });
    janela.acPesquisaMesa->trigger();
    EXPECT_EQ(ocupacoes(), 2);
}

// A card read while the server cannot be reached is not a card no table carries: the failure is
// told, and the search waits for the card again.
TEST_F(TFmPesquisaMesaTest, AFailedReadIsToldAsSuchNotAsAnUnknownCard)
{
    TfmSitMesa janela;
    janela.inicia();
    TFmPesquisaMesa pesquisa(janela.TabSheet1, &janela);
    caixas().clear();
    {
        QuedaServidor queda;
        QTest::keyClicks(pesquisa.Edit1, "7891000");
        QTest::keyClick(pesquisa.Edit1, Qt::Key_Return);
    }
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
    EXPECT_TRUE(pesquisa.Edit1->text().isEmpty());
    EXPECT_EQ(pesquisa.result(), 0);
}

} // namespace
