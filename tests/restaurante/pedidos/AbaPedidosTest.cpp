/*
 * Drives the orders tab through its widgets and actions against a test database, then checks what
 * each step stored in refeicao and what the tab, its grid and the recorded message boxes show. The
 * fixture seeds the configuration, a drink, a dish and a delivery person, and logs in a user of
 * today with no cash row. Each test builds its own tab and calls inicia. Answers to questions are
 * queued with answerNext before the action that asks, and handlers for modal windows are
 * registered with DialogDriver before the trigger that opens them. Other workstations are imitated
 * through a second connection or helpers that hold or cut a read.
 */
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "IniFile.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "ReportPreview.h"
#include "CronometroSql.h"
#include "Sql.h"
#include "cadastros/TFmClientes.h"
#include "cadastros/TFmPrestadores.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/LancamentoRestaurante.h"
#include "conta/TFmADDPagOuAdia.h"
#include "conta/TFmFechaConta.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"
#include "inicio/TdmzDados.h"
#include "pedidos/AbaPedidos.h"

#include <QAction>
#include <functional>
#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A restaurant with a drink and a dish, a delivery fee of R$ 5,00 and a delivery person; the
// operator is a user of today with no cash row yet.
class AbaPedidosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // ArqIni points at a file inside the fixture's own temporary directory, so settings read
        // or written during a test live only as long as that test; pasta is a member, so it
        // already exists here.
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        // Report previews go to a recorder instead of a window; TearDown puts the preview-window
        // handler back, so the swap ends with the test.
        ReportPreview::Recorder::install();
        criaUsuario(QStringLiteral("NOVO"), QStringLiteral("S"));
        dados->LoginAtual = QStringLiteral("NOVO");
        // Fee on at 5, AlteraEntregador 'N' so choosing a delivery person leaves the state alone
        // (checked in the first test), and an empty restaurant printer.
        TestDatabase::exec("update config set UsaTxEntrega = 'S', TxEntrega = 5, AlteraEntregador = 'N', impressoraRestaurante = '',"
                           " topo1 = 'RESTAURANTE'");
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        // Priced so the first test's totals follow: two drinks at 6,00 plus one pizza at 40,00
        // give 52,00, and the fee of 5,00 makes 57,00.
        TestDatabase::exec("insert into estoque (idestoque, descricao, quantidade, venda, idgrupoestoque) values (7, 'REFRIGERANTE', 10, 6.00, 1)");
        TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (1, 'PIZZA', 40.00, 'PIZZA', 'N')");
        TestDatabase::exec("insert into prestadores (idprestador, Nome) values (1, 'JOAO MOTO')");
    }
    void TearDown() override
    {
        // The handler is restored before the base TearDown runs, while the fixture is still whole.
        ReportPreview::setHandler(ReportPreview::previewWindow());
        ProgramaTeste::TearDown();
    }
    static QString estado(int id)
    {
        // Reads the state straight from the table rather than the grid, so a test can tell what
        // was stored apart from what the tab shows.
        return TestDatabase::scalar("select Status from refeicao where IdRefeicao = :i", {{"i", id}}).toString();
    }
    // Reads a field of the grid's current row; a null value comes back as an empty string, which
    // the client check after the double click relies on.
    static QString gradeMostra(AbaPedidos &aba, const char *campo) { return aba.PesquisaPedido->value(QString::fromLatin1(campo)).toString(); }
    // Opens an order of type 'P' in state 'A' and hands back its id, taken as the largest
    // IdRefeicao, which holds only while nothing else inserts in between.
    static void novoPedido(int &id)
    {
        TestDatabase::exec("insert into refeicao (Tipo, Status, Data) values ('P', 'A', now())");
        id = TestDatabase::scalar("select max(IdRefeicao) from refeicao").toInt();
    }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(AbaPedidosTest, ANewUserTakesADeliveryOrderThroughItsStatesToTheClosingWithTheDeliveryFee)
{
    AbaPedidos aba;
    aba.inicia();
    // Before any order is chosen the order panel is hidden, the heading asks for one and the total
    // is zero.
    EXPECT_TRUE(aba.PainelRefeicao->isHidden());
    EXPECT_EQ(aba.Label20->text(), "SELECIONE UM PEDIDO");
    EXPECT_EQ(aba.LbTotalPedido->text(), "Total R$ 0,00");

    // "Novo": the order opens and the client registry comes up for it; a new client is typed
    // and given to the order.
    caixas().answerNextYes();  // Deseja Abrir Um Novo Pedido ??
    // Registered before acNovo fires, because the client registry opens modally inside that action
    // and the handler must be waiting when it shows.
    DialogDriver::whenShown<TFmClientes>([](TFmClientes *clientes) {
        EXPECT_TRUE(clientes->BtLancaCliente->isVisible());
        clientes->DBNavigator1->click(DataSetNavigator::Button::Insert);
        QTest::keyClicks(clientes->DBEdit1, "ANA ENTREGA");
        QTest::keyClicks(clientes->DBEdit2, "RUA DAS FLORES 10");
        QTest::keyClicks(clientes->DBEdit3, "3333-4444");
        clientes->BtLancaCliente->click();  // saves the client and gives it to the order
    });
    aba.acNovo->trigger();
    // The order acNovo just opened, as the largest id, since the table was empty.
    const int id = TestDatabase::scalar("select max(IdRefeicao) from refeicao").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(estado(id), "A");
    EXPECT_EQ(dmzDados->IdPedidoAtual, id);
    EXPECT_FALSE(aba.PainelRefeicao->isHidden());
    EXPECT_EQ(aba.Label19->text(), QStringLiteral("Pedido Nº %1").arg(id));
    EXPECT_EQ(aba.EdCliente->text(), "ANA ENTREGA");
    EXPECT_EQ(gradeMostra(aba, "Endereco"), "RUA DAS FLORES 10");
    ASSERT_EQ(aba.ListPedidos->count(), 1);

    // Two drinks and a pizza.
    aba.Consumo->EdCodItem->setText("7");
    // setText does not emit editingFinished, so it is emitted by hand to make the entry look the
    // code up; the dish at the next lines needs the same.
    emit aba.Consumo->EdCodItem->editingFinished();
    aba.Consumo->edQtd->setText("2");
    aba.Consumo->btQtd->click();
    aba.Consumo->EdCodPrato->setText("1");
    emit aba.Consumo->EdCodPrato->editingFinished();
    // The dish keeps its default quantity, which the 52,00 below shows to be 1.
    aba.Consumo->btQtdP->click();
    EXPECT_EQ(aba.qyItensPedido->recordCount(), 2);
    EXPECT_EQ(aba.LbConsPedido->text(), "Consumo R$ 52,00");
    EXPECT_EQ(aba.LbTxEntregaPedido->text(), "Tx.Entrega R$ 5,00");
    EXPECT_EQ(aba.LbTotalPedido->text(), "Total R$ 57,00");

    // Ready, then the delivery person, then out for delivery.
    aba.acPronto->trigger();
    EXPECT_EQ(estado(id), "P");
    EXPECT_EQ(gradeMostra(aba, "Status"), "PRONTO");
    // The delivery-person search is answered by moving to prestador 1 and accepting.
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *pesquisa) {
        EXPECT_EQ(pesquisa->lbDescricao->text(), "Pesquisa De Prestadores");
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idprestador"), 1));
        pesquisa->accept();
    });
    aba.BotPrestador->click();
    EXPECT_EQ(aba.EdPrestador->text(), "JOAO MOTO");
    // With AlteraEntregador 'N', choosing a delivery person does not move the order on from 'P'.
    EXPECT_EQ(estado(id), "P") << "AlteraEntregador is not S";
    aba.acEntregando->trigger();
    EXPECT_EQ(estado(id), "E");
    EXPECT_EQ(gradeMostra(aba, "Status"), "ENTREGANDO");
    // The order's icon tooltip in the list now names the delivery person.
    EXPECT_NE(aba.ListPedidos->item(0)->toolTip().indexOf("Prestador : JOAO MOTO"), -1);

    // Closed with R$ 60,00 in cash: the delivery fee is on the order and the change given back.
    DialogDriver::whenShown<TFmFechaConta>([this](TFmFechaConta *fm) {
        EXPECT_EQ(fm->Tipo, "Pedido");
        EXPECT_EQ(fm->edTxEntrega->text(), "5,00");
        EXPECT_EQ(fm->edCliente->text(), "ANA ENTREGA");
        EXPECT_EQ(fm->lbTotal->text(), "FALTAM R$ 57,00");
        // The payment dialog opens from inside the closing window, so its handler is registered
        // within the closing handler, before acAdicionaPagamento.
        DialogDriver::whenShown<TFmADDPagOuAdia>([](TFmADDPagOuAdia *d) {
            d->cbFormaPagamento->setCurrentIndex(d->cbFormaPagamento->findText("DINHEIRO"));
            d->edValor->setText("60,00");
            d->btSalvar->click();
        });
        fm->acAdicionaPagamento->trigger();
        // 60,00 paid against 57,00 leaves 3,00 of change.
        EXPECT_EQ(fm->lbTotal->text(), "TROCO DE R$ 3,00");
        caixas().answerNextYes();  // Deseja Finalizar A Conta ??
        // The user has no cash row yet, so finishing asks to open the cash; TfmPrecDir then takes
        // an opening amount of 0,00.
        caixas().answerNextYes();  // Deseja abrir o caixa agora?
        DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *d) {
            d->Edit1->setText("0,00");
            d->Button2->click();
        });
        fm->Button2->click();
        // If the closing window is still open after Button2, rejecting it ends its modal loop so
        // the test can go on.
        if (fm->isVisible())
            fm->reject();
    });
    aba.BotFechar->click();
    EXPECT_TRUE(caixas().saw("Pedido Finalizado Com Sucesso !!")) << caixas().texts().join(" | ").toStdString();
    // Stored as finished, with the fee 5, the consumption 52 and the final 57.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws(' | ', Status, TxEntrega, VTotal, VFinal) from refeicao where IdRefeicao = :i",
                                   {{"i", id}}).toString(),
              "F | 5.00 | 52.00 | 57.00");
    EXPECT_EQ(aba.ListPedidos->count(), 0);
    EXPECT_TRUE(aba.PesquisaPedido->isEmpty());
    EXPECT_TRUE(aba.PainelRefeicao->isHidden());
}

TEST_F(AbaPedidosTest, AStateChangedAtAnotherWorkstationIsReportedAndShownNotOverwritten)
{
    int id = 0;
    novoPedido(id);
    AbaPedidos aba;
    aba.inicia();
    ASSERT_EQ(gradeMostra(aba, "Status"), "ABERTO");
    // Written through a second connection, so the tab still holds ABERTO when acPronto runs.
    SqlQuery outra(TestDatabase::otherWorkstation(), "update refeicao set Status = 'E' where IdRefeicao = :i");
    outra.bind("i", id);
    ASSERT_TRUE(outra.exec());
    caixas().clear();
    aba.acPronto->trigger();
    // The change is refused with contaAlterada, the other desk's 'E' stays, and the grid is
    // refreshed to show it.
    EXPECT_EQ(caixas().lastText(), LancamentoRestaurante::contaAlterada);
    EXPECT_EQ(estado(id), "E");
    EXPECT_EQ(gradeMostra(aba, "Status"), "ENTREGANDO") << "the grid shows the order as it is now";

    // Cancelled elsewhere: cancelling here says so and the order leaves the lists.
    TestDatabase::exec("update refeicao set Status = 'C' where IdRefeicao = :i", {{"i", id}});
    caixas().clear();
    // Cancelling an order already cancelled elsewhere reports contaEncerrada and drops it from the
    // grid and the icon list.
    aba.BotCancelar->click();
    EXPECT_EQ(caixas().lastText(), LancamentoRestaurante::contaEncerrada);
    EXPECT_TRUE(aba.PesquisaPedido->isEmpty());
    EXPECT_EQ(aba.ListPedidos->count(), 0);
}

// The grid's poll, every 20 s at every workstation, reads the current order's lines once: they
// were read twice, for the grid's new rows and again for its current row.
TEST_F(AbaPedidosTest, ThePollReadsTheCurrentOrdersLinesOnce)
{
    int id = 0;
    novoPedido(id);
    AbaPedidos aba;
    aba.inicia();
    ASSERT_EQ(gradeMostra(aba, "idrefeicao").toInt(), id);
    QStringList enviados;
    // Every SQL text sent during one poll is collected; clearing the timer at once after keeps
    // later statements out of the list.
    Sql::setStatementTimer([&enviados](const QString &sql, qint64) { enviados << sql; });
    aba.TimerPedidoTimer();
    Sql::setStatementTimer({});
    // Exactly one statement reads consumorefeicao; the join prints all of them when this fails.
    EXPECT_EQ(enviados.filter(QStringLiteral("from consumorefeicao")).size(), 1) << enviados.join(u'\n').toStdString();
    // The lines query is bound to the order on the grid's current row.
    EXPECT_EQ(aba.qyItensPedido->param(QStringLiteral("PIdRefeicao")).toInt(), id);
}

// The poll keeps the order the person chose in the grid, also when an order was added elsewhere
// meanwhile.
TEST_F(AbaPedidosTest, ThePollKeepsTheChosenOrder)
{
    int primeiro = 0, segundo = 0, terceiro = 0;
    novoPedido(primeiro);
    novoPedido(segundo);
    novoPedido(terceiro);
    AbaPedidos aba;
    aba.inicia();
    // The grid is moved to the middle of three orders; a fourth is then added behind the tab's
    // back, so the poll must grow to four rows yet stay on segundo.
    ASSERT_TRUE(aba.PesquisaPedido->locate(QStringLiteral("idrefeicao"), segundo));
    int outro = 0;
    novoPedido(outro);
    aba.TimerPedidoTimer();
    EXPECT_EQ(aba.PesquisaPedido->recordCount(), 4);
    EXPECT_EQ(gradeMostra(aba, "idrefeicao").toInt(), segundo);
    EXPECT_EQ(aba.qyItensPedido->param(QStringLiteral("PIdRefeicao")).toInt(), segundo);
}

// A delivery fee or an order's consumption that could not be read (a lock another desk holds, a
// query interrupted) is told, never taken for 0,00: the grid keeps the fee it showed and no closing
// window opens on a consumption of nothing.
TEST_F(AbaPedidosTest, AFeeOrConsumptionThatCouldNotBeReadIsNoZero)
{
    int id = 0;
    novoPedido(id);
    AbaPedidos aba;
    aba.inicia();
    // The fee of 5 from SetUp, as 500 cents, before any read fails.
    ASSERT_EQ(Money::fromVariant(aba.PesquisaPedido->value("TxEntrega")), Money::fromCents(500));
    caixas().clear();
    {
        // The helper lives to the end of the block; interrompeu tells whether the read matching
        // the pattern was cut off.
        const auto outraEstacao = interrompeLeitura("config", "%UsaTxEntrega, TxEntrega from config%");
        aba.AtualizaPedido(id);
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    // One box tells the failure, and the grid keeps 5,00 rather than taking 0,00.
    EXPECT_EQ(caixas().boxes().size(), 1u);
    EXPECT_EQ(Money::fromVariant(aba.PesquisaPedido->value("TxEntrega")), Money::fromCents(500));

    caixas().clear();
    bool fechamentoAberto = false;
    DialogDriver::whenShown<TFmFechaConta>([&fechamentoAberto](TFmFechaConta *fm) {
        fechamentoAberto = true;
        fm->reject();
    });
    {
        // Cuts the consumption sum read by the closing; the handler above must never run, since
        // the window may not open on a failed sum.
        const auto outraEstacao = interrompeLeitura("consumorefeicao", "%sum(VTotal), 0) from consumorefeicao%");
        aba.BotFechar->click();
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    DialogDriver::stopWaiting();
    EXPECT_FALSE(fechamentoAberto);
    EXPECT_EQ(caixas().boxes().size(), 1u) << caixas().texts().join(" | ").toStdString();
    // Nothing was closed: the order stays open.
    EXPECT_EQ(estado(id), "A");
}

// Cancelling a line: a connection lost in the middle is a failure and reads as one (the error
// box), a line another desk deleted is a refusal (the warning); either way the words alone.
TEST_F(AbaPedidosTest, ACancelledLinesFailureIsToldAsAFailureAndARefusalAsARefusal)
{
    int id = 0;
    novoPedido(id);
    DatabaseError erro;
    // One line is posted so each case below has exactly one line to cancel.
    ASSERT_TRUE(LancamentoRestaurante::LancaItem({LancamentoRestaurante::TipoConta::Pedido, id}, {7, 0, 1000, {}}, &erro));
    AbaPedidos aba;
    aba.inicia();
    // Each case sets up the other desk's interference and the second box it should produce: its
    // words, icon and caption.
    const struct Caso {
        const char *nome;
        std::function<std::unique_ptr<EstacaoConcorrente>()> outraEstacao;
        const char *texto;
        Messages::Icon icone;
        const char *titulo;
    } casos[] = {
        {"the connection lost",
         [id] {
             // The connection is dropped during the locking read of the order's status, the case
             // that must read as a failure.
             return derrubaNoMeio({QStringLiteral("select Status from refeicao where IdRefeicao = %1 for update").arg(id)},
                                  QStringLiteral("%from refeicao where%for update%"));
         },
         "A conexão com o servidor do banco de dados caiu durante a operação.\n"
         "Nada foi gravado: repita a operação quando o servidor responder.",
         Messages::Icon::Error, "Erro"},
        {"the line deleted at another desk",
         [] {
             // A plain delete needs no helper to keep alive, so nothing is returned.
             TestDatabase::exec("delete from consumorefeicao");
             return nullptr;
         },
         "Este item foi excluído em outra estação.", Messages::Icon::Warning, "Aviso"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Reloaded each round, so the tab holds the one line again before the next case.
        aba.AtualizaPedido(id);
        ASSERT_EQ(aba.qyItensPedido->recordCount(), 1);
        caixas().clear();
        {
            // The interference lives only across the trigger; leaving the block ends it before the
            // boxes are checked.
            const auto outra = c.outraEstacao();
            aba.acCancelarItem->trigger();
        }
        // Only the second box, the outcome, is compared; the texts are printed when the count
        // differs.
        ASSERT_EQ(caixas().boxes().size(), 2u) << caixas().texts().join(" | ").toStdString();
        EXPECT_EQ(caixas().boxes()[1].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(caixas().boxes()[1].icon, c.icone);
        EXPECT_EQ(caixas().boxes()[1].caption, QString::fromUtf8(c.titulo));
    }
}

TEST_F(AbaPedidosTest, CancellingClientAndProviderRemovalAndTheDeliveryFeeBySettings)
{
    int id = 0;
    novoPedido(id);
    TestDatabase::exec("insert into clientepedidos (IdClienteRapido, Nome) values (1, 'MARIA')");
    TestDatabase::exec("update refeicao set idcliente = 1, idprestador = 1 where IdRefeicao = :i", {{"i", id}});
    struct Caso {
        QVariant usa;
        QVariant taxa;
        const char *txEntrega;
        const char *total;
    };
    // One line of 97, so each case's total is 97 plus its fee.
    TestDatabase::exec("insert into consumorefeicao (IdRefeicao, IdEstoque, Descricao, Quantidade, VUnitario, VTotal) "
                       "values (:i, 7, 'REFRIGERANTE', 1, 97, 97)", {{"i", id}});
    // The closing window's rule: only "S" charges the fee, and a missing fee adds nothing.
    const Caso casos[] = {{"S", 5.555, "5.56", "102.56"}, {"N", 5, "0.00", "97.00"}, {QVariant(), 4, "0.00", "97.00"},
                          {"S", QVariant(), "0.00", "97.00"}};
    AbaPedidos aba;
    aba.inicia();
    auto centavos = [&aba](const char *campo) {
        const QVariant v = aba.PesquisaPedido->value(QString::fromLatin1(campo));
        // A null shows as "NULL", so a missing value fails differently from 0,00.
        return v.isNull() ? QStringLiteral("NULL") : QString::number(v.toDouble(), 'f', 2);
    };
    for (const Caso &c : casos) {
        // Written, then polled: "S" with 5.555 rounds to a fee of 5.56 and a total of 102.56; "N",
        // a null flag or a null fee each give 0.00 and 97.00.
        TestDatabase::exec("update config set UsaTxEntrega = :u, TxEntrega = :t", {{"u", c.usa}, {"t", c.taxa}});
        aba.TimerPedidoTimer();
        EXPECT_EQ(centavos("TxEntrega"), c.txEntrega) << c.usa.toString().toStdString();
        EXPECT_EQ(centavos("VlFinal"), c.total);
        // The label shows the same total with a decimal comma.
        EXPECT_EQ(aba.LbTotalPedido->text(), "Total R$ " + QString::fromLatin1(c.total).replace(u'.', u','));
    }

    // A double click on the names takes them off the order.
    EXPECT_EQ(aba.EdCliente->text(), "MARIA");
    // One event object serves both fields.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aba.EdCliente, &duplo);
    QCoreApplication::sendEvent(aba.EdPrestador, &duplo);
    EXPECT_EQ(aba.EdCliente->text(), "");
    EXPECT_EQ(gradeMostra(aba, "Cliente"), "");
    // coalesce is null only when both the client and the delivery person were taken off.
    EXPECT_TRUE(TestDatabase::scalar("select coalesce(idcliente, idprestador) from refeicao").isNull());

    // Order codes take three digits; the dish's own messages.
    QTest::keyClicks(aba.Consumo->EdCodPrato, "1234");
    // The dish code field holds three characters at most.
    EXPECT_EQ(aba.Consumo->EdCodPrato->text(), "123") << "a fourth digit is not taken";
    aba.Consumo->EdCodPrato->clear();
    caixas().clear();
    aba.Consumo->btQtdP->click();
    EXPECT_EQ(caixas().lastText(), "Informe o Prato!");
    aba.Consumo->EdCodPrato->setText("1");
    emit aba.Consumo->EdCodPrato->editingFinished();
    aba.Consumo->edQtdP->setText("0");
    // A quantity of 0 is refused with its own message.
    aba.Consumo->btQtdP->click();
    EXPECT_EQ(caixas().lastText(), "Informe a quantidade do Prato!");

    // Cancelling asks, and the order leaves the lists with an audit row.
    caixas().clear();
    // Ok answers the OkCancel question that cancelling asks.
    caixas().answerNext(Messages::Answer::Ok);
    aba.acCancelar->trigger();
    const auto pergunta = std::find_if(caixas().boxes().begin(), caixas().boxes().end(),
                                       [](const Messages::Box &b) { return b.text == "Deseja Cancelar A Conta ??"; });
    ASSERT_NE(pergunta, caixas().boxes().end());
    EXPECT_EQ(pergunta->buttons, Messages::Buttons::OkCancel);
    EXPECT_EQ(estado(id), "C");
    EXPECT_TRUE(aba.PesquisaPedido->isEmpty());
    // The cancellation leaves exactly one anormal row with codigo 21.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 21").toInt(), 1);
}

TEST_F(AbaPedidosTest, TheIconTooltipTheEmptyGridAndTheClientRegistryWithoutAClient)
{
    // Labels are padded to line up, the time shows as hh:mm, and an empty delivery person leaves
    // its label with nothing after it.
    EXPECT_EQ(AbaPedidos::MontaDicaPedido(12, QDateTime(QDate(2026, 1, 2), QTime(19, 5)), "ANA", "", "PEDRO"),
              "Pedido      : 12\nHora         : 19:05\nCliente      : ANA\nPrestador : \nGarçon     : PEDRO");

    // A double click on the empty grid asks for a new order; declined, none opens.
    {
        AbaPedidos aba;
        aba.inicia();
        caixas().clear();
        caixas().answerNextNo();
        QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Item views take mouse events on their viewport, so the double click is sent there.
        QCoreApplication::sendEvent(aba.GridPedidos->viewport(), &duplo);
        EXPECT_TRUE(caixas().saw("Deseja Abrir Um Novo Pedido ??"));
        EXPECT_EQ(TestDatabase::scalar("select count(*) from refeicao").toInt(), 0);
    }

    TFmClientes plano;
    // isVisibleTo checks the button against its window without showing it: a registry tied to no
    // order hides BtLancaCliente.
    EXPECT_FALSE(plano.BtLancaCliente->isVisibleTo(&plano)) << "opened as a plain registry";

    int id = 0;
    novoPedido(id);
    TFmClientes clientes;
    clientes.defineIdPedido(id);
    clientes.show();
    caixas().clear();
    // Tied to an order but with no client chosen, giving a client only warns.
    clientes.BtLancaClienteClick();
    EXPECT_EQ(caixas().lastText(), "Selecione Ou Cadastre Um Cliente !!");
    EXPECT_TRUE(clientes.isVisible()) << "the registry stays open";

    // The history shows the client's orders and the lines of the one chosen.
    TestDatabase::exec("insert into clientepedidos (IdClienteRapido, Nome) values (3, 'ZECA')");
    TestDatabase::exec("update refeicao set idcliente = 3, VTotal = 12 where IdRefeicao = :i", {{"i", id}});
    TestDatabase::exec("insert into consumorefeicao (IdRefeicao, Descricao, Quantidade, VUnitario, VTotal) values (:i, 'SUCO', 2, 6, 12)",
                       {{"i", id}});
    clientes.abre();
    ASSERT_TRUE(clientes.qyClientes->locate("IdClienteRapido", 3));
    // The history is read only when its tab becomes current, which setCurrentWidget does on the
    // next line.
    EXPECT_FALSE(clientes.qyHistorico->isOpen()) << "read only on its tab";
    clientes.PageControl1->setCurrentWidget(clientes.historico);
    EXPECT_EQ(clientes.qyHistorico->recordCount(), 1);
    EXPECT_EQ(clientes.qyItensHistorico->value("Descricao").toString(), "SUCO");

    TFmPrestadores prestadores;
    EXPECT_EQ(prestadores.lbDescricao->text(), "Prestadores de Serviço");
    // The providers window lists the delivery person seeded in SetUp.
    EXPECT_EQ(prestadores.qyPrestadores->value("Nome").toString(), "JOAO MOTO");
}

// At 1366 pixels the orders grid is wider than its half of the tab: the address, its last
// column, is reached by scrolling and then shows whole.
TEST_F(AbaPedidosTest, TheLastColumnOfTheOrdersGridShowsTheWholeAddress)
{
    TestDatabase::exec("insert into clientepedidos (IdClienteRapido, Nome, Endereco, Telefone1)"
                       " values (1, 'FRANCISCA DA SILVA PEREIRA', 'RUA DOUTOR JOAQUIM NABUCO DE ALMEIDA, 1234 APTO 501', '30000629')");
    TestDatabase::exec("insert into refeicao (Tipo, Status, Data, idcliente, idprestador) values ('P', 'E', now(), 1, 1)");
    AbaPedidos aba;
    // Sized and shown before inicia so the grid lays out at real width; processEvents lets pending
    // layout finish before measuring.
    aba.resize(1366, 650);
    aba.show();
    aba.inicia();
    QCoreApplication::processEvents();
    const int endereco = aba.GridPedidos->model()->columnCount() - 1;
    ASSERT_EQ(aba.GridPedidos->model()->headerData(endereco, Qt::Horizontal).toString(), "Endereco");
    // sizeHintForColumn is public only on QAbstractItemView, hence the cast; the address section
    // must be at least as wide as its widest content.
    EXPECT_GE(aba.GridPedidos->horizontalHeader()->sectionSize(endereco), static_cast<QAbstractItemView *>(aba.GridPedidos)->sizeHintForColumn(endereco));
}

} // namespace
