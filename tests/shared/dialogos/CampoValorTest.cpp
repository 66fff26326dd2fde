/*
 * Checks CampoValor::liga, which binds an EditValor money edit to a DataSet column. The cases
 * cover typing, focus put there by the form, refused keys and their message boxes, pastes, and the
 * column's DECIMAL size setting the edit's maximum. The fixture lays out a form over precosimples
 * holding one saved row (150,00 and 180,00), opens it and activates the window. Each test types
 * through DigitacaoPessoa, posts, and reads the newest row back through gravado, while
 * ScriptedMessages records the boxes.
 */
#include "dialogos/CampoValor.h"
#include "DataSet.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "FieldBinding.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A price class on screen as the registries show one: its description and two bound money
// edits, then a plain box for Tab to move on to.
class CampoValorTest : public ::testing::Test {
protected:
    // Edits are bound before the set is opened, and the window is activated last, so key events
    // reach the focused widget.
    void SetUp() override
    {
        TestDatabase::reset();
        TestDatabase::exec("insert into precosimples (descricao, preconormal, precotemporada) values ('SUITE', 150, 180)");
        // Parented to janela, so it is freed along with the window.
        precos = new DataSet(TestDatabase::connection(), QStringLiteral("select * from precosimples"), &janela);
        descricao = FieldBinding::newLineEdit(&janela, QStringLiteral("descricao"), precos, QStringLiteral("descricao"));
        normal = new EditValor(&janela);
        temporada = new EditValor(&janela);
        CampoValor::liga(normal, precos, QStringLiteral("preconormal"));
        CampoValor::liga(temporada, precos, QStringLiteral("precotemporada"));
        auto *layout = new QFormLayout(&janela);
        layout->addRow(QStringLiteral("Descrição"), descricao);
        layout->addRow(QStringLiteral("Normal"), normal);
        layout->addRow(QStringLiteral("Temporada"), temporada);
        layout->addRow(QStringLiteral("Outro"), new QLineEdit(&janela));
        ASSERT_TRUE(precos->open());
        ASSERT_TRUE(DigitacaoPessoa::ativaJanela(normal));
    }
    // The newest class's column, "-" for NULL.
    static QString gravado(const char *coluna)
    {
        // Takes the newest row by id; coalesce makes NULL read as "-".
        return TestDatabase::scalar(QStringLiteral("select coalesce(%1, '-') from precosimples order by idprecosimples desc limit 1")
                                        .arg(QLatin1String(coluna)))
            .toString();
    }
    ScriptedMessages &caixas() { return ScriptedMessages::current(); }
    QWidget janela;
    DataSet *precos = nullptr;
    QLineEdit *descricao = nullptr;
    EditValor *normal = nullptr;
    EditValor *temporada = nullptr;
};

// One typing case. After the keys the focus must have moved on to temporada, so typing always ends
// by leaving the edit.
struct Digitado {
    bool novo;              // a new row, or the saved one (150,00 and 180,00)
    bool focoPeloPrograma;  // the form put the focus in the edit (no click, no Ctrl+A)
    const char *teclas;
    const char *texto;      // the edit once left
    const char *gravado;    // preconormal read back
    const char *mensagem;   // what refused a key, if any
};

class CampoValorDigitado : public CampoValorTest, public ::testing::WithParamInterface<Digitado> {};

TEST_P(CampoValorDigitado, GravaOQueAPessoaDigitou)
{
    const Digitado &caso = GetParam();
    // A new row gets a description, and its temporada stays NULL.
    if (caso.novo) {
        ASSERT_TRUE(precos->append());
        DigitacaoPessoa::digita(descricao, QStringLiteral("LUXO"));
    }
    // With no click and no select-all, the edit itself must replace the saved 150,00: typing "300"
    // gives 300,00.
    if (caso.focoPeloPrograma) {
        normal->setFocus();
        DigitacaoPessoa::digitaNoFoco(QString::fromUtf8(caso.teclas));
    } else {
        DigitacaoPessoa::digita(normal, QString::fromUtf8(caso.teclas));
    }
    EXPECT_TRUE(temporada->hasFocus()) << "Tab moves on";
    EXPECT_EQ(normal->text(), QString::fromUtf8(caso.texto));
    // On failure, prints the last box shown.
    ASSERT_TRUE(precos->post()) << caixas().lastText().toStdString();
    EXPECT_EQ(gravado("preconormal"), QString::fromUtf8(caso.gravado));
    // Shows that binding one edit never touches the other column.
    EXPECT_EQ(gravado("precotemporada"), caso.novo ? "-" : "180.00") << "the edit nobody typed into";
    // Only the first box is compared.
    if (caso.mensagem) {
        ASSERT_FALSE(caixas().boxes().empty());
        EXPECT_EQ(caixas().boxes().front().text, QString::fromUtf8(caso.mensagem));
    } else {
        EXPECT_TRUE(caixas().boxes().empty()) << caixas().lastText().toStdString();
    }
}

const char *const maximo = "O valor máximo aceito é 9.999.999.999.999,99.";
const char *const decimais = "O valor aceita no máximo 2 casas decimais.";
// The lines are joined with \r.
const char *const separador = "Por favor! Verifique no Painel de Controle em Configurações Gerais,\r"
                              "a configuração do separador de centavos na aba moeda.\r"
                              "Configure o valor para usar a vígula (,)";

// Traces: ",5" gives 0,50. In "12,345" the third decimal is refused, leaving 12,34. In "10.50" the
// '.' is refused with the separator box and 10 is kept, giving 10,00. In "12345678901234" the 14th
// whole digit is refused, giving 1234567890123,00.
INSTANTIATE_TEST_SUITE_P(Casos, CampoValorDigitado,
                         ::testing::Values(Digitado{false, false, "175", "175,00", "175.00", nullptr},
                                           Digitado{false, false, "150,00", "150,00", "150.00", nullptr},
                                           Digitado{false, false, "12", "12,00", "12.00", nullptr},
                                           Digitado{false, false, "2500", "2500,00", "2500.00", nullptr},
                                           Digitado{false, false, ",5", "0,50", "0.50", nullptr},
                                           Digitado{false, true, "300", "300,00", "300.00", nullptr},
                                           Digitado{true, false, "5", "5,00", "5.00", nullptr},
                                           Digitado{true, true, "5", "5,00", "5.00", nullptr},
                                           Digitado{true, false, "1234,56", "1234,56", "1234.56", nullptr},
                                           // A key refused is not taken: what was typed before it is saved, never the
                                           // amount the row had (a refused first key leaves nothing typed).
                                           Digitado{false, false, "12,345", "12,34", "12.34", decimais},
                                           Digitado{false, false, "10.50", "10,00", "10.00", separador},
                                           Digitado{false, false, ".50", "0,00", "0.00", separador},
                                           Digitado{true, true, "0,005", "0,00", "0.00", decimais},
                                           Digitado{false, false, "9999999999999,99", "9999999999999,99", "9999999999999.99", nullptr},
                                           Digitado{false, false, "12345678901234", "1234567890123,00", "1234567890123.00", maximo},
                                           Digitado{true, false, "123456789012345678901", "1234567890123,00", "1234567890123.00", maximo}));

// Pasted over the row's amount, a text the column cannot hold is undone whole, never cut, and the
// amount it replaced does not come back: the box and the row hold zero.
TEST_F(CampoValorTest, ColarOQueAColunaNaoGuardaNaoEntraNemDeixaOValorAnterior)
{
    // One paste is over the maximum (21 digits) and one has three decimals; each leaves 0,00, one
    // box and a zero value in the set, never 150,00.
    for (const char *colado : {"123456789012345678901", "1,005"}) {
        SCOPED_TRACE(colado);
        caixas().clear();
        QApplication::clipboard()->setText(QString::fromLatin1(colado));
        QTest::mouseClick(normal, Qt::LeftButton);
        QTest::keyClick(normal, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(normal, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(normal->text(), "0,00");
        EXPECT_EQ(caixas().boxes().size(), 1u);
        EXPECT_EQ(Money::fromVariant(precos->value(QStringLiteral("preconormal"))), Money());
    }
    // The currency sign and thousands point are dropped, so the paste reads as 1234,50.
    QApplication::clipboard()->setText(QStringLiteral("R$ 1.234,5"));
    QTest::keyClick(normal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(normal, Qt::Key_V, Qt::ControlModifier);
    // Leaving the edit before post makes the pasted amount the one saved.
    DigitacaoPessoa::tab();
    ASSERT_TRUE(precos->post());
    EXPECT_EQ(gravado("preconormal"), "1234.50");
}

TEST_F(CampoValorTest, OLimiteVemDaColunaLigada)
{
    // aliquota is DECIMAL(9,2): seven whole digits.
    TestDatabase::exec("insert into aliquota (aliquota) values (18)");
    // Unparented, and it lives on the stack until the test ends.
    DataSet aliquotas(TestDatabase::connection(), QStringLiteral("select * from aliquota"));
    EditValor *edit = new EditValor(&janela);
    janela.layout()->addWidget(edit);
    edit->show();
    CampoValor::liga(edit, &aliquotas, QStringLiteral("aliquota"));
    // 999999999999999 cents is 9.999.999.999.999,99.
    EXPECT_EQ(edit->maximo(), Money::fromCents(999999999999999)) << "the 15,2 default before the set is open";
    ASSERT_TRUE(aliquotas.open());
    // 999999999 cents is 9.999.999,99.
    EXPECT_EQ(edit->maximo(), Money::fromCents(999999999)) << "DECIMAL(9,2)";
    EXPECT_EQ(edit->digitosInteiros(), 7);
    // The eighth whole digit is refused, so 1234567 is kept with one box.
    DigitacaoPessoa::digita(edit, QStringLiteral("12345678"));
    EXPECT_EQ(edit->text(), "1234567,00") << "the digits typed before the refused key";
    EXPECT_EQ(caixas().texts(), QStringList{"O valor máximo aceito é 9.999.999,99."});
    ASSERT_TRUE(aliquotas.post());
    EXPECT_EQ(TestDatabase::scalar("select aliquota from aliquota").toString(), "1234567.00");
    // Typing again replaces the value; seven digits fit.
    DigitacaoPessoa::digita(edit, QStringLiteral("7654321"));
    ASSERT_TRUE(aliquotas.post());
    EXPECT_EQ(TestDatabase::scalar("select aliquota from aliquota").toString(), "7654321.00");
}

} // namespace
