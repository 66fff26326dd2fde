#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "checkout/TFFechaConta.h"
#include "reservas/CheckInReserva.h"
#include "QuedaServidor.h"
#include "TelefonesGuardados.h"
#include "inicio/TdmzDados.h"
#include "hospede/TfmHospedes.h"
#include "reservas/TfmCadastraReserva.h"
#include "reservas/TfmConbReserva.h"
#include "reservas/TfmTransfReserva.h"
#include "quartos/TfmListQuarto.h"
#include "dialogos/TfmPesquisa.h"
#include "dialogos/TfmPrecDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QDateTime agora(QDate(2027, 3, 10), QTime(10, 0));  // a Wednesday
const QDate hoje = agora.date();

class TfmCadastraReservaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return agora; });
        TestDatabase::exec("update config set bloqueio = 2");
        TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values (1, 'LUXO', 150, 220)");
        TestDatabase::exec("insert into quarto (idquarto, nome, descricao, situacao, idprecosimples) values "
                           "(1, '101', 'FRENTE', 'D', 1), (2, '120', 'FUNDOS', 'D', 1), (3, '110', 'FUNDOS', 'D', 1), "
                           "(4, '210', 'FRENTE', 'O', 1)");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip, telefone) values (1, 'ANA', 'N', '(47) 3333-4444')");
        TestDatabase::exec("delete from formapagamento");  // the fixture's own forms, not the seeded ones
        TestDatabase::exec("insert into formapagamento (idformapag, descricao) values (1, 'DINHEIRO')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static QVariant um(const QString &sql) { return TestDatabase::scalar(sql); }
    static void digitaSaida(TfmCadastraReserva &d, const QDate &saida)
    {
        d.Mask_Fim->setText(saida.toString("dd/MM/yyyy"));
        d.Mask_FimExit();
    }
    // A new reservation of room 1 for ANA from tomorrow for three nights, ready to confirm.
    void preparaNova(TfmCadastraReserva &d)
    {
        d.preparaNova(1, hoje.addDays(1));
        d.defineHospede(1);
        digitaSaida(d, hoje.addDays(4));
    }
    // A new reservation of the room for ANA for tonight.
    static void preparaEstaNoite(TfmCadastraReserva &d, int idQuarto)
    {
        d.preparaNova(idQuarto, hoje);
        d.defineHospede(1);
        digitaSaida(d, hoje.addDays(1));
    }
};

TEST_F(TfmCadastraReservaTest, NewReservationPricesAndStores)
{
    TfmCadastraReserva d;
    preparaNova(d);
    EXPECT_EQ(d.edDiaria->text(), "R$ 150,00");
    EXPECT_EQ(d.edTotal->text(), "R$ 450,00");
    EXPECT_EQ(d.DSInicio->text(), "Quinta-feira");
    EXPECT_EQ(d.DSFinal->text(), "Domingo");
    EXPECT_FALSE(d.btCancelar->isEnabled());

    d.edDiaria->setText("200,00");
    d.edDiariaExit();
    EXPECT_EQ(d.edTotal->text(), "R$ 600,00");
    digitaSaida(d, hoje.addDays(3));
    EXPECT_EQ(d.edDiaria->text(), "200,00") << "a daily already shown stays";
    EXPECT_EQ(d.edTotal->text(), "R$ 400,00");

    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(caixas().saw("Quarto reservado!"));
    EXPECT_EQ(um("select concat(tipo, vldiaria, '/', vlcombinado, '/', dtsaida) from reserva"), "P200.00/400.00/2027-03-13");
    EXPECT_EQ(um("select situacao from quarto where idquarto = 1"), "R");
}

// A price that could not be read (a lock another desk holds, a query interrupted) proposes no
// rate: the boxes stay empty, a confirmation while it still cannot be read writes nothing, and
// one once it can books the table's rate, never 0,00.
TEST_F(TfmCadastraReservaTest, APriceThatCouldNotBeReadIsNeverBookedAsZero)
{
    TfmCadastraReserva d;
    {
        const auto outraEstacao = interrompeLeitura("precosimples", "%from precosimples%");
        preparaNova(d);
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    EXPECT_EQ(caixas().boxes().size(), 1u);
    EXPECT_TRUE(d.edDiaria->text().isEmpty()) << d.edDiaria->text().toStdString();
    EXPECT_TRUE(d.edTotal->text().isEmpty()) << d.edTotal->text().toStdString();
    {
        const auto outraEstacao = interrompeLeitura("precosimples", "%from precosimples%");
        d.Button2->click();
        EXPECT_TRUE(outraEstacao->interrompeu()) << "the read waited and was interrupted";
    }
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 0);

    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(um("select concat(vldiaria, '/', vlcombinado) from reserva"), "150.00/450.00");
}

TEST_F(TfmCadastraReservaTest, RefusalsKeepTheDialogOpenAndWriteNothing)
{
    TestDatabase::exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (1, now(), '2027-03-09', '2027-03-12', 1, 'P', 'X')");
    TfmCadastraReserva d;
    preparaNova(d);
    d.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Este quarto está reservado para ANA nesta data!") << "a reservation spanning the arrival";

    TfmCadastraReserva antiga;
    antiga.preparaNova(2, hoje.addDays(-1));
    antiga.defineHospede(1);
    antiga.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Data inferior a data de hoje, favor realizar a transferência de data");

    TfmCadastraReserva semChegada;
    semChegada.preparaNova(2, hoje);
    semChegada.defineHospede(1);
    semChegada.Mask_Inicio->setText("31/02/2027");
    semChegada.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Data inicial inválida!");

    TfmCadastraReserva semForma;
    preparaEstaNoite(semForma, 2);
    semForma.edEntrada->setText("50,00");
    semForma.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Selecione o tipo de adiantamento");

    TfmCadastraReserva semDiaria;
    preparaEstaNoite(semDiaria, 3);
    semDiaria.edDiaria->setText(",");
    semDiaria.Button2->click();
    EXPECT_EQ(caixas().lastText().toStdString(), EditValor::mensagemSeparador().toStdString()) << "a daily rate that is no amount is not booked as zero";

    semForma.defineFormaPagamento(1, "DINHEIRO");
    caixas().answerNextNo();  // "Deseja abrir o caixa agora?"
    semForma.Button2->click();
    EXPECT_EQ(caixas().lastText(), "Deseja abrir o caixa agora?");
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 1);
    EXPECT_EQ(um("select count(*) from adiantamento").toInt(), 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_NE(semForma.result(), QDialog::Accepted);
    EXPECT_NE(semDiaria.result(), QDialog::Accepted);
}

// The amounts as "R$ 0,00" without grouping.
TEST_F(TfmCadastraReservaTest, AmountsAndDepartureAsTheFrontDeskReadsThem)
{
    TestDatabase::exec("update precosimples set preconormal = 380");
    TfmCadastraReserva d;
    preparaNova(d);
    EXPECT_EQ(d.edDiaria->text(), "R$ 380,00");
    EXPECT_EQ(d.edTotal->text(), "R$ 1140,00");
    d.edDiaria->setText("R$ 1200,00");
    d.edDiariaExit();
    EXPECT_EQ(d.edTotal->text(), "R$ 3600,00");

    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, "
                       "vldiaria, vlcombinado) values (9, 2, now(), '2027-03-11', '2027-03-14', 1, 'P', 'X', 380, 1140)");
    TfmCadastraReserva existente;
    ASSERT_TRUE(existente.preparaExistente(9));
    EXPECT_EQ(existente.edDiaria->text(), "R$ 380,00");
    EXPECT_EQ(existente.edTotal->text(), "R$ 1140,00");
}

// A departure emptied, half typed or no date is told when the focus leaves its box (the date
// mask lets Qt end such an edit in silence), and the weekday and total of the departure it
// replaced are cleared; the daily rate stays.
TEST_F(TfmCadastraReservaTest, ADepartureLeftEmptyOrHalfTypedIsToldAndItsFiguresCleared)
{
    TfmCadastraReserva d;
    d.preparaNova(1, hoje.addDays(1));
    d.defineHospede(1);
    ASSERT_TRUE(DigitacaoPessoa::ativaJanela(d.Mask_Fim));
    const std::pair<const char *, const char *> casos[] = {
        {"\b", "Informe a data final"}, {"1503", "Data final inválida!"}, {"31042027", "Data final inválida!"}};
    for (const auto &[teclas, aviso] : casos) {
        SCOPED_TRACE(teclas);
        DigitacaoPessoa::digita(d.Mask_Fim, QStringLiteral("14032027"));
        ASSERT_EQ(d.DSFinal->text(), "Domingo");
        ASSERT_EQ(d.edTotal->text(), "R$ 450,00");
        caixas().clear();
        DigitacaoPessoa::digita(d.Mask_Fim, QString::fromLatin1(teclas));
        EXPECT_FALSE(d.Mask_Fim->hasFocus()) << "the focus left the box";
        EXPECT_EQ(caixas().texts(), QStringList{QString::fromUtf8(aviso)});
        EXPECT_TRUE(d.DSFinal->text().isEmpty()) << d.DSFinal->text().toStdString();
        EXPECT_TRUE(d.edTotal->text().isEmpty()) << d.edTotal->text().toStdString();
        EXPECT_EQ(d.edDiaria->text(), "R$ 150,00") << "the daily rate stays";
    }
}

// The guest chosen after the dates changes neither date: both weekdays stay beside them.
TEST_F(TfmCadastraReservaTest, ChoosingTheGuestKeepsBothWeekdays)
{
    TfmCadastraReserva d;
    d.preparaNova(1, hoje.addDays(1));
    digitaSaida(d, hoje.addDays(4));
    ASSERT_EQ(d.DSFinal->text(), "Domingo");
    DialogDriver::whenShown<TfmHospedes>([](TfmHospedes *hospedes) { hospedes->btLancaHospede->click(); });
    d.BitBtn1Click();
    ASSERT_EQ(d.edHospede->text(), "ANA");
    EXPECT_EQ(QStringList({d.DSInicio->text(), d.DSFinal->text()}), QStringList({"Quinta-feira", "Domingo"}));
}

// Nights of 250 + 174 + 175: the dialog shows the daily rate the stay will bill and that rate
// times the nights, stores what it showed, and the check-out bills it to the centavo.
TEST_F(TfmCadastraReservaTest, TheTotalShownIsTheOneStoredAndBilled)
{
    dados->PrecoDiversificado = true;
    TestDatabase::exec("insert into precoclassif (idprecosimples, diasemana, valor) values "
                       "('1', '5', 250), ('1', '6', 174), ('1', '7', 175)");  // Thursday, Friday, Saturday
    TfmCadastraReserva d;
    preparaNova(d);  // Thursday 11/03 to Sunday 14/03
    const QString diaria = d.edDiaria->text(), total = d.edTotal->text();
    EXPECT_EQ(diaria, "R$ 199,67");
    EXPECT_EQ(total, "R$ 599,01");
    d.Button2->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.edTotal->text(), total) << "after Confirma";
    EXPECT_EQ(um("select concat(vldiaria, '/', vlcombinado) from reserva"), "199.67/599.01");
    const int reserva = um("select idreserva from reserva").toInt();

    Clock::setSource([] { return QDateTime(QDate(2027, 3, 11), QTime(14, 0)); });
    caixas().answerNextYes();  // "Deseja abrir conta …?"
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *valores) { valores->Button2->click(); });
    ASSERT_TRUE(CheckInReserva::executa(nullptr, reserva));
    Clock::setSource([] { return QDateTime(QDate(2027, 3, 14), QTime(11, 0)); });
    TFFechaConta checkout;
    ASSERT_TRUE(checkout.carrega(um("select cnthospedagem from hospedagem").toInt()));
    checkout.CalculaTotalizadores();
    EXPECT_EQ(checkout.QuantDias, 3);
    EXPECT_EQ(checkout.Totais.valorHospedagem, Money::fromCents(59901)) << "the agreed total, to the centavo";
}

// A receptionist without the right to change prices books the table's rate: the box takes no
// typing, and a rate the form sends anyway is not what is stored. At the check-in, a rate
// booked by someone without the right gives way to the table's; one booked by a user with the
// right is the stay's.
TEST_F(TfmCadastraReservaTest, OnlyAUserWhoMayChangePricesBooksAnotherRate)
{
    criaUsuario("RECEP", "N", QString());
    dados->LoginAtual = "RECEP";
    {
        TfmCadastraReserva d;
        preparaNova(d);
        EXPECT_FALSE(d.edDiaria->isEnabled());
        d.edDiaria->setText("1,00");
        d.edDiariaExit();
        d.Button2->click();
        ASSERT_EQ(d.result(), QDialog::Accepted) << qPrintable(caixas().lastText());
    }
    EXPECT_EQ(um("select concat(vldiaria, '/', vlcombinado) from reserva"), "150.00/450.00");

    // Rows as a desk without the check wrote them (room 1 by RECEP, room 2 by ADMIN), for tonight.
    TestDatabase::exec("delete from reserva");
    TestDatabase::exec("update quarto set situacao = 'D'");
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, vlcombinado, vldiaria, "
                       "tipo, logincadastra) values (1, 1, :h, :h, :s, 1, 1, 1, 'P', 'RECEP'), "
                       "(2, 2, :h, :h, :s, 1, 100, 100, 'P', 'ADMIN')",
                       {{"h", hoje}, {"s", hoje.addDays(1)}});
    for (const auto &[reserva, esperada] : {std::pair{1, "150.00"}, std::pair{2, "100.00"}}) {
        SCOPED_TRACE(reserva);
        caixas().answerNextYes();  // "Deseja abrir conta …?"
        QString proposta;
        DialogDriver::whenShown<TfmPrecDir>([&proposta](TfmPrecDir *valores) {
            proposta = valores->Edit1->text();
            valores->Button2->click();
        });
        ASSERT_TRUE(CheckInReserva::executa(nullptr, reserva)) << qPrintable(caixas().lastText());
        EXPECT_EQ(proposta, QString(esperada).replace('.', ','));
        EXPECT_EQ(TestDatabase::scalar("select vldiaria from hospedagem where idquarto = :q", {{"q", reserva}}).toString(), esperada);
    }
}

// The guest's phones as the registry keeps them: the nine-digit mobile whole, the company phone
// as its company gave it. Passing through an edit writes nothing, not even a stored number the
// mask shows another way; a number typed is written, an emptied edit is not.
TEST_F(TfmCadastraReservaTest, PhonesShowTheRegistrysNumbersAndStoreOnlyWhatIsTyped)
{
    TestDatabase::exec("update hospede set telefone = '47 3333-4444', celular = '(11) 90791-2087', telempresa = '0800 123 4567' "
                       "where idhospede = 1");
    const char *const gravados = "select concat_ws('|', telefone, telempresa, celular) from hospede where idhospede = 1";
    TfmCadastraReserva d;
    preparaNova(d);
    EXPECT_EQ(d.edFoneCel->text(), "(11) 90791-2087");
    EXPECT_EQ(d.edFoneCom->text(), "0800 123 4567");

    for (QLineEdit *fone : {d.edFoneRes, d.edFoneCom, d.edFoneCel})
        DigitacaoPessoa::digita(fone, QString());
    EXPECT_EQ(um(gravados), "47 3333-4444|0800 123 4567|(11) 90791-2087");

    DigitacaoPessoa::digita(d.edFoneCel, QStringLiteral("\b"));
    EXPECT_EQ(um(gravados), "47 3333-4444|0800 123 4567|(11) 90791-2087") << "an emptied phone is not stored";
    DigitacaoPessoa::digita(d.edFoneRes, QStringLiteral("4733335555"));
    DigitacaoPessoa::digita(d.edFoneCel, QStringLiteral("11987654321"));
    EXPECT_EQ(um(gravados), "(47) 3333-5555|0800 123 4567|(11) 98765-4321");
}

// A number kept in a form the mask would rewrite is shown as kept; a one-digit correction stores
// the number seen with that digit, never digits the mask had moved; emptied, the edit takes a
// number through its mask again.
TEST_F(TfmCadastraReservaTest, APhoneKeptInAnotherFormShowsAsKeptAndACorrectionStoresWhatWasSeen)
{
    for (const TelefonesGuardados::Caso &c : TelefonesGuardados::casos) {
        SCOPED_TRACE(c.guardado);
        const QString coluna = QString::fromLatin1(c.coluna);
        TestDatabase::exec(QStringLiteral("update hospede set telefone = null, celular = null, %1 = :v where idhospede = 1").arg(coluna),
                           {{"v", c.guardado}});
        const QString guardado = QStringLiteral("select %1 from hospede where idhospede = 1").arg(coluna);
        TfmCadastraReserva d;
        preparaNova(d);
        QLineEdit *fone = coluna == "celular" ? d.edFoneCel : d.edFoneRes;
        EXPECT_EQ(fone->displayText(), c.guardado);

        DigitacaoPessoa::noFim(fone, QStringLiteral("\b1"));
        EXPECT_EQ(um(guardado).toString(), c.corrigido);
        DigitacaoPessoa::digita(fone, QStringLiteral("\b") + QString::fromLatin1(c.novo));
        EXPECT_EQ(um(guardado).toString(), c.novoGuardado);
    }
}

// A deposit the cash's books could not close is refused in the cash's words, not as a refusal of
// the server, in the box every refusal has; nothing is written.
TEST_F(TfmCadastraReservaTest, ADepositTheCashCannotTakeIsRefusedInWords)
{
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values (now(), 10, 'Abertura do caixa', 'A', 9999999999990.00, '+', 'ADMIN')");
    TfmCadastraReserva d;
    preparaNova(d);
    d.defineFormaPagamento(1, "DINHEIRO");
    d.edEntrada->setText("80,00");
    caixas().clear();
    d.Button2->click();
    EXPECT_EQ(caixas().texts(), QStringList{"O caixa não comporta este valor.\nO maior valor que o caixa ainda aceita é R$ 9,99."});
    ASSERT_EQ(caixas().boxes().size(), 1u);
    EXPECT_EQ(caixas().boxes()[0].icon, Messages::Icon::Warning);
    EXPECT_EQ(caixas().boxes()[0].caption, "Aviso");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(um("select count(*) from reserva").toInt(), 0);
    EXPECT_EQ(um("select count(*) from caixa").toInt(), 1);
}

TEST_F(TfmCadastraReservaTest, DepositOpensTheCashBoxFirst)
{
    TfmCadastraReserva d;
    preparaNova(d);
    d.defineFormaPagamento(1, "DINHEIRO");
    d.edEntrada->setText("80,00");
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *p) {
        p->Edit1->setText("25,00");
        p->Button2->click();
    });
    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(um("select concat(r.tipo, a.valoradiantamento) from reserva r join adiantamento a on a.idadiantamento = r.idadiantamento"),
              "R80.00");
    EXPECT_EQ(um("select group_concat(concat(tipolanc, valor, '=', saldofinal) order by idcaixa) from caixa"), "A25.00=25.00,E80.00=105.00");
}

// The card chosen for a deposit stays with the advance and its fee, for the reversal to name it.
TEST_F(TfmCadastraReservaTest, ACardDepositKeepsItsCardAndFee)
{
    TestDatabase::exec("insert into formapagamento (idformapag, descricao) values (2, 'CARTÃO')");
    TestDatabase::exec("insert into cartao (idcartao, bandeira, percentual) values (6, 'MASTER', 2), (7, 'VISA', 3)");
    TfmCadastraReserva d;
    preparaNova(d);
    d.defineFormaPagamento(2, "CARTÃO");
    DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *pesquisa) {
        ASSERT_TRUE(pesquisa->qyPesquisa->locate(QStringLiteral("idcartao"), 7));
        pesquisa->accept();
    });
    d.BitBtn4Click();
    d.edEntrada->setText("100,00");
    DialogDriver::whenShown<TfmPrecDir>([](TfmPrecDir *p) {
        p->Edit1->setText("25,00");
        p->Button2->click();
    });
    d.Button2->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(um("select concat(a.idcartao, ' ', d.valor, ' ', d.descricao) from adiantamento a join despesa d on d.iddespesa = a.iddespesa"),
              "7 3.00 Tarifa cartão de crédito VISA quarto 101");
}

TEST_F(TfmCadastraReservaTest, ExistingReservationConfirmsCancelsAndMoves)
{
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra, vlcombinado) "
                       "values (7, 1, now(), '2027-03-10', '2027-03-12', 1, 'P', 'X', 300), "
                       "       (8, 2, now(), '2027-03-11', '2027-03-12', 1, 'R', 'X', 150)");
    {
        TfmCadastraReserva d;
        ASSERT_TRUE(d.preparaExistente(7));
        EXPECT_EQ(d.edQuarto->text(), "101");
        EXPECT_EQ(d.edHospede->text(), "ANA");
        EXPECT_FALSE(d.BitBtn2->isEnabled());
        EXPECT_FALSE(d.btCancelar->isEnabled()) << "a pre-reservation is confirmed first";
        EXPECT_FALSE(d.btTransferir->isEnabled());
        d.Button2->click();
        EXPECT_TRUE(caixas().saw("Depósito confirmado!"));
        EXPECT_EQ(um("select tipo from reserva where idreserva = 7"), "R");
    }
    {
        // Arriving today: moved to another free room through the list.
        TfmCadastraReserva d;
        ASSERT_TRUE(d.preparaExistente(7));
        EXPECT_FALSE(d.Button2->isEnabled()) << "already confirmed";
        EXPECT_TRUE(d.btCancelar->isEnabled());
        EXPECT_TRUE(d.btTransferir->isEnabled());
        DialogDriver::whenShown<TfmListQuarto>([](TfmListQuarto *l) {
            l->qyPesquisa->locate("nome", "110");
            l->accept();
        });
        d.btTransferir->click();  // Yes to "para OUTRO QUARTO?" and to the confirmation
        EXPECT_TRUE(caixas().saw("Reserva transferida!"));
        EXPECT_EQ(um("select idquarto from reserva where idreserva = 7").toInt(), 3);
        EXPECT_EQ(um("select group_concat(situacao order by idquarto) from quarto where idquarto in (1, 3)"), "D,R");
        EXPECT_EQ(um("select count(*) from anormal where codigo = 20").toInt(), 1);
    }
    {
        // New dates through TfmConbReserva: a clash keeps it open, a free period is stored.
        TfmCadastraReserva d;
        ASSERT_TRUE(d.preparaExistente(7));
        DialogDriver::whenShown<TfmConbReserva>([](TfmConbReserva *c) {
            EXPECT_EQ(c->edcombinado->text(), "300,00");
            c->edDataSai->setText("20/03/2027");
            TestDatabase::exec("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                               "values (3, now(), '2027-03-15', '2027-03-16', 1, 'P', 'X')");
            c->Button2->click();
            EXPECT_TRUE(c->isVisible());
            EXPECT_EQ(ScriptedMessages::current().lastText(), "Este quarto está reservado para ANA nesta data!");
            c->edDataSai->setText("14/03/2027");
            c->edcombinado->setText("500,00");
            c->Button2->click();
        });
        caixas().answerNextNo();  // not to another room
        d.btTransferir->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(um("select concat(dtsaida, '/', vlcombinado) from reserva where idreserva = 7"), "2027-03-14/500.00");
    }
    {
        TfmCadastraReserva d;
        ASSERT_TRUE(d.preparaExistente(8));
        d.btCancelar->click();
        EXPECT_TRUE(caixas().saw("Reserva cancelada!"));
        EXPECT_EQ(um("select concat(tipo, '|', dtcancela) from reserva where idreserva = 8"), "|2027-03-10");
        EXPECT_EQ(um("select group_concat(codigo order by idanormal) from anormal where codigo in (14, 16)"), "14,16");
        EXPECT_FALSE(TfmCadastraReserva().preparaExistente(8)) << "a cancelled reservation is not shown";
    }
}

// Reservation 8 of room 120 arrives on 15/03; room 101 is reserved from 10/03 to 12/03 and
// room 210 has a guest until 14/03.
TEST_F(TfmCadastraReservaTest, TransferToOtherDatesNamesThePeriodOrTheStayInTheWay)
{
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                       "values (7, 1, now(), '2027-03-10', '2027-03-12', 1, 'P', 'X'), "
                       "       (8, 2, now(), '2027-03-15', '2027-03-17', 1, 'P', 'X')");
    TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao, entrada, prevsaida) "
                       "values (4, 1, 'A', 0, '', '2027-03-09 12:00', '2027-03-14 12:00')");
    struct Caso {
        int quarto;
        const char *entrada, *saida;
        const char *recusa;  // nullptr: stored
    };
    const Caso casos[] = {
        {1, "11/03/2027", "13/03/2027", "QUARTO reservado no período \r\rDe 10/03/2027 a 12/03/2027"},
        {4, "12/03/2027", "13/03/2027", "QUARTO ocupado nesta data! Favor, escolha outro."},
        {3, "12/03/2027", "13/03/2027", nullptr},
    };
    for (const Caso &c : casos) {
        caixas().clear();
        TfmTransfReserva t;
        t.IdReserva = 8;
        t.IdQuartoAtual = 2;
        t.NomeQuarto = QStringLiteral("120");
        t.edidquarto->setText(QString::number(c.quarto));
        t.edDataEnt->setText(QString::fromLatin1(c.entrada));
        t.edDataSai->setText(QString::fromLatin1(c.saida));
        t.Button2Click();
        if (c.recusa) {
            EXPECT_EQ(caixas().lastText(), QString::fromUtf8(c.recusa)) << "room " << c.quarto;
            EXPECT_NE(t.result(), QDialog::Accepted);
            EXPECT_EQ(um("select concat(idquarto, '|', dtchegada) from reserva where idreserva = 8"), "2|2027-03-15");
        } else {
            EXPECT_TRUE(caixas().boxes().empty()) << qPrintable(caixas().lastText());
            EXPECT_EQ(t.result(), QDialog::Accepted);
            EXPECT_EQ(um("select concat(idquarto, '|', dtchegada) from reserva where idreserva = 8"), "3|2027-03-12");
        }
    }
}

TEST_F(TfmCadastraReservaTest, FreeRoomListSearchesByNameOrDescription)
{
    TfmListQuarto l;
    EXPECT_EQ(l.qyPesquisa->recordCount(), 3) << "only free rooms";
    l.edPesquisa->setText("10");
    l.Timer1Timer();
    QStringList nomes;
    for (int i = 0; i < l.qyPesquisa->recordCount(); ++i)
        nomes << l.qyPesquisa->valueAt(i, 1).toString();
    EXPECT_EQ(nomes, (QStringList{"101", "110"}));
    l.cbChave->setCurrentIndex(1);
    l.edPesquisa->setText("fun");
    l.Timer1Timer();
    EXPECT_EQ(l.qyPesquisa->recordCount(), 2) << "upper-cased, by description";
    l.edPesquisa->setText("%");
    l.Timer1Timer();
    EXPECT_EQ(l.qyPesquisa->recordCount(), 0) << "the typed text is a bound pattern";
}

} // namespace
