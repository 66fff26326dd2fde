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

} // namespace
