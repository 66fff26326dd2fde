/*
 * Tests the wake-up calls: the dialog that sets, changes or clears a stay's call, the watch that
 * rings the calls due, and the blinking alert that rings them. The fixture fixes the clock and
 * seeds one guest and five rooms. `estadia` stores a stay with a given status and call, and
 * `despertador` reads the call back. Each test drives the code under test directly or answers its
 * alerts through `DialogDriver` handlers.
 */
#include "Clock.h"
#include "DialogDriver.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "inicio/TdmzDados.h"
#include "servicos/TfmDespertador.h"
#include "servicos/TfmShowDesp.h"
#include "servicos/VigiaDespertador.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

class DespertadorTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = QStringLiteral("Apto");
        // Every call time below is judged against this instant, 07:02:30 on 3 July 2024. Room 5 is
        // the only one not occupied.
        Clock::setSource([] { return QDateTime(QDate(2024, 7, 3), QTime(7, 2, 30)); });
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N')");
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'O'), (2, '102', 'O'), (3, '103', 'O'), "
                           "(4, '104', 'O'), (5, '105', 'D')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static void estadia(int cnt, int quarto, const char *status, const QVariant &despertador)
    {
        // Every stay belongs to guest 1 and was entered at 22:30 on 2 July. A null `despertador`
        // stores a stay with no call.
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao, entrada, despertador) "
                           "values (:c, :q, 1, :s, 0, '', '2024-07-02 22:30:00', :d)",
                           {{"c", cnt}, {"q", quarto}, {"s", status}, {"d", despertador}});
    }
    static QVariant despertador(int cnt)
    {
        return TestDatabase::scalar("select despertador from hospedagem where cnthospedagem = :c", {{"c", cnt}});
    }
};

TEST_F(DespertadorTest, TheDialogSetsChangesAndClearsTheCall)
{
    estadia(10, 1, "A", QVariant());
    TfmDespertador dialogo;
    dialogo.setHospedagem(10, "101", QDateTime(QDate(2024, 7, 2), QTime(22, 30)));
    // The room description set as "Apto" in `SetUp` comes out upper-cased and followed by ": ", so
    // the two labels read "APTO: 101".
    EXPECT_EQ(dialogo.lbQuarto->text() + dialogo.lbUH->text(), "APTO: 101");
    EXPECT_EQ(dialogo.edDataHora->displayText(), "02/07/2024 __:__");
    EXPECT_FALSE(dialogo.edDataHora->isEnabled());
    EXPECT_EQ(dialogo.horas->checkedButton()->text(), "02:00");

    // Two hours after an entry at 22:30 is yesterday's 00:30: already past.
    dialogo.Button2Click();
    EXPECT_EQ(caixas().texts(), QStringList{"Data/hora para despertar já passou. Não irá despertar!"});
    EXPECT_EQ(dialogo.result(), QDialog::Rejected) << "the dialog stays open";
    EXPECT_EQ(dialogo.edDataHora->text(), "03/07/2024 00:30");

    dialogo.horas->button(9)->setChecked(true);  // "10:00": 08:30 today
    dialogo.Button2Click();
    ASSERT_EQ(dialogo.result(), QDialog::Accepted);
    ASSERT_TRUE(dialogo.grava());
    EXPECT_EQ(despertador(10).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(8, 30)));

    // The result is put back to Rejected so the outcome of the next click is not hidden by the
    // earlier Accepted.
    dialogo.setResult(QDialog::Rejected);
    dialogo.RadioButton1->setChecked(true);
    EXPECT_TRUE(dialogo.edDataHora->isEnabled());
    EXPECT_FALSE(dialogo.RadioGroup1->isEnabled());
    dialogo.edDataHora->setText("31/02/2024 07:00");
    dialogo.Button2Click();
    EXPECT_EQ(caixas().texts().last(), "'31/02/2024 07:00' não é uma data e hora válida");
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    dialogo.edDataHora->setText("03/07/2024 07:15");
    dialogo.Button2Click();
    ASSERT_TRUE(dialogo.grava());
    EXPECT_EQ(despertador(10).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(7, 15)));

    dialogo.RadioButton3->setChecked(true);
    EXPECT_FALSE(dialogo.edDataHora->isEnabled() || dialogo.RadioGroup1->isEnabled());
    dialogo.Button2Click();
    ASSERT_TRUE(dialogo.grava());
    EXPECT_TRUE(despertador(10).isNull());

    // `grava` checks the stay's status again when it writes, so closing the stay after the dialog
    // opened makes the write fail.
    TestDatabase::exec("update hospedagem set status = 'I' where cnthospedagem = 10");
    EXPECT_FALSE(dialogo.grava()) << "a stay closed meanwhile takes no call";
}

TEST_F(DespertadorTest, EveryDueCallRingsOneAfterTheOther)
{
    estadia(10, 1, "A", "2024-07-03 07:02:00");
    estadia(11, 2, "A", "2024-07-03 07:02:59");
    estadia(12, 3, "A", "2024-07-03 06:58:00");  // its minute passed while another alert was open
    estadia(13, 4, "A", "2024-07-03 07:03:00");  // not yet
    estadia(14, 5, "I", "2024-07-03 07:00:00");  // a closed stay is not called

    QStringList tocados;
    QList<bool> tocando;
    // The answers in turn: OK, five minutes, OK.
    std::function<void(int)> responde = [&](int vez) {
        DialogDriver::whenShown<TfmShowDesp>([&, vez](TfmShowDesp *alerta) {
            tocados << alerta->lbUH->text() + " " + alerta->Label6->text() + " " + alerta->Label2->text();
            tocando << alerta->Tocando;
            // The next answer is armed before this alert is answered, so answers 0, 1 and 2 go to
            // the three alerts in order.
            if (vez < 2)
                responde(vez + 1);
            (vez == 1 ? alerta->BitBtn2 : alerta->BitBtn1)->click();
        });
    };
    responde(0);
    QTimer timer;
    VigiaDespertador vigia(&timer, nullptr);
    vigia.tmDespertadorTimer();

    // The alerts come in order of call time: 06:58 first, then 07:02:00 and 07:02:59. The 07:02:59
    // call rings although it is later than the clock's 07:02:30, because it falls in the current
    // minute.
    EXPECT_EQ(tocados, (QStringList{"103 03/07/2024 06:58 03/07/2024 07:02", "101 03/07/2024 07:02 03/07/2024 07:02",
                                    "102 03/07/2024 07:02 03/07/2024 07:02"}));
    EXPECT_EQ(tocando, (QList<bool>{true, true, true}));
    EXPECT_TRUE(despertador(12).isNull());
    // The postponement counts from the clock, not from the call: 07:02:30 plus five minutes gives
    // 07:07:30.
    EXPECT_EQ(despertador(10).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(7, 7, 30))) << "five minutes after the answer";
    EXPECT_TRUE(despertador(11).isNull());
    EXPECT_EQ(despertador(13).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(7, 3)));
    EXPECT_EQ(despertador(14).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(7, 0)));
    EXPECT_TRUE(timer.isActive()) << "the watch goes on";

    vigia.tmDespertadorTimer();  // nothing due now
    EXPECT_EQ(tocados.size(), 3);
}

// The statements this connection has executed as prepared ones (the watch's reads), counted by the server.
int execucoes()
{
    QSqlQuery q(TestDatabase::connection());
    // The counter is per session, so only statements run on this connection are counted.
    EXPECT_TRUE(q.exec(QStringLiteral("show session status like 'Com_stmt_execute'")) && q.next());
    return q.value(1).toInt();
}

// The watch reads the calls at the first tick of each minute, not at every tick: twice a second at
// every desk, that read was most of what an idle desk sent. A read that fails (the server out of
// reach) is tried again at the next tick, and the call due then rings at once.
TEST_F(DespertadorTest, TheWatchReadsEachMinuteOnceAndAgainAfterAFailedRead)
{
    estadia(10, 1, "A", "2024-07-03 07:04:00");
    QDateTime agora(QDate(2024, 7, 3), QTime(7, 2, 30));
    Clock::setSource([&agora] { return agora; });
    QTimer timer;
    VigiaDespertador vigia(&timer, nullptr);
    const int antes = execucoes();
    // Ticks every half second from 07:02:30 up to 07:03:59.5 make 180 ticks across two minutes,
    // yet only two reads.
    for (; agora < QDateTime(QDate(2024, 7, 3), QTime(7, 4)); agora = agora.addMSecs(500))
        vigia.tmDespertadorTimer();
    EXPECT_EQ(execucoes() - antes, 2) << "07:02 and 07:03 read once each";

    QStringList tocados;
    DialogDriver::whenShown<TfmShowDesp>([&](TfmShowDesp *alerta) {
        tocados << alerta->lbUH->text() + " " + alerta->Label2->text();
        alerta->BitBtn1->click();
    });
    QuedaServidor queda;
    // With the server down, this tick at 07:04:00 fails its read and nothing rings.
    vigia.tmDespertadorTimer();
    EXPECT_TRUE(tocados.isEmpty());
    queda.volta();
    // Half a second later, still in minute 07:04, the failed read is retried instead of waiting
    // for 07:05.
    agora = agora.addMSecs(500);
    vigia.tmDespertadorTimer();
    EXPECT_EQ(tocados, QStringList{"101 03/07/2024 07:04"});
    EXPECT_TRUE(despertador(10).isNull());
}

TEST_F(DespertadorTest, TheAlertBlinksAndOnlyItsButtonsAnswerIt)
{
    TfmShowDesp alerta;
    const QColor face = alerta.palette().color(QPalette::Button);
    // The blink alternates the panel between the button face colour and red, beginning with the
    // face colour.
    alerta.Timer1Timer();
    EXPECT_EQ(alerta.Panel1->palette().color(QPalette::Window), face);
    alerta.Timer1Timer();
    EXPECT_EQ(alerta.Panel1->palette().color(QPalette::Window), QColor(Qt::red));
    alerta.Tocando = true;
    alerta.Timer2Timer();  // no Sinal.wav in the program folder: the system beep

    alerta.show();
    alerta.reject();  // Esc or the window's close
    // Rejecting the alert does not close it, so only its buttons can answer a call.
    EXPECT_TRUE(alerta.isVisible());
    alerta.BitBtn2->click();
    EXPECT_EQ(alerta.result(), TfmShowDesp::Adiar);
    // Answering the alert also stops its blinking timer.
    EXPECT_FALSE(alerta.Timer1->isActive());
}

} // namespace
