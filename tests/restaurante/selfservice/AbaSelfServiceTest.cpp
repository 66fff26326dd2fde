/*
 * Drives the restaurant window's self-service tab and its closing window end to end on a test
 * database. Message boxes are answered through caixas(), and dialogs are handled by DialogDriver
 * callbacks registered before the action that shows them. The fixture seeds one stock item, one
 * dish using one unit of it, one waiter, a 10 % fee and a new user. It points the kitchen and bar
 * printers at files in a temporary folder so printed slips can be read back. Other accounts are
 * opened and changed over a second connection standing for another workstation.
 */
#include "DataSet.h"
#include "DialogDriver.h"
#include "IniFile.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "Sql.h"
#include "conta/TFmADDPagOuAdia.h"
#include "conta/TFmFechaConta.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/LancamentoRestaurante.h"
#include "consumo/PainelConta.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "selfservice/AbaSelfService.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Water (5,00 a litre, printed at the bar) and a dish (30,00, printed in the kitchen) of one
// litre of water; the waiter ANA; a self-service waiter fee of 10 %. A new user of today with
// no cash row yet.
class AbaSelfServiceTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The INI has to be in place before any window reads printer paths. Both printer names in
        // the printers table map to files in the temporary folder.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("COZINHA"), pasta.filePath(QStringLiteral("cozinha.prn")));
        dados->ArqIni->writeString(QStringLiteral("IMPRESSORAS"), QStringLiteral("BAR"), pasta.filePath(QStringLiteral("bar.prn")));
        // The recorder captures report previews instead of showing them. TearDown puts the preview
        // window handler back so later tests get real windows again.
        previas = &ReportPreview::Recorder::install();
        criaUsuario(QStringLiteral("NOVO"), QStringLiteral("S"));
        dados->LoginAtual = QStringLiteral("NOVO");
        // With a 10 % fee and no commission, a consumption of 40,00 gives a fee of 4,00 and a
        // total of 44,00.
        TestDatabase::exec("update config set PercentGarconSelfService = 10, comissaogarcon = 0, impressoraRestaurante = ''");
        TestDatabase::exec("insert into printers (idprinter, caminho) values (1, 'COZINHA'), (2, 'BAR')");
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, frac_maxima, cont_frac, idgrupoestoque, idprinter) "
                           "values (2, 'AGUA LITRO', 10, 5.00, 0, 0, 1, 2)");
        TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir, idprinter) values (1, 'MOQUECA', 30.00, 'COZINHA', 'N', 1)");
        // The dish draws one unit of item 2 through itemprato, so launching one dish lowers the
        // water stock by one.
        TestDatabase::exec("insert into itemprato (idprato, idestoque, quantidade) values (1, 2, 1)");
        TestDatabase::exec("insert into garcon (idgarcon, nome) values (7, 'ANA')");
    }
    void TearDown() override
    {
        ReportPreview::setHandler(ReportPreview::previewWindow());
        ProgramaTeste::TearDown();
    }
    static int abreNoutraEstacao()
    {
        const QSqlDatabase outra = TestDatabase::otherWorkstation();
        SqlQuery q(outra, "insert into selfservice (Status, DataHora) values ('A', now())");
        EXPECT_TRUE(q.exec());
        // LAST_INSERT_ID is read on the same connection that inserted, because MySQL keeps it per
        // connection. Read on the main connection it would not give this key.
        SqlQuery id(outra, "select LAST_INSERT_ID()");
        EXPECT_TRUE(id.exec() && id.next());
        return id.value(0).toInt();
    }
    static void mudaNoutraEstacao(int id, const QString &status)
    {
        SqlQuery q(TestDatabase::otherWorkstation(), "update selfservice set Status = :s where IdSelfService = :i");
        q.bind("s", status).bind("i", id);
        EXPECT_TRUE(q.exec());
    }
    static QString status(int id)
    {
        return TestDatabase::scalar("select Status from selfservice where IdSelfService = :i", {{"i", id}}).toString();
    }
    static void lanca(EntradaConsumo *c, QLineEdit *codigo, const QString &id, QLineEdit *qtd, const QString &quantidade, QPushButton *ok)
    {
        codigo->setText(id);
        // setText does not emit editingFinished, so the signal is emitted by hand and the code is
        // handled as if the user had left the field.
        emit codigo->editingFinished();
        qtd->setText(quantidade);
        ok->click();
        (void)c;
    }
    // Reads the grid's current row as id, consumption, fee, total and waiter, so one comparison
    // checks all five values.
    static QString linha(AbaSelfService &aba)
    {
        DataSet &g = *aba.PesquisaSelfService;
        return QStringLiteral("%1 | %2 | %3 | %4 | %5")
            .arg(g.value("idselfservice").toString(), g.value("consumo").toString(), g.value("TxGarcon").toString(),
                 g.value("total").toString(), g.value("garcon").toString());
    }

    QTemporaryDir pasta;
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(AbaSelfServiceTest, ANewUserTakesASelfServiceThroughLinesSlipsAndClosingWithTheWaiterFee)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    EXPECT_TRUE(aba.PainelSelfService->isHidden());
    EXPECT_EQ(aba.Label21->text(), "SELECIONE UM PEDIDO");

    // A double click on the empty list asks, as N does; No writes nothing, Yes opens the
    // account and selects it.
    caixas().answerNextNo();
    // The double click and the N key lead to the same question. The first is answered No, so
    // nothing is written; then N answered Yes opens the account.
    QTest::mouseDClick(aba.DBGrid6->viewport(), Qt::LeftButton);
    EXPECT_TRUE(caixas().saw("Deseja Abrir Um Novo Self-Service ??"));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from selfservice").toInt(), 0);
    caixas().answerNextYes();
    QTest::keyClick(aba.DBGrid6, Qt::Key_N);
    // The new account is found by status A and a DataHora within the last hour, which shows the
    // server supplied the date.
    const int id = TestDatabase::scalar("select IdSelfService from selfservice where Status = 'A' "
                                        "and DataHora between now() - interval 1 hour and now()").toInt();
    ASSERT_GT(id, 0) << "opened, dated by the server";
    EXPECT_EQ(aba.idSelfServiceAtual(), id);
    EXPECT_EQ(dmzDados->IdSelfServiceAtual, id);
    EXPECT_FALSE(aba.PainelSelfService->isHidden());
    EXPECT_EQ(linha(aba), QStringLiteral("%1 | 0.00 | 0.00 | 0.00 | ").arg(id)) << "no lines: all zero";

    // Two litres of water and a dish; the totals follow each line.
    lanca(aba.Consumo, aba.Consumo->EdCodItem, "2", aba.Consumo->edQtd, "2", aba.Consumo->btQtd);
    lanca(aba.Consumo, aba.Consumo->EdCodPrato, "1", aba.Consumo->edQtdP, "1", aba.Consumo->btQtdP);
    EXPECT_EQ(aba.qyItensSelfService->recordCount(), 2);
    EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque where idestoque = 2").toString(), "7.000");
    EXPECT_EQ(aba.LbConsSelf->text(), "Consumo R$ 40,00");
    EXPECT_EQ(aba.LbTxGarconSelf->text(), "Tx.Garçon R$ 4,00");
    EXPECT_EQ(aba.LbTotalSelf->text(), "Total R$ 44,00");

    // The waiter.
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
        EXPECT_EQ(p->lbDescricao->text(), "Pesquisa De Garçon");
        ASSERT_TRUE(p->qyPesquisa->locate(QStringLiteral("idgarcon"), 7));
        p->accept();
    });
    aba.Button22->click();
    EXPECT_EQ(aba.EdGarcon2->text(), "ANA");
    EXPECT_EQ(linha(aba), QStringLiteral("%1 | 40.00 | 4.00 | 44.00 | ANA").arg(id));

    // The slips: the dish to the kitchen, the water to the bar, each line once.
    aba.ImprimirItensClick();
    // Both lines being marked as printed shows that each one went to a printer once.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao where Impresso = 'S' and IdSelfService = :i", {{"i", id}}).toInt(), 2);
    QFile cozinha(pasta.filePath(QStringLiteral("cozinha.prn")));
    ASSERT_TRUE(cozinha.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cozinha.readAll().contains("MOQUECA"));

    // F closes it: the closing window with the self-service fee; paid in cash with change.
    struct {
        QString tipo, taxa, txGarcon;
        int idConta = 0;
        Money consumo;
    } visto;
    DialogDriver::whenShown<TFmFechaConta>([&](TFmFechaConta *fm) {
        visto = {fm->Tipo, fm->edTxGarcon->text(), fm->lbTxGarcon->text(), fm->IdConta, fm->Consumo};
        DialogDriver::whenShown<TFmADDPagOuAdia>([](TFmADDPagOuAdia *d) {
            d->cbFormaPagamento->setCurrentIndex(d->cbFormaPagamento->findText("DINHEIRO"));
            d->edValor->setText("50,00");
            d->btSalvar->click();
            // If saving left the dialog open, rejecting it stops the test from waiting on it.
            if (d->isVisible())
                d->reject();
        });
        fm->acAdicionaPagamento->trigger();
        // Two answers are queued in order before Button2 is clicked: Yes to finishing the account,
        // then Yes to opening the cash. Opening the cash then asks for its amount through
        // TfmPrecDir.
        caixas().answerNextYes();  // Deseja Finalizar A Conta ??
        caixas().answerNextYes();  // Deseja abrir o caixa agora?
        DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
            d->Edit1->setText("10,00");
            d->Button2->click();
        });
        fm->Button2->click();
        if (fm->isVisible())
            fm->reject();
    });
    QTest::keyClick(aba.DBGrid6, Qt::Key_F);
    EXPECT_EQ(visto.tipo, "SelfService");
    EXPECT_EQ(visto.idConta, id);
    EXPECT_EQ(visto.consumo, Money::fromCents(4000));
    EXPECT_EQ(visto.taxa, "10,00");
    EXPECT_EQ(visto.txGarcon, "R$ 4,00");
    EXPECT_TRUE(caixas().saw("Self-Service Finalizado Com Sucesso !!"));
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, TxGarcon, VConsumo, VFinal) from selfservice where IdSelfService = :i",
                                   {{"i", id}}).toString(),
              "F | 4.00 | 44.00 | 44.00");
    // The cash rows, in order, are the opening of 10,00, the payment of 50,00 and the change of
    // 6,00. The change is 50,00 less the 44,00 total.
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat_ws(' ', memorando, valor) order by idcaixa separator ' / ') from caixa").toString(),
              QStringLiteral("Restaurante - Abertura do caixa 10.00 / Restaurante - Pagamento Self-Service Nº %1 50.00 / "
                             "Restaurante - Troco Self-Service nº %1 6.00").arg(id));
    EXPECT_EQ(aba.PesquisaSelfService->recordCount(), 0);
    EXPECT_TRUE(aba.PainelSelfService->isHidden());

    // F on the empty list opens nothing.
    int aberturas = 0;
    // The closing-window opener is replaced by a counter, so any attempt to open it on the empty
    // list would show as a count above zero.
    aba.abreFechamento = [&](int, Money) { ++aberturas; };
    QTest::keyClick(aba.DBGrid6, Qt::Key_F);
    aba.acFechar->trigger();
    EXPECT_EQ(aberturas, 0);
}

TEST_F(AbaSelfServiceTest, TheGridShowsEachAccountsFeeAndThePollKeepsTheUsersAccount)
{
    // With no fee set, the fee is 0,00 and the total equals consumption: 3 × 5 gives 15,00 for the
    // second account.
    TestDatabase::exec("update config set PercentGarconSelfService = NULL");
    const int primeiro = abreNoutraEstacao();
    const int segundo = abreNoutraEstacao();
    TestDatabase::exec("insert into consumorefeicao (IdSelfService, Descricao, Quantidade, VUnitario, VTotal) values (:i, 'AGUA', 3, 5, 15)",
                       {{"i", segundo}});
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    ASSERT_EQ(aba.PesquisaSelfService->recordCount(), 2);
    EXPECT_EQ(linha(aba), QStringLiteral("%1 | 0.00 | 0.00 | 0.00 | ").arg(primeiro));
    aba.PesquisaSelfService->locate("idselfservice", segundo);
    EXPECT_EQ(linha(aba), QStringLiteral("%1 | 15.00 | 0.00 | 15.00 | ").arg(segundo)) << "no fee set: the total is the consumption";
    EXPECT_EQ(aba.idSelfServiceAtual(), segundo);

    // What the user is typing survives the poll; another workstation's account shows up.
    aba.Consumo->edQtd->setText("3");
    const int terceiro = abreNoutraEstacao();
    aba.TimerSelfServiceTimer();
    EXPECT_EQ(aba.PesquisaSelfService->recordCount(), 3);
    EXPECT_EQ(aba.idSelfServiceAtual(), segundo);
    EXPECT_EQ(aba.Consumo->edQtd->text(), "3");
    EXPECT_GT(terceiro, segundo);
}

TEST_F(AbaSelfServiceTest, CancellingAndClosingActOnlyOnTheAccountStillOpen)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    // Each case names a status set elsewhere before the cancel, whether a payment exists, the
    // answer to the question, the expected final status and the expected warning.
    const struct Caso {
        const char *nome;
        const char *mudancaNoutraEstacao;  // nullptr: none
        bool pagamento;
        Messages::Answer resposta;
        const char *statusFinal;
        const char *aviso;                 // nullptr: none
    } casos[] = {
        {"declined", nullptr, false, Messages::Answer::No, "A", nullptr},
        {"cancelled", nullptr, false, Messages::Answer::Yes, "C", nullptr},
        {"closed elsewhere", "F", false, Messages::Answer::Yes, "F", "Esta conta já foi encerrada ou cancelada em outra estação."},
        {"with a payment", nullptr, true, Messages::Answer::Yes, "A",
         "A conta tem pagamentos ou adiantamentos: desfaça-os no fechamento antes de cancelar."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int id = abreNoutraEstacao();
        // The line is inserted directly, without lowering stock. Stock still reading 10 afterwards
        // shows that cancelling the account returns nothing; a return would make it 11.
        TestDatabase::exec("insert into consumorefeicao (IdSelfService, IdEstoque, Descricao, Quantidade, VUnitario, VTotal) "
                           "values (:i, 2, 'AGUA', 1, 5, 5)", {{"i", id}});
        if (caso.pagamento)
            TestDatabase::exec("insert into pagrefeicao (IdSelfService, IdFormaPagamento, Valor) select :i, min(idformapag), 5 from formapagamento",
                               {{"i", id}});
        aba.AtualizaSelfService(id);
        ASSERT_EQ(aba.idSelfServiceAtual(), id);
        if (caso.mudancaNoutraEstacao)
            mudaNoutraEstacao(id, QString::fromLatin1(caso.mudancaNoutraEstacao));
        caixas().clear();
        caixas().answerNext(caso.resposta);
        aba.Button25->click();
        EXPECT_TRUE(caixas().saw("Deseja Cancelar A Conta ??"));
        EXPECT_EQ(status(id), caso.statusFinal);
        if (caso.aviso) {
            EXPECT_TRUE(caixas().saw(QString::fromUtf8(caso.aviso)));
        }
        // The grid still holds the account only while its status is A.
        EXPECT_EQ(aba.PesquisaSelfService->locate("idselfservice", id), QString::fromLatin1(caso.statusFinal) == "A");
        EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque where idestoque = 2").toString(), "10.000") << "no stock back";
        // Removes any payment so the next case starts without one.
        TestDatabase::exec("delete from pagrefeicao");
    }

    // Closed elsewhere after the list was read: F opens no closing window and says so.
    const int id = abreNoutraEstacao();
    aba.AtualizaSelfService(id);
    // The account is cancelled elsewhere after the tab loaded it, so the expected refusal shows
    // the status is checked again at closing.
    mudaNoutraEstacao(id, "C");
    caixas().clear();
    int aberturas = 0;
    aba.abreFechamento = [&](int, Money) { ++aberturas; };
    aba.acFechar->trigger();
    EXPECT_EQ(aberturas, 0);
    EXPECT_TRUE(caixas().saw("Esta conta já foi encerrada ou cancelada em outra estação."));
    EXPECT_FALSE(aba.PesquisaSelfService->locate("idselfservice", id));
}

TEST_F(AbaSelfServiceTest, CancellingAnAccountNeedsOneRightFromThePanelAndFromTheClosingWindow)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    const struct {
        const char *excluir, *descontoP;
        const char *status;
    } casos[] = {{"S", "N", "A"}, {"N", "S", "C"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.descontoP);
        TestDatabase::exec("update permisso set excluir = :e, DescontoP = :d where login = 'NOVO'", {{"e", k.excluir}, {"d", k.descontoP}});
        const int painel = abreNoutraEstacao();
        aba.AtualizaSelfService(painel);
        aba.Button25->click();
        EXPECT_EQ(status(painel), k.status) << "panel";

        const int fechamento = abreNoutraEstacao();
        TFmFechaConta fm;
        fm.Tipo = QStringLiteral("SelfService");
        fm.IdConta = fechamento;
        fm.show();
        fm.Button4->click();
        EXPECT_EQ(status(fechamento), k.status) << "closing window";
    }
}

TEST_F(AbaSelfServiceTest, CancellingALineGivesItsStockBackAndTheTotalsFollow)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    const int id = abreNoutraEstacao();
    aba.AtualizaSelfService(id);
    lanca(aba.Consumo, aba.Consumo->EdCodItem, "2", aba.Consumo->edQtd, "2", aba.Consumo->btQtd);
    // Two litres at 5,00 plus the 10 % fee give 11,00, and stock drops from 10 to 8.
    ASSERT_EQ(aba.LbTotalSelf->text(), "Total R$ 11,00");
    EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque where idestoque = 2").toString(), "8.000");

    caixas().answerNextNo();
    aba.acCancelarItem->trigger();
    EXPECT_TRUE(caixas().saw("Deseja Cancelar O Item AGUA LITRO ??"));
    EXPECT_EQ(aba.qyItensSelfService->recordCount(), 1) << "declined";
    caixas().answerNextYes();
    aba.acCancelarItem->trigger();
    EXPECT_EQ(aba.qyItensSelfService->recordCount(), 0);
    EXPECT_EQ(aba.LbTotalSelf->text(), "Total R$ 0,00");
    EXPECT_EQ(aba.idSelfServiceAtual(), id);
    // Cancelling the line gives back its two litres, bringing stock to 10 again, and logs one
    // anormal row with codigo 21.
    EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque where idestoque = 2").toString(), "10.000");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 21").toInt(), 1);
}

TEST_F(AbaSelfServiceTest, TheClosingWindowSetsTheWaiterOnlyWhileTheAccountIsOpen)
{
    const int id = abreNoutraEstacao();
    TFmFechaConta fm;
    fm.Tipo = QStringLiteral("SelfService");
    fm.IdConta = id;
    fm.show();
    auto escolheAna = [] {
        DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
            ASSERT_TRUE(p->qyPesquisa->locate(QStringLiteral("idgarcon"), 7));
            p->accept();
        });
    };
    escolheAna();
    fm.btGarcon->click();
    EXPECT_EQ(fm.edGarcon->text(), "ANA");
    EXPECT_EQ(TestDatabase::scalar("select Idgarcon from selfservice where IdSelfService = :i", {{"i", id}}).toInt(), 7);

    // Finalized meanwhile (as by another workstation) while this window stays open.
    TestDatabase::exec("update selfservice set Status = 'F', Idgarcon = NULL where IdSelfService = :i", {{"i", id}});
    caixas().clear();
    escolheAna();
    fm.btGarcon->click();
    EXPECT_TRUE(caixas().saw(LancamentoRestaurante::contaEncerrada));
    // The field keeps the earlier name while the column stays NULL, so the refusal wrote nothing.
    EXPECT_EQ(fm.edGarcon->text(), "ANA");
    EXPECT_TRUE(TestDatabase::scalar("select Idgarcon from selfservice where IdSelfService = :i", {{"i", id}}).isNull());
}

TEST_F(AbaSelfServiceTest, MissingItemsAndQuantitiesNameTheDishAndWriteNothing)
{
    TfmSitMesa janela;
    janela.inicia();
    AbaSelfService &aba = *janela.TabSheet8;
    aba.AtualizaSelfService(abreNoutraEstacao());
    EntradaConsumo &c = *aba.Consumo;
    const struct {
        QLineEdit *codigo;
        const char *id;
        QLineEdit *qtd;
        const char *quantidade;
        QPushButton *ok;
        const char *aviso;
    } casos[] = {
        {c.EdCodItem, "", c.edQtd, "1", c.btQtd, "Informe o item para consumo!"},
        {c.EdCodItem, "2", c.edQtd, "0", c.btQtd, "Informe a quantidade para consumo!"},
        {c.EdCodPrato, "", c.edQtdP, "1", c.btQtdP, "Informe o Prato!"},
        {c.EdCodPrato, "1", c.edQtdP, "", c.btQtdP, "Informe a quantidade do Prato!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.aviso);
        // The form is cleared before each case, so fields left by the previous case cannot fill in
        // a missing value.
        c.limpa();
        caixas().clear();
        lanca(&c, caso.codigo, QString::fromLatin1(caso.id), caso.qtd, QString::fromLatin1(caso.quantidade), caso.ok);
        EXPECT_TRUE(caixas().saw(QString::fromUtf8(caso.aviso)));
    }
    // None of the four refusals wrote a line.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumorefeicao").toInt(), 0);
}

TEST_F(AbaSelfServiceTest, ANewAccountTakesItsOwnKeyAndAClosedOneRefusesEveryChange)
{
    using namespace LancamentoRestaurante;
    const int alheio = abreNoutraEstacao();
    const auto meu = AbreConta(TipoConta::SelfService);
    ASSERT_TRUE(meu.has_value());
    // The returned key is greater than the account opened just before it elsewhere. A later insert
    // elsewhere does not change which key this call returned.
    EXPECT_GT(*meu, alheio);
    abreNoutraEstacao();  // another account after mine: my key stays mine
    EXPECT_EQ(status(*meu), "A");

    const Conta conta{TipoConta::SelfService, *meu};
    ASSERT_FALSE(DefineGarcon(conta, 7).isValid());
    EXPECT_EQ(TestDatabase::scalar("select Idgarcon from selfservice where IdSelfService = :i", {{"i", *meu}}).toInt(), 7);
    // An open account with no lines has a zero consumption, while a closed one yields no value at
    // all.
    EXPECT_EQ(Consumo(conta), Money());
    mudaNoutraEstacao(*meu, "F");
    EXPECT_EQ(DefineGarcon(conta, 7).message, contaEncerrada);
    EXPECT_EQ(CancelaConta(conta, "A").message, contaEncerrada);
    EXPECT_FALSE(Consumo(conta).has_value());
    EXPECT_EQ(status(*meu), "F");
}

} // namespace
