/*
 * Tests the holiday screen TfmFeriados and the CalendarioFeriados helpers against the test
 * database. It covers expanding a period into days, reading typed dates, generating a year's
 * national holidays, writing and removing a "TEMPORADA" season over a period, and editing single
 * days. Each fixture test pins Clock to 10/03/2026 09:00, so the dates the form fills in are
 * fixed. Message boxes are captured by caixas() and checked by their text, and table contents are
 * read back through two small SQL helpers. Seasons are checked as all-or-nothing: a trigger
 * refusing one day, or a lost reply around COMMIT, must leave either every day and one audit row,
 * or nothing.
 */
#include "precos/CalendarioFeriados.h"
#include "Clock.h"
#include "DataSetNavigator.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "RespostaPerdida.h"
#include "inicio/TdmzDados.h"
#include "precos/TfmFeriados.h"
#include "EdicaoDireta.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

using Botao = DataSetNavigator::Button;
using namespace CalendarioFeriados;

// Returns the description stored for a day given as 'yyyy-mm-dd', or the literal 'sem linha' when
// there is no row. This lets an absent day and a present one be compared as strings in the same
// assertion.
QString descricaoDe(const char *dia)
{
    return TestDatabase::scalar("select ifnull((select descricao from feriado where dia = :d), 'sem linha')", {{"d", QString::fromLatin1(dia)}})
        .toString();
}

// Runs a single-value query and returns it as an int, mostly for counts.
int conta(const QString &sql, const QVariantMap &valores = {}) { return TestDatabase::scalar(sql, valores).toInt(); }

// DiasDoPeriodo gives every date from start to end inclusive. For example, 20/12/2026 to
// 05/01/2027 is 12 December days plus 5 January days, giving 17. An end before the start gives an
// empty list.
TEST(CalendarioFeriados, DaysOfAPeriod)
{
    const struct {
        QDate inicio, fim;
        qsizetype dias;
    } casos[] = {
        {QDate(2026, 12, 20), QDate(2027, 1, 5), 17},  // over the turn of the year
        {QDate(2024, 2, 28), QDate(2024, 3, 1), 3},    // leap year
        {QDate(2025, 2, 28), QDate(2025, 3, 1), 2},
        {QDate(2026, 5, 1), QDate(2026, 5, 1), 1},
        {QDate(2026, 5, 2), QDate(2026, 5, 1), 0},     // end before start
    };
    for (const auto &c : casos) {
        const QList<QDate> dias = DiasDoPeriodo(c.inicio, c.fim);
        ASSERT_EQ(dias.size(), c.dias) << qPrintable(c.inicio.toString());
        // first() and last() need a non-empty list, so the reversed-period case only checks its
        // size.
        if (!dias.isEmpty()) {
            EXPECT_EQ(dias.first(), c.inicio);
            EXPECT_EQ(dias.last(), c.fim);
        }
    }
    // LeData reads dd/MM/yyyy; an impossible date such as 31 February and the blank input mask
    // both yield a value that tests false.
    EXPECT_EQ(LeData(QStringLiteral("05/01/2027")), QDate(2027, 1, 5));
    EXPECT_FALSE(LeData(QStringLiteral("31/02/2027")));
    EXPECT_FALSE(LeData(QStringLiteral("  /  /    ")));
}

class FeriadosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // A fixed clock makes the form open on year 2026 and day 10/03/2026.
        Clock::setSource([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); });
    }
    void TearDown() override
    {
        // Clears the clock source so later tests see the normal clock again.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
};

TEST_F(FeriadosTest, OpensOnTodayAndTheCurrentYear)
{
    TfmFeriados f;
    EXPECT_EQ(f.edAno->text(), "2026");
    EXPECT_EQ(f.edIni->text(), "10/03/2026");
    EXPECT_EQ(f.edFim->text(), "10/03/2026");
}

// Each case empties the table first. In the 2026 case, two of the three rows already present fall
// on national days and the carnival one does not, so 8 national days plus 1 gives 9 rows, and the
// existing texts stay.
TEST_F(FeriadosTest, GeneratesTheNationalHolidaysOfAYearOnce)
{
    const struct {
        const char *ano;
        const char *jaCadastrados;  // rows present before, as SQL values
        int linhasDoAno;
        const char *natal;
    } casos[] = {
        {"2025", nullptr, 8, "Natal"},
        {"2024", nullptr, 8, "Natal"},
        {"2026", "('2026-12-25', 'TEMPORADA'), ('2026-04-21', 'TIRADENTES'), ('2026-03-03', 'CARNAVAL')", 9, "TEMPORADA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        TestDatabase::exec("delete from feriado");
        if (c.jaCadastrados)
            TestDatabase::exec(QStringLiteral("insert into feriado (dia, descricao) values ") + QString::fromLatin1(c.jaCadastrados));
        TfmFeriados f;
        f.edAno->setText(QString::fromLatin1(c.ano));
        // Boxes shown while the form was being built are dropped, so only the two confirmation
        // prompts are counted.
        caixas().clear();
        f.Button2Click();
        f.Button2Click();  // the second run finds every day present
        EXPECT_EQ(caixas().texts(), QStringList(2, QStringLiteral("Gerar os feriados do ano de \"%1\"?").arg(c.ano)));
        EXPECT_EQ(conta("select count(*) from feriado"), c.linhasDoAno);
        EXPECT_EQ(f.qyFeriado->recordCount(), c.linhasDoAno);
        const QString ano = QString::fromLatin1(c.ano);
        // Each national day appears exactly once, so the second run added no duplicates.
        for (const Feriado &esperado : FeriadosNacionais(ano.toInt()))
            EXPECT_EQ(conta("select count(*) from feriado where dia = :d", {{"d", esperado.dia}}), 1) << qPrintable(esperado.nome);
        EXPECT_EQ(descricaoDe(qPrintable(ano + "-12-25")), c.natal);
        EXPECT_EQ(descricaoDe(qPrintable(ano + "-09-07")), "Independência");
    }
    // After the loop the table holds the 2026 case, the last one run.
    EXPECT_EQ(descricaoDe("2026-04-21"), "TIRADENTES");  // a day present keeps its text
    // Generating holidays writes no audit row.
    EXPECT_EQ(conta("select count(*) from anormal"), 0);
}

// The first run is answered No, so nothing is written. The year "26" then makes the start date
// '01/01/26', which fails to parse, so that run stops with an error box.
TEST_F(FeriadosTest, ProcessingCanBeDeclinedOrStoppedByAnUnreadableYear)
{
    TfmFeriados f;
    caixas().answerNextNo();
    f.Button2Click();
    f.edAno->setText(QStringLiteral("26"));
    f.Button2Click();
    EXPECT_EQ(caixas().lastText(), "'01/01/26' não é uma data válida");
    EXPECT_EQ(conta("select count(*) from feriado"), 0);
}

TEST_F(FeriadosTest, ASeasonOverTheTurnOfTheYearOverwritesTheHolidaysInside)
{
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2026-12-25', 'Natal'), ('2027-01-01', 'Dia Mundial da Paz'), "
                       "('2027-01-06', 'Reis')");
    TfmFeriados f;
    f.edIni->setText(QStringLiteral("20/12/2026"));
    f.edFim->setText(QStringLiteral("05/01/2027"));
    // The season overwrites rows inside 20/12–05/01 (25/12 and 01/01) and leaves 06/01, which lies
    // outside the period. 17 season days plus Reis give the 18 records checked below.
    f.Button3Click();
    EXPECT_EQ(caixas().texts(), QStringList{"Processo concluído!"});
    EXPECT_EQ(conta("select count(*) from feriado where descricao = 'TEMPORADA' and dia between '2026-12-20' and '2027-01-05'"), 17);
    EXPECT_EQ(descricaoDe("2026-12-25"), "TEMPORADA");
    EXPECT_EQ(descricaoDe("2027-01-01"), "TEMPORADA");
    EXPECT_EQ(descricaoDe("2027-01-06"), "Reis");
    EXPECT_EQ(descricaoDe("2026-12-19"), "sem linha");
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(),
              "Temporada adicionada no período 20/12/2026 a 05/01/2027");
    EXPECT_EQ(f.qyFeriado->recordCount(), 18);

    // Removing the season of part of the period leaves the rest and the other holidays.
    TestDatabase::exec("update feriado set descricao = 'Natal' where dia = '2026-12-25'");
    f.edIni->setText(QStringLiteral("24/12/2026"));
    f.edFim->setText(QStringLiteral("06/01/2027"));
    // Removing the season over 24/12–06/01 deletes only TEMPORADA rows. That leaves 20/12 to
    // 23/12, plus Natal (reset by the update above) and Reis, 6 records in all.
    f.Button4Click();
    EXPECT_EQ(conta("select count(*) from feriado where descricao = 'TEMPORADA'"), 4);  // 20/12 to 23/12
    EXPECT_EQ(descricaoDe("2026-12-25"), "Natal");
    EXPECT_EQ(descricaoDe("2027-01-06"), "Reis");
    // Two audit rows now exist; ordering by the text puts the removal row ("Exclusão…") before the
    // season row ("Temporada…").
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16 order by 1 limit 1").toString(),
              "Exclusão de temporadas no período :24/12/2026 a 06/01/2027");
    EXPECT_EQ(f.qyFeriado->recordCount(), 6);
}

// A period whose start is after its end is refused with its own message. An unreadable end date is
// then refused by quoting it, and neither case writes a holiday or an audit row.
TEST_F(FeriadosTest, AReversedOrUnreadablePeriodIsRefusedBeforeAnythingIsWritten)
{
    TfmFeriados f;
    f.edIni->setText(QStringLiteral("05/01/2027"));
    f.edFim->setText(QStringLiteral("20/12/2026"));
    f.Button3Click();
    EXPECT_EQ(caixas().texts(), QStringList{"Data de início maior que a data final"});
    f.edFim->setText(QStringLiteral("31/02/2027"));
    f.Button3Click();
    EXPECT_EQ(caixas().lastText(), "'31/02/2027' não é uma data válida");
    EXPECT_EQ(conta("select count(*) from feriado"), 0);
    EXPECT_EQ(conta("select count(*) from anormal"), 0);
}

// A day the server refuses in the middle of the period takes back the days before it: the user
// sees the error, and neither the success box nor the audit row follow.
TEST_F(FeriadosTest, ASeasonIsWrittenWholeOrNotAtAll)
{
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2026-12-25', 'Natal')");
    // The trigger refuses only 27/12, which lies in the middle of 24/12–28/12, so 24/12 to 26/12
    // are written before the failure.
    TestDatabase::execAsAdministrator("create trigger recusa_dia before insert on feriado for each row "
                       "if new.dia = '2026-12-27' then signal sqlstate '45000' set message_text = 'dia recusado'; end if");
    // Drops the trigger in its destructor, so it goes away even when an ASSERT ends the test
    // early.
    struct Remove {
        ~Remove() { TestDatabase::execAsAdministrator("drop trigger if exists recusa_dia"); }
    } removeTrigger;
    TfmFeriados f;
    f.edIni->setText(QStringLiteral("24/12/2026"));
    f.edFim->setText(QStringLiteral("28/12/2026"));
    f.Button3Click();
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_TRUE(caixas().lastText().contains("recusou a operação: nada foi gravado")) << qPrintable(caixas().lastText());
    EXPECT_EQ(caixas().boxes().front().caption, "Erro");
    // Only the Natal row remains: 24/12 and 26/12 were taken back, and 25/12 kept its text.
    EXPECT_EQ(conta("select count(*) from feriado"), 1);
    EXPECT_EQ(descricaoDe("2026-12-25"), "Natal");
    EXPECT_EQ(conta("select count(*) from anormal"), 0);
}

// A season whose COMMIT reply is lost on the network was written: it is told as done, once, with
// its one audit row; one the server never got is told as not written, and is written once again.
TEST_F(FeriadosTest, ASeasonWhoseAnswerIsLostIsToldAsItStands)
{
    TfmFeriados f;
    f.edIni->setText(QStringLiteral("20/12/2026"));
    f.edFim->setText(QStringLiteral("22/12/2026"));
    // Resposta means the server ran the COMMIT but its reply was lost; Comando means the COMMIT
    // never reached the server.
    for (const auto perde : {RespostaPerdida::Perde::Resposta, RespostaPerdida::Perde::Comando}) {
        const bool gravou = perde == RespostaPerdida::Perde::Resposta;
        SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got it");
        TestDatabase::exec("delete from feriado");
        TestDatabase::exec("delete from anormal");
        caixas().clear();
        {
            // While this object is in scope it cuts the exchange at the statement matching
            // "^commit$", losing either the reply or the command as perde says. It stops
            // intercepting when the block ends.
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into anormal"), perde);
            f.Button3Click();
            // cortou confirms the cut really happened, so the case cannot pass without going
            // through it.
            EXPECT_TRUE(rede.cortou());
        }
        EXPECT_EQ(caixas().texts(), QStringList{gravou ? QStringLiteral("Processo concluído!") : FalhasDoServidor::conexaoCaiu});
        // The not-written case is run again. Either way, the end state is one audit row and three
        // season days (20/12 to 22/12).
        if (!gravou)
            f.Button3Click();
        EXPECT_EQ(conta("select count(*) from anormal where codigo = 16"), 1);
        EXPECT_EQ(conta("select count(*) from feriado where descricao = 'TEMPORADA'"), 3);
    }
}

TEST_F(FeriadosTest, SingleDays)
{
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2026-02-17', 'CARNAVAL'), ('2026-04-03', 'PAIXAO')");
    TfmFeriados f;
    // Insert fills edDia with today's date from the pinned clock.
    f.DBNavigator1->click(Botao::Insert);
    EXPECT_EQ(f.edDia->text(), "10/03/2026");
    f.edDia->setText(QStringLiteral("17/02/2026"));
    // setText does not emit textEdited, so the signal is emitted by hand to look like typing, and
    // sai makes the box lose focus.
    emit f.edDia->textEdited(f.edDia->text());
    sai(f.edDia);
    // Leaving the box on a day already stored shows a message, drops the insert back to Browse,
    // and leaves the list showing just that day.
    EXPECT_EQ(caixas().lastText(), "Dia já cadastrado!");
    EXPECT_EQ(f.qyFeriado->state(), DataSetState::Browse);
    ASSERT_EQ(f.qyFeriado->recordCount(), 1);  // only the day that exists
    EXPECT_EQ(f.qyFeriado->field(QStringLiteral("descricao")).asString(), "CARNAVAL");

    // Editing a day's text does not find the day itself.
    caixas().clear();
    // Leaving the box while editing an existing row must not report the row's own day as a
    // duplicate.
    f.qyFeriado->edit();
    sai(f.edDia);
    EXPECT_TRUE(caixas().boxes().empty());
    f.qyFeriado->cancel();

    // A day that is no date is refused when the box is left and when the day is saved; the new
    // row does not go in under today's date instead.
    f.Button5Click();
    f.DBNavigator1->click(Botao::Insert);
    f.edDia->setText(QStringLiteral("31/02/2027"));
    emit f.edDia->textEdited(f.edDia->text());
    caixas().clear();
    sai(f.edDia);
    EXPECT_EQ(caixas().texts(), QStringList{"'31/02/2027' não é uma data válida"});
    // Posting repeats the same message (two boxes in all) and stays in Insert, and no row appears
    // on today's date.
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().texts(), QStringList(2, "'31/02/2027' não é uma data válida"));
    EXPECT_EQ(f.qyFeriado->state(), DataSetState::Insert);
    EXPECT_EQ(descricaoDe("2026-03-10"), "sem linha");
    f.qyFeriado->cancel();

    f.Button5Click();
    EXPECT_EQ(f.qyFeriado->recordCount(), 2);
    f.DBNavigator1->click(Botao::Insert);
    // A blank date mask is replaced by today's date when the box is left.
    f.edDia->setText(QStringLiteral("  /  /    "));
    sai(f.edDia);
    EXPECT_EQ(f.edDia->text(), "10/03/2026");
    f.edDescricao->setText(QStringLiteral("FERIADO LOCAL"));
    emit f.edDescricao->textEdited(f.edDescricao->text());
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(descricaoDe("2026-03-10"), "FERIADO LOCAL");

    ASSERT_TRUE(f.qyFeriado->locate(QStringLiteral("descricao"), QStringLiteral("PAIXAO")));
    // Deleting the located PAIXAO row removes it and writes an audit row naming its date.
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(descricaoDe("2026-04-03"), "sem linha");
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 16").toString(), "Exclusão do feriado 03/04/2026");
}

} // namespace
