#include "Clock.h"
#include "DataSet.h"
#include "FalhasDoServidor.h"
#include "quartos/ListasQuartos.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "Sql.h"
#include "SqlTrace.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QDateTime agora(QDate(2024, 7, 3), QTime(10, 0));

class ListasQuartosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return agora; });
        dados->CaminhoApp = pasta.path() + u'/';
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values (1, 'STD', 100, 150)");
        TestDatabase::exec("insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values "
                           "(1, '101', 'B', 1, 'D'), (2, '102', 'A', 1, 'D'), (3, '103', 'C', 1, 'D'), (4, '104', 'D', 1, 'A')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N'), (2, 'BIA', 'N')");
        janela = std::make_unique<TfmMain>();
        listas = janela->listas;
    }
    void TearDown() override
    {
        janela.reset();
        SqlTrace::stop();
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static QString situacao(int idQuarto)
    {
        return TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", idQuarto}}).toString();
    }
    static int auditorias(int codigo, const QString &texto)
    {
        return TestDatabase::scalar("select count(*) from anormal where codigo = :c and descricao like :t",
                                    {{"c", codigo}, {"t", QStringLiteral("%") + texto}})
            .toInt();
    }
    static void outraEstacao(const QString &sql)
    {
        QSqlQuery q(TestDatabase::otherWorkstation());
        ASSERT_TRUE(q.exec(sql));
    }
    // Two reservations arriving today, the first for ANA, the second for BIA, their rooms reserved.
    static void duasReservasHoje(int reserva1, int quarto1, int reserva2, int quarto2)
    {
        TestDatabase::exec("update quarto set situacao = 'R' where idquarto in (:q1, :q2)", {{"q1", quarto1}, {"q2", quarto2}});
        TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                           "values (:r1, :q1, '2024-06-01', '2024-07-03', '2024-07-05', 1, 'R', 'ADMIN'), "
                           "(:r2, :q2, '2024-06-01', '2024-07-03', '2024-07-06', 2, 'R', 'ADMIN')",
                           {{"r1", reserva1}, {"q1", quarto1}, {"r2", reserva2}, {"q2", quarto2}});
    }
    QStringList nomes(DataSet *ds)
    {
        QStringList lista;
        for (int i = 0; i < ds->recordCount(); ++i)
            lista << ds->valueAt(i, ds->fieldIndex("nome")).toString();
        return lista;
    }

    QTemporaryDir pasta;
    std::unique_ptr<TfmMain> janela;
    ListasQuartos *listas = nullptr;
};

TEST_F(ListasQuartosTest, FreeListOrderFollowsTheSettingAndTheFirstBuild)
{
    EXPECT_TRUE(ListasQuartos::sqlDesocupado("2", true).endsWith("order by q.nome"));
    EXPECT_TRUE(ListasQuartos::sqlDesocupado("1", true).endsWith("order by q.descricao"));
    EXPECT_TRUE(ListasQuartos::sqlDesocupado("2").endsWith("order by s.preconormal"));
    EXPECT_TRUE(ListasQuartos::sqlDesocupado("9").endsWith("where q.situacao = 'D'"));
    EXPECT_TRUE(ListasQuartos::sqlOcupado("2").endsWith("h.status = 'A'"));
    EXPECT_TRUE(ListasQuartos::sqlArrumando("1").endsWith("order by descricao"));

    TestDatabase::exec("update config set ordemexibicao = '1'");
    dados->leConfiguracao();
    listas->montaDesocupado(true);
    EXPECT_EQ(nomes(dados->qyDesocupado), (QStringList{"102", "101", "103"}));
}

TEST_F(ListasQuartosTest, PollRebuildsOnlyOnANewSignatureAndKeepsTheRoom)
{
    TestDatabase::exec("update config set ordemexibicao = '0'");
    dados->leConfiguracao();
    listas->tmDesocupadoTimer();
    EXPECT_EQ(listas->assinatura(janela->tmDesocupado), "1;2;3;");
    EXPECT_TRUE(janela->btAbrirConta->isEnabled());
    EXPECT_TRUE(listas->abreMenu(listas->pmAbrir));
    dados->qyDesocupado->locate("idquarto", 3);

    // Another workstation frees room 104 and occupies 101: the user's row stays on 103.
    outraEstacao("update quarto set situacao = 'D' where idquarto = 4");
    outraEstacao("update quarto set situacao = 'O' where idquarto = 1");
    listas->tmDesocupadoTimer();
    EXPECT_EQ(nomes(dados->qyDesocupado), (QStringList{"102", "103", "104"}));
    EXPECT_EQ(dados->qyDesocupado->value("idquarto").toInt(), 3);

    // The same rooms: no rebuild, the cursor is left where the user put it.
    dados->qyDesocupado->first();
    listas->tmDesocupadoTimer();
    EXPECT_EQ(dados->qyDesocupado->value("idquarto").toInt(), 2);

    outraEstacao("update quarto set situacao = 'O'");
    listas->tmDesocupadoTimer();
    EXPECT_FALSE(janela->btAbrirConta->isEnabled());
    EXPECT_FALSE(listas->Abrirconta1->isVisible());
    EXPECT_FALSE(listas->abreMenu(listas->pmAbrir));
}

// An untouched desk sends only the reserved list's poll: filling the lists and the window handing
// the focus to the free list are not a use; the user's entering a grid or moving to another column is.
TEST_F(ListasQuartosTest, OnlyAGridTheUserUsedPolls)
{
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto = 3");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 3, 1, 'A', '2024-07-01', 0, '')");
    janela->iniciaSessao();
    janela->restauraJanela();
    QFocusEvent ativada(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(janela->DBGrid2, &ativada);
    listas->montaOcupado(true);
    listas->montaDesocupado(true);
    ASSERT_TRUE(janela->DBGrid3->currentIndex().isValid());
    EXPECT_FALSE(janela->tmDesocupado->isActive());
    EXPECT_FALSE(janela->tmOcupado->isActive());
    EXPECT_FALSE(janela->tmArrumando->isActive());
    EXPECT_TRUE(janela->tmReservado->isActive());

    QFocusEvent clique(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(janela->DBGrid2, &clique);
    EXPECT_TRUE(janela->tmDesocupado->isActive());
    janela->DBGrid3->setCurrentIndex(janela->DBGrid3->model()->index(0, 2));
    EXPECT_TRUE(janela->tmOcupado->isActive());
    EXPECT_FALSE(janela->tmArrumando->isActive());
}

// The menus advertise Ctrl+W on the free list and Ctrl+C on the reserved list: the keys work on
// the list itself, with no menu open.
TEST_F(ListasQuartosTest, WalkInAndCheckInKeysWorkFromTheirLists)
{
    struct Caso {
        QTableView *grade;
        QAction *acao;
        Qt::Key tecla;
    };
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    for (const Caso &caso : {Caso{janela->DBGrid2, listas->Abrirconta1, Qt::Key_W}, Caso{janela->DBGrid8, listas->Abriconta1, Qt::Key_C}}) {
        // The dialog the action opens is the window's business: here only its request is seen.
        QObject::disconnect(caso.acao, &QAction::triggered, janela.get(), nullptr);
        QSignalSpy pedido(caso.acao, &QAction::triggered);
        caso.grade->setFocus();
        QTest::keyClick(caso.grade, caso.tecla, Qt::ControlModifier);
        EXPECT_EQ(pedido.count(), 1) << caso.acao->text().toStdString();
    }
}

TEST_F(ListasQuartosTest, RoomStateActionsWriteTheirPeriodsAndAudits)
{
    listas->montaDesocupado(true);
    dados->qyDesocupado->locate("idquarto", 2);
    listas->Indisponvel1Click();
    EXPECT_EQ(situacao(2), "A");
    EXPECT_EQ(TestDatabase::scalar("select datafim from quarto where idquarto = 2").toDateTime(), agora.addSecs(3456));
    EXPECT_EQ(auditorias(10, "102"), 1);
    EXPECT_EQ(nomes(dados->qyArrumando), (QStringList{"102", "104"}));

    listas->IndisponibilizarTodos1Click();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from quarto where situacao = 'A' and datafim = :f", {{"f", agora.addDays(1)}}).toInt(), 2);
    EXPECT_TRUE(dados->qyDesocupado->isEmpty());
    EXPECT_FALSE(listas->abreMenu(listas->pmAbrir));

    dados->qyArrumando->locate("idquarto", 4);
    listas->Liberarquartoparauso1Click();
    EXPECT_EQ(situacao(4), "D");
    EXPECT_EQ(auditorias(11, "4"), 1);
    EXPECT_TRUE(janela->tmArrumando->isActive());

    listas->LiberarTodos1Click();
    EXPECT_EQ(TestDatabase::scalar("select count(*) from quarto where situacao = 'D'").toInt(), 4);
    EXPECT_TRUE(dados->qyArrumando->isEmpty());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo in (10, 11)").toInt(), 2) << "the 'all' actions audit nothing";
}

// The lists show what the last poll read: a room another desk occupied since keeps its state
// and its stay, is not audited, and the user is told it was left as it is.
TEST_F(ListasQuartosTest, RoomStateActionsChangeOnlyRoomsStillInTheStateShown)
{
    listas->montaDesocupado(true);
    outraEstacao("update quarto set situacao = 'O' where idquarto = 2");
    dados->qyDesocupado->locate("idquarto", 2);
    listas->Indisponvel1Click();
    EXPECT_EQ(situacao(2), "O");
    EXPECT_EQ(auditorias(10, "102"), 0);
    EXPECT_EQ(caixas().lastText(), "Mudaram de situação em outra estação e ficaram como estão: 102.");

    listas->montaDesocupado(true);
    outraEstacao("update quarto set situacao = 'R' where idquarto = 3");
    listas->IndisponibilizarTodos1Click();
    EXPECT_EQ(situacao(1), "A");
    EXPECT_EQ(situacao(3), "R");
    EXPECT_EQ(caixas().lastText(), "Mudaram de situação em outra estação e ficaram como estão: 103.");

    listas->montaArrumando(true);
    outraEstacao("update quarto set situacao = 'O' where idquarto = 4");
    ASSERT_TRUE(dados->qyArrumando->locate("idquarto", 4));
    listas->Liberarquartoparauso1Click();
    EXPECT_EQ(situacao(4), "O");
    EXPECT_EQ(auditorias(11, "4"), 0);

    listas->montaArrumando(true);
    outraEstacao("update quarto set situacao = 'O' where idquarto = 1");
    listas->LiberarTodos1Click();
    EXPECT_EQ(situacao(1), "O");
    EXPECT_EQ(caixas().lastText(), "Mudaram de situação em outra estação e ficaram como estão: 101.");
}

// A receptionist reads names all day: the guest column of the occupied list is as wide as the
// longest name it shows.
TEST_F(ListasQuartosTest, OccupiedColumnsAreSizedToTheirContents)
{
    TestDatabase::exec("update hospede set nome = 'LUCAS DE ALBUQUERQUE CAVALCANTI MONTENEGRO' where idhospede = 1");
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto = 1");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 1, 1, 'A', '2024-07-01', 0, '')");
    janela->resize(1366, 768);
    janela->show();
    listas->tmOcupadoTimer();
    QTableView *grade = janela->DBGrid3;
    const int coluna = 1;  // the guest
    EXPECT_GT(grade->columnWidth(coluna), grade->fontMetrics().horizontalAdvance("LUCAS DE ALBUQUERQUE CAVALCANTI MONTENEGRO"));
}

TEST_F(ListasQuartosTest, OccupiedListKeepsTheStayWhenAnotherDeskChecksIn)
{
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto in (1, 3)");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 1, 1, 'A', '2024-07-01', 0, ''), (11, 3, 2, 'A', '2024-07-02', 0, '')");
    listas->tmOcupadoTimer();
    dados->qyOcupado->locate("codigo", 11);
    outraEstacao("update quarto set situacao = 'O' where idquarto = 2");
    outraEstacao("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) "
                "values (12, 2, 1, 'A', '2024-07-03', 0, '')");
    listas->tmOcupadoTimer();
    EXPECT_EQ(dados->qyOcupado->recordCount(), 3);
    EXPECT_EQ(dados->qyOcupado->value("codigo").toInt(), 11);
    EXPECT_TRUE(listas->abreMenu(listas->pmOcupado));
}

// Every polled room list keeps the room the person is on when another desk puts a room before it.
TEST_F(ListasQuartosTest, PolledRoomListsKeepTheChosenRoomWhenOneComesBeforeIt)
{
    TestDatabase::exec("update config set ordemexibicao = '0'");
    dados->leConfiguracao();
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto = 2");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 2, 1, 'A', '2024-07-01', 0, '')");
    struct Caso {
        const char *lista;
        void (ListasQuartos::*poll)();
        DataSet *dados;
        int escolhido;
        QStringList outraEstacao;  // a room named "0…" comes into the list's state
    };
    const Caso casos[] = {
        {"Desocupados", &ListasQuartos::tmDesocupadoTimer, dados->qyDesocupado, 3,
         {"insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values (5, '05', 'Z', 1, 'D')"}},
        {"Indisponível", &ListasQuartos::tmArrumandoTimer, dados->qyArrumando, 4,
         {"insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values (6, '06', 'Z', 1, 'A')"}},
        {"Ocupados", &ListasQuartos::tmOcupadoTimer, dados->qyOcupado, 2,
         {"insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values (7, '07', 'Z', 1, 'O')",
          "insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) "
          "values (17, 7, 2, 'A', '2024-07-03', 0, '')"}},
    };
    ListasQuartos &janelaListas = *listas;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.lista);
        (janelaListas.*caso.poll)();
        ASSERT_TRUE(caso.dados->locate("idquarto", caso.escolhido));
        for (const QString &sql : caso.outraEstacao)
            outraEstacao(sql);
        (janelaListas.*caso.poll)();
        ASSERT_EQ(caso.dados->valueAt(0, caso.dados->fieldIndex("nome")).toString().left(1), "0");
        EXPECT_EQ(caso.dados->currentKey("idquarto").toInt(), caso.escolhido);
    }
}

// The reserved list is read again on every tick, also when the same reservations arrive: what
// another desk changed in them shows on the next tick.
TEST_F(ListasQuartosTest, ReservedPollReadsTheListAgainOnEveryTick)
{
    duasReservasHoje(1, 1, 2, 2);
    DataSet *lista = dados->qyReservado;
    listas->tmReservadoTimer();
    ASSERT_EQ(lista->recordCount(), 2);
    outraEstacao("update hospede set nome = 'ANA MARIA' where idhospede = 1");
    outraEstacao("update reserva set dtsaida = '2024-07-09' where idreserva = 2");

    listas->tmReservadoTimer();
    QStringList hospedes;
    for (int i = 0; i < lista->recordCount(); ++i)
        hospedes << lista->valueAt(i, lista->fieldIndex("hospede")).toString();
    EXPECT_TRUE(hospedes.contains("ANA MARIA")) << hospedes.join(", ").toStdString();
    ASSERT_TRUE(lista->locate("idreserva", 2));
    EXPECT_EQ(lista->value("dtsaida").toDate(), QDate(2024, 7, 9));

    outraEstacao("update reserva set dtcancela = '2024-07-03' where idreserva = 1");
    listas->tmReservadoTimer();
    EXPECT_EQ(lista->recordCount(), 1);
}

// The reservation the person chose stays current across the polls, found by its key: one arriving
// before it in the list (a new signature, the list rebuilt) or one leaving does not move it, and
// "Check-in" asks for the one chosen. Once it is gone no reservation is current: no highlight,
// "Check-in" does nothing, and the next polls leave it so until the person picks another.
TEST_F(ListasQuartosTest, ReservedPollKeepsTheChosenReservationForCheckIn)
{
    duasReservasHoje(5, 2, 6, 3);
    DataSet *lista = dados->qyReservado;
    QTableView *grade = janela->DBGrid8;
    const auto linhaDa = [lista](int idReserva) {
        for (int linha = 0; linha < lista->recordCount(); ++linha)
            if (lista->valueAt(linha, lista->fieldIndex("idreserva")).toInt() == idReserva)
                return linha;
        return -1;
    };
    const auto perguntaDoCheckIn = [this] {
        caixas().clear();
        caixas().answerNextNo();
        listas->Abriconta1->trigger();
        return caixas().texts();
    };
    listas->tmReservadoTimer();
    const int antes = linhaDa(6);
    ASSERT_GT(antes, 0);
    grade->setCurrentIndex(grade->model()->index(antes, 0));
    ASSERT_EQ(lista->currentKey("idreserva").toInt(), 6);

    // Room 101 is reserved at another desk from the look-ahead date on: it comes before the chosen one.
    outraEstacao("update quarto set situacao = 'R' where idquarto = 1");
    outraEstacao("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) values "
                 "(2, 1, '2024-06-01', '2024-07-04', '2024-07-06', 1, 'R', 'ADMIN')");
    listas->tmReservadoTimer();
    ASSERT_EQ(lista->recordCount(), 3);
    ASSERT_GT(linhaDa(6), antes) << "the new reservation is listed before the chosen one";
    EXPECT_EQ(lista->currentKey("idreserva").toInt(), 6);
    EXPECT_EQ(grade->currentIndex().row(), linhaDa(6)) << "the highlight is on the chosen reservation";

    outraEstacao("update reserva set dtcancela = '2024-07-03' where idreserva = 5");
    listas->tmReservadoTimer();
    listas->tmReservadoTimer();
    ASSERT_EQ(lista->recordCount(), 2);
    EXPECT_EQ(lista->currentKey("idreserva").toInt(), 6);
    EXPECT_EQ(perguntaDoCheckIn(), QStringList{"Deseja abrir conta para quarto \"103?"});

    outraEstacao("update reserva set dtcancela = '2024-07-03' where idreserva = 6");
    for (int tique = 0; tique < 2; ++tique) {
        listas->tmReservadoTimer();
        ASSERT_EQ(lista->recordCount(), 1);
        EXPECT_FALSE(lista->hasCurrentRow()) << "tick " << tique;
        EXPECT_FALSE(grade->currentIndex().isValid()) << "tick " << tique;
        EXPECT_FALSE(grade->selectionModel()->hasSelection()) << "tick " << tique;
        EXPECT_EQ(perguntaDoCheckIn(), QStringList{"Escolha uma reserva"}) << "no check-in of a reservation nobody chose";
    }
    grade->setCurrentIndex(grade->model()->index(0, 0));
    EXPECT_EQ(perguntaDoCheckIn(), QStringList{"Deseja abrir conta para quarto \"101?"});
}

// The three room-state lists are polled by one read: with their timers on, a tick of the occupied
// list's timer sends one statement and leaves the free and unavailable lists as current as their
// own ticks would (a room another desk freed is listed, on the user's room); a list whose timer is
// off is neither read nor rebuilt.
TEST_F(ListasQuartosTest, OneReadATickServesEveryRoomListWhoseTimerRuns)
{
    TestDatabase::exec("update config set ordemexibicao = '0'");
    dados->leConfiguracao();
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto = 1");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 1, 1, 'A', '2024-07-01', 0, '')");
    const QString rastro = pasta.filePath(QStringLiteral("rastro.txt"));
    // The statements each tick sends, one line each in the trace.
    const auto comandosDoTique = [&rastro](const std::function<void()> &tique) {
        QFile::remove(rastro);
        SqlTrace::start(rastro);
        tique();
        SqlTrace::stop();
        QFile arquivo(rastro);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    };
    for (QTimer *timer : {janela->tmDesocupado, janela->tmArrumando, janela->tmOcupado})
        timer->start();
    listas->tmOcupadoTimer();
    ASSERT_EQ(nomes(dados->qyDesocupado), (QStringList{"102", "103"}));
    ASSERT_EQ(nomes(dados->qyArrumando), QStringList{"104"});
    dados->qyDesocupado->locate("idquarto", 3);

    EXPECT_EQ(comandosDoTique([this] { listas->tmOcupadoTimer(); }).size(), 1) << "nothing changed: one statement";
    EXPECT_EQ(comandosDoTique([this] { listas->tmDesocupadoTimer(); }).size(), 1);
    EXPECT_EQ(comandosDoTique([this] { listas->tmArrumandoTimer(); }).size(), 1);

    // Another desk frees room 104 and checks a guest into 102.
    outraEstacao("update quarto set situacao = 'D' where idquarto = 4");
    outraEstacao("update quarto set situacao = 'O' where idquarto = 2");
    outraEstacao("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                 "(11, 2, 2, 'A', '2024-07-03', 0, '')");
    const QStringList comandos = comandosDoTique([this] { listas->tmOcupadoTimer(); });
    EXPECT_EQ(comandos.size(), 4) << "one read, then each list whose rooms changed\n" << comandos.join(u'\n').toStdString();
    EXPECT_EQ(nomes(dados->qyDesocupado), (QStringList{"103", "104"}));
    EXPECT_EQ(dados->qyDesocupado->currentKey("idquarto").toInt(), 3) << "the user's room";
    EXPECT_TRUE(dados->qyArrumando->isEmpty());
    EXPECT_FALSE(listas->abreMenu(listas->pmArrumando));
    EXPECT_EQ(nomes(dados->qyOcupado), (QStringList{"101", "102"}));
    EXPECT_EQ(listas->assinatura(janela->tmDesocupado), "3;4;");

    // The unavailable list's timer off: the occupied list's tick leaves that list as it was.
    janela->tmArrumando->stop();
    outraEstacao("update quarto set situacao = 'A' where idquarto = 4");
    EXPECT_EQ(comandosDoTique([this] { listas->tmOcupadoTimer(); }).size(), 2) << "the read and the free list";
    EXPECT_EQ(nomes(dados->qyDesocupado), QStringList{"103"});
    EXPECT_TRUE(dados->qyArrumando->isEmpty()) << "a list whose timer is off is not polled";
}

// The reserved list's chosen reservation gone on a tick that also brings a new arrival: the list is
// built again, and no row is highlighted, as none is current; "Check-in" and "Cancelar" ask for one.
TEST_F(ListasQuartosTest, ReservedListHighlightsNoRowOnceTheChosenReservationIsGone)
{
    duasReservasHoje(5, 2, 6, 3);
    // Reservation 7, room 101, arrives at the look-ahead date: it is listed and in the signature.
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = 1");
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) values "
                       "(7, 1, '2024-06-01', '2024-07-04', '2024-07-06', 1, 'R', 'ADMIN')");
    DataSet *lista = dados->qyReservado;
    QTableView *grade = janela->DBGrid8;
    listas->tmReservadoTimer();
    ASSERT_EQ(lista->recordCount(), 3);
    ASSERT_TRUE(lista->locate("idreserva", 7));
    ASSERT_EQ(grade->currentIndex().row(), lista->recNo());

    outraEstacao("update reserva set dtcancela = '2024-07-03' where idreserva = 7");
    listas->tmReservadoTimer();
    ASSERT_EQ(lista->recordCount(), 2);
    EXPECT_FALSE(lista->hasCurrentRow());
    EXPECT_FALSE(grade->currentIndex().isValid()) << "highlighted row " << grade->currentIndex().row();
    EXPECT_FALSE(grade->selectionModel()->hasSelection());
    for (QAction *acao : {listas->Abriconta1, listas->CancelarReserva1}) {
        caixas().clear();
        acao->trigger();
        EXPECT_EQ(caixas().texts(), QStringList{"Escolha uma reserva"}) << acao->text().toStdString();
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from reserva where dtcancela is null").toInt(), 2) << "nothing cancelled";
}

// A receptionist who widened a column keeps that width when the list's rooms change; the other
// columns are sized to what they show, and the grid is filled to its right edge.
TEST_F(ListasQuartosTest, APollThatChangesTheRowsKeepsADraggedWidthAndFillsTheGrid)
{
    janela->resize(1366, 768);
    janela->show();
    QCoreApplication::processEvents();  // laid out at its size
    listas->tmDesocupadoTimer();
    QTableView *grade = janela->DBGrid2;
    QHeaderView *cabecalho = grade->horizontalHeader();
    ASSERT_EQ(cabecalho->count(), 4);
    const int nome = 0, descricao = 1, ultima = 3;
    cabecalho->resizeSection(descricao, 60);  // dragged by the person, narrower than its texts

    outraEstacao("insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values "
                 "(9, 'SUÍTE PRESIDENCIAL', 'VISTA PARA O MAR', 1, 'D')");
    listas->tmDesocupadoTimer();
    ASSERT_EQ(dados->qyDesocupado->recordCount(), 4);
    EXPECT_EQ(cabecalho->sectionSize(descricao), 60) << "the width the person gave";
    EXPECT_GE(cabecalho->sectionSize(nome), grade->fontMetrics().horizontalAdvance("SUÍTE PRESIDENCIAL"));
    EXPECT_EQ(cabecalho->sectionViewportPosition(ultima) + cabecalho->sectionSize(ultima), grade->viewport()->width())
        << "the last column reaches the grid's right edge";
}

// During an outage the desk goes on showing the hotel it last read (the box says the program comes
// back by itself), and with that box still open the lists follow the server as soon as it answers:
// a guest another desk checked in meanwhile, a reservation's new guest name.
TEST_F(ListasQuartosTest, DuringAnOutageTheListsStayAndFollowTheServerWithTheBoxStillOpen)
{
    TestDatabase::exec("update quarto set situacao = 'O' where idquarto in (1, 3)");
    TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) values "
                       "(10, 1, 1, 'A', '2024-07-01', 0, ''), (11, 3, 2, 'A', '2024-07-02', 0, '')");
    // Reserved: room 102 arriving today, room 105 tomorrow (at the look-ahead date, which its poll watches).
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = 2");
    TestDatabase::exec("insert into quarto (idquarto, nome, descricao, idprecosimples, situacao) values (5, '105', 'E', 1, 'R')");
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) values "
                       "(1, 2, '2024-06-01', '2024-07-03', '2024-07-05', 1, 'R', 'ADMIN'), "
                       "(2, 5, '2024-06-01', '2024-07-04', '2024-07-06', 2, 'R', 'ADMIN')");
    janela->iniciaSessao();
    ASSERT_EQ(dados->qyOcupado->recordCount(), 2);
    ASSERT_EQ(dados->qyReservado->recordCount(), 2);
    // The lists' polls tick on every pass of the event loop; nothing else polls here.
    for (QTimer *outro : {janela->tmDespertador, janela->tmPABX})
        outro->stop();
    for (QTimer *poll : {janela->tmOcupado, janela->tmReservado}) {
        poll->setInterval(0);
        poll->start();
    }
    QCoreApplication::processEvents();  // the polls have read the rooms once
    const auto hospedesReservados = [this] {
        QStringList nomes;
        for (int i = 0; i < dados->qyReservado->recordCount(); ++i)
            nomes << dados->qyReservado->valueAt(i, dados->qyReservado->fieldIndex("hospede")).toString();
        return nomes;
    };

    QuedaServidor queda;
    bool caixaAberta = false;
    caixas().whileOpen(FalhasDoServidor::servidorInalcancavel, [&] {
        caixaAberta = true;
        EXPECT_EQ(dados->qyOcupado->recordCount(), 2) << "the occupied list emptied while the server is away";
        EXPECT_EQ(dados->qyReservado->recordCount(), 2) << "the reserved list emptied while the server is away";
        outraEstacao("update quarto set situacao = 'O' where idquarto = 4");
        outraEstacao("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, entrada, desconto, observacao) "
                     "values (12, 4, 2, 'A', '2024-07-03', 0, '')");
        outraEstacao("update hospede set nome = 'ANA MARIA' where idhospede = 1");
        queda.volta();
        for (int passada = 0; passada < 10; ++passada)
            QCoreApplication::processEvents();
        EXPECT_EQ(dados->qyOcupado->recordCount(), 3) << "the server answers, the box is still open";
        EXPECT_TRUE(hospedesReservados().contains("ANA MARIA")) << qPrintable(hospedesReservados().join(", "));
    });
    for (int passada = 0; passada < 50 && !caixaAberta; ++passada)
        QCoreApplication::processEvents();
    ASSERT_TRUE(caixaAberta);
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "one box for the outage";
}

// A network gone silent holds the desk once, for the wait that finds it out: every poll ticking
// after it fails at once under the box, asking the network for no connection, and once the server
// answers the desk uses it again by itself, the box gone.
TEST_F(ListasQuartosTest, ASilentNetworkHoldsThePollsOnlyForTheWaitThatFindsItOut)
{
    janela->iniciaSessao();
    const QList<QTimer *> polls{janela->tmDesocupado, janela->tmArrumando, janela->tmOcupado,
                                janela->tmReservado,  janela->tmDespertador, janela->tmPABX};
    RespostaPerdida rede(QStringLiteral("from reserva r"), {}, RespostaPerdida::Perde::Retida);
    EXPECT_EQ(rede.tomadasPelosPolls(janela->tmReservado, polls), 1)
        << "a poll tried to reach the server on the window's thread (only the watcher's question may)";
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "one box for the silence";

    rede.volta();
    ASSERT_TRUE(rede.programaAlcancaDeNovo());
    EXPECT_FALSE(caixas().stillTelling());
    for (QTimer *poll : polls)
        QMetaObject::invokeMethod(poll, "timeout");
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel}) << "the polls read again";
}

// --- reservation processing ---------------------------------------------------------------------

struct CasoReserva {
    const char *nome;
    const char *situacaoAntes;
    int diasAteChegada;       // from today
    bool outraChegouHoje;     // another reservation of the room arrives today
    const char *situacaoDepois;
    bool reservaFica;
    int auditoria;            // 0: none
};

class ProcessaReservasTest : public ListasQuartosTest, public ::testing::WithParamInterface<CasoReserva> {};

TEST_P(ProcessaReservasTest, TurnsReservationsIntoRoomStates)
{
    const CasoReserva caso = GetParam();
    TestDatabase::exec("update config set bloqueio = 2");
    dados->leConfiguracao();
    TestDatabase::exec("update quarto set situacao = :s where idquarto = 1", {{"s", caso.situacaoAntes}});
    const QDate chegada = agora.date().addDays(caso.diasAteChegada);
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (1, 1, '2024-06-01', :c, :s, 1, 'R', 'ADMIN')",
                       {{"c", chegada}, {"s", chegada.addDays(3)}});
    if (caso.outraChegouHoje)
        TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                           "values (2, 1, '2024-06-01', '2024-07-03', '2024-07-05', 2, 'R', 'ADMIN')");
    TestDatabase::exec("delete from anormal");

    janela->ProcessaReservas();

    EXPECT_EQ(situacao(1), caso.situacaoDepois);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from reserva where idreserva = 1").toInt(), caso.reservaFica ? 1 : 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal").toInt(), caso.auditoria ? 1 : 0);
    if (caso.auditoria) {
        EXPECT_EQ(auditorias(caso.auditoria, "101"), 1);
    }
    if (QString(caso.situacaoDepois) == "R" && QString(caso.situacaoAntes) != "R") {
        EXPECT_EQ(TestDatabase::scalar("select datafim from quarto where idquarto = 1").toDateTime(),
                  QDateTime(chegada.addDays(3), QTime(0, 0)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ProcessaReservasTest,
    ::testing::Values(CasoReserva{"devida_quarto_livre", "D", 2, false, "R", true, 21},
                      CasoReserva{"devida_quarto_indisponivel", "A", 0, false, "R", true, 21},
                      CasoReserva{"alem_do_prazo", "D", 3, false, "D", true, 0},
                      CasoReserva{"vencida_quarto_reservado", "R", -1, false, "D", false, 22},
                      CasoReserva{"vencida_com_outra_chegando_hoje", "R", -1, true, "R", false, 22},
                      CasoReserva{"chegando_hoje_quarto_ocupado", "O", 0, false, "O", true, 0},
                      CasoReserva{"vencida_quarto_ocupado", "O", -1, false, "O", false, 24}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ListasQuartosTest, EmptyLookAheadProcessesNothing)
{
    TestDatabase::exec("update config set bloqueio = null");
    dados->leConfiguracao();
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (1, 1, '2024-06-01', '2024-07-03', '2024-07-05', 1, 'R', 'ADMIN')");
    janela->ProcessaReservas();
    EXPECT_EQ(situacao(1), "D");
    EXPECT_FALSE(janela->DataBloqueio.isValid());
}

} // namespace
