/*
 * Drives the hotel's parameter dialogs for guest cards, visits, rooms, consumption and unpaid
 * stays against one seeded database, and checks the text of the report previews they produce. The
 * fixture fixes the clock, installs a preview recorder and seeds guests, rooms, stays, advances
 * and reservations. Each test builds a dialog, sets its fields and runs it through roda, which
 * presses the run button and returns the new preview's lines, or an empty list when the run
 * produced none. Lookups are answered by escolhe, which registers a handler for the search dialog
 * before clicking the button that opens it.
 */
#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "PreviasRelatorio.h"
#include "ProgramaTeste.h"
#include "ReportPreview.h"
#include "dialogos/TfmPesquisa.h"
#include "inicio/TdmzDados.h"
#include "relatorios/parametros/TfmRelConsumo.h"
#include "relatorios/parametros/TfmRelHospedes.h"
#include "relatorios/parametros/TfmRelNaoQuitada.h"
#include "relatorios/parametros/TfmRelQuarto.h"
#include "relatorios/parametros/TfmRelVisitas.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using TestDatabase::exec;

// A small hotel on 10/12/2026: two guests named ANA D'ÁVILA (keys 1 and 2) and BRUNO SANT'ANNA
// (3); rooms in every state; stays closed around the period 05/11 to 10/11/2026 (one in the
// last day's evening, one just after it), paid, unpaid and paid with an advance.
class RelatoriosHospedagemTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it provides dados and the database that every exec below
        // writes to.
        ProgramaTeste<TdmzDados>::SetUp();
        // With the clock at 10/12/2026 10:00, room 102's reservation for 01/12 is past and the one
        // for 13/12 lies ahead, which is what the rooms report is expected to show.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); });
        // The recorder captures each preview a dialog opens; roda compares its count before and
        // after a run.
        previas = &ReportPreview::Recorder::install();
        // The setting is changed before leConfiguracao rereads it, and the unpaid report's room
        // heading is expected to read APARTAMENTO from it.
        exec("update config set formatopadrao = 'Apartamento'");
        dados->leConfiguracao();
        exec("insert into estado (idestado, nome) values ('SC', 'SANTA CATARINA')");
        exec("insert into cidade (idcidade, nomecidade, idestado) values (1, 'JOINVILLE', 'SC')");
        exec("insert into precosimples (idprecosimples, descricao) values (1, 'LUXO'), (2, 'SIMPLES')");
        // One status letter per room: the rooms test expects O, R, D and A to print as OCUPADO,
        // RESERVADO, DESOCUPADO and ARRUMANDO, and room 103 to print without the dates it holds.
        exec("insert into quarto (idquarto, nome, idprecosimples, situacao, ramal, dataini, datafim) values"
             " (1, '101', 1, 'O', 201, '2026-12-08 14:00', '2026-12-12 12:00'),"
             " (2, '102', 2, 'R', 202, '2026-12-13 14:00', '2026-12-15 12:00'),"
             " (3, '103', 1, 'D', 203, '2026-11-01 14:00', '2026-11-05 12:00'),"
             " (4, '104', 2, 'A', 204, '2026-12-09 14:00', '2026-12-10 12:00'),"
             " (5, '105', 1, 'R', 205, null, null)");
        // Guests 1 and 2 share a name, so the tests can tell a filter by key from a filter by
        // name; only guest 1 has a city, a document type and an issuer, which the card lines
        // check.
        exec("insert into hospede (idhospede, nome, documento, tipodocumento, orgaoexpedidordoc, idcidade, vip) values"
             " (1, 'ANA D''ÁVILA', '111', 'RG', 'SSP/SC', 1, 'N'), (2, 'ANA D''ÁVILA', '222', null, null, null, 'N'),"
             " (3, 'BRUNO SANT''ANNA', '333', null, null, null, 'N')");
        // Room 101's guest now; the closed stays the unpaid report weighs.
        estada(1, 1, 1, "A", "2026-12-08 14:00", nullptr, nullptr, nullptr);
        // Stay 2 leaves on the evening of 10/11 and stay 4 at 00:00 on 11/11, on either side of
        // the end of the 05/11 to 10/11 period used by the unpaid and consumption tests.
        estada(2, 2, 1, "I", "2026-11-08 12:00", "2026-11-10 21:00", "300.00", "100.00");
        // Stay 3 bills 200,00, with 150,00 paid plus the 50,00 advance below, so it is settled and
        // appears only in the history.
        estada(3, 3, 2, "I", "2026-11-03 12:00", "2026-11-05 10:00", "200.00", "150.00");
        // Stay 4 is guest 3's only stay, and it has no payment.
        estada(4, 4, 3, "I", "2026-11-09 12:00", "2026-11-11 00:00", "90.00", nullptr);
        // Stay 5 has a null payment, which the unpaid report is expected to show as R$ 0,00
        // received.
        estada(5, 2, 2, "I", "2026-11-06 12:00", "2026-11-07 12:00", "100.00", nullptr);
        // With this 50,00 advance, stay 2 shows 100,00 + 50,00 = 150,00 received against 300,00.
        exec("insert into adiantamento (cnthospedagem, idhospede, idquarto, dataadiantamento, valoradiantamento, login)"
             " values (2, 1, 2, '2026-11-08 12:00', 50.00, 'ADMIN'), (3, 2, 3, '2026-11-03 12:00', 50.00, 'ADMIN')");
        // Each closed stay was billed its total: what its closing stored as due after the advances.
        exec("update hospedagem h set totalgeral = h.total - coalesce((select sum(a.valoradiantamento) from adiantamento a"
             " where a.cnthospedagem = h.cnthospedagem), 0) where h.status = 'I'");
        // Room 102's next reservation is BRUNO's: an earlier one was cancelled, another is past.
        reserva(2, 1, "2026-12-11", "2026-12-01", "");
        // The reservation for 11/12 is earlier, but it carries a cancel date and an empty type;
        // the report is expected to take this one for room 102, together with its obs.
        reserva(2, 3, "2026-12-13", nullptr, "CHEGA TARDE");
        reserva(2, 2, "2026-12-01", nullptr, "JA PASSOU");
        // Room 105's only reservation is past, so the room prints with no client.
        reserva(5, 2, "2026-12-01", nullptr, "ANTIGA");
    }
    void TearDown() override
    {
        // The clock gets an empty source again, so the fixed date does not outlast this fixture.
        Clock::setSource({});
        ProgramaTeste<TdmzDados>::TearDown();
    }
    static void estada(int cnt, int quarto, int hospede, const char *status, const char *entrada, const char *saida,
                       const char *total, const char *vlpago)
    {
        // Each stay is written with two daily rates of 50,00, no discount and its key reused as
        // the receipt number. A null saida, total or vlpago goes in as SQL null, and only stay 1
        // carries an observation.
        exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, status, recibonumero, desconto,"
             " observacao, diarias, vldiaria, total, vlpago)"
             " values (:c, :q, :h, :e, :s, :st, :c, 0, :o, 2, 50.00, :t, :p)",
             {{"c", cnt}, {"q", quarto}, {"h", hospede}, {"e", entrada}, {"s", saida ? QVariant(saida) : QVariant()},
              {"st", status}, {"o", cnt == 1 ? "VISTA MAR" : ""}, {"t", total ? QVariant(total) : QVariant()},
              {"p", vlpago ? QVariant(vlpago) : QVariant()}});
    }
    static void reserva(int quarto, int hospede, const char *chegada, const char *cancela, const char *obs)
    {
        // Every reservation is dated 01/10/2026; a cancel date gives it an empty type, otherwise
        // its type is R.
        exec("insert into reserva (idquarto, idhospede, dtreserva, dtchegada, dtcancela, tipo, logincadastra, obs)"
             " values (:q, :h, '2026-10-01 10:00', :c, :x, :t, 'ADMIN', :o)",
             {{"q", quarto}, {"h", hospede}, {"c", chegada}, {"x", cancela ? QVariant(cancela) : QVariant()},
              {"t", cancela ? "" : "R"}, {"o", obs}});
    }
    // Chooses the row of key id in the lookup the button opens.
    static void escolhe(QPushButton *botao, const char *chave, int id)
    {
        // The handler is registered before the click because the click shows the lookup. If the
        // key is not found, the assertion returns from the handler before accept is called.
        DialogDriver::whenShown<TfmPesquisa>([chave, id](TfmPesquisa *pesquisa) {
            ASSERT_TRUE(pesquisa->qyPesquisa->locate(QString::fromLatin1(chave), id));
            pesquisa->accept();
        });
        botao->click();
    }
    // Works with any dialog that exposes Button2Click and Button2.
    template <typename Dialogo>
    QStringList roda(Dialogo &dialogo)
    {
        // Counting first tells a run that opened a preview from one that stopped at a message or a
        // question; the latter yields an empty list.
        const std::size_t antes = previas->previews().size();
        dialogo.Button2Click();
        // The run button must be enabled again after each run, whatever its outcome.
        EXPECT_TRUE(dialogo.Button2->isEnabled());
        return previas->previews().size() > antes ? LinhasDaUltimaPrevia(*previas) : QStringList();
    }
    // Set in SetUp; roda and the tests read the recorded previews from it.
    ReportPreview::Recorder *previas = nullptr;
};

TEST_F(RelatoriosHospedagemTest, GuestCardsShowTheGuestChosenByKeyOrEveryGuestByName)
{
    TfmRelHospedes f;
    QStringList texto = roda(f);
    // With no guest chosen, every card prints, both namesakes included, and ANA comes before
    // BRUNO.
    EXPECT_EQ(LinhasComCampo(texto, QStringLiteral("ANA D'ÁVILA")), 2);
    EXPECT_LT(texto.indexOf(QRegularExpression(".*ANA D'ÁVILA.*")), texto.indexOf(QRegularExpression(".*BRUNO.*")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Endereço | Cidade | JOINVILLE | UF | SC"))) << texto.join(u'\n').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Nascimento | Identidade | RG SSP/SC | Fax")));

    // The second namesake, chosen in the lookup: her card alone.
    escolhe(f.btHospede, "idhospede", 2);
    // Choosing by key sets IdHospede, and the card that follows leaves out the other ANA D'ÁVILA.
    EXPECT_EQ(f.IdHospede, 2);
    texto = roda(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("Código | 2 | Hóspede | ANA D'ÁVILA | Documento | 222"))) << texto.join(u'\n').toStdString();
    EXPECT_EQ(LinhasComCampo(texto, QStringLiteral("ANA D'ÁVILA")), 1);

    // A double click goes back to every guest.
    QTest::mouseDClick(f.edHospede, Qt::LeftButton);
    EXPECT_EQ(f.IdHospede, 0);
    EXPECT_TRUE(f.edHospede->text().isEmpty());
    EXPECT_EQ(LinhasComCampo(roda(f), QStringLiteral("ANA D'ÁVILA")), 2);

    // Past a number of guests, every card is asked for first.
    f.FichasSemPergunta = 2;
    // FichasSemPergunta is 2 and there are 3 guests, so the run asks first. Answering No leaves no
    // preview, and roda returns an empty list.
    caixas().answerNextNo();
    EXPECT_TRUE(roda(f).isEmpty());
    EXPECT_EQ(caixas().lastText(), QStringLiteral("Serão impressas as fichas de todos os 3 hóspedes. Deseja continuar?"));
    caixas().answerNextYes();
    EXPECT_EQ(LinhasComCampo(roda(f), QStringLiteral("BRUNO SANT'ANNA")), 1);
}

TEST_F(RelatoriosHospedagemTest, VisitsFollowTheGuestUnderTheCursorAndTheTypedTextIsAPattern)
{
    TfmRelVisitas f;
    // All three guests are listed before any text is typed. Typing ana d' keeps both namesakes, so
    // the filter ignores case and takes the apostrophe as written.
    EXPECT_EQ(f.qyHospedes->recordCount(), 3);
    f.edHospede->setText(QStringLiteral("ana d'"));
    ASSERT_EQ(f.qyHospedes->recordCount(), 2);
    ASSERT_TRUE(f.qyHospedes->locate(QStringLiteral("idhospede"), 1));
    // Guest 1 has stays 1 and 2, and the visits query follows whichever guest row the cursor is
    // on.
    EXPECT_EQ(f.qyVisitas->recordCount(), 2);
    EXPECT_EQ(f.lbStatus->text(), QStringLiteral("Visitas: 2"));
    ASSERT_TRUE(f.qyHospedes->locate(QStringLiteral("idhospede"), 2));
    EXPECT_EQ(f.lbStatus->text(), QStringLiteral("Visitas: 2"));
    // Guest 2's stays start on 03/11 and 06/11; the current visit is expected to be the 03/11 one.
    EXPECT_EQ(f.qyVisitas->value(QStringLiteral("entrada")).toDateTime(), QDateTime(QDate(2026, 11, 3), QTime(12, 0)));

    // "%" and "_" are letters of the name, not wildcards.
    f.edHospede->setText(QStringLiteral("%"));
    EXPECT_EQ(f.qyHospedes->recordCount(), 0);
    f.edHospede->setText(QStringLiteral("BRUNO"));
    // BRUNO matches one guest, whose only stay is stay 4.
    EXPECT_EQ(f.lbStatus->text(), QStringLiteral("Visitas: 1"));

    // On screen the names are whole: the name column takes the room the document leaves.
    f.show();
    // Processing events lets the shown grid lay out its columns before their widths are read.
    QCoreApplication::processEvents();
    const QString nome = QStringLiteral("BRUNO SANT'ANNA DE ALBUQUERQUE");
    // The measured name belongs to no guest, so this checks the room the column is given, not the
    // rows it shows.
    EXPECT_GE(f.grHospedes->columnWidth(0), f.grHospedes->fontMetrics().horizontalAdvance(nome));
    EXPECT_GE(f.grHospedes->columnWidth(1), f.grHospedes->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
}

TEST_F(RelatoriosHospedagemTest, RoomsByStateWithTheirClientsAndClass)
{
    TfmRelQuarto f;
    // Two classes are seeded, and the combo is expected to hold three entries.
    EXPECT_EQ(f.cbClassificacao->count(), 3);
    QStringList texto = roda(f);
    // The title takes the word Apartamento configured in SetUp.
    EXPECT_TRUE(texto.first().startsWith(QStringLiteral("Relatório de apartamento"))) << texto.first().toStdString();
    const QStringList quartos = texto.filter(QRegularExpression("^10[1-5] \\| "));
    // Only lines that begin with room names 101 to 105 are kept; all five rooms print, in name
    // order.
    ASSERT_EQ(quartos.size(), 5) << texto.join(u'\n').toStdString();
    EXPECT_EQ(quartos[0], QStringLiteral("101 | 201 | ANA D'ÁVILA | LUXO | OCUPADO | 08/12/2026 14:00 | 12/12/2026 12:00 | VISTA MAR"));
    // Room 102's client comes from the 13/12 reservation, which lies ahead of the fixed clock and
    // is not cancelled.
    EXPECT_EQ(quartos[1], QStringLiteral("102 | 202 | BRUNO SANT'ANNA | SIMPLES | RESERVADO | 13/12/2026 14:00 | 15/12/2026 12:00 | CHEGA TARDE"));
    EXPECT_EQ(quartos[2], QStringLiteral("103 | 203 | LUXO | DESOCUPADO")) << "a free room shows no dates";
    EXPECT_EQ(quartos[3], QStringLiteral("104 | 204 | SIMPLES | ARRUMANDO | 09/12/2026 14:00 | 10/12/2026 12:00"));
    EXPECT_EQ(quartos[4], QStringLiteral("105 | 205 | LUXO | RESERVADO")) << "no reservation ahead: no client";

    // State button 3 with class LUXO leaves only room 105. Button 2 with LUXO matches nothing, so
    // the run ends in a message instead of a preview.
    f.rgSituacao->button(3)->setChecked(true);
    f.cbClassificacao->setCurrentText(QStringLiteral("LUXO"));
    texto = roda(f);
    EXPECT_EQ(texto.filter(QRegularExpression("^10[1-5] \\| ")), QStringList{QStringLiteral("105 | 205 | LUXO | RESERVADO")});
    f.rgSituacao->button(2)->setChecked(true);
    EXPECT_TRUE(roda(f).isEmpty());
    EXPECT_EQ(caixas().lastText(), QStringLiteral("Não há registros cadastrados!"));
}

TEST_F(RelatoriosHospedagemTest, ConsumptionStatementFiltersByTheChosenKeysAndHoldsTheWholeLastDay)
{
    // Each row is a consumption of quantity 2 whose total is twice the unit price: CERVEJA 16,00
    // on the last evening, AGUA 8,00 the day before the period, SUCO 12,00 on its first day, FORA
    // 198,00 just after it.
    const char *linhas[][6] = {{"2", "2", "1", "2026-11-10 22:00", "CERVEJA", "8.00"},
                               {"3", "3", "2", "2026-11-04 10:00", "AGUA", "4.00"},
                               {"3", "3", "2", "2026-11-05 09:00", "SUCO", "6.00"},
                               {"2", "2", "1", "2026-11-11 00:30", "FORA", "99.00"}};
    for (const auto &l : linhas)
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, data, descricao, quantidade, unitario, total, login)"
             " values (:c, :q, :h, :d, :x, 2, :u, 2 * :u, 'ADMIN')",
             {{"c", l[0]}, {"q", l[1]}, {"h", l[2]}, {"d", l[3]}, {"x", l[4]}, {"u", l[5]}});
    TfmRelConsumo f;
    f.DataIni->setDate(QDate(2026, 11, 5));
    f.DataFim->setDate(QDate(2026, 11, 10));
    QStringList texto = roda(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("10/11/2026 22:00 | CERVEJA | ANA D'ÁVILA | 102 | R$ 8,00 | 2 | R$ 16,00 | ADMIN")))
        << texto.join(u'\n').toStdString();
    // 28,00 = CERVEJA 16,00 + SUCO 12,00; AGUA and FORA fall outside 05/11 to 10/11.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total : | R$ 28,00")));

    // One of the namesakes, by key: her lines only; then a room that is not hers.
    escolhe(f.btHospede, "idhospede", 1);
    texto = roda(f);
    // Guest 1 has only CERVEJA, 16,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("Total : | R$ 16,00"))) << texto.join(u'\n').toStdString();
    escolhe(f.btQuarto, "idquarto", 3);
    // Room 3 holds only guest 2's stay, so guest 1 and room 3 together match nothing.
    EXPECT_TRUE(roda(f).isEmpty());
    EXPECT_EQ(caixas().lastText(), QStringLiteral("Não há hospedagens neste período"));
    QTest::mouseDClick(f.edHospede, Qt::LeftButton);
    // Once the double click clears the guest, room 3 alone leaves SUCO, 12,00.
    EXPECT_TRUE(roda(f).contains(QStringLiteral("Total : | R$ 12,00")));
}

// Two stays closed short of their bill: one of 1509,00 (lodging 1380,00) paid 1400,00, owing
// 109,00; one of 839,00 paid 459,00 at the closing after an advance of 330,00, owing 50,00.
TEST_F(RelatoriosHospedagemTest, AnUnpaidStayShowsItsBillAndWhatItReceivedTheirDifferenceItsDebt)
{
    // Stay 6 bills 1380,00 for lodging and was paid 1400,00; its bill is then set directly to
    // 1509,00.
    estada(6, 3, 3, "I", "2026-11-12 12:00", "2026-11-15 12:00", "1380.00", "1400.00");
    exec("update hospedagem set totalgeral = 1509.00 where cnthospedagem = 6");
    estada(7, 4, 3, "I", "2026-11-13 12:00", "2026-11-15 14:00", "700.00", "459.00");
    exec("insert into adiantamento (cnthospedagem, idhospede, idquarto, dataadiantamento, valoradiantamento, login)"
         " values (7, 3, 4, '2026-11-13 12:00', 330.00, 'ADMIN')");
    // The stored bill of 509,00 is what was due after the 330,00 advance. The report is expected
    // to add the advance back: 509,00 + 330,00 = 839,00 billed and 459,00 + 330,00 = 789,00
    // received.
    exec("update hospedagem set totalgeral = 509.00 where cnthospedagem = 7");
    TfmRelNaoQuitada f;
    // Both stays leave on 15/11, the only day of the period.
    f.edIni->setDate(QDate(2026, 11, 15));
    f.edFim->setDate(QDate(2026, 11, 15));
    const QStringList texto = roda(f);
    const QStringList linhas = texto.filter(QRegularExpression("^10[1-5] \\| "));
    // Only stays 6 and 7 leave inside the period; both are short of their bills.
    ASSERT_EQ(linhas.size(), 2) << texto.join(u'\n').toStdString();
    // "Valor Pago" and "Total" both hold the advances: the bill, not the lodging alone, and
    // everything received for it.
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("| R$ 1400,00 | R$ 1509,00"))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("| R$ 789,00 | R$ 839,00"))) << linhas[1].toStdString();
    // The summary's difference is the debts' sum, 159,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("QUANTIDADE DE HÓSPEDES:  | 2 | R$ 2189,00 | R$ 2348,00"))) << texto.join(u'\n').toStdString();
}

TEST_F(RelatoriosHospedagemTest, UnpaidStaysAndTheHistoryOfThePeriod)
{
    TfmRelNaoQuitada f;
    f.edIni->setDate(QDate(2026, 11, 5));
    f.edFim->setDate(QDate(2026, 11, 10));
    // In the 05/11 to 10/11 period, stay 5 leaves inside it and stay 2 on its last evening; stay
    // 4, leaving at 00:00 on 11/11, is out.
    QStringList texto = roda(f);
    // What was received (payment and advances) short of the bill; a missing payment counts as none.
    EXPECT_EQ(texto.filter(QRegularExpression("^10[1-5] \\| ")),
              (QStringList{QStringLiteral("102 | ANA D'ÁVILA | 5 | 06/11/2026 12:00 | 07/11/2026 12:00 | 2 | R$ 50,00 | R$ 0,00 | R$ 100,00"),
                           QStringLiteral("102 | ANA D'ÁVILA | 2 | 08/11/2026 12:00 | 10/11/2026 21:00 | 2 | R$ 50,00 | R$ 150,00 | R$ 300,00")}))
        << texto.join(u'\n').toStdString();
    EXPECT_TRUE(texto.first().startsWith(QStringLiteral("Hospedagens Não Quitadas")));
    EXPECT_EQ(texto.filter("APARTAMENTO | Hóspede").size(), 1) << "the room heading is the house's word";
    // Received 0,00 + 150,00 = 150,00 against bills of 100,00 + 300,00 = 400,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("QUANTIDADE DE HÓSPEDES:  | 2 | R$ 150,00 | R$ 400,00")));

    // History mode also lists settled stays, which adds stay 3 (200,00 billed, 150,00 + 50,00
    // received).
    f.Historico = true;
    texto = roda(f);
    EXPECT_EQ(texto.filter(QRegularExpression("^10[1-5] \\| ")).size(), 3) << texto.join(u'\n').toStdString();
    EXPECT_TRUE(texto.first().startsWith(QStringLiteral("Historico De Hospedagens")));

    // The guest chosen is the second namesake: her stays only.
    escolhe(f.btHospede, "idhospede", 2);
    // The lookup writes the chosen key into edidHospede.
    EXPECT_EQ(f.edidHospede->text(), QStringLiteral("2"));
    // Guest 2 has stays 3 and 5 in the history; of the two, only stay 5 is unpaid.
    EXPECT_EQ(roda(f).filter(QRegularExpression("^10[1-5] \\| ")).size(), 2);
    f.Historico = false;
    EXPECT_EQ(roda(f).filter(QRegularExpression("^10[1-5] \\| ")).size(), 1);
    // Ending the period on 06/11 drops stay 5, which left on 07/11, so the run ends in an
    // information box.
    f.edFim->setDate(QDate(2026, 11, 6));
    EXPECT_TRUE(roda(f).isEmpty());
    ASSERT_FALSE(caixas().boxes().empty());
    EXPECT_EQ(caixas().boxes().back().text, QStringLiteral("Não há hospedagens não quitadas neste período!"));
    EXPECT_EQ(caixas().boxes().back().icon, Messages::Icon::Information);
}

} // namespace
