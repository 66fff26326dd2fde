#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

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

INSTANTIATE_TEST_SUITE_P(Casos, EditValorDigitacao,
                         ::testing::Values(Digitacao{"12,5", false, "12,5", "12,50", 1250},
                                           Digitacao{"abc12x5 -", false, "125", "125,00", 12500},
                                           Digitacao{"1234,5", false, "1234,5", "1234,50", 123450},
                                           Digitacao{"1234,5", true, "1234,5", "1.234,50", 123450},
                                           Digitacao{"1234567,89", true, "1234567,89", "1.234.567,89", 123456789},
                                           Digitacao{"999,99", true, "999,99", "999,99", 99999},
                                           Digitacao{",5", false, ",5", "0,50", 50},
                                           Digitacao{"7,", false, "7,", "7,00", 700},
                                           Digitacao{"007", false, "007", "7,00", 700},
                                           Digitacao{"R$", false, "0,00", "0,00", 0}));

TEST(EditValor, EsvaziadoVoltaAZeroENovoDigitoSubstitui)
{
    EditValor edit;
    edit.selectAll();
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "0,00");
    QTest::keyClicks(&edit, "8");
    EXPECT_EQ(edit.text(), "8");

    edit.clear();
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(edit.valor(), Money());
}

// What a person types or pastes over an amount: taken whole, or refused with the message saying
// why. A refused key is not taken: what was typed before it stays ("10" of "10.50", never 1050);
// a refused paste is undone whole. Neither leaves the amount the edit held (25,00): with nothing
// typed before the refusal, the edit is emptied.
struct Entrada {
    const char *texto;
    bool colado;              // pasted over the whole amount, else typed over it key by key
    const char *depois;       // the edit's text afterwards
    qint64 centavos;          // the amount once the edit is left
    const char *mensagem;     // the box shown, if any
};

const char *const separador = "Por favor! Verifique no Painel de Controle em Configurações Gerais,\r"
                              "a configuração do separador de centavos na aba moeda.\r"
                              "Configure o valor para usar a vígula (,)";
const char *const decimais = "O valor aceita no máximo 2 casas decimais.";
const char *const maximo = "O valor máximo aceito é 9.999.999.999.999,99.";

class EditValorEntrada : public ::testing::TestWithParam<Entrada> {};

TEST_P(EditValorEntrada, TomaOValorInteiroOuDesfaz)
{
    const Entrada &caso = GetParam();
    EditValor edit;
    edit.setValor(Money::fromCents(2500));
    edit.selectAll();
    if (caso.colado)
        edit.insert(QString::fromUtf8(caso.texto));  // as pasting does
    else
        DigitacaoPessoa::teclas(&edit, QString::fromUtf8(caso.texto));
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.depois));
    auto &caixas = ScriptedMessages::current();
    if (caso.mensagem) {
        ASSERT_EQ(caixas.boxes().size(), 1u) << caixas.texts().join('|').toStdString();
        EXPECT_EQ(caixas.boxes().front().text, QString::fromUtf8(caso.mensagem));
        if (edit.text() == "0,00") {
            EXPECT_EQ(edit.selectedText(), edit.text()) << "what is typed next replaces the zero";
        } else {
            EXPECT_FALSE(edit.hasSelectedText());
            EXPECT_EQ(edit.cursorPosition(), edit.text().size()) << "what is typed next goes on from what was typed";
        }
    } else {
        EXPECT_TRUE(caixas.boxes().empty()) << caixas.lastText().toStdString();
    }
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.valor(), Money::fromCents(caso.centavos));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EditValorEntrada,
    ::testing::Values(Entrada{"10,50", false, "10,50", 1050, nullptr}, Entrada{"10.50", false, "10", 1000, separador},
                      Entrada{"1,234.56", false, "1,23", 123, decimais}, Entrada{"1.234,56", false, "1", 100, separador},
                      Entrada{".50", false, "0,00", 0, separador},
                      Entrada{"\b", false, "0,00", 0, nullptr}, Entrada{"9999999999999", false, "9999999999999", 999999999999900, nullptr},
                      Entrada{"99999999999999", false, "9999999999999", 999999999999900, maximo},
                      Entrada{"1,2,3", false, "1,2", 120, separador},
                      Entrada{"10,50", true, "10,50", 1050, nullptr}, Entrada{"10.50", true, "0,00", 0, separador},
                      Entrada{"1,234.56", true, "0,00", 0, separador}, Entrada{"1.234,56", true, "1234,56", 123456, nullptr},
                      Entrada{"R$ 1.234,56 ", true, "1234,56", 123456, nullptr}, Entrada{"", true, "0,00", 0, nullptr},
                      Entrada{"9999999999999", true, "9999999999999", 999999999999900, nullptr},
                      Entrada{"R$ 1.5a0,2", true, "0,00", 0, separador}, Entrada{"-5", true, "0,00", 0, separador}));

// After the refused key's message the person goes on typing from what the edit kept.
TEST(EditValor, DepoisDaTeclaRecusadaContinuaDoQueFoiDigitado)
{
    EditValor edit;
    edit.setValor(Money::fromCents(261056));
    edit.selectAll();
    DigitacaoPessoa::teclas(&edit, QStringLiteral("10.50"));
    EXPECT_EQ(ScriptedMessages::current().texts(), QStringList{QString::fromUtf8(separador)});
    QTest::keyClicks(&edit, QStringLiteral(",50"));
    ASSERT_TRUE(edit.sai());
    EXPECT_EQ(edit.valor(), Money::fromCents(1050));
}

TEST(EditValor, TextoIlegivelMostraAMensagemDoSeparador)
{
    EditValor edit;
    edit.setText(QStringLiteral("1,2,3"));  // as a form could write it
    EXPECT_FALSE(edit.sai());
    EXPECT_EQ(edit.text(), "1,2,3");
    EXPECT_FALSE(edit.valor().has_value());
    EXPECT_FALSE(edit.leValor().has_value());
    auto &caixas = ScriptedMessages::current();
    ASSERT_EQ(caixas.boxes().size(), 2u);
    EXPECT_EQ(caixas.boxes().front().text, QString::fromUtf8(separador));
    EXPECT_EQ(caixas.boxes().front().caption, "Aviso");

    // Points only group thousands: a misplaced one cannot be read either.
    for (const char *texto : {"12.34,5", "10.50", "1,234.56"}) {
        edit.setText(QString::fromLatin1(texto));
        EXPECT_FALSE(edit.valor().has_value()) << texto;
    }
    edit.setText(QStringLiteral("1.234,5"));
    EXPECT_EQ(edit.valor(), Money::fromCents(123450));
}

// A window with the edit over a plain box, shown and active.
class EditValorNaJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        ASSERT_TRUE(DigitacaoPessoa::ativaJanela(edit));
    }
    QWidget janela;
    EditValor *edit = new EditValor(&janela);
    QLineEdit *outro = new QLineEdit(&janela);
};

TEST_F(EditValorNaJanela, SairComTabReescreveOValor)
{
    edit->setAgrupaMilhares(true);
    edit->setFocus();
    QTest::keyClicks(edit, "2500");
    DigitacaoPessoa::tab();
    EXPECT_TRUE(outro->hasFocus());
    EXPECT_EQ(edit->text(), "2.500,00");
    EXPECT_EQ(edit->valor(), Money::fromCents(250000));
}

struct Recusa {
    int precisao, escala;     // the column behind the edit
    const char *digitado;     // over the selected "0,00"
    const char *mensagem;
    const char *mantido;      // what was typed before the refused key
};

class EditValorRecusa : public ::testing::TestWithParam<Recusa> {};

TEST_P(EditValorRecusa, OQueAColunaNaoGuardaNaoEntraNemArredonda)
{
    const Recusa &caso = GetParam();
    EditValor edit;
    edit.setPrecisao(caso.precisao, caso.escala);
    edit.selectAll();
    DigitacaoPessoa::teclas(&edit, QString::fromUtf8(caso.digitado));
    EXPECT_EQ(edit.text(), QString::fromUtf8(caso.mantido)) << "what was typed before the refused key, not cut or rounded";
    auto &caixas = ScriptedMessages::current();
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes().front().text, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(caixas.boxes().front().caption, "Aviso");

    // Pasted over everything, the same text is undone whole, and the amount it replaced goes too.
    caixas.clear();
    edit.setValor(Money::fromCents(1));
    edit.selectAll();
    edit.insert(QString::fromUtf8(caso.digitado));
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(caso.mensagem)});

    // Set by the program, it is no amount: reading it says why.
    caixas.clear();
    edit.setText(QString::fromUtf8(caso.digitado));
    EXPECT_FALSE(edit.valor().has_value());
    EXPECT_FALSE(edit.leValor().has_value());
    EXPECT_FALSE(edit.sai());
    EXPECT_EQ(caixas.texts(), (QStringList{QString::fromUtf8(caso.mensagem), QString::fromUtf8(caso.mensagem)}));
}

INSTANTIATE_TEST_SUITE_P(Casos, EditValorRecusa,
                         ::testing::Values(Recusa{15, 2, "0,005", decimais, "0,00"}, Recusa{15, 2, "12,3456", decimais, "12,34"},
                                           Recusa{15, 2, "123456789012345678901", maximo, "1234567890123"},
                                           Recusa{15, 2, "99999999999999,9", maximo, "9999999999999"},
                                           Recusa{9, 2, "100000000", "O valor máximo aceito é 9.999.999,99.", "1000000"}));

TEST(EditValor, ZerosAEsquerdaNaoContamNoLimite)
{
    EditValor edit;
    edit.setPrecisao(5, 2);
    edit.selectAll();
    QTest::keyClicks(&edit, "000123,45");
    EXPECT_EQ(edit.valor(), Money::fromCents(12345));
    EXPECT_TRUE(ScriptedMessages::current().boxes().empty());
}

// Entering the edit by any way selects its amount, so typing replaces it.
TEST_F(EditValorNaJanela, EntrarSelecionaOValor)
{
    edit->setValor(Money::fromCents(30000));
    outro->setFocus();
    edit->setFocus();  // as a form does after a new row or a message
    QTest::keyClicks(edit, "100");
    EXPECT_EQ(edit->text(), "100");

    outro->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), "100,00");
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "7");

    // A second click inside places the caret, for correcting one digit.
    QTest::keyClicks(edit, "50");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());

    // The program writing an amount while the user is in the edit: what is typed next replaces it.
    edit->setValor(Money::fromCents(4500));
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "9");
}

TEST(EditValor, DialogoAbertoComValorSubstituiAoDigitar)
{
    // A dialog that proposes an amount: the first keys replace it.
    QDialog dialogo;
    auto *layout = new QVBoxLayout(&dialogo);
    auto *edit = new EditValor(&dialogo);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(&dialogo));
    edit->setValor(Money::fromCents(30000));
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(edit));
    ASSERT_TRUE(edit->hasFocus());
    DigitacaoPessoa::digitaNoFoco(QStringLiteral("100"));
    EXPECT_EQ(edit->text(), "100,00");
}

// Another window (a message box) taking the focus does not leave the edit; a click on another
// field while that window is the active one does.
TEST_F(EditValorNaJanela, OutraJanelaNaoSaiDoValorOutroCampoSai)
{
    edit->setFocus();
    QTest::keyClicks(edit, "12");
    QWidget outraJanela;
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&outraJanela));
    outraJanela.close();
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(edit));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "12") << "as the user left it";
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(edit->text(), "123");

    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(&outraJanela));
    outro->setFocus();  // clicked while the other window is the active one
    outraJanela.close();
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(edit));
    ASSERT_TRUE(outro->hasFocus());
    EXPECT_EQ(edit->text(), "123,00") << "left, and written back";

    // Coming back to the edit selects it again, however the focus comes.
    edit->setFocus(Qt::ActiveWindowFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), "123,00");
}

TEST(EditValor, ColarComCtrlV)
{
    EditValor edit;
    edit.setValor(Money::fromCents(8990));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("10.50"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "0,00") << "nothing typed: the amount pasted over does not come back";
    EXPECT_EQ(ScriptedMessages::current().texts(), QStringList{QString::fromUtf8(separador)});
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral(",3.4"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12") << "undone to what was typed";
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("R$ 1.500,2 "));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "1500,2");
}

} // namespace
