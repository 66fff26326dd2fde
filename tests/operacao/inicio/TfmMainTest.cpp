/*
 * Tests the operation module's main window: its tabs, what session start reads from config and
 * sets up, the SQL trace's move to a new file at midnight with its clean-up, the stored window
 * size and the exit confirmations. Each test gets a temporary folder as CaminhoApp, a HOTEL.INI in
 * it and a new TfmMain. TearDown destroys the window, stops the trace and resets the clock source,
 * so a fixed time set with Clock::setSource stays within its test. auditorias counts anormal rows
 * of one code, used for the opening (1) and closing (2) records.
 */
#include "Clock.h"
#include "ProgramaTeste.h"
#include "SqlTrace.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmMain.h"
#include "servicos/VigiaDespertador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class TfmMainTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        dados->CaminhoApp = pasta.path() + u'/';
        dados->ArqIni = std::make_unique<IniFile>(pasta.filePath(QStringLiteral("HOTEL.INI")));
        janela = std::make_unique<TfmMain>();
    }
    void TearDown() override
    {
        janela.reset();
        SqlTrace::stop();
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static int auditorias(int codigo)
    {
        // The code is bound as the parameter :c.
        return TestDatabase::scalar(QStringLiteral("select count(*) from anormal where codigo = :c"), {{QStringLiteral("c"), codigo}})
            .toInt();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TfmMain> janela;
};

TEST_F(TfmMainTest, TabsInTheirOrder)
{
    QStringList abas;
    // Captions are read in index order, so the expected list also fixes the tabs' order.
    for (int i = 0; i < janela->PageControl1->count(); ++i)
        abas << janela->PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Walk-in/Check-in", "Consumo", "Check-out", "Monitoramento do PABX", "Mapa de hospedagens",
                                 "Mapa de reserva", "Caixa"}));
    EXPECT_EQ(janela->findChild<QLabel *>("lbDescricao")->text(), "Módulo Operação");
    EXPECT_TRUE(janela->Button7->isEnabled());
}

TEST_F(TfmMainTest, SessionStartReadsTheSettingsTheWindowKeeps)
{
    // A fixed time makes the trace file's name and the blocking date predictable.
    Clock::setSource([] { return QDateTime(QDate(2024, 7, 3), QTime(9, 30)); });
    TestDatabase::exec("update config set bloqueio = 3, pabx = 'S', verificar = 'S', caminhopabx = '/pabx/log.txt', "
                       "diasmapahospedagem = 0");
    TestDatabase::exec("insert into precosimples (descricao) values ('luxo'), ('Standard'), ('luxo')");
    // Only the 30th falls within the map's range, which ends on 2024-07-30 inclusive.
    TestDatabase::exec("insert into feriado (dia, descricao) values ('2024-07-30', 'A'), ('2024-07-31', 'B')");
    // Another tab is selected first to show that iniciaSessao returns to the first one.
    janela->PageControl1->setCurrentIndex(3);

    janela->iniciaSessao();

    EXPECT_EQ(janela->painelStatus(0), "ADMIN");
    EXPECT_EQ(auditorias(1), 1);
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 1").toString(), "Abertura do programa");
    // The trace goes to Monitora/OP, the user name and the date as yyyyMMdd.
    EXPECT_EQ(SqlTrace::filePath().toStdString(), pasta.filePath(QStringLiteral("Monitora/OPADMIN20240703")).toStdString());
    EXPECT_TRUE(QFile::exists(SqlTrace::filePath()));
    EXPECT_EQ(janela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(janela->DiasBloqueio, 3);
    // Now plus DiasBloqueio days at the same time: 2024-07-03 09:30 plus 3 days is 2024-07-06
    // 09:30.
    EXPECT_EQ(janela->DataBloqueio, QDateTime(QDate(2024, 7, 6), QTime(9, 30)));
    EXPECT_TRUE(janela->VerificaPABX);
    EXPECT_EQ(janela->CaminhoPABX, "/pabx/log.txt");
    EXPECT_EQ(janela->lbstatusPABX->text(), "Monitorando PABX...");
    EXPECT_EQ(caixas().texts(), QStringList{"É preciso configurar o formato de importação do PABX no módulo administração!"})
        << "the call file's layout is missing";
    EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Warning);
    QStringList classificacoes;
    for (int i = 0; i < janela->cbClassificacao->count(); ++i)
        classificacoes << janela->cbClassificacao->itemText(i);
    EXPECT_EQ(classificacoes, (QStringList{"TODOS", "LUXO", "STANDARD"}));
    // The map's holidays: today to today + 27 days when the setting is 0.
    EXPECT_EQ(dados->qyFeriadoMapa->recordCount(), 1);
    // A setting of 0 means 27 days: 3 + 27 = 30; a setting of 10 gives 3 + 10 = 13.
    EXPECT_EQ(TfmMain::fimFeriadosMapa(QDate(2024, 7, 3), 0), QDate(2024, 7, 30));
    EXPECT_EQ(TfmMain::fimFeriadosMapa(QDate(2024, 7, 3), 10), QDate(2024, 7, 13));
    // Of the list timers only the reserved list's runs.
    EXPECT_FALSE(janela->tmDesocupado->isActive());
    EXPECT_FALSE(janela->tmArrumando->isActive());
    EXPECT_FALSE(janela->tmOcupado->isActive());
    EXPECT_TRUE(janela->tmReservado->isActive());
    EXPECT_TRUE(janela->tmDespertador->isActive());
}

// A desk left logged in over midnight: the wake-up watch's next statement goes to the new day's
// file, and the files older than DiasMonitora days go then, not only at the next login.
TEST_F(TfmMainTest, TheTraceMovesToTheNewDaysFileAtMidnightAndCleansThen)
{
    dados->ArqIni->writeInteger(QStringLiteral("CONFIG"), QStringLiteral("DiasMonitora"), 2);
    const auto arquivo = [this](const char *dia) { return pasta.filePath(QStringLiteral("Monitora/OPADMIN") + QLatin1String(dia)); };
    QDir().mkpath(pasta.filePath(QStringLiteral("Monitora")));
    // Empty trace files for the two days before the session.
    for (const char *dia : {"20240701", "20240702"}) {
        QFile antigo(arquivo(dia));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    }
    // One second before midnight; the clock returns agora by reference, so later assignments move
    // time forward.
    QDateTime agora(QDate(2024, 7, 3), QTime(23, 59, 59));
    Clock::setSource([&agora] { return agora; });
    janela->iniciaSessao();
    // With DiasMonitora 2, the file two days old goes at login and the one a day old stays.
    EXPECT_FALSE(QFile::exists(arquivo("20240701")));
    EXPECT_TRUE(QFile::exists(arquivo("20240702"))) << "yesterday's file is kept with DiasMonitora 2";

    // Counts the wake-up query's statements in a day's file, or -1 when the file cannot be opened.
    const auto linhas = [&](const char *dia) {
        QFile f(arquivo(dia));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).count(QStringLiteral("where (despertador between")) : -1;
    };
    // Half a second later it is still 2024-07-03, so the statement goes to that day's file.
    agora = agora.addMSecs(500);
    janela->vigiaDespertador->tmDespertadorTimer();
    EXPECT_EQ(linhas("20240703"), 1);

    // 200 ms into 2024-07-04: the next statement opens the new day's file and the 2024-07-02 file
    // becomes two days old.
    agora = QDateTime(QDate(2024, 7, 4), QTime(0, 0, 0, 200));
    janela->vigiaDespertador->tmDespertadorTimer();
    EXPECT_EQ(SqlTrace::filePath().toStdString(), arquivo("20240704").toStdString());
    EXPECT_EQ(linhas("20240704"), 1);
    EXPECT_EQ(linhas("20240703"), 1) << "no line of the new day in the old day's file";
    EXPECT_FALSE(QFile::exists(arquivo("20240702"))) << "the clean-up runs at the change of day";
    // The new file has no read permission for group or others.
    EXPECT_EQ(QFile::permissions(arquivo("20240704")) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(TfmMainTest, WithTheImportOffNoLayoutIsAskedFor)
{
    // With the PABX import and its check off, no layout is asked for and the status reads "Não
    // conectado!".
    TestDatabase::exec("update config set verificar = 'N', pabx = 'N'");
    janela->iniciaSessao();
    EXPECT_FALSE(janela->VerificaPABX);
    EXPECT_EQ(janela->lbstatusPABX->text(), "Não conectado!");
    EXPECT_TRUE(caixas().boxes().empty());
    // With the check on again, one importatxt row is enough to give no warning.
    TestDatabase::exec("update config set verificar = 'S'");
    TestDatabase::exec("insert into importatxt (idimportatxt) values (1)");
    caixas().clear();
    janela->iniciaSessao();
    EXPECT_TRUE(caixas().boxes().empty()) << "a layout exists";
}

TEST_F(TfmMainTest, TheStoredSizeComesBackAndExitWritesIt)
{
    IniFile &ini = *dados->ArqIni;
    ini.writeString("CONFIG", "WINDOWSTATE", "N");
    ini.writeInteger("CONFIG", "width", 800);
    ini.writeInteger("CONFIG", "height", 600);
    // A zero minimum keeps the stored 800x600 from being raised by the window's own minimum size.
    janela->setMinimumSize(0, 0);
    janela->restauraJanela();
    EXPECT_EQ(janela->size(), QSize(800, 600));
    const QSize tela = janela->screen()->size();
    // Centered on the screen: half the screen less half the window, 400 and 300.
    EXPECT_EQ(janela->pos(), QPoint(tela.width() / 2 - 400, tela.height() / 2 - 300));

    janela->resize(900, 650);
    // Answered No, Button7 ends nothing and writes no closing record.
    caixas().answerNextNo();
    janela->Button7Click();
    EXPECT_EQ(encerrou, 0);
    EXPECT_EQ(auditorias(2), 0);
    // Confirmed, the exit writes the current 900x650 size, state "N" and one closing record.
    janela->Button7Click();  // Yes
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(ini.readInteger("CONFIG", "width"), 900);
    EXPECT_EQ(ini.readInteger("CONFIG", "height"), 650);
    EXPECT_EQ(ini.readString("CONFIG", "WINDOWSTATE"), "N");
    EXPECT_EQ(auditorias(2), 1);
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 2").toString(), "Fechamento do programa");
}

TEST_F(TfmMainTest, ClosingTheWindowAsksOkOrCancel)
{
    janela->show();
    caixas().answerNext(Messages::Answer::Cancel);
    // Cancel keeps the window: close() returns false and the program does not end.
    EXPECT_FALSE(janela->close());
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_EQ(caixas().boxes()[0].text, "Sair do sistema?");
    EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
    EXPECT_EQ(caixas().boxes()[0].buttons, Messages::Buttons::OkCancel);
    EXPECT_EQ(encerrou, 0);

    // Maximized and confirmed with Ok, closing ends the program, stores "M" as the window state
    // and writes one closing record.
    janela->showMaximized();
    caixas().answerNext(Messages::Answer::Ok);
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(dados->ArqIni->readString("CONFIG", "WINDOWSTATE"), "M");
    EXPECT_EQ(auditorias(2), 1);
}

} // namespace
