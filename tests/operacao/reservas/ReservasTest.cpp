/*
 * Tests the reservation operations against a seeded database: single and multiple bookings,
 * deposits and their cash-box lines, card fees, confirmation, overlap refusals, cancellation,
 * transfer, rate calculation and splitting in centavos. The fixture pins the clock to one instant
 * and sets a two-day look-ahead for blocking rooms. It also seeds one price class, three rooms,
 * two guests and two payment forms. Each test runs operations through Transaction::run, as the
 * forms do, then reads rows back with scalar queries. The concurrency tests use a second
 * workstation connection to show that the room lock orders two desks' bookings.
 */
#include "Clock.h"
#include "Refusal.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "reservas/Reservas.h"
#include "inicio/TdmzDados.h"

#include <QSqlQuery>
#include <atomic>
#include <thread>

namespace {

using namespace Reservas;

// The fixed instant every test counts its days from; the literal dates in the SQL and in the
// expected strings follow from it.
const QDateTime agora(QDate(2027, 3, 10), QTime(10, 0));
const QDate hoje = agora.date();

// Each test starts from the rows SetUp writes, so ids 1..3 for rooms, 1..2 for guests and 1..2 for
// forms can be hard-coded below.
class ReservasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The code under test reads "now" through Clock, so every date it writes (dtcancela,
        // dtreserva) matches agora.
        Clock::setSource([] { return agora; });
        // Look-ahead in days: a booking arriving tomorrow turns its room to 'R', one arriving in
        // five days leaves it 'D'.
        TestDatabase::exec("update config set bloqueio = 2");
        // Normal price 150.00 and season price 220.00; the price tests rely on both values and on
        // precotemporada being nullable.
        TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) "
                           "values (1, 'LUXO', 150, 220)");
        // Rooms 101 and 102 free ('D') and 103 occupied ('O'); the cancel test checks that an
        // occupied room keeps 'O'.
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao, idprecosimples) values "
                           "(1, '101', 'D', 1), (2, '102', 'D', 1), (3, '103', 'O', 1)");
        // Refusal messages name the guest who holds the clashing booking: ANA for id 1, BRUNO for
        // id 2.
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N'), (2, 'BRUNO', 'N')");
        TestDatabase::exec("delete from formapagamento");  // the fixture's own forms, not the seeded ones
        TestDatabase::exec("insert into formapagamento (idformapag, descricao) values (1, 'DINHEIRO'), (2, 'CARTÃO')");
    }
    void TearDown() override
    {
        // An empty source is reset here, so no later test is left pinned to agora.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // Returns the first column of the first row, with named binds taken from v.
    static QVariant um(const QString &sql, const QVariantMap &v = {}) { return TestDatabase::scalar(sql, v); }
    static Money dinheiro(const QString &sql) { return Money::fromVariant(um(sql)); }
    // Writes an opening line 'A' of 10.00 with saldofinal 10.00, so deposits find the cash box
    // open without passing an opening amount.
    void abreCaixa() { TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                                          "values (now(), 10, 'Abertura do caixa', 'A', 10, '+', 'ADMIN')"); }

    // Runs an operation as the forms do: one transaction, shown refusal, nothing kept on failure.
    DatabaseError roda(const std::function<DatabaseError()> &operacao)
    {
        // An invalid DatabaseError means success; the tests therefore check isValid() is false
        // after a successful call.
        return Transaction::run(dados->database(), operacao);
    }
    // Books the room for guest 1 at 150.00 a night and 300.00 agreed, with obs "OBS". The optional
    // payment p and the optional abertura, which opens the cash box inside the same operation, are
    // passed through. Gives the new id only when the transaction ended without error, and copies
    // that error to falha when asked.
    std::optional<int> nova(int quarto, QDate de, QDate ate, Pagamento p = {}, std::optional<Money> abertura = {},
                            DatabaseError *falha = nullptr)
    {
        std::optional<int> id;
        const DatabaseError e = roda([&] {
            DatabaseError erro;
            // GravaReserva reports through erro; returning it lets Transaction::run decide between
            // commit and rollback.
            id = GravaReserva({quarto, 1, de, ate, Money::fromCents(15000), Money::fromCents(30000), "OBS", p}, abertura, agora,
                              &erro);
            return erro;
        });
        if (falha)
            *falha = e;
        // On failure the row was rolled back, so any id GravaReserva returned is dropped.
        return e.isValid() ? std::nullopt : id;
    }
    // Defaults to cash (form 1, "DINHEIRO"); card tests pass form 2 and then fill the card fields.
    static Pagamento pagamento(qint64 centavos, int forma = 1, const char *descricao = "DINHEIRO")
    {
        Pagamento p;
        p.valor = Money::fromCents(centavos);
        p.idFormaPag = forma;
        p.formaPagamento = QString::fromUtf8(descricao);
        return p;
    }
};

TEST_F(ReservasTest, NewReservationWithoutDepositIsPreReservationAndBlocksTheDueRoom)
{
    const auto id = nova(1, hoje.addDays(1), hoje.addDays(3));
    ASSERT_TRUE(id);
    // Pre-reservation 'P', room 1, guest 1, 300.00 agreed, 150.00 a night, login ADMIN and the
    // obs, all concatenated.
    EXPECT_EQ(um("select concat(tipo, idquarto, idhospede, vlcombinado, vldiaria, logincadastra, obs) from reserva"),
              "P11300.00150.00ADMINOBS");
    EXPECT_EQ(um("select situacao from quarto where idquarto = 1"), "R") << "due within config.bloqueio";
    EXPECT_EQ(um("select count(*) from caixa").toInt(), 0);

    ASSERT_TRUE(nova(2, hoje.addDays(5), hoje.addDays(6)));
    EXPECT_EQ(um("select situacao from quarto where idquarto = 2"), "D") << "beyond the look-ahead";
}

TEST_F(ReservasTest, DepositNeedsAnOpenCashBoxAndIsWrittenWithTheReservation)
{
    DatabaseError falha;
    // A deposit with no opening line and no abertura is refused, and the whole operation rolls
    // back: no reservation, room still 'D'.
    EXPECT_FALSE(nova(1, hoje, hoje.addDays(2), pagamento(5000), {}, &falha));
    EXPECT_EQ(falha.message, "O caixa está fechado.");
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 0) << "nothing of the operation stays";
    EXPECT_EQ(um("select situacao from quarto where idquarto = 1"), "D");

    // With abertura 20.00 the same call opens the cash box and takes the deposit, so the booking
    // becomes 'R'.
    const auto id = nova(1, hoje, hoje.addDays(2), pagamento(5000), Money::fromCents(2000));
    ASSERT_TRUE(id);
    EXPECT_EQ(um("select tipo from reserva"), "R");
    EXPECT_EQ(um("select concat(a.valoradiantamento, '|', a.idquarto, '|', a.idhospede, '|', a.tipopagamento, '|', a.observacoes) "
                 "from adiantamento a join reserva r on r.idadiantamento = a.idadiantamento"),
              "50.00|1|1|1|Pagamento antecipado em DINHEIRO na data da reserva do hóspede");
    // Running balance: the opening line sets 20.00, and the 50.00 entry brings saldofinal to
    // 70.00.
    EXPECT_EQ(um("select group_concat(concat(tipolanc, sinal, valor, '=', saldofinal) order by idcaixa) from caixa"),
              "A+20.00=20.00,E+50.00=70.00");
}

TEST_F(ReservasTest, CardDepositBooksTheFeeAsExpenseAndCashExit)
{
    abreCaixa();
    TestDatabase::exec("insert into cartao (idcartao, bandeira, percentual) values (1, 'VISA', 5)");
    Pagamento cartao = pagamento(10000, 2, "CARTÃO");
    cartao.bandeira = "VISA";
    cartao.percentualCartao = Percentual::inteiro(5);
    ASSERT_TRUE(nova(1, hoje, hoje.addDays(1), cartao));
    // 5% of 100.00 gives a 5.00 expense already marked paid ('S'), described with the brand and
    // room name.
    EXPECT_EQ(um("select concat(valor, pagamentorealizado, descricao) from despesa"), "5.00STarifa cartão de crédito VISA quarto 101");
    // The deposit enters as E+100.00 and the fee leaves as S-5.00; the memo writes the brand in
    // lower case.
    EXPECT_EQ(um("select group_concat(concat(tipolanc, sinal, valor, ' ', memorando) order by idcaixa) from caixa where tipolanc <> 'A'"),
              "E+100.00 Pagamento antecipado em CARTÃO na data da reserva,S-5.00 Tarifa do cartão visa quarto 101");

    Pagamento outraGrafia = cartao;
    outraGrafia.formaPagamento = "Cartão Crédito";
    // Only the description differs from the first payment, yet a second fee is still booked for
    // this booking.
    ASSERT_TRUE(nova(2, hoje, hoje.addDays(1), outraGrafia));
    EXPECT_EQ(um("select count(*) from despesa").toInt(), 2) << "a renamed card form carries the fee too";
}

// A card deposit raised by card again: the fee on the difference joins the advance's fee, which
// stays one expense the advance keeps (so its reversal gives all of it back), every fee written
// with its cash exit.
TEST_F(ReservasTest, ACardDepositRaisedByCardKeepsOneFeeForTheAdvance)
{
    abreCaixa();
    TestDatabase::exec("insert into cartao (idcartao, bandeira, percentual) values (1, 'VISA', 5)");
    Pagamento cartao = pagamento(10000, 2, "CARTÃO");
    cartao.bandeira = "VISA";
    cartao.idCartao = 1;
    cartao.percentualCartao = Percentual::inteiro(5);
    const auto id = nova(1, hoje, hoje.addDays(1), cartao);
    ASSERT_TRUE(id);
    cartao.valor = Money::fromCents(30000);
    // The advance rises from 100.00 to 300.00, and only the 200.00 difference enters the cash box.
    // The old 5.00 fee is reversed as an entry and a single 15.00 fee (5% of 300.00) leaves. The
    // expense row stays the one the advance points to.
    ASSERT_FALSE(roda([&] { return LancaAdiantamentoReserva(*id, cartao, {}, agora); }).isValid());
    EXPECT_EQ(um("select concat(d.valor, ' ', a.idcartao) from adiantamento a join despesa d on d.iddespesa = a.iddespesa"), "15.00 1");
    EXPECT_EQ(um("select count(*) from despesa").toInt(), 1);
    EXPECT_EQ(um("select group_concat(concat(tipolanc, sinal, valor, ' ', memorando) order by idcaixa) from caixa where tipolanc <> 'A'"),
              "E+100.00 Pagamento antecipado em CARTÃO na data da reserva,S-5.00 Tarifa do cartão visa quarto 101,"
              "E+200.00 Pagamento antecipado em CARTÃO na data da reserva,E+5.00 Extorno da tarifa do cartão visa quarto 101,"
              "S-15.00 Tarifa do cartão visa quarto 101");
}

TEST_F(ReservasTest, SecondDepositReplacesTheAmountAndBooksOnlyTheDifference)
{
    abreCaixa();
    const auto id = nova(1, hoje, hoje.addDays(1), pagamento(5000));
    ASSERT_TRUE(id);
    // Raising 50.00 to 80.00 rewrites the single advance row and enters only the 30.00 difference.
    EXPECT_FALSE(roda([&] { return LancaAdiantamentoReserva(*id, pagamento(8000), {}, agora); }).isValid());
    EXPECT_EQ(um("select count(*) from adiantamento").toInt(), 1);
    EXPECT_EQ(dinheiro("select valoradiantamento from adiantamento"), Money::fromCents(8000));
    EXPECT_EQ(um("select group_concat(concat(tipolanc, sinal, valor) order by idcaixa) from caixa where tipolanc <> 'A'"),
              "E+50.00,E+30.00");
    EXPECT_FALSE(roda([&] { return LancaAdiantamentoReserva(*id, pagamento(8000), {}, agora); }).isValid());
    // Three lines: the opening, E+50.00 and E+30.00; repeating 80.00 adds none.
    EXPECT_EQ(um("select count(*) from caixa").toInt(), 3) << "the same amount again moves no cash";
}

TEST_F(ReservasTest, ConfirmingAPreReservationWithZeroRecordsAZeroAdvance)
{
    const auto id = nova(1, hoje.addDays(1), hoje.addDays(2));
    ASSERT_TRUE(id);
    // Form 0 with an empty description and 0 cents stands for "no payment"; confirming turns 'P'
    // into 'R' and replaces obs with the text passed.
    EXPECT_FALSE(roda([&] { return ConfirmaReserva(*id, "CONFIRMADA", pagamento(0, 0, ""), {}, agora); }).isValid());
    EXPECT_EQ(um("select concat(r.tipo, r.obs, a.valoradiantamento) from reserva r join adiantamento a on a.idadiantamento = r.idadiantamento"),
              "RCONFIRMADA0.00");
    // A zero advance touches no cash line, so the closed cash box does not refuse it.
    EXPECT_EQ(um("select count(*) from caixa").toInt(), 0) << "no money, no cash box needed";
}

TEST_F(ReservasTest, OverlapRefusalsNameTheGuestOrTheStay)
{
    // ANA's booking on room 1 covers the nights from day 2 to day 5. The open stay inserted next
    // holds room 3 from the day before today until three days ahead.
    ASSERT_TRUE(nova(1, hoje.addDays(2), hoje.addDays(5)));
    TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao, entrada, prevsaida) "
                       "values (3, 2, 'A', 0, '', '2027-03-09 12:00', '2027-03-13 12:00')");
    struct Caso {
        const char *nome;
        int quarto;
        int de, ate;  // days from today
        const char *recusa;  // nullptr: accepted
    };
    // Nights are half-open: a stay that leaves on the booking's arrival day, or arrives on its
    // departure day, does not clash.
    const Caso casos[] = {
        {"arriving inside", 1, 3, 4, "Este quarto está reservado para ANA nesta data!"},
        {"spanning it", 1, 0, 9, "Este quarto está reservado para ANA nesta data!"},
        {"arriving before, leaving inside", 1, 1, 3, "Este quarto está reservado para ANA nesta data!"},
        {"over an open stay", 3, 1, 2, "Este quarto está ocupado nesta data"},
        {"leaving on its arrival day", 1, 0, 2, nullptr},
        {"same day, on its departure day", 1, 5, 5, nullptr},
    };
    // Accepted cases commit and stay. The order keeps them from clashing with later cases: the
    // 0..2 booking ends before the 5..5 one begins.
    for (const Caso &c : casos) {
        DatabaseError falha;
        const auto id = nova(c.quarto, hoje.addDays(c.de), hoje.addDays(c.ate), {}, {}, &falha);
        if (c.recusa) {
            EXPECT_FALSE(id) << c.nome;
            // A rule refusal must be told apart from a database failure, not merely be some error.
            EXPECT_TRUE(Refusal::is(falha)) << c.nome;
            EXPECT_EQ(falha.message, QString::fromUtf8(c.recusa)) << c.nome;
        } else {
            EXPECT_TRUE(id) << c.nome << qPrintable(falha.message);
        }
    }
}

TEST_F(ReservasTest, TwoDesksCannotBookOverlappingNightsWhateverTheOrder)
{
    // The other desk runs the same rule by hand: lock the room, look, insert.
    auto outraMesa = [](QSqlDatabase outra, bool &achou) {
        QSqlQuery q(outra);
        q.exec("start transaction");
        q.exec("select idquarto from quarto where idquarto = 1 for update");
        q.exec("select count(*) from reserva where idquarto = 1 and dtcancela is null and dtchegada < '2027-03-14' "
               "and dtsaida > '2027-03-11'");
        achou = q.next() && q.value(0).toInt() > 0;
        if (!achou)
            q.exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                   "values (1, now(), '2027-03-11', '2027-03-14', 2, 'P', 'OUTRA')");
    };

    // This desk first: the other waits on the room and then finds this booking.
    QSqlDatabase outra = TestDatabase::otherWorkstation();
    QSqlQuery qual(outra);
    // The other connection's id lets the wait loop below see whether that session is blocked on a
    // lock.
    ASSERT_TRUE(qual.exec(QStringLiteral("select connection_id()")) && qual.next());
    const qlonglong conexaoOutra = qual.value(0).toLongLong();
    bool outraAchou = false;
    {
        // This transaction stays open after GravaReserva, so the room lock it took is held until
        // commit.
        Transaction t(dados->database());
        DatabaseError erro;
        ASSERT_TRUE(GravaReserva({1, 1, hoje.addDays(2), hoje.addDays(4), {}, {}, {}, {}}, {}, agora, &erro));
        std::atomic<bool> terminou = false;
        // The other desk runs on its own thread because its FOR UPDATE blocks until this desk
        // commits.
        std::thread mesa([&] {
            outraMesa(outra, outraAchou);
            QSqlQuery(outra).exec("commit");
            terminou = true;
        });
        // Commit only once the other session is seen waiting, or has already finished, so its
        // count runs after this booking is visible.
        while (!terminou && !esperandoTrava(TestDatabase::administrator(), conexaoOutra))
            std::this_thread::yield();
        EXPECT_TRUE(t.commit());
        mesa.join();
    }
    EXPECT_TRUE(outraAchou);
    // The other desk found this desk's row and inserted nothing.
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 1);

    // The other desk first: this one waits on the room and is refused.
    TestDatabase::exec("delete from reserva");
    DatabaseError falha;
    {
        // Another station takes the room lock and inserts BRUNO's booking for the same nights, so
        // nova must wait on the room and then see that row.
        const EstacaoConcorrente outraEstacao({QStringLiteral("select idquarto from quarto where idquarto = 1 for update"),
                                               QStringLiteral("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, "
                                                              "tipo, logincadastra) values (1, now(), '2027-03-11', '2027-03-14', 2, "
                                                              "'P', 'OUTRA')")},
                                              QStringLiteral("%"));
        EXPECT_FALSE(nova(1, hoje.addDays(2), hoje.addDays(3), {}, {}, &falha));
        EXPECT_TRUE(outraEstacao.ok());
    }
    // The refusal names BRUNO because the clashing row is the other station's.
    EXPECT_EQ(falha.message, "Este quarto está reservado para BRUNO nesta data!");
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 1);
}

TEST_F(ReservasTest, CancellingFreesTheReservedRoomAndAudits)
{
    const auto amanha = nova(1, hoje.addDays(1), hoje.addDays(2));
    const auto deHoje = nova(3, hoje.addDays(5), hoje.addDays(6));
    ASSERT_TRUE(amanha && deHoje);
    // Moved by SQL to arrive today; its room is the occupied 103, so cancelling it must not free
    // the room.
    TestDatabase::exec("update reserva set dtchegada = :d, dtsaida = :s where idreserva = :id",
                       {{"d", hoje}, {"s", hoje.addDays(1)}, {"id", *deHoje}});
    ASSERT_EQ(um("select situacao from quarto where idquarto = 1"), "R");

    // Cancelling empties tipo, stamps today and the login, and sets room 1 back to 'D' because it
    // was 'R'.
    EXPECT_FALSE(roda([&] { return CancelaReserva(*amanha, agora); }).isValid());
    EXPECT_EQ(um("select concat(tipo, '|', dtcancela, '|', logincancela) from reserva where idreserva = :i", {{"i", *amanha}}),
              "|2027-03-10|ADMIN");
    EXPECT_EQ(um("select situacao from quarto where idquarto = 1"), "D");
    // Two audit codes for a booking arriving after today; the one arriving today below gets only
    // 16.
    EXPECT_EQ(um("select group_concat(codigo order by idanormal) from anormal"), "14,16") << "arrives after today";

    TestDatabase::exec("delete from anormal");
    EXPECT_FALSE(roda([&] { return CancelaReserva(*deHoje, agora); }).isValid());
    EXPECT_EQ(um("select situacao from quarto where idquarto = 3"), "O") << "an occupied room is left alone";
    EXPECT_EQ(um("select group_concat(codigo) from anormal"), "16");

    const DatabaseError outraVez = roda([&] { return CancelaReserva(*amanha, agora); });
    // A second cancel of the same id is a Refusal, as when another desk cancelled first.
    EXPECT_TRUE(Refusal::is(outraVez)) << "another desk cancelled it already";
}

TEST_F(ReservasTest, TransferMovesRoomDatesAdvanceAndStates)
{
    abreCaixa();
    const auto id = nova(1, hoje, hoje.addDays(2), pagamento(5000));
    const auto outra = nova(2, hoje.addDays(5), hoje.addDays(7));
    ASSERT_TRUE(id && outra);
    ASSERT_EQ(um("select situacao from quarto where idquarto = 1"), "R");

    // The deposit booking moves to room 2 with one more night and 450.00 agreed; the last
    // argument, 20, shows up as the codigo of the audit row checked below.
    EXPECT_FALSE(roda([&] { return TransfereReserva(*id, 2, hoje, hoje.addDays(3), Money::fromCents(45000), 20); }).isValid());
    EXPECT_EQ(um("select concat(idquarto, '|', dtsaida, '|', vlcombinado) from reserva where idreserva = :i", {{"i", *id}}),
              "2|2027-03-13|450.00");
    EXPECT_EQ(um("select idquarto from adiantamento").toInt(), 2);
    // Room 1 is freed and room 2 turns 'R', since the moved booking arrives today within the
    // look-ahead.
    EXPECT_EQ(um("select group_concat(situacao order by idquarto) from quarto where idquarto in (1, 2)"), "D,R");
    EXPECT_EQ(um("select concat(codigo, descricao) from anormal where codigo = 20"), "20Transferência de reserva quarto 1");

    // Stretching to day 6 crosses the other booking on room 2 (days 5..7), which also belongs to
    // ANA; the refusal leaves dtsaida at day 3.
    const DatabaseError choque = roda([&] { return TransfereReserva(*id, 2, hoje, hoje.addDays(6), {}, 14); });
    EXPECT_EQ(choque.message, "Este quarto está reservado para ANA nesta data!");
    EXPECT_EQ(um("select dtsaida from reserva where idreserva = :i", {{"i", *id}}).toDate(), hoje.addDays(3)) << "nothing changed";
    // Shortening inside its own nights is accepted: the overlap check does not count the booking
    // being moved.
    EXPECT_FALSE(roda([&] { return TransfereReserva(*id, 2, hoje, hoje.addDays(1), {}, 0); }).isValid())
        << "shortening inside its own period";
}

TEST_F(ReservasTest, PriceSimpleAndPerWeekday)
{
    const QDate sabado(2027, 3, 13);
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2027-03-14', 'FESTA')");
    // Simple pricing, Saturday to Tuesday: 150.00 for each of 3 nights gives 450.00, even though
    // Sunday is a holiday.
    ValorReserva v = CalculaValorReserva(1, sabado, sabado.addDays(3)).value();
    EXPECT_EQ(v.diaria, Money::fromCents(15000));
    EXPECT_EQ(v.total, Money::fromCents(45000));
    v = CalculaValorReserva(1, sabado.addDays(1), sabado.addDays(1)).value();
    EXPECT_EQ(v.diaria, Money::fromCents(22000)) << "a season day picks the season price";
    EXPECT_EQ(v.diarias, 1) << "same day counts one night";

    // Switches to per-weekday prices; the rows below are the Saturday, holiday, Monday and Tuesday
    // prices that add up to 901.01.
    dados->PrecoDiversificado = true;
    TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values "
                       "('1', '7', 300), ('1', '8', 400), ('1', '2', 101), ('1', '3', 100.01)");
    v = CalculaValorReserva(1, sabado, sabado.addDays(1)).value();
    EXPECT_EQ(v.diaria, Money::fromCents(30000)) << "Saturday";
    v = CalculaValorReserva(1, sabado, sabado.addDays(4)).value();  // Sat, holiday Sun, Mon, Tue: 901,01
    // 901.01 / 4 = 225.2525, rounded to 225.25.
    EXPECT_EQ(v.diaria, Money::fromCents(22525)) << "the nights' average to the centavo";
    // 4 × 225.25 = 901.00: the total is rate times nights, one centavo under the plain sum.
    EXPECT_EQ(v.total, Money::fromCents(90100)) << "what the stay bills at that rate";
}

// A night without a price (its weekday's row or its holiday's row missing, or a price never
// typed) gives no rate, told with the class and the day: never a total with that night at 0.
TEST_F(ReservasTest, APriceThatDoesNotExistProposesNoRate)
{
    const QDate sabado(2027, 3, 13);
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2027-03-14', 'FESTA')");
    struct Caso {
        bool diversificado;
        const char *precos;
        const char *aviso;
    };
    // Sunday to Tuesday: the first case lacks Tuesday's row, the next two lack the holiday's price
    // (null or no row), and the last has no season price in simple mode.
    const Caso casos[] = {
        {true, "('1', '8', 400), ('1', '2', 101)", "A classe LUXO não tem preço para terça-feira, 16/03/2027."},
        {true, "('1', '8', null), ('1', '2', 101), ('1', '3', 99)", "A classe LUXO não tem preço para o feriado FESTA, 14/03/2027."},
        {true, "('1', '2', 101), ('1', '3', 99)", "A classe LUXO não tem preço para o feriado FESTA, 14/03/2027."},
        {false, "", "A classe LUXO não tem preço para o feriado FESTA, 14/03/2027."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.precos);
        dados->PrecoDiversificado = c.diversificado;
        TestDatabase::exec("delete from precoclassif");
        if (c.diversificado)
            TestDatabase::exec(QStringLiteral("insert into precoclassif (idprecosimples, diasemana, valor) values ") + c.precos);
        else
            TestDatabase::exec("update precosimples set precotemporada = null");
        // Message boxes pile up across cases; clearing keeps each case's check to its own single
        // box.
        caixas().clear();
        const std::optional<ValorReserva> v = CalculaValorReserva(1, sabado.addDays(1), sabado.addDays(4));  // Sun, Mon, Tue
        EXPECT_FALSE(v) << v->total.toUserText().toStdString();
        EXPECT_EQ(caixas().texts(),
                  QStringList{QString::fromUtf8(c.aviso) + "\rCadastre o preço na classificação de preços. Nada foi gravado."});
    }
}

// A night whose price or holiday could not be read (a lock another desk holds, a query
// interrupted) gives no rate at all, the failure told: never a total with that night at 0 or at
// the weekday's price.
TEST_F(ReservasTest, APriceThatCouldNotBeReadProposesNoRate)
{
    const QDate sabado(2027, 3, 13);
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2027-03-14', 'FESTA')");
    // 175.00 for the holiday, Monday and Tuesday, so the final read over those nights expects 3 ×
    // 175.00 = 525.00.
    TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values "
                       "('1', '8', 175), ('1', '2', 175), ('1', '3', 175)");
    struct Caso {
        bool diversificado;
        const char *tabela;
        const char *leitura;
    };
    // Each case blocks one table the rate needs, in per-weekday and in simple mode.
    for (const Caso &c : {Caso{true, "precoclassif", "%from precoclassif%"}, Caso{true, "feriado", "%from feriado%"},
                          Caso{false, "precosimples", "%from precosimples%"}, Caso{false, "feriado", "%from feriado%"}}) {
        SCOPED_TRACE(c.tabela);
        dados->PrecoDiversificado = c.diversificado;
        caixas().clear();
        std::optional<ValorReserva> v;
        {
            // Ends with this block, so the table is released before the box checks and before the
            // next case.
            const auto outraEstacao = interrompeLeitura(QString::fromLatin1(c.tabela), QString::fromLatin1(c.leitura));
            v = CalculaValorReserva(1, sabado.addDays(1), sabado.addDays(4));  // the holiday first, then Mon, Tue
            EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
        }
        EXPECT_FALSE(v) << v->total.toUserText().toStdString();
        EXPECT_EQ(caixas().texts().size(), 1) << caixas().texts().join(" | ").toStdString();
        EXPECT_TRUE(!caixas().boxes().empty() && caixas().boxes().back().icon == Messages::Icon::Error) << "the failure told";
    }
    dados->PrecoDiversificado = true;
    const std::optional<ValorReserva> lido = CalculaValorReserva(1, sabado.addDays(1), sabado.addDays(4));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->total, Money::fromCents(52500)) << "read again once the table is free";
}

TEST_F(ReservasTest, SplitInCentavosAddsUpToTheAdvance)
{
    struct Caso {
        qint64 total;
        int partes;
        QList<qint64> parcelas;
    };
    // The remainder goes to the last parts: 100.00 / 3 gives 33.33, 33.33, 33.34 and 0.01 / 2
    // gives 0.00, 0.01, so the parts always add up to the total.
    const Caso casos[] = {{30000, 3, {10000, 10000, 10000}}, {10000, 3, {3333, 3333, 3334}}, {1, 2, {0, 1}}, {500, 1, {500}}};
    for (const Caso &c : casos) {
        QList<qint64> obtidas;
        for (Money m : DivideEmParcelas(Money::fromCents(c.total), c.partes))
            obtidas << m.cents();
        EXPECT_EQ(obtidas, c.parcelas) << c.total << "/" << c.partes;
    }
}

TEST_F(ReservasTest, MultipleReservationIsAllOrNothing)
{
    abreCaixa();
    ReservaMultipla m;
    m.quartos = {{1, "101"}, {2, "102"}, {3, "103"}};
    m.idHospede = 1;
    m.chegada = hoje.addDays(1);
    m.saida = hoje.addDays(5);
    m.diaria = Money::fromCents(10000);
    m.totalPorQuarto = Money::fromCents(40000);
    m.adiantamento = Money::fromCents(10000);
    m.idFormaPag = 1;

    // BRUNO already holds room 103 from day 4 to day 10; that overlaps the new days 1..5.
    TestDatabase::exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (3, now(), '2027-03-14', '2027-03-20', 2, 'P', 'X')");
    m.idHospede = 0;
    DatabaseError e = roda([&] { return GravaReservaMultipla(m, {}, agora); });
    // With both a clash and no guest (id 0), the room message comes first.
    EXPECT_EQ(e.message, "Quarto 103 Ja Com Reserva Para Esta Data!!") << "rooms are checked before the guest";
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 1);
    m.quartos.removeLast();
    e = roda([&] { return GravaReservaMultipla(m, {}, agora); });
    EXPECT_EQ(e.message, "Selecione Um Hospede!!");

    m.idHospede = 1;
    m.quartos << QuartoEscolhido{3, "103"};
    TestDatabase::exec("update reserva set dtchegada = '2027-03-15' where idquarto = 3");  // arrives on the new end day
    QList<int> chaves;
    // chaves receives the new ids, one per room.
    ASSERT_FALSE(roda([&] { return GravaReservaMultipla(m, {}, agora, &chaves); }).isValid());
    ASSERT_EQ(chaves.size(), 3);
    // Each room gets the same rate and total; the 100.00 advance splits 33.33, 33.33, 33.34 in
    // room order, and each advance row carries its own room.
    EXPECT_EQ(um("select group_concat(concat(r.idquarto, r.tipo, r.vldiaria, '/', r.vlcombinado, '/', a.valoradiantamento, '/', a.idquarto) "
                 "order by r.idquarto) from reserva r join adiantamento a on a.idadiantamento = r.idadiantamento"),
              "1R100.00/400.00/33.33/1,2R100.00/400.00/33.33/2,3R100.00/400.00/33.34/3");
    // The cash entries add up to the whole advance, with no centavo lost in the split.
    EXPECT_EQ(dinheiro("select sum(valor) from caixa where tipolanc = 'E'"), Money::fromCents(10000));
}

} // namespace
