#include "FalhasDoServidor.h"
#include "Messages.h"
#include "QuedaServidor.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A poll's read, its failure shown as every read's is.
bool le()
{
    SqlQuery q(TestDatabase::connection(), QStringLiteral("select 1"));
    return q.execOrReport();
}

} // namespace

// However often the server goes and comes back, one box at a time says it cannot be reached, and
// it goes by itself as soon as the server answers: none is left saying so while it answers.
TEST(ServidorInalcancavel, OneBoxAtATimeGoneOnceTheServerAnswers)
{
    ScriptedMessages &caixas = ScriptedMessages::current();
    for (size_t queda = 1; queda <= 3; ++queda) {
        SCOPED_TRACE(queda);
        {
            QuedaServidor fora;
            EXPECT_FALSE(le());
            EXPECT_FALSE(le());
            EXPECT_TRUE(caixas.stillTelling());
        }
        EXPECT_EQ(caixas.boxes().size(), queda) << "one box for each outage";
        EXPECT_TRUE(le());
        EXPECT_FALSE(caixas.stillTelling()) << "the server answers";
    }
    EXPECT_EQ(caixas.texts(), QStringList(3, FalhasDoServidor::servidorInalcancavel));
}

// On the screen: told while a modal dialog is open, the box is that dialog's, so Enter closes it
// (a window the dialog blocks takes no key nor click); the next outage's box goes by itself when
// the server answers, the dialog still open.
TEST(ServidorInalcancavel, TheBoxOverADialogClosesWithEnterAndGoesWhenTheServerAnswers)
{
    auto roteiro = Messages::setResponder(nullptr);  // the boxes a person sees
    QDialog adiantamento;
    adiantamento.setWindowModality(Qt::ApplicationModal);
    adiantamento.show();
    const auto abertas = [&adiantamento] {
        QCoreApplication::processEvents();
        QList<QMessageBox *> caixas;
        for (QMessageBox *caixa : adiantamento.findChildren<QMessageBox *>())
            if (caixa->isVisible())
                caixas << caixa;
        return caixas;
    };
    const auto caixaAberta = [&abertas] { return abertas().value(0); };
    {
        QuedaServidor fora;
        EXPECT_FALSE(le());
        QMessageBox *caixa = caixaAberta();
        ASSERT_NE(caixa, nullptr) << "the box belongs to the dialog";
        EXPECT_EQ(caixa->text(), FalhasDoServidor::servidorInalcancavel);
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_EQ(caixaAberta(), nullptr) << "Enter closed it";
    }
    EXPECT_TRUE(le());
    {
        QuedaServidor fora;
        EXPECT_FALSE(le());
        EXPECT_FALSE(le());
        EXPECT_EQ(abertas().size(), 1) << "one at a time";
    }
    EXPECT_TRUE(le());
    EXPECT_EQ(caixaAberta(), nullptr) << "gone once the server answers";
    Messages::setResponder(std::move(roteiro));
}

// On the screen: a box told before a modal dialog opened would be blocked with the window it
// belongs to, out of the person's reach; the next failure moves it over the dialog.
TEST(ServidorInalcancavel, TheBoxToldBeforeADialogOpenedIsMovedOverIt)
{
    auto roteiro = Messages::setResponder(nullptr);  // the boxes a person sees
    {
        QuedaServidor fora;
        EXPECT_FALSE(le());
        QDialog reforco;
        reforco.setWindowModality(Qt::ApplicationModal);
        reforco.show();
        EXPECT_FALSE(le());
        QCoreApplication::processEvents();
        QList<QMessageBox *> sobreODialogo;
        for (QMessageBox *caixa : reforco.findChildren<QMessageBox *>())
            if (caixa->isVisible())
                sobreODialogo << caixa;
        ASSERT_EQ(sobreODialogo.size(), 1) << "the box is over the dialog";
        EXPECT_EQ(sobreODialogo.front()->text(), FalhasDoServidor::servidorInalcancavel);
    }
    EXPECT_TRUE(le());
    Messages::setResponder(std::move(roteiro));
}
