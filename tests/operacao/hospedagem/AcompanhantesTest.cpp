/*
 * Exercises the companion dialog and the companion search against a database seeded with two
 * guests, two occupied rooms and three stays. TfmAcompanha is bound to a stay with setHospedagem,
 * filled through its line edits and saved with Button2. Its qyAcompanha dataset is then compared
 * with rows read straight from the acompanha table. Other cases cut the network around the commit
 * with RespostaPerdida, and close the stay from another workstation between opening and
 * confirming. TfmListAcomp's search is driven by typing, with Timer1Timer called directly instead
 * of waiting for the timer.
 */
#include "DataSet.h"
#include "DigitacaoPessoa.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "RespostaPerdida.h"
#include "inicio/TdmzDados.h"
#include "hospedagem/TfmAcompanha.h"
#include "hospedagem/TfmListAcomp.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class AcompanhantesTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N'), (2, 'BETO', 'N')");
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'O'), (2, '102', 'O')");
        // Stay 10 has status 'I' and shares room 1 with active stay 11, and stay 12 is active in
        // room 2, so companions can be told apart by stay even within one room.
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao) values "
                           "(10, 1, 1, 'I', 0, ''), (11, 1, 2, 'A', 0, ''), (12, 2, 1, 'A', 0, '')");
    }
    // Reads one field from each record in dataset order as strings, and an empty dataset gives an
    // empty list.
    static QStringList coluna(DataSet *ds, const QString &campo)
    {
        QStringList valores;
        for (int i = 0; i < ds->recordCount(); ++i)
            valores << ds->valueAt(i, ds->fieldIndex(campo)).toString();
        return valores;
    }
};

TEST_F(AcompanhantesTest, CompanionsAreRecordedUnderTheirStayAndDeleted)
{
    TfmAcompanha dialogo;
    // Stay 11 is guest 2 in room 1, which is why the saved row carries idquarto 1 and idhospede 2
    // and the list shows room '101'.
    dialogo.setHospedagem(11);
    dialogo.edNascimento->setText("15/03/1990");
    dialogo.edDoc->setText("MG-123");
    dialogo.edNome->setText("carla souza");
    dialogo.Button2->click();
    EXPECT_EQ(coluna(dialogo.qyAcompanha, "nome"), QStringList{"CARLA SOUZA"});
    EXPECT_EQ(coluna(dialogo.qyAcompanha, "quarto"), QStringList{"101"});
    // The day/month/year date typed is stored as an ISO date, so 15/03/1990 becomes 1990-03-15,
    // and the lower-case name is stored upper-cased.
    EXPECT_EQ(TestDatabase::scalar("select concat_ws('|', nome, nascimento, documento, cnthospedagem, idquarto, idhospede) "
                                   "from acompanha").toString(),
              "CARLA SOUZA|1990-03-15|MG-123|11|1|2");
    // A successful save clears the form, and the date field then shows its empty input mask rather
    // than an empty string.
    EXPECT_EQ(dialogo.edNascimento->displayText(), "__/__/____");
    EXPECT_TRUE(dialogo.edNome->text().isEmpty() && dialogo.edDoc->text().isEmpty());

    // 31 February fits the mask but not the calendar, so the save is refused with a message and no
    // second row is written.
    dialogo.edNascimento->setText("31/02/1990");
    dialogo.edNome->setText("DAVI");
    dialogo.Button2->click();
    EXPECT_EQ(caixas().texts(), QStringList{"'31/02/1990' não é uma data válida"});
    EXPECT_EQ(TestDatabase::scalar("select count(*) from acompanha").toInt(), 1);
    EXPECT_EQ(dialogo.edNome->text(), "DAVI") << "the fields keep their text";

    TfmAcompanha anterior;  // an earlier stay in the same room
    anterior.setHospedagem(10);
    // Companions are listed by stay, not by room: stay 10 shares room 1 with stay 11 yet sees
    // none.
    EXPECT_TRUE(anterior.qyAcompanha->isEmpty());

    dialogo.Apagar1->trigger();
    EXPECT_TRUE(dialogo.qyAcompanha->isEmpty());
    EXPECT_EQ(TestDatabase::scalar("select count(*) from acompanha").toInt(), 0);
}

// The reply to the companion's COMMIT is lost: written, the companion is shown added, once; one the
// server never got is told as not written and goes in once when "Confirma" is pressed again.
TEST_F(AcompanhantesTest, ACompanionWhoseReplyIsLostIsAddedOnce)
{
    using Perde = RespostaPerdida::Perde;
    // Perde::Resposta drops the reply after the server ran the commit, while Perde::Comando drops
    // the commit itself, and each pass starts from an empty table and message log.
    for (const Perde perde : {Perde::Resposta, Perde::Comando}) {
        const bool gravou = perde == Perde::Resposta;
        SCOPED_TRACE(gravou ? "the server did the commit" : "the server never got it");
        TestDatabase::exec("delete from acompanha");
        caixas().clear();
        TfmAcompanha dialogo;
        dialogo.setHospedagem(11);
        dialogo.edNascimento->setText("15/03/1990");
        dialogo.edNome->setText("COMPANHIA CORTE");
        {
            // The cut lasts only while rede is alive, so the retry below runs on a working
            // connection.
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into acompanha"), perde);
            dialogo.Button2->click();
            EXPECT_TRUE(rede.cortou());
        }
        // A lost reply to a commit that did happen shows no message, while a commit the server
        // never got reports the dropped connection.
        EXPECT_EQ(caixas().texts(), gravou ? QStringList{} : QStringList{FalhasDoServidor::conexaoCaiu});
        if (!gravou)
            dialogo.Button2->click();
        EXPECT_EQ(coluna(dialogo.qyAcompanha, "nome"), QStringList{"COMPANHIA CORTE"});
        // Either way exactly one row exists, so the retry must not duplicate and the lost reply
        // must not hide the row.
        EXPECT_EQ(TestDatabase::scalar("select count(*) from acompanha").toInt(), 1);
    }
}

// Another desk closed the stay while the dialog was open: nothing is added, the form keeps
// what was typed and says why.
TEST_F(AcompanhantesTest, AStayClosedElsewhereTakesNoCompanion)
{
    TfmAcompanha dialogo;
    dialogo.setHospedagem(12);
    // The update runs on a separate connection after setHospedagem, so the closing can only be
    // found when confirming.
    SqlQuery fecha(TestDatabase::otherWorkstation(), "update hospedagem set status = 'I' where cnthospedagem = 12");
    ASSERT_TRUE(fecha.exec());
    dialogo.edNascimento->setText("15/03/1990");
    dialogo.edNome->setText("DAVI");
    dialogo.Button2->click();
    EXPECT_EQ(caixas().texts(), QStringList{"Esta hospedagem já foi encerrada."});
    EXPECT_EQ(TestDatabase::scalar("select count(*) from acompanha").toInt(), 0);
    EXPECT_EQ(dialogo.edNome->text(), "DAVI");
}

TEST_F(AcompanhantesTest, TheSearchFindsByNameOrDocumentWithTheRoom)
{
    // 22 companions on stay 12, named SILVA 00 to SILVA 21, which is more than the 20-record page
    // the search returns.
    for (int i = 0; i < 22; ++i)
        TestDatabase::exec("insert into acompanha (nome, documento, cnthospedagem, idquarto, idhospede) values (:n, :d, 12, 2, 1)",
                           {{"n", QString("SILVA %1").arg(i, 2, 10, QChar('0'))}, {"d", QString("D%1").arg(i)}});
    // The '%' and '_' in these values check that the search escapes LIKE wildcards: '100%' must
    // not match 'ANA 1000', and 'X_' must not match 'XY1'.
    TestDatabase::exec("insert into acompanha (nome, documento, cnthospedagem, idquarto, idhospede) values "
                       "('ANA 100%', 'X_1', 11, 1, 2), ('ANA 1000', 'XY1', 11, 1, 2)");
    TfmListAcomp busca;
    // With no text the first page holds 20 rows, and the test expects 'ANA 100%' first.
    EXPECT_EQ(busca.qyPesquisa->recordCount(), 20);
    EXPECT_EQ(coluna(busca.qyPesquisa, "nome").first(), "ANA 100%");

    // Typing goes through key events, so the upper-casing and the timer restart happen as they do
    // for a user.
    DigitacaoPessoa::digita(busca.edPesquisa, "sil");
    EXPECT_EQ(busca.edPesquisa->text(), "SIL");
    EXPECT_TRUE(busca.Timer1->isActive()) << "the search waits for the last key";
    busca.Timer1Timer();
    EXPECT_EQ(busca.qyPesquisa->recordCount(), 20);
    EXPECT_EQ(coluna(busca.qyPesquisa, "nome").first(), "SILVA 00");
    // The SILVA rows belong to stay 12, whose room is named '102'.
    EXPECT_EQ(coluna(busca.qyPesquisa, "quarto").first(), "102");

    busca.edPesquisa->setText("100%");
    busca.Timer1Timer();
    EXPECT_EQ(coluna(busca.qyPesquisa, "nome"), QStringList{"ANA 100%"}) << "% is a character, not a wildcard";

    busca.cbChave->setCurrentText("Documento");
    busca.edPesquisa->setText("X_");
    busca.Timer1Timer();
    EXPECT_EQ(coluna(busca.qyPesquisa, "documento"), QStringList{"X_1"});

    busca.edPesquisa->clear();
    busca.Timer1Timer();
    EXPECT_EQ(busca.qyPesquisa->recordCount(), 20) << "cleared: every companion again, a page of them";
}

} // namespace
