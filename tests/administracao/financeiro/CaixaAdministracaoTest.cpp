/*
 * Tests for the administration cash windows: manual credits and debits, the daily and general cash
 * viewers, totals whose read fails, and column widths. The fixture helpers do the setup work:
 * lanca drives one posting window, linha inserts cash rows dated relative to Clock::now, linhas
 * counts rows, and cores reads a label's text colour. Each test seeds rows, opens a window that
 * reads them on construction, and checks its labels, query row counts, recorded message boxes and
 * the rows written.
 */
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "ReportPreview.h"
#include "caixa/DesenhoCaixa.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TfmCaixaGera.h"
#include "financeiro/TfmLancarConta.h"
#include "financeiro/TfmMovimCaixaDiario.h"
#include "financeiro/TfmPcDespesas.h"
#include "inicio/TdmzDados.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

class CaixaAdministracaoTest : public ProgramaTeste<TdmzDados> {
protected:
    static int linhas(const char *sql) { return TestDatabase::scalar(QString::fromUtf8(sql)).toInt(); }
    // Button 0 of rgMovimentacao means a credit and button 1 a debit. The window is local, so each
    // call posts from a fresh form through Button1Click.
    static void lanca(bool credito, const QString &descricao, const QString &valor, const QString &obs = {})
    {
        TfmLancarConta f;
        f.rgMovimentacao->button(credito ? 0 : 1)->setChecked(true);
        f.edDescricao->setText(descricao);
        f.edObs->setText(obs);
        f.edValor->setText(valor);
        f.Button1Click();
    }
    // Returns the colour as a "#rrggbb" name, so tests compare it against QColor::name() and not
    // QColor objects.
    static QString cores(QLabel *rotulo) { return rotulo->palette().color(QPalette::WindowText).name(); }
    // A cash row of the given table at a time relative to now.
    static void linha(const char *tabela, int id, int diasAtras, const char *memorando, const char *tipo, const char *sinal, int valor,
                      int saldo, const char *login = "ADMIN")
    {
        // diasAtras 0 means now and 1 means the same time yesterday. For caixageral the same id
        // fills both idcaixageral and idcaixa.
        const QDateTime quando = Clock::now().addDays(-diasAtras);
        if (QString::fromLatin1(tabela) == "caixa")
            TestDatabase::exec("insert into caixa (idcaixa, datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                               "values (:id, :dh, :v, :m, :t, :s, :sinal, :l)",
                               {{"id", id}, {"dh", quando}, {"v", valor}, {"m", memorando}, {"t", tipo}, {"s", saldo}, {"sinal", sinal}, {"l", login}});
        else
            TestDatabase::exec("insert into caixageral (idcaixageral, idcaixa, datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                               "values (:id, :id, :dh, :v, :m, :t, :s, :sinal, :l)",
                               {{"id", id}, {"dh", quando}, {"v", valor}, {"m", memorando}, {"t", tipo}, {"s", saldo}, {"sinal", sinal}, {"l", login}});
    }
};

TEST_F(CaixaAdministracaoTest, ManualCreditAndDebitKeepTheCashChainWithTheirRecords)
{
    // This handler answers the opening-balance prompt. 1000 cents is R$ 10,00, which becomes the
    // "A+10.00" opening row.
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        EXPECT_EQ(d->lbDescricao->text(), "Abertura do caixa");
        d->Edit1->setValor(Money::fromCents(1000));
        d->Button2Click();
    });
    lanca(true, "VENDA DE SUCATA", "50,00");
    EXPECT_TRUE(caixas().saw("Seu caixa está fechado! Deseja abrir agora?"));
    EXPECT_TRUE(caixas().saw("Confirmar crédito venda de sucata no valor de R$ 50,00?"));
    EXPECT_EQ(caixas().boxes().back().caption, "AVISO");
    EXPECT_EQ(caixas().lastText(), "Valor atualizado no caixa!");
    lanca(false, "CORREIO", "20,00", "SEDEX");
    EXPECT_TRUE(caixas().saw("Confirmar débito correio no valor de R$ 20,00?"));

    // The running balance chains from one row to the next: 10 + 50 = 60, then 60 − 20 = 40. The
    // type letters are A for the opening, E for the credit and S for the debit. The memo gets a
    // CRÉDITO or DÉBITO prefix and is upper-cased.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(memorando, ' ', tipolanc, sinal, valor, '=', saldofinal) order by idcaixa) from caixa").toString(),
              "Abertura do caixa A+10.00=10.00,CRÉDITO VENDA DE SUCATA E+50.00=60.00,DÉBITO CORREIO S-20.00=40.00");
    // Beyond the cash row, the credit also leaves a paid cash receivable and the debit a paid
    // expense, both dated today.
    EXPECT_EQ(linhas("select count(*) from receber where formapagamento = 'DINHEIRO' and pago = 'S' and valor = 50 and data = curdate() "
                     "and login = 'ADMIN' and idhospede is null"),
              1);
    EXPECT_EQ(linhas("select count(*) from despesa where descricao = 'CORREIO' and obs = 'SEDEX' and valor = 20 and pagamentorealizado = 'S' "
                     "and data = curdate() and idsubgrupo is null"),
              1);
}

TEST_F(CaixaAdministracaoTest, PostingsNeedAnAmountAndTheCashRights)
{
    // An empty description is refused first, then a zero amount.
    lanca(true, "", "5,00");
    EXPECT_TRUE(caixas().saw("Informe a descrição!"));
    lanca(true, "NADA", "0,00");
    EXPECT_TRUE(caixas().saw("O valor precisa ser maior que zero."));

    // With freforcocaixa set to 'N' the posting is refused outright.
    TestDatabase::exec("update permisso set freforcocaixa = 'N'");
    lanca(false, "SEM DIREITO", "5,00");
    EXPECT_EQ(caixas().lastText(), "Você não tem permissão para acessar essa opção.");

    // Opening the box needs its own right; refused, nothing is written.
    TestDatabase::exec("update permisso set freforcocaixa = 'S', fabrircaixa = 'N'");
    caixas().clear();
    lanca(true, "SEM ABERTURA", "5,00");
    EXPECT_EQ(caixas().lastText(), "Você não tem permissão para acessar essa opção.");
    EXPECT_FALSE(caixas().saw("Seu caixa está fechado! Deseja abrir agora?"));
    // All three tables stay empty, because the refusal comes before any write.
    EXPECT_EQ(linhas("select count(*) from caixa") + linhas("select count(*) from receber") + linhas("select count(*) from despesa"), 0);

    // The opening declined: nothing either.
    TestDatabase::exec("update permisso set fabrircaixa = 'S'");
    // The answers are consumed in call order: first the posting confirmation, then the question
    // about opening the cash.
    caixas().answerNextYes();  // the posting
    caixas().answerNextNo();   // the opening
    lanca(true, "RECUSADO", "5,00");
    EXPECT_EQ(linhas("select count(*) from caixa") + linhas("select count(*) from receber"), 0);
}

// Row 1, three days old, falls outside the default period, leaving the five rows 2–6. Their signed
// sum is 100 + 50 − 30 − 20 + 7 = 107. Filtering on ADMIN drops row 6 and gives 100. A period with
// no rows gives 0,00 in red.
TEST_F(CaixaAdministracaoTest, DailyViewerShowsThePeriodInTimeOrderWithItsSignedResult)
{
    linha("caixa", 1, 3, "Abertura do caixa", "A", "+", 999, 999);  // before the period
    linha("caixa", 2, 1, "Abertura do caixa", "A", "+", 100, 100);
    linha("caixa", 3, 0, "Pagamento antecipado", "E", "+", 50, 150);
    linha("caixa", 4, 0, "Estorno do adiantamento", "E", "-", 30, 120);  // a reversal is an exit
    linha("caixa", 5, 0, "Pagamento luz", "S", "-", 20, 100);
    linha("caixa", 6, 0, "Abertura do caixa", "A", "+", 7, 7, "OUTRO");
    TfmMovimCaixaDiario f;
    // Opening the viewer logs an entry with code 16 in anormal.
    EXPECT_EQ(linhas("select count(*) from anormal where codigo = 16 and descricao = 'Entrada na movimentação do caixa diário'"), 1);
    EXPECT_EQ(f.cbOperador->itemText(0), "TODOS");
    ASSERT_EQ(f.qyCaixa->recordCount(), 5);
    EXPECT_EQ(f.qyCaixa->field("idcaixa").asInteger(), 6) << "the cursor on the last row";
    EXPECT_EQ(f.CalculaResultadoFinal(), Money::fromCents(10700));
    EXPECT_EQ(f.lbDescricao->text(), "Movimentação do caixa diário");
    EXPECT_EQ(f.valorTotal->text(), "R$ 107,00");

    f.cbOperador->setCurrentText("ADMIN");
    f.verifica();
    ASSERT_EQ(f.qyCaixa->recordCount(), 4);
    EXPECT_EQ(f.valorTotal->text(), "R$ 100,00");
    EXPECT_EQ(cores(f.valorTotal), QColor(0, 0, 128).name());

    f.edInicio->setText(Clock::today().addDays(-10).toString("dd/MM/yyyy"));
    f.edFinal->setText(Clock::today().addDays(-9).toString("dd/MM/yyyy"));
    f.verifica();
    EXPECT_EQ(f.valorTotal->text(), "R$ 0,00");
    EXPECT_EQ(cores(f.valorTotal), QColor(Qt::red).name());

    // The viewers count only a positive balance as good; the operator's tab keeps zero navy.
    EXPECT_EQ(DesenhoCaixa::estiloCelula("saldofinal", Money(), "+", Money(), "Pagamento", true).cor, QColor(Qt::red));
    EXPECT_EQ(DesenhoCaixa::estiloCelula("saldofinal", Money(), "+", Money(), "Pagamento").cor, QColor(0, 0, 128));
    // A memo that merely contains "Abertura do caixa" after another prefix is not drawn green.
    EXPECT_TRUE(DesenhoCaixa::estiloCelula("memorando", Money(), "+", Money(), "Restaurante - Abertura do caixa").cor != QColor(0, 128, 0));
}

// Rows 2–6 share one timestamp, so the present balance is taken from the highest key: row 6, 158.
// The credit filter keeps rows 2 and 6, 50 + 25 = 75. "Crédito em conta" differs in case and
// "ESTORNO CRÉDITO X" does not start with the prefix. Under ADMIN alone the latest key is row 5,
// 133.
TEST_F(CaixaAdministracaoTest, GeneralViewerShowsTheLatestBalanceByKeyAndTheManualTotals)
{
    // Two rows at the same second: the later key is the present balance.
    linha("caixageral", 1, 1, "Abertura do caixa", "A", "+", 100, 100);
    linha("caixageral", 2, 0, "CRÉDITO VENDA", "E", "+", 50, 150);
    linha("caixageral", 3, 0, "Crédito em conta", "E", "+", 1, 151);
    linha("caixageral", 4, 0, "ESTORNO CRÉDITO X", "E", "+", 2, 153);
    linha("caixageral", 5, 0, "DÉBITO CORREIO", "S", "-", 20, 133);
    linha("caixageral", 6, 0, "CRÉDITO ALUGUEL", "E", "+", 25, 158, "OUTRO");
    // The inner select is wrapped in a derived table because MySQL rejects a subquery that reads
    // the table being updated.
    TestDatabase::exec("update caixageral set datahora = (select datahora from (select datahora from caixageral where idcaixageral = 2) d) "
                       "where idcaixageral in (2, 3, 4, 5, 6)");
    // The recorder is installed before the window, so the preview from Button2Click is captured.
    ReportPreview::Recorder &previas = ReportPreview::Recorder::install();
    TfmCaixaGera f;
    EXPECT_EQ(linhas("select count(*) from anormal where codigo = 16 and descricao = 'Entrada na movimentação do caixa geral'"), 1);
    ASSERT_EQ(f.qyCaixaGeral->recordCount(), 6);
    EXPECT_EQ(f.Label2->text(), "Valor presente no caixa geral");
    EXPECT_EQ(f.lbTotal->text(), "R$ 158,00");

    f.rgTotalizador->button(TfmCaixaGera::Credito)->click();
    EXPECT_EQ(f.Label2->text(), "Valor Total Crédito");
    EXPECT_EQ(f.qyCaixaGeral->recordCount(), 2) << "only memos that begin exactly with the prefix";
    EXPECT_EQ(f.lbTotal->text(), "R$ 75,00");
    f.rgTotalizador->button(TfmCaixaGera::Debito)->click();
    EXPECT_EQ(f.Label2->text(), "Valor Total Débito");
    EXPECT_EQ(f.lbTotal->text(), "R$ 20,00");
    EXPECT_EQ(cores(f.lbTotal), QColor(Qt::red).name());

    f.rgTotalizador->button(TfmCaixaGera::Atual)->click();
    f.cbOperador->setCurrentText("ADMIN");  // reads again at once
    ASSERT_EQ(f.qyCaixaGeral->recordCount(), 5);
    EXPECT_EQ(f.lbTotal->text(), "R$ 133,00");
    // The report shows the filtered ADMIN total, 133, together with the debit row.
    f.Button2Click();
    ASSERT_EQ(previas.previews().size(), 1u);
    EXPECT_EQ(previas.previews()[0].title, "Movimentação do caixa geral");
    const ReportPage &pagina = previas.previews()[0].pages[0];
    EXPECT_TRUE(pagina.contains("Valor geral: R$ 133,00"));
    EXPECT_TRUE(pagina.contains("DÉBITO CORREIO"));
}

// A total whose read fails (a lock another desk holds, a query interrupted) is told as a failure
// and shown as not read: never as R$ 0,00.
TEST_F(CaixaAdministracaoTest, ATotalThatCouldNotBeReadIsNoZero)
{
    linha("caixa", 1, 0, "Abertura do caixa", "A", "+", 100, 100);
    linha("caixageral", 1, 0, "CRÉDITO VENDA", "E", "+", 50, 50);
    TestDatabase::exec("insert into despesa (data, datagravacao, descricao, valor, pagamentorealizado, login) values (curdate(), now(), 'LUZ', 20, 'N', 'ADMIN')");
    TestDatabase::exec("insert into receber (data, formapagamento, valor, pago) values (curdate(), 'CHEQUE', 30, 'N')");
    const QDate hoje = Clock::today();
    const QDateTime de(hoje, QTime(0, 0)), ate(hoje, QTime(23, 59, 59));
    struct Caso {
        const char *tabela;
        const char *leitura;
        std::function<std::optional<Money>()> soma;
    };
    using namespace MovimentoFinanceiro;
    const Caso casos[] = {
        {"caixa", "%sum(if(sinal%", [&] { return ResultadoCaixa(de, ate, {}); }},
        {"caixageral", "%saldofinal from caixageral%", [&] { return SaldoCaixaGeral(de, ate, {}); }},
        {"caixageral", "%sum(valor) as valor from caixageral%", [&] { return SomaCaixaGeralPorMemorando(de, ate, {}, "CRÉDITO"); }},
        {"despesa", "%as somavalor from despesa%", [&] { return SomaDespesas(hoje, hoje); }},
        {"despesa", "%as total from despesa%", [&] { return SomaDespesasAbertas(hoje, hoje); }},
        {"receber", "%from receber r where%", [&] { return SomaReceberAbertos(hoje, hoje, {}); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.leitura);
        // Each sum is first read normally and must be positive. For example, the open expense is
        // 20 and the open receivable 30. value_or turns an empty result into a failure of this
        // check.
        ASSERT_TRUE(c.soma().value_or(Money()) > Money()) << "read as usual";
        caixas().clear();
        std::optional<Money> total;
        {
            // The interruption covers only this block. The matching read on that table waits and
            // is interrupted, and leaving the block releases it before the next case.
            const auto outraEstacao = interrompeLeitura(QString::fromLatin1(c.tabela), QString::fromLatin1(c.leitura));
            total = c.soma();
            EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
        }
        // The message dereferences total, so it runs only when the expectation fails, which is
        // when total holds a value.
        EXPECT_FALSE(total) << total->toUserText().toStdString();
        // Exactly one message must be recorded for a failed read, and it must carry the error
        // icon.
        EXPECT_EQ(caixas().texts().size(), 1) << caixas().texts().join(" | ").toStdString();
        EXPECT_TRUE(!caixas().boxes().empty() && caixas().boxes().back().icon == Messages::Icon::Error) << "the failure told";
    }

    // The daily viewer whose rows could not be read shows no result of 0,00.
    TfmMovimCaixaDiario f;
    // The baseline before the interrupted read is the 100 opening row.
    ASSERT_EQ(f.valorTotal->text(), "R$ 100,00");
    {
        const auto outraEstacao = interrompeLeitura("caixa", "select * from caixa%");
        f.verifica();
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    // Instead of a zero, the label reads "Total não lido" and turns red.
    EXPECT_EQ(f.valorTotal->text(), "Total não lido");
    EXPECT_EQ(cores(f.valorTotal), QColor(Qt::red).name());
}

// Every column of the cash viewer and of the expenses list is as wide as what it shows: amounts
// in the millions, times with seconds, long descriptions beside an empty remark column.
TEST_F(CaixaAdministracaoTest, ListsSizeTheirColumnsToTheirContents)
{
    linha("caixageral", 1, 0, "CRÉDITO VENDA DE PACOTES DO REVEILLON", "E", "+", 3106717, 3106717);
    // linha takes whole amounts, so the cents are set here to make the widest amount text.
    TestDatabase::exec("update caixageral set valor = 3106717.54, saldofinal = 3106717.54");
    TestDatabase::exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) values "
                       "(now(), current_date, 'MANUTENÇÃO PREVENTIVA DOS APARELHOS DE AR CONDICIONADO DOS QUARTOS', 1250000.75, 'N', 'ADMIN')");
    TfmCaixaGera caixa;
    TfmPcDespesas despesas;
    // Each grid's window is shown at 1000×600 and events are processed so the column sizing runs.
    // The cast reaches the public QAbstractItemView::sizeHintForColumn, which still dispatches to
    // the table's override.
    for (QTableView *grade : {caixa.DBGRID1, despesas.DBGrid1}) {
        grade->window()->resize(1000, 600);
        grade->window()->show();
        QCoreApplication::processEvents();
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
            EXPECT_GE(grade->columnWidth(coluna), static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(coluna))
                << qPrintable(grade->window()->objectName()) << " column " << coluna;
    }
    // Column 2 holds no remark, so it must come out narrower than the long description in column
    // 1.
    EXPECT_LT(despesas.DBGrid1->columnWidth(2), despesas.DBGrid1->columnWidth(1)) << "the empty remark column";
}

// An opening is drawn in bold: its time and amounts fit their columns all the same.
TEST_F(CaixaAdministracaoTest, AnOpeningInBoldFitsItsColumns)
{
    linha("caixageral", 1, 0, "Abertura do caixa", "A", "+", 3106717, 3106717);
    TfmCaixaGera caixa;
    caixa.resize(1000, 600);
    caixa.show();
    QCoreApplication::processEvents();
    QFont negrito = caixa.DBGRID1->font();
    negrito.setBold(true);
    // Each checked cell's text is measured in the bold font plus a 5-pixel margin, and its column
    // must be at least that wide.
    for (int coluna : {1, 3, 4}) {
        const QString texto = caixa.DBGRID1->model()->index(0, coluna).data().toString();
        EXPECT_GE(caixa.DBGRID1->columnWidth(coluna), QFontMetrics(negrito).horizontalAdvance(texto) + 5) << qPrintable(texto);
    }
}

} // namespace
