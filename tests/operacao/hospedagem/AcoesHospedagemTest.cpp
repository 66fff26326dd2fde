/*
 * Tests the front-desk stay operations (check-in from a reservation, changing a stay, moving it to
 * another room and cancelling it) against a test database, with their dialogs and message boxes
 * driven by answers scripted before each call. The fixture seeds one price class, one guest and
 * three available rooms, and pins the clock to day 6 at 15:00. Each test writes the rows it needs
 * in SQL, runs an operation's executa, and checks the rows, the messages and any previews. Because
 * the operations run their dialogs modally, handlers must be registered with
 * DialogDriver::whenShown and answers queued on caixas() before executa is called.
 */
#include "hospedagem/AlteracaoHospedagem.h"
#include "FalhasDoServidor.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "caixa/FormaPagamento.h"
#include "ConfereRegras.h"
#include "hospedagem/CancelamentoHospedagem.h"
#include "reservas/CheckInReserva.h"
#include "reservas/Reservas.h"
#include "Clock.h"
#include "DialogDriver.h"
#include "hospedagem/DiasDecorridos.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "ReportPreview.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TfmPrecDir.h"
#include "hospedagem/TransferenciaQuarto.h"
#include "hospedagem/ValoresHospedagem.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

// Builds a moment on the given day of the one month every test uses, so stays, reservations and
// the fixed planned departure on day 20 all compare on the same calendar.
QDateTime momento(int dia, int hora, int minuto = 0) { return QDateTime(QDate(2024, 7, dia), QTime(hora, minuto)); }

class AcoesHospedagemTest : public ProgramaTeste<TdmzDados> {
protected:
    // The price class must be inserted before the rooms, since quarto() reads preco for each
    // room's idprecosimples.
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The one price class: normal 100, season 150. A transfer that keeps the new room's table
        // price expects 100.00, and a check-in at 120 is flagged as differing from 100,00.
        preco = inserido("insert into precosimples (descricao, preconormal, precotemporada) values ('STANDARD', 100, 150)");
        idHospede = inserido("insert into hospede (nome, vip) values ('JOAO', 'N')");
        q101 = quarto("101");
        q102 = quarto("102");
        q103 = quarto("103");
        // Tests that never call agora run at day 6, 15:00, which is what places some entries
        // inside or outside the tolerance.
        agora(momento(6, 15));
    }
    void TearDown() override
    {
        // Drops the fixed source that agora installed, so the pinned moment does not carry past
        // this test.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // Runs the insert and then reads last_insert_id(), which reports the last key generated on the
    // connection. The key it returns is only right while both statements share that connection.
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // A room starts available ('D') and priced by the fixture's class, so preco must already hold
    // its id.
    int quarto(const QString &nome)
    {
        return inserido("insert into quarto (nome, situacao, idprecosimples) values (:n, 'D', :p)", {{"n", nome}, {"p", preco}});
    }
    // The lambda holds its own copy of the moment and returns it on every read until the next
    // agora replaces it; a test may even call this from inside an open message box to move time
    // on.
    static void agora(const QDateTime &m)
    {
        Clock::setSource([m] { return m; });
    }
    // An open stay in the room, entered at the moment, as the walk-in leaves it.
    int hospedagem(int idQuarto, const QDateTime &entrada, int diaria = 100)
    {
        // The room is marked occupied before the stay row exists, the way a walk-in leaves it.
        TestDatabase::exec("update quarto set situacao = 'O' where idquarto = :q", {{"q", idQuarto}});
        // Every stay opens active ('A') with no discount, the note 'OBS', one companion and a
        // planned departure on day 20; later checks rely on that date and that note staying
        // unchanged.
        return inserido("insert into hospedagem (idquarto, idhospede, status, desconto, observacao, entrada, prevsaida, vldiaria, "
                        "acompanhantes) values (:q, :h, 'A', 0, 'OBS', :e, '2024-07-20', :d, 1)",
                        {{"q", idQuarto}, {"h", idHospede}, {"e", entrada}, {"d", diaria}});
    }
    // The key is always bound to :k, so every query must name :k at least once. That is why
    // queries with no key of their own add "where :k = :k" and pass 0.
    static QVariant coluna(const QString &sql, int chave) { return TestDatabase::scalar(sql, {{"k", chave}}); }
    static int contagem(const QString &sql, int chave) { return coluna(sql, chave).toInt(); }
    // OK in the values dialog after typing the rate (empty: as proposed) and the advance.
    static void confirmaValores(const QString &diaria = {}, const QString &adiantamento = {})
    {
        DialogDriver::whenShown<QDialog>([diaria, adiantamento](QDialog *d) {
            // An empty argument leaves the dialog's proposed text, so confirmaValores() alone
            // accepts the dialog as it opens.
            if (!diaria.isEmpty())
                DialogDriver::child<QLineEdit>(d, "Edit1")->setText(diaria);
            if (!adiantamento.isEmpty())
                DialogDriver::child<QLineEdit>(d, "edentrada")->setText(adiantamento);
            DialogDriver::child<QPushButton>(d, "Button2")->click();
        });
    }

    // Ids of the fixture's rows, filled in by SetUp; they are zero until it runs.
    int preco = 0, idHospede = 0, q101 = 0, q102 = 0, q103 = 0;
};

TEST(DiasDecorridos, CountsByTheClosingHourAndItsTolerance)
{
    // Closing at 12:00 with 30 minutes of tolerance. Each closing passed beyond its tolerance adds
    // a day, with one as the minimum. Entry on day 1 at 14:00 read on day 6 at 15:00 has passed
    // the closings of days 2 to 6, giving 6.
    const Rotinas::HorarioFechamento horario{QTime(12, 0), QTime(0, 30)};
    struct Caso {
        QDateTime entrada, agora;
        int dias;
    } casos[] = {
        {momento(1, 10), momento(1, 12, 30), 1},  // entry before closing counts from the previous closing
        {momento(1, 10), momento(1, 12, 31), 2},
        {momento(1, 14), momento(2, 12, 30), 1},
        {momento(1, 14), momento(2, 12, 31), 2},
        {momento(1, 14), momento(1, 14, 5), 1},  // never less than one
        {momento(1, 14), momento(6, 15), 6},
    };
    // On failure the stream names the entry and the moment of the failing case.
    for (const Caso &c : casos)
        EXPECT_EQ(Rotinas::DiasDecorridos(c.entrada, c.agora, horario), c.dias) << qPrintable(c.entrada.toString()) << " " << qPrintable(c.agora.toString());
}

// The reservation agrees 120 against the table's 100 and carries a 150 cash advance. The check-in
// must move the rate, the departure and that advance to the new stay, post the room's taxes, and
// delete the reservation.
TEST_F(AcoesHospedagemTest, CheckInMovesTheReservationsAdvanceToTheStay)
{
    const int forma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
    // The check-in works on a reserved room ('R'), the state a reservation leaves it in.
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q101}});
    TestDatabase::exec("insert into taxa (idquarto, descricao, preco) values (:q, 'ISS', 5), (:q, 'TURISMO', 2)", {{"q", q101}});
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vldiaria) "
                                 "values (:q, '2024-07-01', '2024-07-06', '2024-07-09', :h, 'R', 'ADMIN', 120)",
                                 {{"q", q101}, {"h", idHospede}});
    // The advance points at the reservation, and the reservation points back at it through
    // idadiantamento, set on the next line.
    const int adiantamento = inserido("insert into adiantamento (dataadiantamento, valoradiantamento, idreserva, tipopagamento) "
                                      "values ('2024-07-01', 150, :r, :f)", {{"r", reserva}, {"f", forma}});
    TestDatabase::exec("update reserva set idadiantamento = :a where idreserva = :r", {{"a", adiantamento}, {"r", reserva}});

    // Answers yes to the question about opening the account, whose text is checked after the call.
    caixas().answerNextYes();
    // Runs when the values dialog shows. It checks what the check-in prefilled from the
    // reservation, then presses OK.
    DialogDriver::whenShown<QDialog>([](QDialog *d) {
        EXPECT_EQ(DialogDriver::child<QLineEdit>(d, "Edit1")->text(), "120,00");
        EXPECT_EQ(DialogDriver::child<QLineEdit>(d, "edentrada")->text(), "150,00");
        // The reservation's advance is shown but can't be edited here.
        EXPECT_FALSE(DialogDriver::child<QLineEdit>(d, "edentrada")->isEnabled());
        EXPECT_EQ(DialogDriver::child<QLineEdit>(d, "EdTipoPagamento")->text(), "DINHEIRO");
        EXPECT_EQ(DialogDriver::child<QLineEdit>(d, "edPrevSaida")->text(), "09/07/2024");
        DialogDriver::child<QPushButton>(d, "Button2")->click();
    });
    ASSERT_TRUE(CheckInReserva::executa(nullptr, reserva));

    EXPECT_EQ(caixas().texts().value(0), "Deseja abrir conta para quarto \"101?");
    // The stay is found as the room's only active one; cnt keys every later check.
    const int cnt = coluna("select cnthospedagem from hospedagem where idquarto = :k and status = 'A'", q101).toInt();
    ASSERT_GT(cnt, 0);
    EXPECT_EQ(coluna("select vldiaria from hospedagem where cnthospedagem = :k", cnt).toString(), "120.00");
    EXPECT_EQ(coluna("select date(prevsaida) from hospedagem where cnthospedagem = :k", cnt).toDate(), QDate(2024, 7, 9));
    // The room's end date comes from the reservation's departure, day 9, not from a stay default.
    EXPECT_EQ(coluna("select concat(situacao, ' ', datafim) from quarto where idquarto = :k", q101).toString(), "O 2024-07-09 00:00:00");
    EXPECT_EQ(contagem("select count(*) from reserva where idreserva = :k", reserva), 0);
    // coalesce turns a null idreserva into the text 'null', so the moved advance is checked in one
    // string: the new stay, the same room, no reservation.
    EXPECT_EQ(coluna("select concat(cnthospedagem, '/', idquarto, '/', coalesce(idreserva, 'null')) from adiantamento "
                     "where idadiantamento = :k", adiantamento).toString(),
              QStringLiteral("%1/%2/null").arg(cnt).arg(q101));
    EXPECT_EQ(contagem("select count(*) from caixa where :k = :k", 0), 0) << "the deposit's cash row was written when it was taken";
    EXPECT_EQ(contagem("select count(*) from consumo where cnthospedagem = :k and tipo = 'TAXA'", cnt), 2);
    EXPECT_EQ(contagem("select count(*) from anormal where codigo = 19 and :k = :k", 0), 1) << "120,00 differs from the table's 100,00";
    EXPECT_EQ(contagem("select count(*) from anormal where codigo = 9 and :k = :k", 0), 1);
}

// A cash box opened with 20 by ADMIN; the 50 typed at check-in must land in it as an entry
// (E+50.00), leaving a balance of 20 + 50 = 70.00.
TEST_F(AcoesHospedagemTest, AdvanceTypedAtCheckInGoesToTheCashBoxWithItsPaymentForm)
{
    const int forma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values ('2024-07-06 08:00', 20, 'Abertura do caixa', 'A', 20, '+', 'ADMIN')");
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q101}});
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vldiaria) "
                                 "values (:q, '2024-07-01', '2024-07-06', '2024-07-08', :h, 'R', 'ADMIN', 100)",
                                 {{"q", q101}, {"h", idHospede}});
    caixas().answerNextYes();
    // Typed to TfmPrecDir so the handler can reach the advance box and OK directly and pick the
    // payment form through escolheFormaPagamento.
    DialogDriver::whenShown<TfmPrecDir>([forma](TfmPrecDir *d) {
        d->edentrada->setText(QStringLiteral("50,00"));
        d->escolheFormaPagamento(forma, QStringLiteral("DINHEIRO"));
        d->Button2->click();
    });
    ASSERT_TRUE(CheckInReserva::executa(nullptr, reserva));

    const int cnt = coluna("select cnthospedagem from hospedagem where idquarto = :k and status = 'A'", q101).toInt();
    EXPECT_EQ(coluna("select concat(valoradiantamento, ' ', tipopagamento, ' ', login) from adiantamento where cnthospedagem = :k", cnt)
                  .toString(),
              QStringLiteral("50.00 %1 ADMIN").arg(forma));
    // max(idcaixa) picks the newest cash row, the one the check-in wrote.
    EXPECT_EQ(coluna("select concat(memorando, '|', tipolanc, sinal, valor, '|', saldofinal) from caixa where idcaixa = "
                     "(select max(idcaixa) from caixa where :k = :k)", 0).toString(),
              "Pagamento antecipado quarto 101|E+50.00|70.00");
    // The reservation's rate of 100 equals the table's normal price, so no code 19 row is written
    // here, unlike the first check-in test.
    EXPECT_EQ(contagem("select count(*) from anormal where codigo = 19 and :k = :k", 0), 0) << "the agreed rate is the table's";
}

TEST_F(AcoesHospedagemTest, CheckInOffersTheGuestsRegistrationFormWhenTheSettingsControlIt)
{
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q101}});
    const QString pergunta = "Deseja visualizar a impressão da Ficha Nacional de Registro de Hóspede?";
    // Two rounds over the config flag: with "N" no question and no preview, with "S" both. The
    // update has no where clause, so it sets every config row.
    for (const char *fnrh : {"N", "S"}) {
        TestDatabase::exec("update config set fnrh = :f", {{"f", fnrh}});
        const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, "
                                     "vldiaria) values (:q, '2024-07-01', '2024-07-06', '2024-07-08', :h, 'R', 'ADMIN', 100)",
                                     {{"q", q101}, {"h", idHospede}});
        auto &previas = ReportPreview::Recorder::install();
        caixas().clear();
        confirmaValores();
        ASSERT_TRUE(CheckInReserva::executa(nullptr, reserva)) << fnrh;
        // Only "S" counts as the settings controlling the form; any other value must neither ask
        // nor preview.
        const bool controla = QLatin1String(fnrh) == QLatin1String("S");
        EXPECT_EQ(caixas().saw(pergunta), controla) << fnrh;
        ASSERT_EQ(previas.previews().size(), controla ? 1u : 0u) << fnrh;
        if (controla) {
            EXPECT_EQ(previas.previews().front().title, "Ficha Nacional de Registro de Hóspedes");
        }
        // The room free again for the next round.
        TestDatabase::exec("update hospedagem set status = 'I', saida = '2024-07-06 16:00' where idquarto = :q", {{"q", q101}});
        TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q101}});
    }
}

TEST_F(AcoesHospedagemTest, CheckInOfARoomTakenMeanwhileWritesNothing)
{
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q101}});
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vldiaria) "
                                 "values (:q, '2024-07-01', '2024-07-06', '2024-07-08', :h, 'R', 'ADMIN', 100)",
                                 {{"q", q101}, {"h", idHospede}});
    // Another desk opened a stay in the room while the dialog was open.
    caixas().answerNextYes();
    // The handler opens a competing stay in the room while the dialog is up and only then presses
    // OK, so the check-in's final check finds the room occupied.
    DialogDriver::whenShown<QDialog>([this](QDialog *d) {
        hospedagem(q101, momento(6, 14));
        DialogDriver::child<QPushButton>(d, "Button2")->click();
    });
    // The refusal must leave the competing stay as the room's only one and keep the reservation.
    EXPECT_FALSE(CheckInReserva::executa(nullptr, reserva));
    EXPECT_EQ(contagem("select count(*) from hospedagem where idquarto = :k", q101), 1);
    EXPECT_EQ(contagem("select count(*) from reserva where idreserva = :k", reserva), 1);
    EXPECT_EQ(caixas().texts().last(), "Quarto 101 está ocupado no período.\rNada foi gravado.");
}

// One stay priced in periods. A change bills the days lodged so far into vlaltera and diasaltera.
// The first transfer bills its days into the transfer columns, and later days are billed into the
// change columns again.
TEST_F(AcoesHospedagemTest, EachPeriodKeepsItsDaysAndRateThroughChangesAndTransfers)
{
    const int cnt = hospedagem(q101, momento(1, 14));
    const int consumo = inserido("insert into consumo (cnthospedagem, idquarto, idhospede, unitario, total, tipo) "
                                 "values (:s, :q, :h, 8, 8, 'ESTOQUE')", {{"s", cnt}, {"q", q101}, {"h", idHospede}});
    const int adiantamento = inserido("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, idquarto) "
                                      "values ('2024-07-01', 50, :s, :q)", {{"s", cnt}, {"q", q101}});
    const int acompanhante = inserido("insert into acompanha (nome, cnthospedagem, idquarto) values ('ANA', :s, :q)",
                                      {{"s", cnt}, {"q", q101}});
    // Reads the stay's billing columns as one string; '-' stands for a transfer column still null.
    auto periodos = [cnt] {
        return coluna("select concat_ws(' ', vlaltera, diasaltera, coalesce(vltransferencia, '-'), coalesce(diastransferencia, '-'), "
                      "vldiaria, idquarto) from hospedagem where cnthospedagem = :k", cnt).toString();
    };

    // Entry on day 1 at 14:00 read on day 3 at 10:00 has passed one closing, so 2 days at 100 give
    // 200.00 with the new rate at 110.
    agora(momento(3, 10));  // 2 days at 100
    confirmaValores(QStringLiteral("110,00"));
    ASSERT_TRUE(AlteracaoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(periodos(), QStringLiteral("200.00 2 - - 110.00 %1").arg(q101));

    // By day 5 at 10:00 the stay counts 4 days; the 2 not yet billed cost 220 at 110, so the
    // change columns reach 420.00 over 4 days.
    agora(momento(5, 10));  // 2 more days at 110
    confirmaValores(QStringLiteral("120,00"));
    ASSERT_TRUE(AlteracaoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(periodos(), QStringLiteral("420.00 4 - - 120.00 %1").arg(q101));

    // Yes to the transfer, then no to changing the new rate, so the stay takes room 102's table
    // price of 100. The 2 days at 120 since the last change fill the transfer columns with 120.00
    // and 2.
    agora(momento(6, 15));  // 2 more days at 120, then the new room's table price
    caixas().answerNextYes();
    caixas().answerNextNo();
    ASSERT_TRUE(TransferenciaQuarto::executa(nullptr, cnt, q102));
    EXPECT_EQ(periodos(), QStringLiteral("420.00 4 120.00 2 100.00 %1").arg(q102));

    // Two days at 100 in room 102 add 200 to the change columns (620.00 over 6), while the
    // transfer columns keep the first move. The second yes opens the values dialog, where 90 is
    // typed.
    agora(momento(8, 15));  // 2 days at 100 in 102: a second move adds them to the changes
    caixas().answerNextYes();
    caixas().answerNextYes();
    confirmaValores(QStringLiteral("90,00"));
    ASSERT_TRUE(TransferenciaQuarto::executa(nullptr, cnt, q103));
    EXPECT_EQ(periodos(), QStringLiteral("620.00 6 120.00 2 90.00 %1").arg(q103));

    // The consumption, the advance and the companion must follow the stay through both moves to
    // room 103.
    EXPECT_EQ(contagem("select idquarto from consumo where idconsumo = :k", consumo), q103);
    EXPECT_EQ(contagem("select idquarto from adiantamento where idadiantamento = :k", adiantamento), q103);
    EXPECT_EQ(contagem("select idquarto from acompanha where cntacompanha = :k", acompanhante), q103);
    // Both rooms left behind are in state 'A'; room 103 takes the stay's planned departure as its
    // end date.
    EXPECT_EQ(coluna("select situacao from quarto where idquarto = :k", q101).toString(), "A");
    EXPECT_EQ(coluna("select situacao from quarto where idquarto = :k", q102).toString(), "A");
    EXPECT_EQ(coluna("select concat(situacao, ' ', datafim) from quarto where idquarto = :k", q103).toString(), "O 2024-07-20 00:00:00");
}

// With the weekday price table on, the days already lodged keep the stay's rate in force
// until the change, not today's table price.
TEST_F(AcoesHospedagemTest, AChangeBillsTheDaysLodgedAtTheStaysRateWhateverTheTableSays)
{
    // Every weekday code is priced at 80, yet the 2 days lodged must still be billed at the stay's
    // 100 (200.00, not 160).
    dados->PrecoDiversificado = true;
    for (int dia = 1; dia <= 8; ++dia)
        TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values (:p, :d, 80)",
                           {{"p", QString::number(preco)}, {"d", QString::number(dia)}});
    const int cnt = hospedagem(q101, momento(1, 14));
    agora(momento(3, 10));
    confirmaValores(QStringLiteral("110,00"));
    ASSERT_TRUE(AlteracaoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(coluna("select concat_ws(' ', vlaltera, diasaltera, vldiaria) from hospedagem where cnthospedagem = :k", cnt).toString(),
              "200.00 2 110.00");
}

// Today (Saturday) has no price in the weekday table: the transfer and the check-in, which read
// today's price, say so naming the class and the day, and write nothing.
TEST_F(AcoesHospedagemTest, TransferAndCheckInWithoutTodaysPriceAreToldAndWriteNothing)
{
    dados->PrecoDiversificado = true;
    // Code 7 is left out, and the expected warning names Saturday, day 6, today's date in this
    // test.
    for (const char *dia : {"1", "2", "3", "4", "5", "6", "8"})
        TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values (:p, :d, 80)",
                           {{"p", QString::number(preco)}, {"d", dia}});
    const QString aviso = QStringLiteral("A classe STANDARD não tem preço para sábado, 06/07/2024.\r"
                                         "Cadastre o preço na classificação de preços. Nada foi gravado.");
    const int cnt = hospedagem(q101, momento(1, 14));
    TestDatabase::exec("update quarto set situacao = 'R' where idquarto = :q", {{"q", q103}});
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vldiaria) "
                                 "values (:q, '2024-07-01', '2024-07-06', '2024-07-08', :h, 'R', 'ADMIN', 120)",
                                 {{"q", q103}, {"h", idHospede}});
    agora(momento(6, 15));
    // Both operations run through one loop, so each meets the same questions, counts and warning.
    const std::pair<const char *, std::function<bool()>> operacoes[] = {
        {"transfer", [&] { return TransferenciaQuarto::executa(nullptr, cnt, q102); }},
        {"check-in", [&] { return CheckInReserva::executa(nullptr, reserva); }},
    };
    for (const auto &[nome, operacao] : operacoes) {
        caixas().clear();
        // One yes for the first question; the texts expected afterwards are that question and the
        // warning, two in all.
        caixas().answerNextYes();
        bool valores = false;
        // Records whether any dialog shows, and rejects it if one does; the warning must come
        // before the values dialog.
        DialogDriver::whenShown<QDialog>([&valores](QDialog *d) {
            valores = true;
            d->reject();
        });
        EXPECT_FALSE(operacao()) << nome;
        // Called after each round, since the handler is expected never to have run.
        DialogDriver::stopWaiting();
        EXPECT_FALSE(valores) << nome << ": no values dialog";
        EXPECT_EQ(caixas().texts().size(), 2) << nome;
        EXPECT_EQ(caixas().texts().value(1), aviso) << nome;
    }
    // Nothing moved: the stay is still in 101, no stay opened elsewhere, the reservation remains
    // and rooms 102 and 103 keep 'D' and 'R'.
    EXPECT_EQ(contagem("select idquarto from hospedagem where cnthospedagem = :k", cnt), q101);
    EXPECT_EQ(contagem("select count(*) from hospedagem where idquarto <> :k", q101), 0);
    EXPECT_EQ(contagem("select count(*) from reserva where idreserva = :k", reserva), 1);
    EXPECT_EQ(coluna("select group_concat(situacao order by idquarto) from quarto where idquarto <> :k", q101).toString(), "D,R");
    // No abnormal-event row of any code was logged by either refusal.
    EXPECT_EQ(contagem("select count(*) from anormal where :k = :k", 0), 0);
}

// Enter in the date box confirms without leaving it: a past or empty departure is refused on
// confirm too, and the stay keeps its own.
TEST_F(AcoesHospedagemTest, ConfirmChecksTheDepartureEvenWithoutLeavingItsBox)
{
    const int cnt = hospedagem(q101, momento(5, 14));
    // Presses OK with a past date and then with an empty one, each time without leaving the date
    // box; the dialog must stay open both times, and Button1 then closes it without saving.
    DialogDriver::whenShown<QDialog>([](QDialog *d) {
        auto *saida = DialogDriver::child<QLineEdit>(d, "edPrevSaida");
        for (const char *texto : {"01/07/2024", ""}) {
            saida->setText(texto);
            DialogDriver::child<QPushButton>(d, "Button2")->click();
            EXPECT_TRUE(d->isVisible()) << texto;
        }
        DialogDriver::child<QPushButton>(d, "Button1")->click();
    });
    EXPECT_FALSE(AlteracaoHospedagem::executa(nullptr, cnt));
    // One message per refused confirm, in order.
    EXPECT_EQ(caixas().texts(), (QStringList{"Data inferior a data de hoje!", "'' não é uma data válida"}));
    EXPECT_EQ(coluna("select date(prevsaida) from hospedagem where cnthospedagem = :k", cnt).toDate(), QDate(2024, 7, 20));
}

// The room a guest leaves by a transfer or a cancellation is unavailable for 0.04 day from the
// moment of the write, however long the operator took over the questions before it: the clock
// moves on while the last question is open.
TEST_F(AcoesHospedagemTest, TheRoomLeftIsUnavailableFromTheMomentOfTheWrite)
{
    // Reads the room's state and the times of dataini and datafim.
    const auto periodo = [](int idQuarto) {
        return coluna("select concat(situacao, ' ', time(dataini), ' ', time(datafim)) from quarto where idquarto = :k", idQuarto).toString();
    };
    const int transferida = hospedagem(q101, momento(1, 14));
    agora(momento(6, 15));
    caixas().answerNextYes();
    caixas().answerNextNo();
    // Moves the clock 3 minutes on while the rate question is open. 0.04 day is 3456 s, or 57 min
    // 36 s, so 15:03:00 gives 16:00:36.
    caixas().whileOpen(QStringLiteral("Deseja alterar o valor da nova diária"), [] { agora(momento(6, 15, 3)); });
    ASSERT_TRUE(TransferenciaQuarto::executa(nullptr, transferida, q102));
    EXPECT_EQ(periodo(q101), "A 15:03:00 16:00:36");

    const int cancelada = hospedagem(q103, momento(6, 14, 40));
    agora(momento(6, 15));
    caixas().answerNextYes();
    // The cancel's question holds the clock until 15:05, so room 103 is unavailable from 15:05:00
    // to 16:02:36.
    caixas().whileOpen(QStringLiteral("Deseja cancelar conta do"), [] { agora(momento(6, 15, 5)); });
    ASSERT_TRUE(CancelamentoHospedagem::executa(nullptr, cancelada));
    EXPECT_EQ(periodo(q103), "A 15:05:00 16:02:36");
}

TEST_F(AcoesHospedagemTest, TransferRefusals)
{
    // Entered at 14:50 and read at 15:00: inside the tolerance, the transfer is refused before any
    // question.
    const int cnt = hospedagem(q101, momento(6, 14, 50));
    agora(momento(6, 15));
    EXPECT_FALSE(TransferenciaQuarto::executa(nullptr, cnt, q102));
    EXPECT_TRUE(caixas().texts().value(0).startsWith("Não é permitida a transferência do quarto por estar dentro do horário de tolerância!"));

    // Past the tolerance, but the new room is reserved within the stay's period.
    agora(momento(6, 16));
    // Room 102 is reserved for days 10 to 12, inside the stay's period that runs to day 20.
    TestDatabase::exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (:q, '2024-07-01', '2024-07-10', '2024-07-12', :h, 'R', 'ADMIN')", {{"q", q102}, {"h", idHospede}});
    caixas().answerNextYes();
    caixas().answerNextNo();
    EXPECT_FALSE(TransferenciaQuarto::executa(nullptr, cnt, q102));
    EXPECT_EQ(caixas().texts().last(), "Quarto 102 não está livre no período.\rNada foi gravado.");
    // After the refusal the stay is still in 101 and 102 is still available.
    EXPECT_EQ(contagem("select idquarto from hospedagem where cnthospedagem = :k", cnt), q101);
    EXPECT_EQ(coluna("select situacao from quarto where idquarto = :k", q102).toString(), "D");
}

TEST_F(AcoesHospedagemTest, CancelOnlyInsideTheToleranceAndWithoutPostings)
{
    struct Caso {
        QDateTime entrada;
        bool comTaxa;
        QString recusa;
    } casos[] = {
        {momento(5, 14, 50), false, "Não é possível cancelar a conta do quarto, pois já passou da tolerância."},
        {momento(6, 14, 40), true, "Existe consumo lançado para este quarto.\rNão será possível cancelar a hospedagem!"},
    };
    // Each refused stay must stay active; it is then closed so the next stay in room 101 is the
    // room's only active one.
    for (const Caso &c : casos) {
        caixas().clear();
        const int cnt = hospedagem(q101, c.entrada);
        if (c.comTaxa)
            TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, unitario, total, tipo) "
                               "values (:s, :q, :h, 5, 5, 'TAXA')", {{"s", cnt}, {"q", q101}, {"h", idHospede}});
        EXPECT_FALSE(CancelamentoHospedagem::executa(nullptr, cnt));
        EXPECT_EQ(caixas().texts(), QStringList{c.recusa});
        EXPECT_EQ(coluna("select status from hospedagem where cnthospedagem = :k", cnt).toString(), "A");
        TestDatabase::exec("update hospedagem set status = 'I' where cnthospedagem = :s", {{"s", cnt}});
    }

    caixas().clear();
    // Entered at 14:40 and cancelled at 15:00, with no postings: allowed once the question gets
    // its yes.
    const int cnt = hospedagem(q101, momento(6, 14, 40));
    TestDatabase::exec("insert into acompanha (nome, cnthospedagem) values ('ANA', :s)", {{"s", cnt}});
    caixas().answerNextYes();
    ASSERT_TRUE(CancelamentoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(caixas().texts(), QStringList{"Deseja cancelar conta do quarto 101 ?"});
    EXPECT_EQ(coluna("select status from hospedagem where cnthospedagem = :k", cnt).toString(), "I");
    EXPECT_EQ(contagem("select count(*) from acompanha where cnthospedagem = :k", cnt), 0);
    // The room is unavailable until 15:00 plus 57 min 36 s, which is 15:57:36.
    EXPECT_EQ(coluna("select concat(situacao, ' ', datafim) from quarto where idquarto = :k", q101).toString(), "A 2024-07-06 15:57:36");
    EXPECT_EQ(coluna("select descricao from anormal where codigo = 10 and :k = :k", 0).toString(), "Cancelamento do quarto 101");
}

// The guest leaves within the tolerance: a cash and a card advance go back through the cash book
// exactly as their own reversal gives them back (the fee's expense removed and the fee booked
// back), in the cancel's transaction; with the canceller's cash box closed nothing is cancelled.
TEST_F(AcoesHospedagemTest, CancelGivesTheAdvancesBackThroughTheCashBook)
{
    // A card with a 3% fee. A 200 card advance carries a 6 fee.
    const int cartao = inserido("insert into cartao (bandeira, percentual) values ('VISA', 3)");
    const int cnt = hospedagem(q101, momento(6, 14, 40));
    // Posts one advance through AdiantamentoHospedagem::Lanca, with an opening of 100.00. A valid
    // error aborts the lambda with the form's name.
    const auto adianta = [&](const QString &forma, int reais) {
        AdiantamentoHospedagem::Lancamento l;
        l.cntHospedagem = cnt;
        l.descricaoQuarto = QStringLiteral("Quarto");
        l.quarto = QStringLiteral("101");
        l.data = momento(6, 14, 50).date();
        l.valor = Money::fromCents(reais * 100);
        l.forma = forma;
        l.idFormaPag = inserido("insert into formapagamento (descricao) values (:d)", {{"d", forma}});
        if (EhFormaCartao(forma)) {
            l.cartao = QStringLiteral("VISA");
            l.idCartao = cartao;
            l.percCartao = Percentual::inteiro(3);
        }
        l.abertura = Money::fromCents(10000);
        ASSERT_FALSE(AdiantamentoHospedagem::Lanca(l, Clock::now()).isValid()) << qPrintable(forma);
    };
    dados->DescricaoQuarto = QStringLiteral("Quarto");
    // Cash 50 and card 200: 100 + 50 + 200 − 6 leaves 344 in the book before the cancel.
    adianta(QStringLiteral("DINHEIRO"), 50);
    adianta(QStringLiteral("CARTÃO"), 200);
    criaUsuario(QStringLiteral("RECEPCAO2"), QStringLiteral("S"));

    // Cases run in order: RECEPCAO2 is refused first and leaves the stay active with both
    // advances, so ADMIN can then cancel it.
    const struct Caso {
        const char *login;
        QString aviso;
        QString status;
        int adiantamentos;
    } casos[] = {
        {"RECEPCAO2", "Caixa Fechado , Por Favor Abra-o Antes De Realizar O Extorno", "A", 2},
        {"ADMIN", "Adiantamentos estornados no caixa: R$ 250,00.", "I", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.login);
        dados->LoginAtual = QString::fromLatin1(c.login);
        caixas().clear();
        caixas().answerNextYes();
        // executa must succeed only in the case expected to end cancelled.
        EXPECT_EQ(CancelamentoHospedagem::executa(nullptr, cnt), c.status == "I");
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), ("Deseja cancelar conta do quarto 101 ? | " + c.aviso).toStdString());
        EXPECT_EQ(coluna("select status from hospedagem where cnthospedagem = :k", cnt).toString(), c.status);
        EXPECT_EQ(contagem("select count(*) from adiantamento where cnthospedagem = :k", cnt), c.adiantamentos);
    }
    // The card fee's expense row must be gone after the cancel.
    EXPECT_EQ(contagem("select count(*) from despesa where :k = :k", 0), 0);
    QStringList estornos;
    QSqlQuery q(TestDatabase::connection());
    q.exec("select concat(memorando, '|', tipolanc, sinal, valor, '|', saldofinal, '|', login) from caixa "
           "where memorando like 'Extorno%' order by idcaixa");
    while (q.next())
        estornos << q.value(0).toString();
    // The reversals trace the balance: 344 − 50 = 294, 294 − 200 = 94, then the 6 fee booked back
    // gives 100.
    EXPECT_EQ(estornos.join(" / ").toStdString(), "Extorno De Adiantamento|E-50.00|294.00|ADMIN / Extorno De Adiantamento|E-200.00|94.00|ADMIN"
                                                  " / Extorno da tarifa do cartão visa quarto 101|E+6.00|100.00|ADMIN");
    EXPECT_EQ(contagem("select count(*) from anormal where codigo = 15 and :k = :k", 0), 2);
    // RegrasQuebradas returns the listed rules that fail at this moment; an empty join means all
    // of them hold.
    EXPECT_EQ(RegrasQuebradas({"o livro aberto de cada login começa pela abertura e soma os seus movimentos",
                               "o caixa recebeu os adiantamentos", "cada tarifa de cartão é uma despesa paga e uma saída do caixa"},
                              Clock::now())
                  .join(" | ")
                  .toStdString(),
              "");
}

// A cancel stopped on its way leaves the stay and the cash book as they were and says why: an
// advance's cheque cashed before (told before the question) or by another workstation while the
// cancel waits for it, and the connection dropped once the advance was given back, the stay marked
// cancelled and its postings deleted.
TEST_F(AcoesHospedagemTest, ACancelStoppedOnItsWaySaysWhyAndLeavesTheStayAsItWas)
{
    // Opening row of 100 for ADMIN; at the end it must be the only cash row, since every case
    // writes nothing.
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values ('2024-07-06 08:00', 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    const QString compensado = "O cheque de um adiantamento deste quarto já foi compensado.\rNão será possível cancelar a hospedagem!";
    const QString pergunta = "Deseja cancelar conta do quarto 101 ?";
    const struct Caso {
        const char *nome;
        const char *pagoAntes;
        // Builds the competing station for a case from the stay and the cheque's ids; null where
        // none competes.
        std::function<std::unique_ptr<EstacaoConcorrente>(int cnt, int receber)> outra;
        QStringList caixas;
    } casos[] = {
        {"cashed before", "S", nullptr, {compensado}},
        {"cashed meanwhile", "N",
         [](int, int receber) {
             return std::make_unique<EstacaoConcorrente>(
                 QStringList{QStringLiteral("update receber set pago = 'S' where idreceber = %1").arg(receber)},
                 QStringLiteral("%join receber%for update%"));
         },
         {pergunta, compensado}},
        {"connection lost", "N",
         [](int cnt, int) {
             return derrubaNoMeio(QStringList{QStringLiteral("select * from acompanha where cnthospedagem = %1 for update").arg(cnt)},
                                  QStringLiteral("delete from acompanha%"));
         },
         {pergunta, FalhasDoServidor::conexaoCaiu}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int cnt = hospedagem(q101, momento(6, 14, 40));
        TestDatabase::exec("insert into acompanha (nome, cnthospedagem) values ('ANA', :s)", {{"s", cnt}});
        const int receber = inserido("insert into receber (idhospede, data, numcheque, pago, login, valor, formapagamento) "
                                     "values (:h, '2024-07-06', 77, :p, 'ADMIN', 50, 'CHEQUE')",
                                     {{"h", idHospede}, {"p", c.pagoAntes}});
        TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, idquarto, idhospede, idreceber) "
                           "values ('2024-07-06 14:50', 50, :s, :q, :h, :r)",
                           {{"s", cnt}, {"q", q101}, {"h", idHospede}, {"r", receber}});
        caixas().clear();
        {
            // The block ends outra's lifetime before the row checks, so any competing station has
            // finished when they run.
            const auto outra = c.outra ? c.outra(cnt, receber) : nullptr;
            EXPECT_FALSE(CancelamentoHospedagem::executa(nullptr, cnt));
            if (outra) {
                EXPECT_TRUE(outra->ok());
            }
        }
        EXPECT_EQ(caixas().texts(), c.caixas);
        EXPECT_EQ(coluna("select status from hospedagem where cnthospedagem = :k", cnt).toString(), "A");
        EXPECT_EQ(contagem("select count(*) from adiantamento where cnthospedagem = :k", cnt), 1);
        EXPECT_EQ(contagem("select count(*) from acompanha where cnthospedagem = :k", cnt), 1);
        // Closing the stay leaves room 101 free of active stays for the next case.
        TestDatabase::exec("update hospedagem set status = 'I' where cnthospedagem = :s", {{"s", cnt}});
    }
    EXPECT_EQ(contagem("select count(*) from caixa where :k = :k", 0), 1);
    // One cheque row per case, none removed.
    EXPECT_EQ(contagem("select count(*) from receber where :k = :k", 0), 3);
}

// Another desk that changed many rows holds the second advance's cheque when the cancel reads the
// advances locked, and then asks for the stay the cancel holds: the server rolls the cancel back as
// the deadlock's victim, in the middle of the advances' rows, and the cancel, run again, is done.
TEST_F(AcoesHospedagemTest, ACancelChosenAsADeadlocksVictimIsDoneWhenRunAgain)
{
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values ('2024-07-06 08:00', 100, 'Abertura do caixa', 'A', 100, '+', 'ADMIN')");
    const int cnt = hospedagem(q101, momento(6, 14, 40));
    int ultimoCheque = 0;
    // Two 20 cheques, each tied to its own advance; ultimoCheque keeps the second one's id for the
    // competing station.
    for (int numero : {77, 78}) {
        ultimoCheque = inserido("insert into receber (idhospede, data, numcheque, pago, login, valor, formapagamento) "
                                "values (:h, '2024-07-06', :n, 'N', 'ADMIN', 20, 'CHEQUE')",
                                {{"h", idHospede}, {"n", numero}});
        TestDatabase::exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem, idquarto, idhospede, idreceber) "
                           "values ('2024-07-06 14:50', 20, :s, :q, :h, :r)",
                           {{"s", cnt}, {"q", q101}, {"h", idHospede}, {"r", ultimoCheque}});
    }
    // The retry counter is read before the cancel, so the difference counts only this run's
    // retries.
    const int repeticoes = Transaction::lockConflictRetries();
    caixas().answerNextYes();
    {
        // The other station first inserts 200 rows, then locks the second cheque, and finally asks
        // for the stay's row. Against the cancel that holds the stay this forms a deadlock, and
        // InnoDB tends to roll back the transaction that changed fewer rows.
        EstacaoConcorrente outra({QStringLiteral("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_199"),
                                  QStringLiteral("select pago from receber where idreceber = %1 for update").arg(ultimoCheque)},
                                 QStringLiteral("%join receber%for update%"),
                                 {QStringLiteral("select status from hospedagem where cnthospedagem = %1 for update").arg(cnt)});
        EXPECT_TRUE(CancelamentoHospedagem::executa(nullptr, cnt));
    }
    EXPECT_EQ(Transaction::lockConflictRetries() - repeticoes, 1) << "the cancel was the deadlock's victim once";
    // The second run gives back both cheques, 20 + 20 = 40,00.
    EXPECT_EQ(caixas().texts(), QStringList({"Deseja cancelar conta do quarto 101 ?", "Adiantamentos estornados no caixa: R$ 40,00."}));
    EXPECT_EQ(coluna("select status from hospedagem where cnthospedagem = :k", cnt).toString(), "I");
    EXPECT_EQ(contagem("select count(*) from adiantamento where cnthospedagem = :k", cnt), 0);
}

// A reservation's card deposit keeps its fee as a stay's own card advance does: when the stay it
// became is cancelled, the deposit and its fee go back through the cash book and the fee's expense goes.
TEST_F(AcoesHospedagemTest, CancelGivesAReservationsCardDepositBackWithItsFee)
{
    dados->DescricaoQuarto = QStringLiteral("Quarto");
    Reservas::Pagamento deposito;
    deposito.valor = Money::fromCents(20000);
    deposito.formaPagamento = QStringLiteral("CARTÃO");
    deposito.idFormaPag = inserido("insert into formapagamento (descricao) values ('CARTÃO')");
    deposito.bandeira = QStringLiteral("VISA");
    deposito.idCartao = inserido("insert into cartao (bandeira, percentual) values ('VISA', 3)");
    deposito.percentualCartao = Percentual::inteiro(3);
    std::optional<int> reserva;
    // The reservation is written with its card deposit inside a transaction; the assertion
    // requires that no valid error comes back.
    ASSERT_FALSE(Transaction::run(dados->database(), [&] {
                     DatabaseError erro;
                     reserva = Reservas::GravaReserva({q101, idHospede, QDate(2024, 7, 6), QDate(2024, 7, 8), Money::fromCents(10000),
                                                       Money::fromCents(20000), QString(), deposito},
                                                      Money::fromCents(10000), Clock::now(), &erro);
                     return erro;
                 }).isValid());
    caixas().answerNextYes();
    // The values dialog is accepted as proposed, so the deposit becomes the stay's advance.
    confirmaValores();
    ASSERT_TRUE(CheckInReserva::executa(nullptr, *reserva));
    const int cnt = coluna("select cnthospedagem from hospedagem where idquarto = :k and status = 'A'", q101).toInt();

    caixas().clear();
    caixas().answerNextYes();
    ASSERT_TRUE(CancelamentoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(caixas().lastText(), "Adiantamentos estornados no caixa: R$ 200,00.");
    EXPECT_EQ(contagem("select count(*) from despesa where :k = :k", 0), 0);
    // The deposit's 200 leaves the book (294 to 94), and its 6 fee, 3% of 200, comes back (94 to
    // 100).
    EXPECT_EQ(coluna("select group_concat(concat(memorando, '|', tipolanc, sinal, valor, '|', saldofinal) order by idcaixa separator ' / ') "
                     "from caixa where memorando like 'Extorno%' and :k = :k", 0)
                  .toString()
                  .toStdString(),
              "Extorno De Adiantamento|E-200.00|94.00 / Extorno da tarifa do cartão visa quarto 101|E+6.00|100.00");
    EXPECT_EQ(RegrasQuebradas({"o livro aberto de cada login começa pela abertura e soma os seus movimentos",
                               "cada tarifa de cartão é uma despesa paga e uma saída do caixa"},
                              Clock::now())
                  .join(" | ")
                  .toStdString(),
              "");
}

TEST_F(AcoesHospedagemTest, ChangeNeedsTheRightAndAFreePeriod)
{
    const int cnt = hospedagem(q101, momento(5, 14));
    // JOSE is created with "N" and then acts as the current login; executa must refuse with one
    // warning box and write nothing.
    criaUsuario(QStringLiteral("JOSE"), QStringLiteral("N"));
    dados->LoginAtual = QStringLiteral("JOSE");
    EXPECT_FALSE(AlteracaoHospedagem::executa(nullptr, cnt));
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_EQ(caixas().boxes()[0].text, "Usuario Sem Permissao Para Esta Operação!!");
    EXPECT_EQ(caixas().boxes()[0].caption, "AVISO");

    caixas().clear();
    dados->LoginAtual = QStringLiteral("ADMIN");
    // Room 101 is reserved for days 22 to 25, so a departure moved to day 23 overlaps it.
    TestDatabase::exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (:q, '2024-07-01', '2024-07-22', '2024-07-25', :h, 'R', 'ADMIN')", {{"q", q101}, {"h", idHospede}});
    DialogDriver::whenShown<QDialog>([](QDialog *d) {
        DialogDriver::child<QLineEdit>(d, "Edit1")->setText("130,00");
        DialogDriver::child<QLineEdit>(d, "edPrevSaida")->setText("23/07/2024");
        DialogDriver::child<QPushButton>(d, "Button2")->click();
    });
    EXPECT_FALSE(AlteracaoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(caixas().texts(), QStringList{"QUARTO reservado no período \r\rDe 22/07/2024 a 25/07/2024"});
    // The refusal leaves the rate, the departure and the notes as the stay had them.
    EXPECT_EQ(coluna("select concat_ws(' ', vldiaria, date(prevsaida), observacao) from hospedagem where cnthospedagem = :k", cnt)
                  .toString(),
              "100.00 2024-07-20 OBS");

    caixas().clear();
    DialogDriver::whenShown<QDialog>([](QDialog *d) {
        EXPECT_EQ(DialogDriver::child<QPlainTextEdit>(d, "edObs")->toPlainText(), "OBS");
        // Only the companions and the departure change; the rate box keeps its proposed value.
        DialogDriver::child<QLineEdit>(d, "edit2")->setText("3");
        DialogDriver::child<QLineEdit>(d, "edPrevSaida")->setText("21/07/2024");
        DialogDriver::child<QPushButton>(d, "Button2")->click();
    });
    ASSERT_TRUE(AlteracaoHospedagem::executa(nullptr, cnt));
    EXPECT_EQ(caixas().texts(), QStringList{"Alterado com sucesso"});
    EXPECT_EQ(coluna("select concat_ws('|', vldiaria, coalesce(vlaltera, '-'), date(prevsaida), acompanhantes, observacao) "
                     "from hospedagem where cnthospedagem = :k", cnt).toString(),
              "100.00|-|2024-07-21|3|OBS") << "an untouched rate changes no rate columns; the notes start from the stay's";
    // The room's end date follows the new departure, day 21.
    EXPECT_EQ(coluna("select date(datafim) from quarto where idquarto = :k and :k = :k", q101).toDate(), QDate(2024, 7, 21));
}

} // namespace
