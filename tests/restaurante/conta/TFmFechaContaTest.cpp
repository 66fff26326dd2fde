/*
 * Tests the account-closing window against a test database seeded with one open table whose lines
 * sum to 100,00, a 10 % waiter rate and two card fees. Each test fills the window's public fields
 * and calls show(), which reads the settings and the account. Payments are added through the
 * payment dialog, and message boxes are answered in advance through caixas(). Results are read
 * back from the window's labels, from the cash book rows through caixa(), and from the regmesa,
 * refeicao and anormal rows.
 */
#include "conta/TFmADDPagOuAdia.h"
#include "FalhasDoServidor.h"
#include "conta/TFmFechaConta.h"
#include "consumo/LancamentoRestaurante.h"
#include "ArquivoGolden.h"
#include "DialogDriver.h"
#include "EstacaoConcorrente.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "IniFile.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "Sql.h"
#include "DataSet.h"
#include "ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Returns the text it is given and ignores the code, so the anormal row holds exactly the
// description the window passes (test 220 expects "Pedido nº 7").
class DadosTeste : public ModuloDados {
public:
    QString textoAnormalidade(int, const QString &texto) const override { return texto; }
};

class TFmFechaContaTest : public ProgramaTeste<DadosTeste> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The INI lives in the temporary folder, so the printer name mapped in the first test
        // resolves to a file that the test can read.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        // Swaps report previews for a recorder; TearDown puts the preview window handler back so
        // later tests open real previews again.
        previas = &ReportPreview::Recorder::install();
        // A user of today, with no cash row yet.
        criaUsuario(QStringLiteral("NOVO"), QStringLiteral("S"));
        dados->LoginAtual = QStringLiteral("NOVO");
        // With comissaogarcon 10 and consumption 100,00, the fee is 10,00 and the bill is 110,00,
        // which is the "FALTAM R$ 110,00" the tests expect. UsaTxEntrega NULL turns the delivery
        // fee off even though TxEntrega holds 5.
        TestDatabase::exec("update config set comissaogarcon = 10, PercentGarconSelfService = 0, UsaTxEntrega = NULL,"
                           " TxEntrega = 5, impressoraRestaurante = '', topo1 = 'RESTAURANTE'");
        // Card fees are booked as cash outflows: 3 % of 40,00 on VISA gives 1.20, and 2.5 % of
        // 30,00 on MASTER gives 0.75.
        TestDatabase::exec("insert into cartao (idcartao, bandeira, percentual) values (1, 'VISA', 3), (2, 'MASTER', 2.5)");
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '5', 'D')");
        // Occupation 4 of table "5"; its two lines are 80 + 2×10 = 100,00, which matches the
        // Consumo that abreMesa passes in.
        TestDatabase::exec("insert into regmesa (IdRegMesa, IdMesa, Status, DataHora) values (4, 1, 'A', now())");
        TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal)"
                           " values (4, 'Picanha', 1, 80, 80), (4, 'Suco', 2, 10, 20)");
    }
    void TearDown() override
    {
        ReportPreview::setHandler(ReportPreview::previewWindow());
        ProgramaTeste::TearDown();
    }
    // Consumo must equal the sum of the account's lines in the database. Test 223 shows that
    // finalizing compares the two and reloads when they differ.
    void abreMesa(TFmFechaConta &fm)
    {
        fm.Tipo = QStringLiteral("Mesa");
        fm.IdConta = 4;
        fm.Consumo = Money::fromCents(10000);
        fm.Mesa = QStringLiteral("5");
        fm.show();
    }
    // The table in the window, with the login's cash box open and the whole bill paid in cash.
    void abreMesaPaga(TFmFechaConta &fm)
    {
        // An opening row for NOVO lets finalizing go ahead without asking to open the cash box,
        // which the first test has to answer.
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                           " values (now(), 0, 'Restaurante - Abertura do caixa', 'A', 0, '+', 'NOVO')");
        abreMesa(fm);
        paga(fm.acAdicionaPagamento, "DINHEIRO", "110,00");
        EXPECT_EQ(fm.lbTotal->text(), "LIQUIDADO");
    }
    // Adds a payment through the dialog as the operator does.
    static void paga(QAction *adicionar, const QString &forma, const QString &valor, const QString &bandeira = {})
    {
        // The handler is registered before the trigger so it runs while the modal dialog is shown.
        DialogDriver::whenShown<TFmADDPagOuAdia>([=](TFmADDPagOuAdia *d) {
            d->cbFormaPagamento->setCurrentIndex(d->cbFormaPagamento->findText(forma));
            // The card combo must be enabled only when a card brand is expected, so a cash payment
            // with a card combo enabled fails here.
            EXPECT_EQ(d->cbCartao->isEnabled(), !bandeira.isEmpty());
            if (!bandeira.isEmpty())
                d->cbCartao->setCurrentIndex(d->cbCartao->findText(bandeira));
            d->edValor->setText(valor);
            d->btSalvar->click();
            // A refused amount leaves the dialog open; rejecting it returns control to the test
            // instead of hanging.
            if (d->isVisible())
                d->reject();
        });
        adicionar->trigger();
    }
    // Reads the cash book in insertion order as "memo | type | sign | value | balance | login" for
    // whole-list comparison.
    static std::vector<std::string> caixa()
    {
        QSqlQuery q(TestDatabase::connection());
        q.exec("select concat_ws(' | ', memorando, tipolanc, sinal, valor, saldofinal, login) from caixa order by idcaixa");
        std::vector<std::string> r;
        while (q.next())
            r.push_back(q.value(0).toString().toStdString());
        return r;
    }

    QTemporaryDir pasta;
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(TFmFechaContaTest, ANewUserFinalizesATableWithCashAndTwoCardsAndTheReceiptCanBePrintedAgain)
{
    TFmFechaConta fm;
    int encerrou = 0;
    fm.aoEncerrar = [&] { ++encerrou; };
    abreMesa(fm);
    // The rate comes from comissaogarcon and cannot be edited while it is non-zero; the
    // delivery-fee box is hidden for a table.
    EXPECT_EQ(fm.edTxGarcon->text(), "10,00");
    EXPECT_TRUE(fm.edTxGarcon->isReadOnly());
    EXPECT_FALSE(fm.gbTxEntrega->isVisibleTo(&fm));
    EXPECT_EQ(fm.lbTotal->text(), "FALTAM R$ 110,00");

    // Zero is refused, so no row is added.
    paga(fm.acAdicionaPagamento, "DINHEIRO", "0,00");  // refused, the dialog stays open
    EXPECT_EQ(fm.gridPagamentos->rowCount(), 0);
    paga(fm.acAdicionaPagamento, "DINHEIRO", "50,00");
    paga(fm.acAdicionaPagamento, "CARTÃO", "40,00", "VISA");
    paga(fm.acAdicionaPagamento, "CARTÃO", "30,00", "MASTER");
    EXPECT_EQ(fm.gridPagamentos->rowCount(), 3);
    EXPECT_EQ(fm.lbPagamentos->text(), "R$ 120,00");
    // 50 + 40 + 30 = 120 against 110 leaves 10,00 of change.
    EXPECT_EQ(fm.lbTotal->text(), "TROCO DE R$ 10,00");

    // The restaurant's printer is a folder: the bytes are refused.
    TestDatabase::exec("update config set impressoraRestaurante = :p", {{"p", pasta.path()}});
    // The queued answers are used in order: confirm finalizing, open the cash box (no opening row
    // exists), acknowledge the printer error, and decline a reprint.
    caixas().clear();
    caixas().answerNextYes();                          // Deseja Finalizar A Conta ??
    caixas().answerNextYes();                          // Deseja abrir o caixa agora?
    caixas().answerNext(Messages::Answer::Ok);         // the printer's error
    caixas().answerNextNo();                           // print again?
    // The cash-opening dialog receives the opening value 20,00, which becomes the first cash row.
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
        d->Edit1->setText("20,00");
        d->Button2->click();
    });
    fm.Button2->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(caixas().saw("Mesa Finalizada Com Sucesso !!"));
    // Balances run 20.00 − 1.20 = 18.80, − 0.75 = 18.05, + 120.00 = 138.05, − 10.00 change =
    // 128.05. Each memo carries the table's name, 5.
    EXPECT_EQ(caixa(), (std::vector<std::string>{"Restaurante - Abertura do caixa | A | + | 20.00 | 20.00 | NOVO",
                                                 "Restaurante - Tarifa De Cartão De Credito 5 | S | - | 1.20 | 18.80 | NOVO",
                                                 "Restaurante - Tarifa De Cartão De Credito 5 | S | - | 0.75 | 18.05 | NOVO",
                                                 "Restaurante - Pagamento 5 | E | + | 120.00 | 138.05 | NOVO",
                                                 "Restaurante - Troco 5 | S | - | 10.00 | 128.05 | NOVO"}));
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, TxGarcon, VTotal, VFinal) from regmesa").toString(),
              "F | 10.00 | 110.00 | 110.00");

    // Printed again once the printer takes it; nothing is booked again.
    const QString arquivo = pasta.filePath(QStringLiteral("restaurante.prn"));
    // Maps the name RESTAURANTE to a file in the temporary folder, so the reprint can be read back
    // as bytes.
    dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("RESTAURANTE"), arquivo);
    TestDatabase::exec("update config set impressoraRestaurante = 'RESTAURANTE'");
    TFmFechaConta reimpressao;
    abreMesa(reimpressao);
    // Reprinting an account that is already closed writes the receipt again but books nothing, so
    // the cash book keeps 5 rows.
    reimpressao.Button1->click();
    EXPECT_TRUE(leArquivo(arquivo).contains("TROCO DE R$ 10,00"));
    EXPECT_EQ(caixa().size(), 5u);
    caixas().clear();
    reimpressao.Button2->click();
    EXPECT_TRUE(caixas().saw("Conta já encerrada"));
    EXPECT_EQ(caixa().size(), 5u);
}

// Settings that could not be read are not settings without fees: the window says why and closes
// rather than show the account without its waiter's fee.
TEST_F(TFmFechaContaTest, SettingsThatCouldNotBeReadCloseTheWindow)
{
    // While QuedaServidor is in scope the server cannot be reached, so the settings read by show()
    // fail.
    TFmFechaConta fm;
    {
        QuedaServidor queda;
        abreMesa(fm);
    }
    // Visibility is checked only after pending events run, so a close queued by the window has
    // already happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
    EXPECT_FALSE(fm.isVisible());
    EXPECT_NE(fm.result(), QDialog::Accepted);
}

TEST_F(TFmFechaContaTest, FeeBoxesFollowTheKindAndCancellingWaitsForThePaymentsToGo)
{
    // For self-service the rate comes from PercentGarconSelfService: 10 % of 20,00 gives 2,00.
    TestDatabase::exec("update config set PercentGarconSelfService = 10, comissaogarcon = 0");
    TestDatabase::exec("insert into selfservice (IdSelfService, Status, DataHora) values (3, 'A', now())");
    TFmFechaConta ss;
    ss.Tipo = QStringLiteral("SelfService");
    ss.IdConta = 3;
    ss.Consumo = Money::fromCents(2000);
    ss.show();
    EXPECT_EQ(ss.edTxGarcon->text(), "10,00");
    EXPECT_TRUE(ss.edTxGarcon->isReadOnly());
    EXPECT_FALSE(ss.BtTransferencia->isVisibleTo(&ss));
    EXPECT_EQ(ss.lbTxGarcon->text(), "R$ 2,00");

    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (7, 'P', 'A', now())");
    TFmFechaConta pedido;
    pedido.Tipo = QStringLiteral("Pedido");
    pedido.IdConta = 7;
    pedido.Consumo = Money::fromCents(3000);
    pedido.show();
    // An order shows the client box and hides the waiter fee; with UsaTxEntrega NULL the delivery
    // fee stays 0,00 and read-only.
    EXPECT_TRUE(pedido.gbCliente->isVisibleTo(&pedido));
    EXPECT_FALSE(pedido.gbTxGarcon->isVisibleTo(&pedido));
    EXPECT_EQ(pedido.edTxEntrega->text(), "0,00");  // UsaTxEntrega NULL: no delivery fee
    EXPECT_TRUE(pedido.edTxEntrega->isReadOnly());

    paga(pedido.acAdicionaAdiantamento, "DINHEIRO", "10,00");
    EXPECT_EQ(pedido.lbAdiantamentos->text(), "R$ 10,00");
    caixas().clear();
    // Cancelling is refused while the advance exists; removing it through exclui lets the later
    // attempts reach the permission check.
    pedido.Button4->click();
    EXPECT_EQ(caixas().lastText(), LancamentoRestaurante::contaComPagamentos) << "the panels' refusal";
    pedido.exclui(OperacoesConta::Tipo::Adiantamento);
    EXPECT_EQ(pedido.gridAdiantamentos->rowCount(), 0);
    // The cancellation needs the DescontoP right, as in the panels, and leaves audit code 21.
    TestDatabase::exec("update permisso set DescontoP = 'N' where login = 'NOVO'");
    caixas().clear();
    pedido.Button4->click();
    EXPECT_EQ(caixas().lastText(), "Usuario Não Tem Permissão Para esta Operação");
    TestDatabase::exec("update permisso set DescontoP = 'S' where login = 'NOVO'");
    pedido.Button4->click();
    EXPECT_TRUE(caixas().saw("Pedido Cancelado Com Sucesso !!"));
    EXPECT_EQ(TestDatabase::scalar("select Status from refeicao").toString(), "C");
    // The cancellation leaves audit code 21 with the order number and the login that cancelled.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', codigo, descricao, login) from anormal where codigo = 21").toString(), "21 | Pedido nº 7 | NOVO");
}

TEST_F(TFmFechaContaTest, AfterTheAccountChangedElsewhereTheWindowShowsItAgainAndTheNextFinalizingGoesThrough)
{
    TFmFechaConta fm;
    abreMesaPaga(fm);

    // Another workstation posts a line while the window is open.
    TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal) values (4, 'Suco', 1, 10, 10)");
    caixas().clear();
    caixas().answerNextYes();  // Deseja Finalizar A Conta ??
    fm.Button2->click();
    EXPECT_TRUE(caixas().lastText().startsWith("A conta mudou depois que a janela foi aberta."));
    EXPECT_EQ(fm.lbConsumo->text(), "R$ 110,00");
    EXPECT_EQ(fm.lbTxGarcon->text(), "R$ 11,00");
    EXPECT_EQ(fm.lbTotal->text(), "FALTAM R$ 11,00");

    paga(fm.acAdicionaPagamento, "DINHEIRO", "11,00");
    // Only one answer is queued: once the bill is fully paid, only the finalizing confirmation is
    // asked.
    caixas().answerNextYes();
    fm.Button2->click();
    EXPECT_TRUE(caixas().saw("Mesa Finalizada Com Sucesso !!"));
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, TxGarcon, VTotal) from regmesa").toString(), "F | 11.00 | 121.00");
}

// A connection dropped while the closing books the account says so in the user's words, and that
// nothing was written: the account is still open and the cash book as it was.
TEST_F(TFmFechaContaTest, AClosingCutByALostConnectionSaysSoAndWritesNothing)
{
    TFmFechaConta fm;
    abreMesaPaga(fm);
    caixas().clear();
    caixas().answerNextYes();  // Deseja Finalizar A Conta ??
    {
        // The closing's connection is dropped at the statement that locks NOVO's permission row.
        // The expectations below show nothing was written: the table is still open and only the
        // opening cash row exists.
        const auto outra = derrubaNoMeio({"select * from permisso where login = 'NOVO' for update"}, "%from permisso where login%for update%");
        fm.Button2->click();
        EXPECT_TRUE(outra->ok());
    }
    EXPECT_EQ(caixas().texts(), (QStringList{"Deseja Finalizar A Conta ??", FalhasDoServidor::conexaoCaiu}));
    EXPECT_EQ(TestDatabase::scalar("select Status from regmesa").toString(), "A");
    EXPECT_EQ(caixa().size(), 1u);
}

TEST_F(TFmFechaContaTest, TheClientAndTheProviderAreWrittenOnlyWhileTheOrderIsOpen)
{
    TestDatabase::exec("insert into clientepedidos (IdClienteRapido, Nome) values (1, 'FRANCISCA')");
    TestDatabase::exec("insert into prestadores (idprestador, Nome) values (1, 'CARLOS')");
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (7, 'P', 'A', now())");
    // Member pointers let the client and provider cases run the same steps on different buttons,
    // fields and columns.
    const struct {
        const char *nome;
        QPushButton *TFmFechaConta::*botao;
        QLineEdit *TFmFechaConta::*campo;
        const char *coluna;
        const char *chave;
        const char *escolhido;
    } casos[] = {
        {"client", &TFmFechaConta::btCliente, &TFmFechaConta::edCliente, "idcliente", "idclienterapido", "FRANCISCA"},
        {"provider", &TFmFechaConta::btPrestador, &TFmFechaConta::edPrestador, "idprestador", "idprestador", "CARLOS"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case starts with the order open and neither id written.
        TestDatabase::exec("update refeicao set Status = 'A', idcliente = null, idprestador = null");
        TFmFechaConta fm;
        fm.Tipo = QStringLiteral("Pedido");
        fm.IdConta = 7;
        fm.show();
        // Picks the search row whose key column holds 1.
        const auto escolhe = [&] {
            DialogDriver::whenShown<TfmPesquisa>([&](TfmPesquisa *p) {
                EXPECT_TRUE(p->qyPesquisa->locate(QString::fromLatin1(k.chave), 1));
                p->accept();
            });
        };
        const auto gravado = [&] {
            return TestDatabase::scalar(QStringLiteral("select %1 from refeicao").arg(QLatin1String(k.coluna)));
        };

        // Another workstation finalizes the order while the choice is being written: it holds the
        // order until this one waits for it.
        escolhe();
        caixas().clear();
        {
            // The other workstation finalizes the order while the choice is being written. The
            // choice is refused with contaEncerrada, nothing is stored, and the field is cleared.
            EstacaoConcorrente outra({QStringLiteral("update refeicao set Status = 'F' where IdRefeicao = 7")}, QStringLiteral("%refeicao%"));
            ASSERT_TRUE(outra.ok());
            (fm.*k.botao)->click();
        }
        EXPECT_TRUE(caixas().saw(LancamentoRestaurante::contaEncerrada));
        EXPECT_TRUE(gravado().isNull());
        EXPECT_EQ((fm.*k.campo)->text(), "");

        // Status 'P' is not finalized, so the same choice is now written and shown.
        TestDatabase::exec("update refeicao set Status = 'P'");
        escolhe();
        (fm.*k.botao)->click();
        EXPECT_EQ(gravado().toInt(), 1);
        EXPECT_EQ((fm.*k.campo)->text(), k.escolhido);
    }
}

// The provider chosen here is chosen as in the orders panel: with AlteraEntregador "S" the order
// goes out for delivery ("E"); with anything else it keeps its state.
TEST_F(TFmFechaContaTest, ChoosingTheProviderHereMovesTheOrderAsThePanelDoes)
{
    TestDatabase::exec("insert into prestadores (idprestador, Nome) values (1, 'CARLOS')");
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (7, 'P', 'P', now())");
    for (const auto &[altera, estado] : {std::pair{"S", "E"}, std::pair{"N", "P"}}) {
        SCOPED_TRACE(altera);
        // AlteraEntregador 'S' moves the order to 'E' when a provider is chosen; 'N' leaves it in
        // 'P'.
        TestDatabase::exec("update config set AlteraEntregador = :a", {{"a", altera}});
        TestDatabase::exec("update refeicao set Status = 'P', idprestador = null");
        TFmFechaConta fm;
        fm.Tipo = QStringLiteral("Pedido");
        fm.IdConta = 7;
        fm.show();
        DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
            EXPECT_TRUE(p->qyPesquisa->locate(QStringLiteral("idprestador"), 1));
            p->accept();
        });
        fm.btPrestador->click();
        EXPECT_EQ(fm.edPrestador->text(), "CARLOS");
        EXPECT_EQ(TestDatabase::scalar("select concat(Status, ' ', idprestador) from refeicao").toString().toStdString(),
                  std::string(estado) + " 1");
    }
}

// The waiter's rate the settings hold (four decimals) is the one shown and charged: 12,345 % of
// 10,00 is 1,23 and of 108,00 is 13,33 (the box rounded it to 12,35 and charged 1,24 and 13,34).
TEST_F(TFmFechaContaTest, TheWaitersRateIsChargedAsTheSettingsHoldIt)
{
    // A rate with more than two decimals, taken as stored: 10,00 × 12.345 % = 1.2345, shown as
    // 1,23; 108,00 × 12.345 % = 13.3326, shown as 13,33.
    TestDatabase::exec("update config set comissaogarcon = 12.345");
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)"
                       " values (now(), 0, 'Restaurante - Abertura do caixa', 'A', 0, '+', 'NOVO')");
    const struct {
        qint64 consumo;
        const char *taxa, *total, *gravado;
    } casos[] = {
        {1000, "R$ 1,23", "FALTAM R$ 11,23", "F | 1.23 | 11.23"},
        {10800, "R$ 13,33", "FALTAM R$ 121,33", "F | 13.33 | 121.33"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.consumo);
        TestDatabase::exec("update regmesa set Status = 'A'");
        // Picanha is set to consumo − 20,00 so the database lines (Picanha plus 20,00 of juice)
        // equal the Consumo the window is given. Otherwise finalizing would report the account as
        // changed.
        TestDatabase::exec("update consumorefeicao set VTotal = :v where Descricao = 'Picanha'", {{"v", Money::fromCents(k.consumo - 2000).toDecimalText()}});
        TFmFechaConta fm;
        abreMesa(fm);
        fm.Consumo = Money::fromCents(k.consumo);
        // Consumo is changed after show(), so the totals are recomputed explicitly.
        fm.TotalizaItens();
        EXPECT_EQ(fm.edTxGarcon->text(), "12,345");
        EXPECT_EQ(fm.lbTxGarcon->text(), k.taxa);
        EXPECT_EQ(fm.lbTotal->text(), k.total);
        caixas().clear();
        // Nothing is paid, so the insufficient-payment question comes first and must be answered
        // yes.
        caixas().answerNextYes();  // O Valor Pago Não É Suficiente ...
        caixas().answerNextYes();  // Deseja Finalizar A Conta ??
        fm.Button2->click();
        EXPECT_TRUE(caixas().saw("Mesa Finalizada Com Sucesso !!"));
        EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, TxGarcon, VTotal) from regmesa").toString().toStdString(), k.gravado);
    }
}

// The window tells a discount above the account before it asks anything or opens the cash box.
TEST_F(TFmFechaContaTest, ADiscountAboveTheAccountIsToldBeforeAnyQuestion)
{
    TFmFechaConta fm;
    abreMesa(fm);
    // A discount of 200,00 on a bill of 110,00.
    fm.edDesconto->setText(QStringLiteral("200,00"));
    caixas().clear();
    // The only expected text is the discount message, which proves no question was asked before
    // it.
    caixas().answerNextNo();  // were anything asked, it would stop there
    fm.Button2->click();
    EXPECT_EQ(caixas().texts(), QStringList{QStringLiteral("O desconto não pode passar do valor da conta (R$ 110,00).")});
    EXPECT_TRUE(fm.isVisible());
    EXPECT_EQ(TestDatabase::scalar("select Status from regmesa").toString(), "A");
}

// A fee or discount box left holding no amount or rate stops "Finalizar" with the box's message,
// where the totals counted it as zero: nothing is asked and the account stays open.
TEST_F(TFmFechaContaTest, AFeeOrDiscountThatIsNoValueStopsTheFinalizing)
{
    // The waiter's rate and the delivery fee are typed.
    TestDatabase::exec("update config set comissaogarcon = 0, UsaTxEntrega = 'S', TxEntrega = 0");
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (7, 'P', 'A', now())");
    const struct {
        bool pedido;
        const char *caixa, *texto;
        QString mensagem;
    } casos[] = {
        {false, "edDesconto", ",", EditValor::mensagemSeparador()},
        {false, "edTxGarcon", "150", QStringLiteral("\"150\" não é um percentual válido: de 0 a 100, com até duas casas decimais.")},
        {true, "edTxEntrega", ",", EditValor::mensagemSeparador()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caixa);
        TFmFechaConta fm;
        if (c.pedido) {
            fm.Tipo = QStringLiteral("Pedido");
            fm.IdConta = 7;
            fm.Consumo = Money::fromCents(3000);
            fm.show();
        } else {
            abreMesa(fm);
        }
        auto *caixa = fm.findChild<QLineEdit *>(QLatin1String(c.caixa));
        ASSERT_NE(caixa, nullptr);
        // The box must be editable here; with comissaogarcon 0 and UsaTxEntrega 'S' both fee boxes
        // accept typing.
        ASSERT_FALSE(caixa->isReadOnly());
        caixa->setText(QString::fromLatin1(c.texto));
        caixas().clear();
        caixas().answerNextNo();  // were anything asked, it would stop there
        fm.Button2->click();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), c.mensagem.toStdString());
        // Each table has one row, so the cross join yields a single pair. "AA" means both the
        // table and the order are still open.
        EXPECT_EQ(TestDatabase::scalar("select concat(r.Status, p.Status) from regmesa r, refeicao p").toString().toStdString(), "AA");
    }
}

} // namespace
