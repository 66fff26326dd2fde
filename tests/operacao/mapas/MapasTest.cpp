/*
 * Drives the reservation map and the occupancy map against a test database with three rooms, two
 * guests and the clock held at 20 December 2024, 10:00. Reservations and stays are inserted
 * straight into their tables; each map is built, then its model is read as one short code per room
 * and day, plus hints, tints and clicks. Clicks are checked through the signals the maps emit, and
 * a server outage is started before or during a click to check that a failed read opens nothing.
 * The cancel and transfer actions of the reserved list are driven on the list's current row, and
 * the rows, anomaly records and trace file they write are checked.
 */
#include "reservas/AcoesReservaLista.h"
#include "Clock.h"
#include "FalhasDoServidor.h"
#include "mapas/MapaHospedagem.h"
#include "mapas/MapaReserva.h"
#include "mapas/ModeloMapa.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <optional>

namespace {

// Friday 20 December 2024, 10:00: the reservation map runs into January.
const QDate hoje(2024, 12, 20);

// Every test starts from the same rooms, prices, guests and config; the six-day setting gives the
// occupancy map 7 day columns.
class MapasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // Fixes "today" for the maps and for the dates the actions write, such as the cancel date
        // of 20 December.
        Clock::setSource([] { return QDateTime(hoje, QTime(10, 0)); });
        ASSERT_TRUE(pasta.isValid());
        // The trailing slash matters: the cancel action writes MonitoraReserva.txt into this
        // folder, where the test reads it back.
        dados->CaminhoApp = pasta.path() + u'/';
        dados->DescricaoQuarto = QStringLiteral("Quarto");
        TestDatabase::exec("update config set diasmapahospedagem = 6, fechamento = '12:00', bloqueio = 2");
        TestDatabase::exec("insert into precosimples (idprecosimples, descricao) values (1, 'STANDARD'), (2, 'LUXO')");
        TestDatabase::exec("insert into quarto (idquarto, nome, idprecosimples, situacao) values "
                           "(1, '101', 1, 'D'), (2, '102', 1, 'D'), (3, '201', 2, 'D')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N'), (2, 'BETO', 'N')");
    }
    void TearDown() override
    {
        // Clears the fixed clock so that later tests get the real time again.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // dtreserva takes the server's now(), not the fixed clock; dtcancela stays null unless a
    // cancel date is given, and only rows with a date are left out of the maps.
    static void reserva(int id, int quarto, const char *chegada, const char *saida, const char *tipo, int hospede = 1,
                        const char *cancela = nullptr)
    {
        TestDatabase::exec(QStringLiteral("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, dtcancela, tipo, "
                                          "idhospede, logincadastra) values (:id, :q, now(), :c, :s, :x, :t, :h, 'ADMIN')"),
                           {{"id", id}, {"q", quarto}, {"c", chegada}, {"s", saida}, {"x", cancela ? QVariant(cancela) : QVariant()},
                            {"t", tipo}, {"h", hospede}});
    }
    // Inserts an open stay with status 'A'; a room counts as occupied on the maps only when the
    // test also updates its quarto row.
    static void estada(int quarto, const char *entrada, const char *prevsaida, int hospede = 2)
    {
        TestDatabase::exec(QStringLiteral("insert into hospedagem (idquarto, idhospede, status, desconto, observacao, entrada, prevsaida) "
                                          "values (:q, :h, 'A', 0, '', :e, :s)"),
                           {{"q", quarto}, {"h", hospede}, {"e", entrada}, {"s", prevsaida}});
    }
    // The row of a room from the start column on, as "code,code,...".
    static QString linha(const ModeloMapa &m, int idQuarto, int dias)
    {
        // Reads the codes from the first day column on, so a room with nothing booked gives dias
        // empty strings and dias - 1 commas.
        QStringList c;
        for (int i = 0; i < dias; ++i)
            c << m.codigo(m.linhaDoQuarto(idQuarto), ModeloMapa::colunasFixas + i);
        return c.join(u',');
    }
    static QModelIndex celula(const ModeloMapa &m, int idQuarto, const QDate &dia)
    {
        // The column is found by counting days from the model's first day, so with the start at 20
        // December, the 23rd falls at colunasFixas + 3.
        return m.index(m.linhaDoQuarto(idQuarto), ModeloMapa::colunasFixas + int(m.inicio().daysTo(dia)));
    }

    QTemporaryDir pasta;
};

TEST_F(MapasTest, ReservationMapShowsEveryPeriodInsideItsWindow)
{
    // Room 1: a stay since the 15th leaving on the 22nd, a reservation from the 18th (before the
    // start) to the 21st, and one arriving and leaving on the 24th.
    estada(1, "2024-12-15 14:00", "2024-12-22 12:00");
    reserva(10, 1, "2024-12-18", "2024-12-21", "P");
    reserva(11, 1, "2024-12-24", "2024-12-24", "R");
    // Room 2: two reservations meeting on the 28th, a cancelled one over them, and one running
    // past the last day (16 January).
    reserva(20, 2, "2024-12-26", "2024-12-28", "R");
    reserva(21, 2, "2024-12-28", "2024-12-30", "P");
    reserva(22, 2, "2024-12-27", "2024-12-29", "", 1, "2024-12-10");
    reserva(23, 2, "2025-01-15", "2025-01-20", "R");

    MapaReserva mapa;
    mapa.MontaMapaReserva();
    const ModeloMapa &m = *mapa.modelo;
    // Two fixed columns plus 28 days: 20 December plus 27 days is 16 January.
    ASSERT_EQ(m.columnCount(), 2 + 28);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "20/12");
    EXPECT_EQ(m.headerData(2 + 27, Qt::Horizontal).toString(), "16/01");
    // Index 12 is 1 January, so index 16 is the 5th.
    EXPECT_EQ(m.dataDaColuna(2 + 16), QDate(2025, 1, 5)) << "the column 05/01 is in the next year";
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "101");

    // Covers the 20th to the 25th: reservation 10 shows on the 20th and 21st even though it began
    // on the 18th, and reservation 11 shows as one cell on the 24th.
    EXPECT_EQ(linha(m, 1, 6), "P,P,O,,PR,") << "the reservation begun before the start shows its days; one day alone is not red";
    // Eleven days from the 20th: index 6 is the 26th, where reservation 20 arrives, and the 28th
    // holds the departure of one reservation and the arrival of the next.
    EXPECT_EQ(linha(m, 2, 11), ",,,,,,PR,R,FPP,P,P") << "the cancelled one is not drawn";
    // Column 2 + 26 is 15 January, where reservation 23 arrives.
    EXPECT_EQ(m.codigo(m.linhaDoQuarto(2), 2 + 26), "PR");
    EXPECT_EQ(m.codigo(m.linhaDoQuarto(2), 2 + 27), "R") << "a reservation running past the last day";
    // Room 3 has nothing, so all 28 cells are empty.
    EXPECT_EQ(linha(m, 3, 28), QString(27, u','));
}

TEST_F(MapasTest, ReservationMapClickOpensTheDialogInItsMode)
{
    reserva(10, 1, "2024-12-23", "2024-12-26", "R");
    estada(2, "2024-12-19 14:00", "2024-12-22 12:00");
    // The quarto row must also say occupied; the stay row alone does not make the click below
    // refuse the day.
    TestDatabase::exec("update quarto set situacao = 'O', dataini = '2024-12-19 14:00', datafim = '2024-12-22 12:00' where idquarto = 2");
    MapaReserva mapa;
    mapa.MontaMapaReserva();
    QList<QVariantList> novas;
    QList<int> existentes;
    // Counts the rebuilds; after the clicks on the 21st, 23rd and 24th it is 3, and after the 26th
    // it is 4.
    int alterados = 0;
    QObject::connect(&mapa, &MapaReserva::reservaNova, [&](int q, const QString &n, const QDate &d) { novas.append({q, n, d}); });
    QObject::connect(&mapa, &MapaReserva::reservaExistente, [&](int id) { existentes << id; });
    QObject::connect(&mapa, &MapaReserva::mapasAlterados, [&] { ++alterados; });
    const ModeloMapa &m = *mapa.modelo;

    // The 21st lies between the stay's days and reservation 10, so room 1 is free on it.
    mapa.dbReservaCellClick(celula(m, 1, QDate(2024, 12, 21)));
    ASSERT_EQ(novas.size(), 1) << "a free day: a new reservation";
    EXPECT_EQ(novas[0], (QVariantList{1, "101", QDate(2024, 12, 21)}));
    EXPECT_EQ(alterados, 1);

    mapa.dbReservaCellClick(celula(m, 1, QDate(2024, 12, 23)));
    EXPECT_EQ(existentes, QList<int>{10}) << "the first day: that reservation";

    mapa.dbReservaCellClick(celula(m, 1, QDate(2024, 12, 24)));
    EXPECT_EQ(novas.size(), 1);
    EXPECT_EQ(existentes.size(), 1) << "a middle day opens nothing";
    EXPECT_EQ(alterados, 3) << "but builds the maps again";

    mapa.dbReservaCellClick(celula(m, 1, QDate(2024, 12, 26)));
    ASSERT_EQ(novas.size(), 2) << "its departure day takes a new arrival";
    EXPECT_EQ(novas[1][2], QDate(2024, 12, 26));

    // Room 2's stay runs from the 19th to the 22nd, so the 21st is refused with a message.
    mapa.dbReservaCellClick(celula(m, 2, QDate(2024, 12, 21)));
    EXPECT_EQ(caixas().lastText(), "QUARTO ocupado nesta data! Favor, escolha outro.");
    EXPECT_EQ(novas.size(), 2);
    EXPECT_EQ(alterados, 4) << "no build after the occupied message";

    // Column 1 holds the room's name, not a day.
    mapa.dbReservaCellClick(m.index(m.linhaDoQuarto(1), 1));
    EXPECT_EQ(alterados, 4) << "the room's name column does nothing";

    // From the occupancy map: the reservation map starts on the day and clicks its first column.
    mapa.ReservaPelaOrigem(MapaReserva::Origem::MapaHospedagem, 3, "201", QDate(2025, 1, 2));
    // The map starts on the day it was given, so the click on its first column asks for that date.
    EXPECT_EQ(mapa.edDataReserva->date(), QDate(2025, 1, 2));
    ASSERT_EQ(novas.size(), 3);
    EXPECT_EQ(novas[2], (QVariantList{3, "201", QDate(2025, 1, 2)}));
}

// A read that fails on a click of the reservation map is told and opens nothing: a room whose
// occupation could not be read is not a free room (a new reservation), nor is an occupied room
// whose arrival of the day before could not be read one taken that day.
TEST_F(MapasTest, AReadThatFailsOnAClickIsToldAndOpensNothing)
{
    estada(2, "2024-12-19 14:00", "2024-12-22 12:00");
    TestDatabase::exec("update quarto set situacao = 'O', dataini = '2024-12-19 14:00', datafim = '2024-12-22 12:00' where idquarto = 2");
    MapaReserva mapa;
    mapa.MontaMapaReserva();
    int pedidos = 0;
    QObject::connect(&mapa, &MapaReserva::reservaNova, [&] { ++pedidos; });
    QObject::connect(&mapa, &MapaReserva::reservaExistente, [&] { ++pedidos; });
    // Each case makes a different read fail: room 1 fails while its occupation is read, and room
    // 2, whose occupation does read, fails on the next read.
    const struct Caso {
        const char *leitura;
        int quarto;
        bool aposOcupacao;  // the server goes away once the room's occupation was read
    } casos[] = {{"the room's occupation", 1, false}, {"the arrival of the day before", 2, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.leitura);
        // Kept in an optional so that the outage can start at click time or only inside the hook.
        std::optional<QuedaServidor> queda;
        // The hook starts the outage only after the occupation query has opened, so the read after
        // it fails.
        if (c.aposOcupacao)
            dados->qyVerQuartoOcupado->afterOpen = [&queda](DataSet &) { queda.emplace(); };
        else
            queda.emplace();
        caixas().clear();
        mapa.dbReservaCellClick(celula(*mapa.modelo, c.quarto, QDate(2024, 12, 21)));
        // The hook is cleared before the outage ends so that later opens of that query start no
        // new outage.
        dados->qyVerQuartoOcupado->afterOpen = {};
        queda.reset();
        // Reconnecting here lets the next case's outage raise its own message box instead of being
        // merged into this one.
        TestDatabase::scalar("select 1");  // the connection opened again: the next outage gets its box
        EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
        EXPECT_EQ(pedidos, 0);
    }
}

TEST_F(MapasTest, OccupancyMapCodesHintsTintAndFilter)
{
    // Christmas is made a holiday so that the tint check below can be made on the 25th.
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2024-12-25', 'NATAL')");
    reserva(10, 1, "2024-12-18", "2024-12-22", "R");  // begun before today
    reserva(11, 1, "2024-12-22", "2024-12-24", "P");
    reserva(12, 3, "2024-12-25", "2025-01-30", "R", 2);  // past the window's end
    reserva(13, 3, "2024-12-21", "2024-12-23", "R", 2, "2024-12-01");  // cancelled
    estada(2, "2024-12-17 14:00", "2024-12-21 12:00");
    TestDatabase::exec("update quarto set situacao = 'O', dataini = '2024-12-17 14:00:00', datafim = '2024-12-21 12:00' where idquarto = 2");
    QComboBox filtro;
    filtro.addItems({"TODOS", "LUXO", "STANDARD"});
    MapaHospedagem mapa(&filtro);
    mapa.RecriaMapaClassificacao();
    const ModeloMapa &m = *mapa.modelo;

    // Two fixed columns plus seven days, the 20th to the 26th, from the six-day setting.
    ASSERT_EQ(m.columnCount(), 2 + 7);
    EXPECT_EQ(m.data(m.index(m.linhaDoQuarto(3), 1)).toString(), "LUX - 201");
    EXPECT_EQ(linha(m, 1, 7), "R,R,RRR,R,RPM,,");
    EXPECT_EQ(linha(m, 2, 7), "O,OPM,,,,,");
    // The cancelled reservation 13 leaves the 21st to the 23rd empty; reservation 12 shows from
    // the 25th, even though it runs past the window's end.
    EXPECT_EQ(linha(m, 3, 7), ",,,,,RAM,R");
    EXPECT_EQ(m.data(celula(m, 2, QDate(2024, 12, 21)), Qt::ToolTipRole).toString(),
              "2\nHóspede          : BETO\nEntrada prevista : 17/12/2024 14:00:00\nSaída prevista   : 21/12/2024");
    EXPECT_EQ(m.data(celula(m, 1, QDate(2024, 12, 23)), Qt::ToolTipRole).toString(),
              "1\nHóspede          : ANA\nEntrada prevista : 22/12/2024\nSaída prevista   : 24/12/2024");
    // 22 December 2024 is a Sunday.
    EXPECT_TRUE(m.data(celula(m, 3, QDate(2024, 12, 22)), ModeloMapa::PintadoRole).toBool()) << "Sunday";
    EXPECT_TRUE(m.data(celula(m, 3, QDate(2024, 12, 25)), ModeloMapa::PintadoRole).toBool()) << "holiday";
    EXPECT_FALSE(m.data(celula(m, 3, QDate(2024, 12, 23)), ModeloMapa::PintadoRole).toBool());

    // A click on a free day or a departure asks for a reservation; on a middle day nothing.
    QList<QVariantList> pedidos;
    QObject::connect(&mapa, &MapaHospedagem::reservaPedida, [&](int q, const QString &n, const QDate &d) { pedidos.append({q, n, d}); });
    // The 21st is a middle day of reservation 10 (18th to 22nd), so it asks for nothing.
    mapa.dbMapaHospCellClick(celula(m, 1, QDate(2024, 12, 21)));
    // The 21st is the stay's departure day, so a new arrival is asked for.
    mapa.dbMapaHospCellClick(celula(m, 2, QDate(2024, 12, 21)));
    // Only a cancelled reservation covered the 23rd, so room 3 is free on it.
    mapa.dbMapaHospCellClick(celula(m, 3, QDate(2024, 12, 23)));
    EXPECT_EQ(pedidos, (QList<QVariantList>{{2, "102", QDate(2024, 12, 21)}, {3, "201", QDate(2024, 12, 23)}}));

    filtro.setCurrentText("LUXO");
    emit filtro.activated(1);
    // Only room 201 has the LUXO price.
    EXPECT_EQ(m.rowCount(), 1);
    mapa.EntraNaAba();
    EXPECT_EQ(filtro.currentText(), "TODOS");
    EXPECT_EQ(m.rowCount(), 3) << "the filter shown and the rooms agree";

    // A setting of zero days falls back to 28 day columns.
    TestDatabase::exec("update config set diasmapahospedagem = 0");
    mapa.RecriaMapaClassificacao();
    EXPECT_EQ(m.columnCount(), 2 + 28);
}

TEST_F(MapasTest, CancelFromTheReservedListTracesAndFreesTheRoom)
{
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = 1");
    reserva(10, 1, "2024-12-21", "2024-12-23", "R");
    dados->qyReservado->setParam("data", "2024-12-22");
    ASSERT_TRUE(dados->qyReservado->open());
    ASSERT_EQ(dados->qyReservado->recordCount(), 1);

    // The confirmation is refused, so nothing is written and the call returns false.
    caixas().answerNextNo();
    EXPECT_FALSE(AcoesReservaLista::CancelaReserva(AcoesReservaLista::Lista::Reservado));
    EXPECT_EQ(TestDatabase::scalar("select tipo from reserva where idreserva = 10").toString(), "R");
    caixas().clear();

    EXPECT_TRUE(AcoesReservaLista::CancelaReserva(AcoesReservaLista::Lista::Reservado));
    EXPECT_EQ(caixas().texts().first(), "Deseja cancelar a RESERVA \nDo quarto: 101\nHóspede: ANA?");
    EXPECT_EQ(caixas().lastText(), "Reserva cancelada!");
    // The cancel date comes from the fixed clock, the login is the current one and the type is
    // emptied.
    EXPECT_EQ(TestDatabase::scalar("select concat(dtcancela, '/', logincancela, '/', tipo) from reserva where idreserva = 10").toString(),
              "2024-12-20/ADMIN/");
    EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = 1").toString(), "D");
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(), "Cancelamento de reserva quarto 1");
    QFile trace(pasta.filePath("MonitoraReserva.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(trace.readAll()).split(u'\n');
    EXPECT_EQ(linhas.mid(3, 4), (QStringList{"", "20/12/2024 10:00:00", "ADMIN", "10"}));
    EXPECT_TRUE(dados->qyReservado->isEmpty()) << "the list read again";

    // Another desk cancelled it already: nothing is written twice.
    dados->qyReservado->close();
    // Puts the reservation and the room back so that the list can be read with the reservation
    // still live.
    TestDatabase::exec("update reserva set tipo = 'R', dtcancela = null where idreserva = 10");
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = 1");
    dados->qyReservado->open();
    // Another desk cancels the reservation after the list was read, so the row on screen is out of
    // date.
    TestDatabase::exec("update reserva set tipo = '', dtcancela = '2024-12-19' where idreserva = 10");
    EXPECT_FALSE(AcoesReservaLista::CancelaReserva(AcoesReservaLista::Lista::Reservado));
    EXPECT_EQ(caixas().lastText(), "A reserva não existe mais ou já foi cancelada.");
    // Still one anomaly record: the second cancel wrote nothing.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 16").toInt(), 1);
}

TEST_F(MapasTest, TransferMovesOnlyToARoomFreeOverTheReservation)
{
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = 1");
    reserva(10, 1, "2024-12-21", "2024-12-23", "R");
    // Reservation 20 covers the 22nd to the 25th and overlaps reservation 10 (21st to 23rd), so
    // room 2 is refused.
    reserva(20, 2, "2024-12-22", "2024-12-25", "P", 2);  // room 2 is taken over those nights
    dados->qyReservado->setParam("data", "2024-12-22");
    ASSERT_TRUE(dados->qyReservado->open());
    // The actions work on each list's current row, so both rows are positioned before the call.
    dados->qyReservado->locate("idreserva", 10);
    dados->qyDesocupado->open();
    ASSERT_TRUE(dados->qyDesocupado->locate("idquarto", 2));

    EXPECT_FALSE(AcoesReservaLista::TransfereReserva(AcoesReservaLista::Lista::Reservado));
    EXPECT_EQ(caixas().lastText(), "Quarto 102 já está reservado nesse período.");
    EXPECT_EQ(TestDatabase::scalar("select idquarto from reserva where idreserva = 10").toInt(), 1);
    // The refused transfer changed neither the reservation nor the room it came from.
    EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = 1").toString(), "R") << "nothing written";

    dados->qyReservado->locate("idreserva", 10);
    ASSERT_TRUE(dados->qyDesocupado->locate("idquarto", 3));
    EXPECT_TRUE(AcoesReservaLista::TransfereReserva(AcoesReservaLista::Lista::Reservado));
    EXPECT_EQ(caixas().lastText(), "Reserva transferida!");
    EXPECT_EQ(TestDatabase::scalar("select concat(idquarto, '/', obs) from reserva where idreserva = 10").toString(),
              "3/Transferência de reserva do quarto 101 para 201");
    EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = 1").toString(), "D");
    // Only the successful transfer records an anomaly.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 20").toInt(), 1);
}

} // namespace
