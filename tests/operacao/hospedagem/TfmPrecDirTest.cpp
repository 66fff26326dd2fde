/*
 * Drives TfmPrecDir through its two modes: modoQuantia takes a cash opening or top-up amount, and
 * modoValores takes a proposed stay rate with a room name. The clock is pinned to 10 July 2024,
 * 14:00, so departure dates compare against a fixed today. A STANDARD rate, a free room 101 ('D')
 * and guest JOAO are seeded. Each case first sets a condition in the database, such as the
 * AlteraPreco right, the config cash limit or a reservation. It then opens the dialog, types with
 * DigitacaoPessoa, presses Button2 and checks result, Valor and the message boxes.
 */
#include "quartos/AvisoReservaQuarto.h"
#include "Clock.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "dialogos/TfmPrecDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The front desk's values dialog, shown and typed into as the operator does.
class TfmPrecDirTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = "Quarto";
        // The fixed clock makes 10/07/2024 'today' for the departure checks below.
        Clock::setSource([] { return QDateTime(QDate(2024, 7, 10), QTime(14, 0)); });
        TestDatabase::exec("insert into precosimples (descricao, preconormal, precotemporada) values ('STANDARD', 100, 150)");
        // last_insert_id() inside the insert links the room to the rate inserted just before it.
        idQuarto = inserido("insert into quarto (nome, situacao, idprecosimples) values ('101', 'D', last_insert_id())");
        idHospede = inserido("insert into hospede (nome, vip) values ('JOAO', 'N')");
    }
    void TearDown() override
    {
        // Restores the default clock source so later tests do not see the pinned time.
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    // Returns the key generated by the statement just run on the same test connection, so it only
    // fits tables with auto-increment keys.
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // Takes "S" or "N" and changes the right for login ADMIN only.
    static void direitoAlteraPreco(const char *sn)
    {
        TestDatabase::exec("update permisso set AlteraPreco = :s where login = 'ADMIN'", {{"s", QString::fromLatin1(sn)}});
    }
    // The walk-in's dialog for room 101 at the proposed rate, on screen.
    void abreWalkin(TfmPrecDir &d)
    {
        // Proposes 100.00, which is 10000 cents.
        d.modoValores(Money::fromCents(10000), "101");
        const int quarto = idQuarto;
        // Gives the dialog a reservation lookup for room 101 up to the typed departure date, with
        // the room id copied into the lambda.
        d.avisoReserva = [quarto](const QDate &saida) { return AvisoReservaQuarto(quarto, saida); };
        // A failed ASSERT here only returns from this helper, so the calling test goes on.
        ASSERT_TRUE(DigitacaoPessoa::ativaJanela(d.Edit1));
    }
    QString situacao() const
    {
        return TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", idQuarto}}).toString();
    }

    int idQuarto = 0, idHospede = 0;
};

TEST_F(TfmPrecDirTest, OnlyTheAlteraPrecoRightChangesTheProposedValueInEveryMode)
{
    // Covers all four combinations of the right (N/S) and the mode (amount/values).
    for (const char *direito : {"N", "S"}) {
        for (bool quantia : {true, false}) {
            direitoAlteraPreco(direito);
            TfmPrecDir d;
            if (quantia)
                d.modoQuantia("Abertura com", Money());
            else
                d.modoValores(Money::fromCents(10000), "101");
            // Enabling the field beforehand shows that without the right the dialog disables it
            // itself.
            d.Edit1->setEnabled(true);  // as a caller that enables it before showing
            ASSERT_TRUE(DigitacaoPessoa::ativaJanela(d.Edit1));
            DigitacaoPessoa::digita(d.Edit1, "80");
            d.Button2->click();
            const bool pode = QByteArray(direito) == "S";
            EXPECT_EQ(d.Edit1->isEnabled(), pode) << direito << quantia;
            EXPECT_EQ(d.result(), QDialog::Accepted) << direito << quantia;
            // With the right, the typed 80 gives 80.00. Without it, Valor keeps the proposal: 0 in
            // amount mode and 100.00 in values mode.
            EXPECT_EQ(d.Valor, pode ? Money::fromCents(8000) : quantia ? Money() : Money::fromCents(10000)) << direito << quantia;
        }
    }
}

TEST_F(TfmPrecDirTest, CashLimitRefusesOnLeavingAndOnConfirm)
{
    const QString aviso = "Valor maior que o permitido para abertura ou reforço do caixa!\r"
                          "Verifique em configurações gerais no módulo administrativo.";
    TestDatabase::exec("update config set valormaximocaixa = 500");
    TfmPrecDir d;
    // 600.00 is above the 500 limit, so even the untouched proposal must be refused on confirm.
    d.modoQuantia("Reforço de", Money::fromCents(60000));  // a proposal above the limit, confirmed untouched
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(d.Edit1));
    d.Button2->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(caixas().lastText(), aviso);

    caixas().clear();
    // Typing 600 raises the warning before any confirm and leaves the focus in the amount.
    DigitacaoPessoa::digita(d.Edit1, "600");
    EXPECT_EQ(caixas().texts(), QStringList{aviso});
    EXPECT_EQ(QApplication::focusWidget(), d.Edit1) << "the focus returns to the amount";
    DigitacaoPessoa::digita(d.Edit1, "500");
    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Valor, Money::fromCents(50000));

    // A zero limit disables the check: 99999 is accepted as 9999900 cents.
    TestDatabase::exec("update config set valormaximocaixa = 0");
    caixas().clear();
    TfmPrecDir semLimite;
    semLimite.modoQuantia("Abertura com", Money());
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(semLimite.Edit1));
    DigitacaoPessoa::digita(semLimite.Edit1, "99999");
    semLimite.Button2->click();
    EXPECT_TRUE(caixas().texts().isEmpty());
    EXPECT_EQ(semLimite.Valor, Money::fromCents(9999900));

    TestDatabase::exec("update config set valormaximocaixa = 500");
    TfmPrecDir valores;  // the rate of a stay is no cash amount
    // In values mode 900.00 passes even with the 500 limit in place.
    valores.modoValores(Money::fromCents(90000));
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(valores.Edit1));
    valores.Button2->click();
    EXPECT_EQ(valores.result(), QDialog::Accepted);
}

TEST_F(TfmPrecDirTest, DepartureBeforeTodayIsRefusedAndTheValuesAreChecked)
{
    TfmPrecDir d;
    abreWalkin(d);
    // 9 July is before the pinned 10 July, while 10 July itself is accepted below.
    DigitacaoPessoa::digita(d.edPrevSaida, "09072024");
    EXPECT_EQ(caixas().lastText(), "Data inferior a data de hoje!");
    EXPECT_EQ(QApplication::focusWidget(), d.edPrevSaida);
    caixas().clear();
    DigitacaoPessoa::digita(d.edPrevSaida, "10072024");
    EXPECT_TRUE(caixas().texts().isEmpty());

    DigitacaoPessoa::digita(d.edit2, "2,");
    // The typed '-5x0' keeps only the digits 50, which are shown with a decimal comma.
    DigitacaoPessoa::digita(d.edentrada, "-5x0");
    EXPECT_EQ(d.edentrada->text(), "50,00") << "letters and the minus sign are dropped";
    d.Button2->click();
    // '2,' is refused as a person count before the payment form is even checked.
    EXPECT_EQ(caixas().lastText(), "\"2,\" não é uma quantidade de pessoas válida");
    DigitacaoPessoa::digita(d.edit2, "3");
    d.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Escolha O Tipo De Pagamento!");
    EXPECT_TRUE(d.isVisible());
    // The payment form id 7 is required before the dialog accepts.
    d.escolheFormaPagamento(7, "DINHEIRO");
    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.hospedes(), 3);
    EXPECT_EQ(d.prevSaida(), QDate(2024, 7, 10));
    EXPECT_EQ(d.IdFormaPagamento, 7);
}

TEST_F(TfmPrecDirTest, ReservationInTheStayAsksAndGivingUpLeavesAFreeRoomFree)
{
    // The reservation arrives on 12 July and leaves on 14 July, and is for the same room.
    const int reserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vldiaria) "
                                 "values (:q, '2024-07-01', '2024-07-12', '2024-07-14', :h, 'R', 'ADMIN', 100)",
                                 {{"q", idQuarto}, {"h", idHospede}});
    // Each case holds the departure typed, the room state before opening, whether the reservation
    // is cancelled and whether a question is expected.
    struct Caso {
        const char *saida;
        const char *situacaoAntes;  // another workstation may have taken the room meanwhile
        bool cancelada;
        bool pergunta;
    } casos[] = {
        {"12072024", "D", false, false},  // leaves on the reservation's arrival day: no overlap
        {"13072024", "D", true, false},   // a cancelled reservation is no reservation
        {"13072024", "D", false, true},
        {"13072024", "O", false, true},
    };
    // Each pass resets the cancellation and the room state, and clears datafim, so the cases do
    // not leak into one another.
    for (const Caso &c : casos) {
        TestDatabase::exec("update reserva set dtcancela = if(:c, '2024-07-05', null) where idreserva = :r",
                           {{"c", c.cancelada}, {"r", reserva}});
        TestDatabase::exec("update quarto set situacao = :s, datafim = null where idquarto = :q",
                           {{"s", QString::fromLatin1(c.situacaoAntes)}, {"q", idQuarto}});
        caixas().clear();
        // The first box, the notice, is answered Ok, and the second, the question, is answered
        // Cancel, which gives up.
        caixas().answerNext(Messages::Answer::Ok);
        caixas().answerNext(Messages::Answer::Cancel);
        TfmPrecDir d;
        abreWalkin(d);
        DigitacaoPessoa::digita(d.edPrevSaida, QString::fromLatin1(c.saida));
        d.Button2->click();
        if (!c.pergunta) {
            EXPECT_EQ(d.result(), QDialog::Accepted) << c.saida;
            EXPECT_TRUE(caixas().texts().isEmpty()) << c.saida;
            continue;
        }
        EXPECT_EQ(caixas().texts(), (QStringList{"Este quarto já está reservado para o dia 12/07/2024",
                                                 "Ja Ha Reserva Para Este Dia , Deseja Continuar?"}));
        EXPECT_TRUE(d.isVisible()) << "giving up keeps the dialog open";
        EXPECT_EQ(situacao(), QString::fromLatin1(c.situacaoAntes)) << "a state set elsewhere stays";
        // Giving up leaves datafim set only when the room was free ('D'), and with 'O' set
        // elsewhere it stays null.
        EXPECT_EQ(TestDatabase::scalar("select datafim is not null from quarto where idquarto = :q", {{"q", idQuarto}}).toBool(),
                  QByteArray(c.situacaoAntes) == "D");
        d.Button2->click();  // OK this time: the stay goes on
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

} // namespace
