#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "hospede/TfmHospedes.h"
#include "dialogos/TfmPesquisa.h"

#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DadosNavegacao : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

// The registry holds the guest it shows and its neighbours by name; these tests walk the names
// with the navigator and check that it never holds more.
class TfmHospedesNavegacaoTest : public ProgramaTeste<DadosNavegacao> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        ids.clear();
        // Two guests of the same name: the order by name and key keeps both.
        for (const char *nome : {"CARLA", "ANA", "BRUNO", "ANA", "DANIEL"}) {
            TestDatabase::exec("insert into hospede (nome, vip) values (:n, 'N')", {{"n", QString::fromLatin1(nome)}});
            ids << TestDatabase::scalar("select last_insert_id()").toInt();
        }
    }
    // "NOME#position of the guest among those created" of the guest shown.
    static QString mostrado(const TfmHospedes &form)
    {
        EXPECT_LE(form.qyHospede->recordCount(), 3);
        return form.edHospede->text() + u'#' + QString::number(ids.indexOf(form.idHospede()));
    }
    static QStringList anda(TfmHospedes &form, DataSetNavigator::Button botao)
    {
        QStringList vistos;
        while (form.DBNavigator1->button(botao)->isEnabled()) {
            form.DBNavigator1->click(botao);
            vistos << mostrado(form);
        }
        return vistos;
    }
    static inline QList<int> ids;
};

TEST_F(TfmHospedesNavegacaoTest, OpensOnTheFirstNameAndWalksTheNamesBothWays)
{
    TfmHospedes form;
    EXPECT_EQ(mostrado(form), QStringLiteral("ANA#1"));
    EXPECT_FALSE(form.DBNavigator1->button(DataSetNavigator::Button::Prior)->isEnabled());
    EXPECT_EQ(anda(form, DataSetNavigator::Button::Next), QStringList({"ANA#3", "BRUNO#2", "CARLA#0", "DANIEL#4"}));
    EXPECT_EQ(anda(form, DataSetNavigator::Button::Prior), QStringList({"CARLA#0", "BRUNO#2", "ANA#3", "ANA#1"}));
}

TEST_F(TfmHospedesNavegacaoTest, LookupDeletionAndANewGuestKeepTheNameOrder)
{
    TfmHospedes form;
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *pesquisa) {
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idhospede"), ids[2]));
        pesquisa->accept();
    });
    form.Button2Click();
    EXPECT_EQ(mostrado(form), QStringLiteral("BRUNO#2"));

    // The deleted guest's follower is shown, and the navigator goes on from there.
    form.DBNavigator1->click(DataSetNavigator::Button::Delete);
    EXPECT_EQ(mostrado(form), QStringLiteral("CARLA#0"));
    EXPECT_EQ(anda(form, DataSetNavigator::Button::Prior), QStringList({"ANA#3", "ANA#1"}));

    // The last guest deleted: the one before it.
    anda(form, DataSetNavigator::Button::Next);
    form.DBNavigator1->click(DataSetNavigator::Button::Delete);
    EXPECT_EQ(mostrado(form), QStringLiteral("CARLA#0"));

    // A new guest stands among its neighbours by name once saved.
    form.DBNavigator1->click(DataSetNavigator::Button::Insert);
    form.qyHospede->field(QStringLiteral("nome")).setValue(QStringLiteral("BEATRIZ"));
    form.DBNavigator1->click(DataSetNavigator::Button::Post);
    EXPECT_EQ(form.edHospede->text(), QStringLiteral("BEATRIZ"));
    EXPECT_EQ(anda(form, DataSetNavigator::Button::Next), QStringList({"CARLA#0"}));
}

} // namespace
