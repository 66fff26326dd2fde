/*
 * Tests the restaurant's main window: its tabs and poll timers at start, and the audit rows for
 * entering and leaving. It checks how the table polls pick up occupations made by another
 * connection without losing the user's table or typed input, and how they behave while the server
 * is unreachable or silent. It also covers opening an occupation from an icon, the table order and
 * quantity format, and the waiter fee in the occupied total. Helpers insert free tables, occupy a
 * table through a second connection so that only a poll can find it, and collect icon texts. Each
 * test calls inicia before inspecting the window.
 */
#include "DataSet.h"
#include "CronometroSql.h"
#include "FalhasDoServidor.h"
#include "Sql.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "consumo/EntradaConsumo.h"
#include "consumo/PainelConta.h"
#include "mesas/AbaMesas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {

class TfmSitMesaTest : public ProgramaTeste<TdmzDados> {
protected:
    // Inserts a free table and returns its id, found by name.
    static int novaMesa(const QString &nome)
    {
        TestDatabase::exec("insert into mesa (nome, situacao) values (:n, 'D')", {{"n", nome}});
        return TestDatabase::scalar("select idmesa from mesa where nome = :n", {{"n", nome}}).toInt();
    }
    // Another workstation opens an occupation.
    static void ocupaNoutraEstacao(int idMesa)
    {
        // Uses the second connection, so the window learns of the occupation only by reading
        // again.
        SqlQuery q(TestDatabase::otherWorkstation(), "insert into regmesa (IdMesa, Status, DataHora) values (:m, 'A', now())");
        q.bind("m", idMesa);
        // A failed insert stops only this helper; the test's later checks then fail.
        ASSERT_TRUE(q.exec());
    }
    // Icon texts in list order.
    static QStringList icones(QListWidget *lista)
    {
        QStringList nomes;
        for (int i = 0; i < lista->count(); ++i)
            nomes << lista->item(i)->text();
        return nomes;
    }
};

TEST_F(TfmSitMesaTest, StartsOnTheTablesWithItsTimersAndAuditsEntryAndExit)
{
    novaMesa("1");
    novaMesa("2");
    TfmSitMesa janela;
    janela.inicia();
    QStringList abas;
    for (int i = 0; i < janela.PageControl1->count(); ++i)
        abas << janela.PageControl1->tabText(i);
    // Tabs in this order, with the tables tab chosen.
    EXPECT_EQ(abas, (QStringList{"Mesas", "Pedidos", "Self-Service", "Caixa"}));
    EXPECT_EQ(janela.PageControl1->currentIndex(), 0);
    EXPECT_EQ(icones(janela.TabSheet1->lvMesa), (QStringList{"1", "2"}));
    // Each timer must be running with its interval in milliseconds.
    const std::pair<QTimer *, int> timers[] = {{janela.tmMesa, 3000},       {janela.TmPedidos, 10000},
                                               {janela.TimerMesa, 20000},   {janela.TimerPedido, 20000},
                                               {janela.TimerSelfService, 20000}, {janela.TimerCaixa, 20000}};
    for (const auto &[timer, intervalo] : timers) {
        EXPECT_TRUE(timer->isActive()) << qPrintable(timer->objectName());
        EXPECT_EQ(timer->interval(), intervalo) << qPrintable(timer->objectName());
    }
    // Entering records audit code 26; closing records code 27 exactly once.
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 26").toString(), "Entrada no módulo restaurante");
    janela.close();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 27").toInt(), 1);
}

TEST_F(TfmSitMesaTest, ThePollsShowAnotherWorkstationsTableAndKeepTheUsersTable)
{
    const int um = novaMesa("1"), dois = novaMesa("2");
    novaMesa("3");
    // Occupied before the window starts, so the first read already sees it.
    ocupaNoutraEstacao(dois);
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    // The occupied grid lists only table 2 and makes it current, which shows the table's panel.
    ASSERT_EQ(mesas.PesquisaMesas->recordCount(), 1);
    EXPECT_EQ(dmzDados->IdMesaAtual, dois) << "the occupied grid's table is the current one";
    EXPECT_FALSE(mesas.Panel4->isHidden());

    ocupaNoutraEstacao(um);
    // The icon poll re-reads all three tables, so table 1 now shows as occupied.
    mesas.tmMesaTimer();
    EXPECT_EQ(dmzDados->qyMesa->recordCount(), 3);
    dmzDados->qyMesa->locate("idmesa", um);
    EXPECT_EQ(dmzDados->qyMesa->value("situacao").toString(), "O") << "the icons were rebuilt from the new state";

    // A waiter is typing a line when the grid is read again.
    mesas.Consumo->EdCodItem->setText("7");
    mesas.Consumo->edDescricao->setText("REFRIGERANTE");
    mesas.Consumo->edQtd->setText("2");
    mesas.Consumo->EdObsConsumo->setText("GELADO");
    QStringList enviados;
    // The hook records every statement sent during the next poll and is cleared right after, so it
    // records nothing else.
    Sql::setStatementTimer([&enviados](const QString &sql, qint64) { enviados << sql; });
    mesas.TimerMesaTimer();
    Sql::setStatementTimer({});
    EXPECT_EQ(enviados.filter(QStringLiteral("from consumorefeicao")).size(), 1)
        << "the table's lines are read once a poll\n" << enviados.join(u'\n').toStdString();
    // Two tables are occupied now, yet the cursor stays on table 2, the one the user had.
    EXPECT_EQ(mesas.PesquisaMesas->recordCount(), 2);
    EXPECT_EQ(mesas.PesquisaMesas->value("idmesa").toInt(), dois) << "the re-read keeps the user's table";
    EXPECT_EQ(dmzDados->IdMesaAtual, dois);
    EXPECT_EQ(QStringList({mesas.Consumo->EdCodItem->text(), mesas.Consumo->edDescricao->text(), mesas.Consumo->edQtd->text(),
                           mesas.Consumo->EdObsConsumo->text()}),
              QStringList({"7", "REFRIGERANTE", "2", "GELADO"}))
        << "what the waiter types stays through the re-read";
    // Only table 3 is still free.
    EXPECT_EQ(mesas.PesquisaMesas2->recordCount(), 1);
}

// The box telling that the server is away leaves the restaurant's polls running under it: once the
// server answers they show what another workstation did meanwhile, whether or not it was closed.
TEST_F(TfmSitMesaTest, DuringAnOutageThePollsGoOnUnderTheBoxAndFindTheServerWhenItAnswers)
{
    const int um = novaMesa("1");
    novaMesa("2");
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    // No table is occupied at start.
    ASSERT_EQ(mesas.PesquisaMesas->recordCount(), 0);
    // Every poll ticks on each pass of the event loop.
    for (QTimer *poll : {janela.tmMesa, janela.TmPedidos, janela.TimerMesa, janela.TimerPedido, janela.TimerSelfService, janela.TimerCaixa}) {
        // An interval of 0 makes each timer fire on every pass of the event loop.
        poll->setInterval(0);
        poll->start();
    }

    // The outage starts here and lasts until volta is called.
    QuedaServidor queda;
    bool caixaAberta = false;
    // The callback runs while the outage box is open, so the polls it drives run under that box.
    caixas().whileOpen(FalhasDoServidor::servidorInalcancavel, [&] {
        caixaAberta = true;
        EXPECT_EQ(icones(mesas.lvMesa), (QStringList{"1", "2"})) << "the tables shown stay while the server is away";
        ocupaNoutraEstacao(um);
        queda.volta();
        // Ten passes let the polls run again against the answering server.
        for (int passada = 0; passada < 10; ++passada)
            QCoreApplication::processEvents();
        EXPECT_EQ(mesas.PesquisaMesas->recordCount(), 1) << "the server answers, the box is still open";
        ASSERT_TRUE(dmzDados->qyMesa->locate("idmesa", um));
        EXPECT_EQ(dmzDados->qyMesa->value("situacao").toString(), "O");
    });
    // A poll opens the box, so events are processed until it appears, giving up after 50 passes.
    for (int passada = 0; passada < 50 && !caixaAberta; ++passada)
        QCoreApplication::processEvents();
    ASSERT_TRUE(caixaAberta);
    // Only one box for the outage, even though every poll failed.
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "one box for the outage";
}

// A network gone silent holds the restaurant's window once, for the wait that finds it out: every
// poll ticking after it fails at once under the box, asking the network for no connection, and
// once the server answers the polls show what another workstation did meanwhile, the box gone.
TEST_F(TfmSitMesaTest, ASilentNetworkHoldsThePollsOnlyForTheWaitThatFindsItOut)
{
    const int um = novaMesa("1");
    TfmSitMesa janela;
    janela.inicia();
    // Replies to statements that read vw_pesquisa_mesa are held back, so the network looks silent
    // to the window.
    RespostaPerdida rede(QStringLiteral("from vw_pesquisa_mesa"), {}, RespostaPerdida::Perde::Retida);
    EXPECT_EQ(rede.tomadasPelosPolls(janela.tmMesa, {janela.tmMesa, janela.TmPedidos, janela.TimerMesa, janela.TimerPedido,
                                                     janela.TimerSelfService, janela.TimerCaixa}),
              1)
        << "a poll tried to reach the server on the window's thread (only the watcher's question may)";
    // Only one box for the whole silence.
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "one box for the silence";

    ocupaNoutraEstacao(um);
    // Replies flow again, and the program must reach the server before the poll is run by hand.
    rede.volta();
    ASSERT_TRUE(rede.programaAlcancaDeNovo());
    // Running the icon poll directly shows the occupation made meanwhile, and the box is no longer
    // telling.
    janela.TabSheet1->tmMesaTimer();
    ASSERT_TRUE(dmzDados->qyMesa->locate("idmesa", um));
    EXPECT_EQ(dmzDados->qyMesa->value("situacao").toString(), "O");
    EXPECT_FALSE(caixas().stillTelling());
}

// What could not be read is not taken for what is not there: choosing the table again, activating
// its icon or typing a product's or a dish's code while the server is away tells so, and the panel
// keeps the table it shows.
TEST_F(TfmSitMesaTest, AReadThatFailsIsToldAndThePanelKeepsItsTable)
{
    const int um = novaMesa("1");
    novaMesa("2");
    // Table 1 is occupied and then selected, so the panel shows it before each failing action.
    ocupaNoutraEstacao(um);
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    mesas.lvMesa->setCurrentItem(mesas.lvMesa->item(0));
    ASSERT_EQ(mesas.Label2->text(), "1");
    // Each action needs a fresh read from the server: the table, its icon, a product code or a
    // dish code.
    const struct Caso {
        const char *nome;
        std::function<void()> age;
    } casos[] = {
        {"the table chosen again", [&] { emit mesas.lvMesa->itemSelectionChanged(); }},
        {"its icon activated", [&] { emit mesas.lvMesa->itemActivated(mesas.lvMesa->item(0)); }},
        {"a product's code", [&] { mesas.Consumo->EdCodItem->setText("7"); emit mesas.Consumo->EdCodItem->editingFinished(); }},
        {"a dish's code", [&] { mesas.Consumo->EdCodPrato->setText("3"); emit mesas.Consumo->EdCodPrato->editingFinished(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas().clear();
        {
            // The outage lasts only while the action runs.
            QuedaServidor queda;
            c.age();
        }
        TestDatabase::scalar("select 1");  // the connection opened again: the next outage gets its box
        // Each action gives exactly one box and leaves the current table, its label and its panel
        // unchanged.
        EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
        EXPECT_EQ(dmzDados->IdMesaAtual, um);
        EXPECT_EQ(mesas.Label2->text(), "1");
        EXPECT_FALSE(mesas.Panel4->isHidden());
    }
}

TEST_F(TfmSitMesaTest, OccupyingFromTheIconsOpensTheTablesPanel)
{
    novaMesa("1");
    const int dois = novaMesa("2");
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    // The second icon is table 2, which is free.
    QListWidgetItem *icone = mesas.lvMesa->item(1);
    mesas.lvMesa->setCurrentItem(icone);
    // Answers yes to the occupation question the activation asks.
    caixas().answerNextYes();
    emit mesas.lvMesa->itemActivated(icone);  // double-click or Enter
    EXPECT_TRUE(caixas().saw("Deseja Ocupar A Mesa ??"));
    EXPECT_EQ(TestDatabase::scalar("select situacao from vw_pesquisa_mesa where idmesa = :m", {{"m", dois}}).toString(), "O");
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 20").toString(), "Ocupação da mesa 2");
    EXPECT_EQ(dmzDados->IdMesaAtual, dois);
    // The panel holds the new occupation's id.
    EXPECT_GT(mesas.idRegMesaAtual(), 0);
    EXPECT_FALSE(mesas.Panel4->isHidden());
    EXPECT_EQ(mesas.Label2->text(), "2");
    ASSERT_EQ(mesas.PesquisaMesas2->recordCount(), 1) << "the free grid no longer lists the occupied table";
    EXPECT_EQ(mesas.PesquisaMesas2->value("nome").toString(), "1");

    // Activating it again asks nothing and makes no second occupation.
    emit mesas.lvMesa->itemActivated(mesas.lvMesa->item(1));
    // Still only one occupation row, so the second activation used the open one.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from regmesa").toInt(), 1);
}

TEST_F(TfmSitMesaTest, TablesComeByNumberAndWholeQuantitiesShowNoDecimals)
{
    // Names go in out of order; compared as text, 12 would come before 3.
    for (const char *nome : {"12", "3", "30", "27"})
        ocupaNoutraEstacao(novaMesa(nome));
    // Two lines go to table 3: a whole 2 and a fractional 0,35.
    TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal, DataHora) "
                       "select r.IdRegMesa, d.descricao, d.quantidade, 10, 10, now() from regmesa r join mesa m on m.idmesa = r.IdMesa "
                       "join (select 'SANDUICHE NATURAL' as descricao, 2 as quantidade union all select 'SALADA', 0.35) d "
                       "where m.nome = '3'");
    TfmSitMesa janela;
    janela.inicia();
    AbaMesas &mesas = *janela.TabSheet1;
    QStringList ordem;
    for (int linha = 0; linha < mesas.GridAbertos->model()->rowCount(); ++linha)
        ordem << mesas.GridAbertos->model()->index(linha, 0).data().toString();
    // Grid rows sort by the number in the name: 3, 12, 27, 30.
    EXPECT_EQ(ordem, (QStringList{"3", "12", "27", "30"}));
    QStringList icones;
    for (int i = 0; i < mesas.lvMesa->count(); ++i)
        icones << mesas.lvMesa->item(i)->text();
    EXPECT_EQ(icones, ordem) << "the icons come in the grids' order";
    // The first table in that order becomes the current one.
    ASSERT_EQ(mesas.Label2->text(), "3");
    ASSERT_EQ(mesas.DBGrid2->model()->rowCount(), 2);
    // A whole quantity shows no decimals, while 0,35 shows three as 0,350.
    EXPECT_EQ(mesas.DBGrid2->model()->index(0, 1).data().toString(), "2");
    EXPECT_EQ(mesas.DBGrid2->model()->index(1, 1).data().toString(), "0,350");
}

TEST_F(TfmSitMesaTest, TheOccupiedTablesTotalAddsTheWaiterFeeAndAnUnsetFeeAddsNothing)
{
    const int mesa = novaMesa("1");
    ocupaNoutraEstacao(mesa);
    TestDatabase::exec("insert into consumorefeicao (IdRegMesa, Descricao, Quantidade, VUnitario, VTotal, DataHora) "
                       "select IdRegMesa, 'LASANHA', 2, 45, 90, now() from regmesa");
    const struct {
        QVariant comissao;
        const char *taxa, *total;
    } casos[] = {{QVariant(), "0,00", "90,00"}, {0, "0,00", "90,00"}, {10, "9,00", "99,00"}};
    for (const auto &caso : casos) {
        TestDatabase::exec("update config set comissaogarcon = :c", {{"c", caso.comissao}});
        // A new window for each case, so it reads the fee just set.
        TfmSitMesa janela;
        janela.inicia();
        AbaMesas &mesas = *janela.TabSheet1;
        const QString quando = "fee " + caso.comissao.toString();
        ASSERT_EQ(mesas.PesquisaMesas->recordCount(), 1) << qPrintable(quando);
        EXPECT_TRUE(mesas.Panel4->lbConsumo->text().endsWith("90,00")) << qPrintable(quando);
        EXPECT_TRUE(mesas.Panel4->lbTaxa->text().endsWith(caso.taxa)) << qPrintable(quando + ": " + mesas.Panel4->lbTaxa->text());
        EXPECT_TRUE(mesas.Panel4->lbTotal->text().endsWith(caso.total)) << qPrintable(quando + ": " + mesas.Panel4->lbTotal->text());
    }
}

} // namespace
