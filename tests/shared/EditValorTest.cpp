/*
 * Tests of the EditValor money edit: typed or pasted text keeps only digits and commas, and
 * leaving with sai() rewrites it to two decimals, grouping thousands with points when asked, and
 * gives valor() in cents. Each typing case starts from the selected "0,00" and leaves twice to
 * show the rewritten text reads back unchanged. Unreadable text makes sai() fail and leaves boxes
 * in ScriptedMessages.
 */
#include "EditValor.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// One typing case: the keys, whether thousands are grouped, the text after typing and after
// leaving, and the cents read.
struct Digitacao {
    const char *digitado;   // keys typed over the selected "0,00"
    bool agrupa;
    const char *aposDigitar;
    const char *aposSair;
    qint64 centavos;
};

class EditValorDigitacao : public ::testing::TestWithParam<Digitacao> {};

TEST_P(EditValorDigitacao, TextoEValor)
{
    const Digitacao &caso = GetParam();
    EditValor edit;
    edit.setAgrupaMilhares(caso.agrupa);
    EXPECT_EQ(edit.text(), "0,00");
    edit.selectAll();  // as entering the edit with Tab leaves it
    // Only digits and commas are kept: "abc12.x5 -" shows "125", and "R$" keeps nothing, so the
    // selected "0,00" stays.
    QTest::keyClicks(&edit, QString::fromUtf8(caso.digitado));
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.aposDigitar));

    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.aposSair));
    ASSERT_TRUE(edit.valor().has_value());
    EXPECT_EQ(edit.valor()->cents(), caso.centavos);
    // What the edit wrote reads back the same, however often it is left.
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.aposSair));
    EXPECT_EQ(edit.valor()->cents(), caso.centavos);
    EXPECT_TRUE(ScriptedMessages::current().boxes().empty());
}

// Worked example: "1234567,89" grouped leaves as "1.234.567,89", 123456789 cents; "0,005" rounds
// to "0,01", 1 cent.
INSTANTIATE_TEST_SUITE_P(Casos, EditValorDigitacao,
                         ::testing::Values(Digitacao{"12,5", false, "12,5", "12,50", 1250},
                                           Digitacao{"abc12.x5 -", false, "125", "125,00", 12500},
                                           Digitacao{"1234,5", false, "1234,5", "1234,50", 123450},
                                           Digitacao{"1234,5", true, "1234,5", "1.234,50", 123450},
                                           Digitacao{"1234567,89", true, "1234567,89", "1.234.567,89", 123456789},
                                           Digitacao{"999,99", true, "999,99", "999,99", 99999},
                                           Digitacao{",5", false, ",5", "0,50", 50},
                                           Digitacao{"7,", false, "7,", "7,00", 700},
                                           Digitacao{"007", false, "007", "7,00", 700},
                                           Digitacao{"0,005", false, "0,005", "0,01", 1},
                                           Digitacao{"R$", false, "0,00", "0,00", 0}));

TEST(EditValor, EsvaziadoVoltaAZeroENovoDigitoSubstitui)
{
    EditValor edit;
    edit.selectAll();
    QTest::keyClicks(&edit, "5");
    // Emptying the edit shows "0,00" again, and the next digit replaces it rather than following
    // it.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "0,00");
    QTest::keyClicks(&edit, "8");
    EXPECT_EQ(edit.text(), "8");

    // A cleared edit leaves as zero, the default Money.
    edit.clear();
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(edit.valor(), Money());
}

TEST(EditValor, TextoColadoPerdeOQueNaoEDigitoOuVirgula)
{
    EditValor edit;
    edit.selectAll();
    // insert() goes through the same filter as keys, so points, letters, spaces and "R$" drop out.
    edit.insert(QStringLiteral("R$ 1.5a0,2 "));  // as pasting with the mouse does
    EXPECT_EQ(edit.text(), "150,2");
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.text(), "150,20");
}

TEST(EditValor, TextoIlegivelMostraAMensagemDoSeparador)
{
    EditValor edit;
    edit.selectAll();
    QTest::keyClicks(&edit, "1,2,3");
    // Two commas cannot be read: sai() fails and keeps the text as typed.
    EXPECT_FALSE(edit.sai());
    EXPECT_EQ(edit.text(), "1,2,3");
    EXPECT_FALSE(edit.valor().has_value());
    EXPECT_FALSE(edit.leValor().has_value());
    auto &caixas = ScriptedMessages::current();
    // Two boxes are recorded, the first the separator warning.
    ASSERT_EQ(caixas.boxes().size(), 2u);
    EXPECT_EQ(caixas.boxes().front().text,
              QStringLiteral("Por favor! Verifique no Painel de Controle em Configurações Gerais,\r"
                             "a configuração do separador de centavos na aba moeda.\r"
                             "Configure o valor para usar a vígula (,)"));
    EXPECT_EQ(caixas.boxes().front().caption, "Aviso");

    // Points only group thousands: a misplaced one cannot be read either.
    edit.setText(QStringLiteral("12.34,5"));
    EXPECT_FALSE(edit.valor().has_value());
}

TEST(EditValor, SairComTabReescreveOValor)
{
    QWidget janela;
    auto *edit = new EditValor(&janela);
    auto *outro = new QLineEdit(&janela);
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(edit);
    layout->addWidget(outro);
    edit->setAgrupaMilhares(true);
    janela.show();
    // Tab moves the focus only in an active window, so the test waits for it.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "2500");
    QTest::keyPress(edit, Qt::Key_Tab);  // the release goes to the edit that takes the focus
    EXPECT_TRUE(outro->hasFocus());
    // Leaving by Tab rewrites as sai() does: 2500 becomes "2.500,00", 250000 cents.
    EXPECT_EQ(edit->text(), "2.500,00");
    EXPECT_EQ(edit->valor(), Money::fromCents(250000));
}

} // namespace
