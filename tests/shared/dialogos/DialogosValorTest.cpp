/*
 * Exercises the value dialogs TfmPrecDir, TfmValorPago and TfmLancOcorr under ProgramaTeste, with
 * a data module whose textoAnormalidade hands back the text it is given. Each test builds a
 * dialog, writes into its edit or types keys, clicks a button, and then checks result(), the
 * amount read into Valor and the message boxes recorded by caixas(). Before a click that may be
 * refused, result is set to -1. A result still -1 afterwards means the dialog neither accepted nor
 * rejected, so it stayed open.
 */
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "hospede/TfmLancOcorr.h"
#include "dialogos/TfmPrecDir.h"
#include "dialogos/TfmValorPago.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ignores the int and returns the text unchanged, so expected messages can be compared word for
// word.
class DadosDialogos : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

using DialogosValorTest = ProgramaTeste<DadosDialogos>;

// One table-driven confirmation case. centavos is only checked when fecha is true; mensagem says
// whether the separator message must have been shown.
struct Confirmacao {
    const char *texto;  // Edit1 when "&Confirma" is clicked
    bool fecha;
    qint64 centavos;
    bool mensagem;      // the separator message
};

TEST_F(DialogosValorTest, PrecDirConfirmaSoValoresLegiveisNaoNegativos)
{
    const std::vector<Confirmacao> casos = {
        {"0,00", true, 0, false},       // an opening with zero is allowed
        {"1.234,50", true, 123450, false},  // as the edit itself writes 1234,5 when left
        {"1234,5", true, 123450, false},
        {"1,2,3", false, 0, true},
        {"-5,00", false, 0, false},
    };
    for (const Confirmacao &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // Cleared per case so saw() only sees the boxes raised by this case's click.
        caixas().clear();
        TfmPrecDir fm;
        EXPECT_EQ(fm.lbDescricao->text(), "Valores");
        EXPECT_EQ(fm.Label1->text(), "Abertura do caixa");
        EXPECT_FALSE(fm.lbQuarto->isVisibleTo(&fm));
        EXPECT_EQ(fm.Edit1->text(), "0,00");
        // Set to 999 cents so the check after the click shows the balance was reset to zero, in
        // the cases that close and in the refused ones alike.
        dados->SaldoCaixa = Money::fromCents(999);
        fm.setResult(-1);
        fm.Edit1->setText(QString::fromUtf8(caso.texto));
        fm.Button2->click();
        EXPECT_EQ(dados->SaldoCaixa, Money());
        // "-5,00" stays open without the separator message: a negative amount is refused by
        // another route than an unreadable one.
        EXPECT_EQ(fm.result(), caso.fecha ? QDialog::Accepted : -1);
        if (caso.fecha) {
            EXPECT_EQ(fm.Valor.cents(), caso.centavos);
        }
        EXPECT_EQ(caixas().saw(EditValor::mensagemSeparador()), caso.mensagem);
    }

    // Button1 rejects regardless of the edit's content.
    TfmPrecDir fechar;
    fechar.Button1->click();
    EXPECT_EQ(fechar.result(), QDialog::Rejected);
}

// Typing over the selected "0,00" and leaving the edit rewrites 1234,5 as 1.234,50; confirming
// must read that grouped text back as 123450 cents, with no box shown.
TEST_F(DialogosValorTest, PrecDirReescreveComMilharesELeOQueEscreveu)
{
    TfmPrecDir fm;
    fm.Edit1->selectAll();
    QTest::keyClicks(fm.Edit1, "1234,5");
    ASSERT_TRUE(fm.Edit1->sai());
    EXPECT_EQ(fm.Edit1->text(), "1.234,50");
    fm.Button2->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(fm.Valor, Money::fromCents(123450));
    EXPECT_TRUE(caixas().boxes().empty());
}

TEST_F(DialogosValorTest, PrecDirRestaurantOpeningKeepsTheLimitWithoutTheRightAndAWithdrawalNeedsItsReason)
{
    // Sets a limit of 1000 on the cash amount and removes the AlteraPreco right, so the opening
    // below is held to that limit.
    TestDatabase::exec("update config set valormaximocaixa = 1000");
    TestDatabase::exec("update permisso set AlteraPreco = 'N'");
    TestDatabase::exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO'), (2, 'PAGAMENTO')");

    TfmPrecDir abertura;
    abertura.modoQuantia(QStringLiteral("Abertura com"), Money(), false);
    abertura.show();
    EXPECT_TRUE(abertura.Edit1->isEnabled());
    abertura.setResult(-1);
    abertura.Edit1->setText("1500,00");
    abertura.Button2->click();
    EXPECT_EQ(abertura.result(), -1);
    // 1500,00 is above the configured 1000, so the opening stays open (result still -1) with the
    // limit message.
    EXPECT_TRUE(caixas().lastText().startsWith("Valor maior que o permitido"));

    TfmPrecDir sangria;
    sangria.modoSangria(Money::fromCents(150000));
    EXPECT_EQ(sangria.Label1->text(), "Sangria de");
    // Both reasons inserted above must be loaded into the combo.
    ASSERT_EQ(sangria.cbMotivo->count(), 2);
    sangria.setResult(-1);
    sangria.Button2->click();  // no reason yet
    EXPECT_EQ(sangria.result(), -1);
    sangria.cbMotivo->setCurrentIndex(sangria.cbMotivo->findText("TROCO"));
    sangria.edMotivo->setPlainText("  troco para o bar ");
    sangria.Button2->click();  // above the limit, which a withdrawal does not have
    EXPECT_EQ(sangria.result(), QDialog::Accepted);
    EXPECT_EQ(sangria.Valor, Money::fromCents(150000));
    EXPECT_EQ(sangria.idMotivo(), 1);
    // Surrounding spaces in the typed reason are trimmed: "  troco para o bar " becomes "troco
    // para o bar".
    EXPECT_EQ(sangria.motivo(), "troco para o bar");
}

// The edit formats a set amount (8990 cents as 89,90), drops the letter in "12,5a" and pads to two
// decimals. An unreadable "1,,2" keeps the dialog open with the separator message.
TEST_F(DialogosValorTest, ValorPagoLeOValorOuFicaAberto)
{
    TfmValorPago fm;
    EXPECT_EQ(fm.lbDescricao->text(), "Valores");
    EXPECT_EQ(fm.edVlPago->text(), "0,00");
    fm.edVlPago->setValor(Money::fromCents(8990));
    EXPECT_EQ(fm.edVlPago->text(), "89,90");
    fm.edVlPago->selectAll();
    QTest::keyClicks(fm.edVlPago, "12,5a");
    ASSERT_TRUE(fm.edVlPago->sai());
    EXPECT_EQ(fm.edVlPago->text(), "12,50");
    fm.Button2->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(fm.Valor, Money::fromCents(1250));

    TfmValorPago ilegivel;
    ilegivel.setResult(-1);
    ilegivel.edVlPago->setText("1,,2");
    ilegivel.Button2->click();
    EXPECT_EQ(ilegivel.result(), -1);
    EXPECT_TRUE(caixas().saw(EditValor::mensagemSeparador()));
    ilegivel.Button1->click();
    EXPECT_EQ(ilegivel.result(), QDialog::Rejected);
}

TEST_F(DialogosValorTest, OcorrenciaCabeNaColunaEEnterQuebraLinha)
{
    TfmLancOcorr fm;
    EXPECT_EQ(fm.lbDescricao->text(), "Lança ocorrências");
    fm.lbCliente->setText("MARIA DA SILVA");
    fm.lbData->setText("05/03/2024");
    // The limit must follow the observacao column's declared length in the live schema, not a
    // fixed number.
    const int coluna = TestDatabase::scalar("select character_maximum_length from information_schema.columns "
                                            "where table_schema = database() and table_name = 'ocorrencia' "
                                            "and column_name = 'observacao'").toInt();
    EXPECT_EQ(fm.limite(), coluna);

    fm.setResult(-1);
    QTest::keyClicks(fm.edOcorrencia, QString(coluna - 1, u'a'));
    QTest::keyClick(fm.edOcorrencia, Qt::Key_Return);  // a new line, not the end of the dialog
    EXPECT_EQ(fm.result(), -1);
    // coluna-1 letters plus the newline fill the column exactly, so the three keys that follow are
    // all refused.
    EXPECT_EQ(fm.ocorrencia().size(), coluna);
    QTest::keyClicks(fm.edOcorrencia, "bcd");
    EXPECT_EQ(fm.ocorrencia(), QString(coluna - 1, u'a') + u'\n');

    // Pasted in the middle: only what fits goes in, the text around it stays.
    fm.edOcorrencia->setPlainText("INICIO FIM");
    // "INICIO FIM" holds 10 characters, so a limit of 14 leaves room for 4. Only "MEIO" of the
    // pasted text goes in at position 7.
    fm.setLimite(14);
    QTextCursor cursor = fm.edOcorrencia->textCursor();
    cursor.setPosition(7);
    fm.edOcorrencia->setTextCursor(cursor);
    fm.edOcorrencia->insertPlainText("MEIO DO TEXTO ");
    EXPECT_EQ(fm.ocorrencia(), "INICIO MEIOFIM");

    // Keys no control takes: Enter confirms, Esc cancels.
    QTest::keyClick(&fm, Qt::Key_Return);
    // A Return sent to the dialog itself, and not to the edit, accepts it.
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    TfmLancOcorr esc;
    esc.setResult(-1);
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), QDialog::Rejected);
}

} // namespace
