/*
 * Tests charging a restaurant table's account to a hotel stay. Each table line should become a
 * posting in consumo carrying the stay's stay, room and guest keys; the table record is then
 * marked F and a row is logged in anormal. The fixture opens table record 4 on the table named 5,
 * plus one stay, and lines carry a fixed date so postings can be compared as text. Refusals are
 * checked for a stay closed meanwhile, a table already charged, a stay total that cannot hold the
 * amount, and money already taken on the table. In each refusal nothing is written and the table
 * stays A.
 */
#include "DataSet.h"
#include "DialogDriver.h"
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "inicio/TfmSitMesa.h"
#include "mesas/AbaMesas.h"
#include "transferencia/TfmListHospedagem.h"
#include "transferencia/TransferenciaQuarto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

class TransferenciaQuartoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        // The table's id is 1 and its name is 5. The name is what Transfere receives as its last
        // argument and what appears in the expected log text.
        TestDatabase::exec("insert into mesa (idmesa, nome, situacao) values (1, '5', 'D')");
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        TestDatabase::exec("insert into estoque (idestoque, descricao, idgrupoestoque) values (7, 'CERVEJA', 1), (8, 'AGUA', 1)");
        TestDatabase::exec("insert into prato (idprato, descricao, valor, tipo, imprimir) values (3, 'FILE', 40, 'PRATO', 'N'), (4, 'PRATO', 1, 'PRATO', 'N')");
        TestDatabase::exec("insert into regmesa (IdRegMesa, IdMesa, Status, DataHora) values (4, 1, 'A', now())");
        estadia = hospeda("101", "MARIA DA SILVA");
    }
    // An open stay in an occupied room.
    static int hospeda(const QString &quarto, const QString &hospede)
    {
        TestDatabase::exec("insert into quarto (nome, situacao) values (:n, 'O')", {{"n", quarto}});
        TestDatabase::exec("insert into hospede (nome, vip) values (:n, 'N')", {{"n", hospede}});
        // Takes the highest ids matching the given names and returns the newest stay key.
        TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao) "
                           "select max(q.idquarto), max(h.idhospede), 'A', 0, '' from quarto q, hospede h "
                           "where q.nome = :q and h.nome = :h",
                           {{"q", quarto}, {"h", hospede}});
        return TestDatabase::scalar("select max(cnthospedagem) from hospedagem").toInt();
    }
    static void linha(const char *descricao, const char *quantidade, const char *unitario, const char *total, QVariant idEstoque,
                      QVariant idPrato)
    {
        // Every line belongs to table record 4 and carries the same fixed time, which the postings
        // are expected to keep.
        TestDatabase::exec("insert into consumorefeicao (IdRegMesa, IdEstoque, IdPrato, Descricao, Quantidade, VUnitario, VTotal, DataHora) "
                           "values (4, :e, :p, :d, :q, :u, :t, '2024-05-10 20:30:00')",
                           {{"e", idEstoque}, {"p", idPrato}, {"d", descricao}, {"q", quantidade}, {"u", unitario}, {"t", total}});
    }
    static QStringList linhas(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection());
        EXPECT_TRUE(q.exec(sql));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    static QString statusMesa() { return TestDatabase::scalar("select Status from regmesa where IdRegMesa = 4").toString(); }
    static int postagens() { return TestDatabase::scalar("select count(*) from consumo").toInt(); }

    int estadia = 0;
};

TEST_F(TransferenciaQuartoTest, EachLineBecomesAPostingOfTheStayAndTheTableEnds)
{
    const QString longa(60, u'X');
    linha("CERVEJA", "1.000", "8.00", "8.00", 7, {});
    linha("CERVEJA", "1.500", "8.00", "12.00", 7, {});
    // Quantities can be fractions, and totals are not recomputed: 2.5 × 40 is 100.00, but the line
    // says 99.99 and the posting must keep 99.99.
    linha("FILE", "2.500", "40.00", "99.99", {}, 3);
    linha("AGUA", "0.500", "9.00", "4.50", 8, {});
    // A 60-character description is expected to be cut to its first 50 characters in the posting.
    linha(qPrintable(longa), "0.125", "8.00", "1.00", {}, 4);

    ASSERT_FALSE(TransferenciaQuarto::Transfere(4, estadia, "5").isValid());
    // Each line as it was served: a part of a portion stays that part; price and total are the line's own.
    EXPECT_EQ(linhas("select concat_ws(' | ', quantidade, unitario, total, coalesce(idestoque, '-'), coalesce(idprato, '-'), "
                     "tipo, descricao, data, cntconsmesa, login) from consumo order by idconsumo"),
              (QStringList{"1.000 | 8.00 | 8.00 | 7 | - | RESTAURANTE | CERVEJA | 2024-05-10 20:30:00 | 0 | ADMIN",
                           "1.500 | 8.00 | 12.00 | 7 | - | RESTAURANTE | CERVEJA | 2024-05-10 20:30:00 | 0 | ADMIN",
                           "2.500 | 40.00 | 99.99 | - | 3 | RESTAURANTE | FILE | 2024-05-10 20:30:00 | 0 | ADMIN",
                           "0.500 | 9.00 | 4.50 | 8 | - | RESTAURANTE | AGUA | 2024-05-10 20:30:00 | 0 | ADMIN",
                           "0.125 | 8.00 | 1.00 | - | 4 | RESTAURANTE | " + longa.left(50) + " | 2024-05-10 20:30:00 | 0 | ADMIN"}));
    // All five postings match the stay on stay key, room and guest together.
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumo c join hospedagem s on s.cnthospedagem = c.cnthospedagem "
                                   "and s.idquarto = c.idquarto and s.idhospede = c.idhospede")
                  .toInt(),
              5);
    EXPECT_EQ(statusMesa(), "F");
    EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = 22").toString(), "Fechamento de conta 5");
    // Charging the table leaves the stay open.
    EXPECT_EQ(TestDatabase::scalar("select status from hospedagem").toString(), "A");
}

TEST_F(TransferenciaQuartoTest, AnEmptyTableEndsWithNoPosting)
{
    ASSERT_FALSE(TransferenciaQuarto::Transfere(4, estadia, "5").isValid());
    EXPECT_EQ(postagens(), 0);
    EXPECT_EQ(statusMesa(), "F");
}

TEST_F(TransferenciaQuartoTest, AStayClosedMeanwhileOrATableAlreadyChargedIsRefused)
{
    linha("CERVEJA", "1.000", "8.00", "8.00", 7, {});

    // The front desk checked the guest out after the picker read the list.
    QSqlDatabase outra = TestDatabase::otherWorkstation();
    // Checking the guest out over the other connection (status I) closes the stay before Transfere
    // runs.
    ASSERT_TRUE(QSqlQuery(outra).exec("update hospedagem set status = 'I'"));
    EXPECT_EQ(TransferenciaQuarto::Transfere(4, estadia, "5").message.toStdString(), "A hospedagem escolhida já foi encerrada.");
    EXPECT_EQ(postagens(), 0);
    EXPECT_EQ(statusMesa(), "A");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 22").toInt(), 0);

    // Two workstations charge the same table: the second finds it ended and writes nothing.
    ASSERT_TRUE(QSqlQuery(outra).exec("update hospedagem set status = 'A'"));
    // The first transfer succeeds. The second finds table record 4 already F and is refused,
    // leaving one posting and one log row.
    ASSERT_FALSE(TransferenciaQuarto::Transfere(4, estadia, "5").isValid());
    EXPECT_EQ(TransferenciaQuarto::Transfere(4, estadia, "5").message.toStdString(), "Conta já encerrada");
    EXPECT_EQ(postagens(), 1);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from anormal where codigo = 22").toInt(), 1);
}

// A table whose lines the stay's check-out could no longer store is not charged: nothing written.
TEST_F(TransferenciaQuartoTest, ATableTheStaysTotalCouldNotStoreIsNotCharged)
{
    // An existing posting close to the limit leaves little room. The expected message names 99,99
    // as the largest value still accepted, so the 100.00 line is refused and lowering it to 99.99
    // lets the charge through.
    TestDatabase::exec("update hospedagem set vldiaria = 100, entrada = now() where cnthospedagem = :c", {{"c", estadia}});
    TestDatabase::exec("insert into consumo (quantidade, unitario, total, data, cnthospedagem, idquarto, idhospede, tipo, descricao)"
                       " select 1, 9999999999800.00, 9999999999800.00, now(), cnthospedagem, idquarto, idhospede, 'GERAL', 'EVENTO'"
                       " from hospedagem where cnthospedagem = :c", {{"c", estadia}});
    linha("FILE", "2.500", "40.00", "100.00", {}, 3);
    EXPECT_EQ(TransferenciaQuarto::Transfere(4, estadia, "5").message.toStdString(),
              "O total da hospedagem não comporta este valor.\nO maior valor que esta hospedagem ainda aceita é R$ 99,99.");
    EXPECT_EQ(postagens(), 1);
    EXPECT_EQ(statusMesa(), "A");
    TestDatabase::exec("update consumorefeicao set VTotal = 99.99");
    EXPECT_FALSE(TransferenciaQuarto::Transfere(4, estadia, "5").isValid());
    EXPECT_EQ(postagens(), 2);
}

TEST_F(TransferenciaQuartoTest, ATableHoldingAPaymentOrAnAdvanceIsNotCharged)
{
    linha("CERVEJA", "2.000", "12.00", "24.00", 7, {});
    // The payment form is looked up by its description, so both cases use the same form.
    const char *dinheiro = "(select idformapag from formapagamento where descricao = 'DINHEIRO')";
    const QString casos[] = {
        QStringLiteral("insert into pagrefeicao (IdRegMesa, IdFormaPagamento, Valor, DataHora) values (4, %1, 20, now())").arg(dinheiro),
        QStringLiteral("insert into adiantamento (idregmesa, tipopagamento, valoradiantamento, dataadiantamento) values (4, %1, 20, now())")
            .arg(dinheiro),
    };
    for (const QString &dinheiroNaMesa : casos) {
        SCOPED_TRACE(dinheiroNaMesa.toStdString());
        // Taken at another workstation while this one charges the table: it holds the table until
        // this one waits for it.
        {
            // The other workstation's statements take a lock on the table record and add the
            // money. The expected refusal shows that Transfere sees that money.
            EstacaoConcorrente outra({QStringLiteral("select Status from regmesa where IdRegMesa = 4 for update"), dinheiroNaMesa},
                                     QStringLiteral("%from regmesa%for update%"));
            ASSERT_TRUE(outra.ok());
            EXPECT_EQ(TransferenciaQuarto::Transfere(4, estadia, "5").message.toStdString(),
                      "A mesa tem pagamentos ou adiantamentos.\nExclua-os no fechamento da conta antes de transferir.");
        }
        // Nothing was posted and the table is still open.
        EXPECT_EQ(postagens(), 0);
        EXPECT_EQ(statusMesa(), "A");
        // Both tables are emptied so the next case starts with no money on the table.
        TestDatabase::exec("delete from pagrefeicao");
        TestDatabase::exec("delete from adiantamento");
    }
}

TEST_F(TransferenciaQuartoTest, ThePickerSearchesTheOpenStaysAndTheWindowChargesTheChosenOne)
{
    // The second guest's name contains double quotes, so the search is also checked with a quoted
    // term. Room 104 is vacant and has no stay.
    hospeda("102", "JOSE \"ZE\" SOUZA");
    hospeda("103", "ANA MARIA");
    TestDatabase::exec("insert into quarto (nome, situacao) values ('104', 'D')");
    linha("CERVEJA", "2.000", "8.00", "16.00", 7, {});

    {
        TfmListHospedagem lista;
        EXPECT_EQ(lista.ComboBox1->currentText(), "nome");
        EXPECT_TRUE(lista.CheckBox1->isChecked());
        const auto busca = [&](const QString &texto) {
            lista.Edit1->setText(texto);
            // Calls the timer slot directly so the search runs without waiting for the timer.
            lista.Timer1Timer();
            QStringList nomes;
            for (lista.qyOcupado->first(); !lista.qyOcupado->eof(); lista.qyOcupado->next())
                nomes << lista.qyOcupado->value("nome").toString();
            return nomes;
        };
        // MARIA matches two guests, listed by name rather than in the order the stays were opened.
        // Nothing counts as chosen until OK is pressed.
        EXPECT_EQ(busca("MARIA"), (QStringList{"ANA MARIA", "MARIA DA SILVA"}));
        EXPECT_EQ(busca("\"ZE\""), (QStringList{"JOSE \"ZE\" SOUZA"}));
        EXPECT_EQ(busca("NINGUEM"), QStringList{});
        EXPECT_EQ(lista.hospedagemEscolhida(), 0);
    }

    TfmSitMesa janela;
    janela.inicia();
    janela.TabSheet1->AbrePesquisa("5");
    // Opening the table named 5 selects its open record, 4.
    ASSERT_EQ(janela.TabSheet1->idRegMesaAtual(), 4);
    caixas().answerNextYes();
    // Registered before the transfer button is clicked, so when the picker shows it filters for
    // SILVA and confirms.
    DialogDriver::whenShown<TfmListHospedagem>([](TfmListHospedagem *lista) {
        lista->Edit1->setText("SILVA");
        lista->Timer1Timer();
        lista->btOk->click();
    });
    janela.btTransfereClick();
    EXPECT_TRUE(caixas().saw("Deseja transferir a conta da mesa 5 para quarto?"));
    EXPECT_TRUE(caixas().saw("Mesa Transferida Com Sucesso !!"));
    EXPECT_EQ(linhas("select concat_ws(' | ', c.descricao, h.nome) from consumo c join hospede h on h.idhospede = c.idhospede"),
              QStringList{"CERVEJA | MARIA DA SILVA"});
    EXPECT_EQ(statusMesa(), "F");
    // The table panel is hidden once the transfer is done.
    EXPECT_TRUE(janela.TabSheet1->Panel4->isHidden());
}

} // namespace
