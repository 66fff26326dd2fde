#include "Clock.h"
#include "dialogos/EditValor.h"
#include "ProgramaTeste.h"
#include "reservas/TFmMultiReserva.h"
#include "inicio/TdmzDados.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QDateTime agora(QDate(2027, 3, 10), QTime(10, 0));

class TFmMultiReservaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([] { return agora; });
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'D'), (2, '102', 'D'), (3, '103', 'O')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N')");
        TestDatabase::exec("delete from formapagamento");  // the fixture's own forms, not the seeded ones
        TestDatabase::exec("insert into formapagamento (idformapag, descricao) values (1, 'PIX'), (2, 'DINHEIRO')");
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                           "values (now(), 0, 'Abertura do caixa', 'A', 0, '+', 'ADMIN')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
};

TEST_F(TFmMultiReservaTest, BooksEveryTickedRoomWithItsShare)
{
    TFmMultiReserva d;
    EXPECT_EQ(d.DataFim->date(), agora.date().addDays(7));
    d.Button1->click();
    EXPECT_EQ(caixas().lastText(), "Selecione O Quarto Para A Operação !!");

    d.Button3->click();
    EXPECT_EQ(d.ContaQuartos(), 3);
    d.DataFim->setDate(agora.date().addDays(4));
    d.VlHospedagem->setText("100,00");
    d.VlAdiantamento->setText("100,00");
    EXPECT_EQ(d.EdTotal->text(), "R$ 400,00");
    EXPECT_EQ(d.LbPacote->text(), "R$ 1.200,00");
    EXPECT_EQ(d.LbAdiantamento->text(), "R$ 33,33");

    d.Button1->click();
    EXPECT_EQ(caixas().lastText(), "Selecione Um Hospede!!");
    d.defineHospede(1, "ANA");
    d.Button1->click();
    EXPECT_EQ(caixas().lastText(), "Reservas Lançadas Com Sucesso !!");
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(r.idquarto, r.tipo, a.valoradiantamento, a.tipopagamento) order by r.idquarto) "
                                   "from reserva r join adiantamento a on a.idadiantamento = r.idadiantamento"),
              "1R33.332,2R33.332,3R33.342") << "DINHEIRO comes first in the combo";

    TFmMultiReserva outra;
    outra.Button5->click();  // invert: all ticked
    outra.defineHospede(1, "ANA");
    outra.Button1->click();
    EXPECT_EQ(caixas().lastText(), "Quarto 101 Ja Com Reserva Para Esta Data!!");
}

// A user without the right to change prices books each room at its own table rate: the rate
// box takes no typing, a rate the form sends anyway is not what is stored, and the screen shows
// what is stored (the rate box the table's when the ticked rooms share it). A user with the
// right books the rate typed.
TEST_F(TFmMultiReservaTest, OnlyAUserWhoMayChangePricesBooksAnotherRate)
{
    TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values "
                       "(1, 'LUXO', 180, 250), (2, 'SIMPLES', 90, 120)");
    TestDatabase::exec("update quarto set idprecosimples = if(idquarto = 1, 1, 2)");
    criaUsuario("RECEP", "N");
    struct Caso {
        const char *login;
        bool digita;
        const char *diariaSo101;  // rate box and total per room with 101 alone ticked
        const char *totalSo101;
        const char *diaria;       // the same with 101 and 102 ticked, and the package
        const char *total;
        const char *pacote;
        const char *gravado;      // room: daily rate / agreed total
    };
    for (const Caso &c : {Caso{"RECEP", false, "180,00", "R$ 540,00", "", "", "R$ 810,00", "1:180.00/540.00,2:90.00/270.00"},
                          Caso{"ADMIN", true, "1,00", "R$ 3,00", "1,00", "R$ 3,00", "R$ 6,00", "1:1.00/3.00,2:1.00/3.00"}}) {
        SCOPED_TRACE(c.login);
        TestDatabase::exec("delete from reserva");
        dados->LoginAtual = c.login;
        TFmMultiReserva d;
        EXPECT_EQ(d.VlHospedagem->isEnabled(), c.digita);
        d.DataFim->setDate(agora.date().addDays(3));
        d.VlHospedagem->setText("1,00");
        d.CheckQuartos->item(0)->setCheckState(Qt::Checked);  // 101
        EXPECT_EQ(d.VlHospedagem->text(), c.diariaSo101);
        EXPECT_EQ(d.EdTotal->text(), c.totalSo101);
        d.CheckQuartos->item(1)->setCheckState(Qt::Checked);  // 102
        EXPECT_EQ(d.VlHospedagem->text(), c.diaria);
        EXPECT_EQ(d.EdTotal->text(), c.total);
        EXPECT_EQ(d.LbPacote->text(), c.pacote);
        d.defineHospede(1, "ANA");
        d.Button1->click();
        ASSERT_EQ(caixas().lastText(), "Reservas Lançadas Com Sucesso !!");
        EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(idquarto, ':', vldiaria, '/', vlcombinado) order by idquarto) "
                                       "from reserva").toString(),
                  c.gravado);
    }
}

// A table price that does not exist is named on the screen, not shown as 0,00 nor told in a box
// at every recalculation; the booking still refuses it.
TEST_F(TFmMultiReservaTest, AMissingTablePriceIsNamedAndNotBooked)
{
    TestDatabase::exec("insert into precosimples (idprecosimples, descricao, preconormal, precotemporada) values "
                       "(1, 'LUXO', 180, 250), (2, 'SIMPLES', null, 120)");
    TestDatabase::exec("update quarto set idprecosimples = if(idquarto = 1, 1, 2)");
    criaUsuario("RECEP", "N");
    dados->LoginAtual = "RECEP";
    TFmMultiReserva d;
    d.DataFim->setDate(agora.date().addDays(3));
    d.Button3->click();
    EXPECT_EQ(d.EdTotal->text(), "sem preço na tabela");
    EXPECT_EQ(d.LbPacote->text(), "sem preço na tabela");
    EXPECT_EQ(d.LbSemPreco->text(), "Quarto 102: A classe SIMPLES não tem preço para quarta-feira, 10/03/2027.");
    EXPECT_TRUE(caixas().boxes().empty()) << caixas().texts().join(" | ").toStdString();
    d.defineHospede(1, "ANA");
    d.Button1->click();
    EXPECT_TRUE(caixas().saw("O preço da tabela não pôde ser lido. Nada foi gravado."));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from reserva").toInt(), 0);
}

} // namespace
