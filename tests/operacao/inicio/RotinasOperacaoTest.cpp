/*
 * Tests the shared routines behind the front desk. They cover the audit log texts and opening a
 * stay with its refusals, including one racing another workstation. They check that the writers
 * run only inside a caller's transaction, that receipt numbers stay distinct across two concurrent
 * connections, and the fractional stock arithmetic with stock moves. They also cover advances,
 * room states and deleting a stay's movements. abre wraps AbreHospedagem in its own Transaction as
 * a walk-in does, committing only when an id came back; other tests leave a Transaction
 * uncommitted where its rollback is the point.
 */
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasOperacao.h"
#include "inicio/TdmzDados.h"

#include <QSet>
#include <QSqlQuery>
#include <thread>

namespace {

class RotinasOperacaoTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        idHospede = inserido("insert into hospede (nome, vip) values ('JOAO', 'N')");
        idOutroHospede = inserido("insert into hospede (nome, vip) values ('MARIA', 'N')");
        idQuarto = inserido("insert into quarto (nome, situacao) values ('101', 'D')");
    }
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    static int abertas(int quarto)
    {
        return TestDatabase::scalar("select count(*) from hospedagem where idquarto = :q and status = 'A'", {{"q", quarto}}).toInt();
    }
    // Opens a stay in its own transaction, as a walk-in does.
    std::optional<int> abre(int quarto, int hospede, int idReserva = 0)
    {
        // A Transaction not committed is rolled back when it leaves scope, so a refused opening
        // leaves nothing written.
        Transaction t(dados->database());
        // The arguments, in order, are discount "5", receipt number 7, room, guest, two
        // companions, departure, 150,00 a day, the observation and the reservation being checked
        // in, 0 for none.
        const auto id = Rotinas::AbreHospedagem("5", 7, quarto, hospede, 2, QDateTime(QDate(2030, 1, 3), QTime()),
                                                Money::fromCents(15000), "JANELA", idReserva);
        // A failed commit counts as not opened, even though AbreHospedagem gave an id.
        if (id && !t.commit())
            return std::nullopt;
        return id;
    }

    int idHospede = 0, idOutroHospede = 0, idQuarto = 0;
};

// Each code from 1 to 25 stores its own text; most append the given text, code 14 ignores it and
// code 25 uppercases the name. Codes 0 and 26 still write a row, with a null description.
TEST_F(RotinasOperacaoTest, EachAuditCodeStoresItsText)
{
    dados->DescricaoQuarto = "Apartamento";
    struct Caso {
        int codigo;
        const char *texto;
        const char *guardado;  // nullptr: no description
    };
    const Caso casos[] = {
        {1, "", "Abertura do programa"},
        {2, "", "Fechamento do programa"},
        {3, "", "Relatório diário"},
        {4, "", "Relatório semanal"},
        {5, "", "Relatório analítico"},
        {6, "", "Configuração do PABX"},
        {7, "", "Tarifas do PABX"},
        {8, "", "Formato do layout do PABX"},
        {9, "101", "Ocupação do apartamento 101"},
        {10, "101", "Cancelamento do apartamento 101"},
        {11, "101", "Apartamento arrumando 101"},
        {12, "101", "Fechamento de conta 101"},
        {13, "101", "Encerramento da conta 101"},
        {14, "ignorado", "Transferência de apartamento"},
        {15, "X", "Exclusão de movimento X"},
        {16, "7", "Cancelamento de reserva apartamento 7"},
        {17, "3", "Abertura de conta da mesa 3"},
        {18, "4733334444", "Ligação para 4733334444"},
        {19, "101", "Valor da diária alterado na abertura do apartamento 101"},
        {20, "7", "Transferência de reserva apartamento 7"},
        {21, "101", "Reserva automática confirmada apartamento 101"},
        {22, "101", "Reserva cancelada automática apartamento 101"},
        {23, "7", "Reserva transferida com ocupação do apartamento 7"},
        {24, "101", "Reserva cancelada com ocupação do apartamento 101"},
        {25, "José da Silva", "Exclusão do Hospede JOSÉ DA SILVA"},
        {0, "x", nullptr},
        {26, "x", nullptr},
    };
    for (const Caso &c : casos) {
        // The table is emptied per case, so the single row read below belongs to this code.
        TestDatabase::exec("delete from anormal");
        ASSERT_TRUE(Rotinas::RegistraAnormalidade(c.codigo, QString::fromUtf8(c.texto))) << c.codigo;
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec("select codigo, descricao, login from anormal"));
        ASSERT_TRUE(q.next()) << c.codigo;
        EXPECT_EQ(q.value(0).toInt(), c.codigo);
        if (c.guardado)
            EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.guardado)) << c.codigo;
        else
            EXPECT_TRUE(q.value(1).isNull()) << c.codigo;
        // The login is the session's, ADMIN here, for every code.
        EXPECT_EQ(q.value(2).toString(), "ADMIN");
        EXPECT_FALSE(q.next());
    }
}

TEST_F(RotinasOperacaoTest, OpeningAStayOnAFreeRoom)
{
    const auto id = abre(idQuarto, idHospede);
    ASSERT_TRUE(id);
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("select status, recibonumero, idquarto, idhospede, desconto, acompanhantes, prevsaida, vldiaria, "
                                      "observacao, login from hospedagem where cnthospedagem = %1").arg(*id)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "A");
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toInt(), idQuarto);
    EXPECT_EQ(q.value(3).toInt(), idHospede);
    EXPECT_EQ(q.value(4).toInt(), 5);
    EXPECT_EQ(q.value(5).toInt(), 2);
    EXPECT_EQ(q.value(6).toDate(), QDate(2030, 1, 3));
    EXPECT_EQ(Money::fromVariant(q.value(7)), Money::fromCents(15000));
    EXPECT_EQ(q.value(8).toString(), "JANELA");
    EXPECT_TRUE(q.value(9).isNull()) << "only the closing writes the operator";
    // A successful opening shows no box.
    EXPECT_TRUE(caixas().boxes().empty());
}

TEST_F(RotinasOperacaoTest, OpeningIsRefusedWhereTheRoomIsNotFreeAndNothingIsWritten)
{
    // This reservation holds room 101 from today for two days, and the fifth case checks it in.
    const int idReserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra) "
                                   "values (:q, now(), curdate(), curdate() + interval 2 day, :h, 'R', 'ADMIN')",
                                   {{"q", idQuarto}, {"h", idHospede}});
    struct Caso {
        const char *nome;
        const char *situacao;
        bool comHospedagemAberta;
        int reserva;
        bool abre;
        const char *caixa;
    };
    // 'O', 'A' and 'R' all refuse, except an 'R' room whose own reservation is passed; a free 'D'
    // room still refuses when another stay is open on it.
    const Caso casos[] = {
        {"occupied", "O", false, 0, false, "Quarto 101 não está livre.\rNada foi gravado."},
        {"unavailable", "A", false, 0, false, "Quarto 101 não está livre.\rNada foi gravado."},
        {"reserved, walk-in", "R", false, 0, false, "Quarto 101 está reservado para outra reserva.\rNada foi gravado."},
        {"reserved by another reservation", "R", false, idReserva + 1000, false,
         "Quarto 101 está reservado para outra reserva.\rNada foi gravado."},
        {"reserved by the reservation checked in", "R", false, idReserva, true, nullptr},
        {"free but with another guest's open stay", "D", true, 0, false, "Quarto 101 já tem uma hospedagem aberta.\rNada foi gravado."},
    };
    for (const Caso &c : casos) {
        // The previous case's stays are removed, so the counts below see only this case's.
        TestDatabase::exec("delete from hospedagem");
        TestDatabase::exec("update quarto set situacao = :s where idquarto = :q", {{"s", c.situacao}, {"q", idQuarto}});
        if (c.comHospedagemAberta)
            TestDatabase::exec("insert into hospedagem (idquarto, idhospede, status, desconto, observacao) values (:q, :h, 'A', 0, '')",
                               {{"q", idQuarto}, {"h", idOutroHospede}});
        caixas().clear();
        const auto id = abre(idQuarto, idHospede, c.reserva);
        EXPECT_EQ(id.has_value(), c.abre) << c.nome;
        EXPECT_EQ(caixas().texts(), c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList()) << c.nome;
        // The count is by guest, so the other guest's seeded stay is left out.
        EXPECT_EQ(TestDatabase::scalar("select count(*) from hospedagem where idhospede = :h", {{"h", idHospede}}).toInt(), c.abre ? 1 : 0)
            << c.nome;
        if (c.comHospedagemAberta) {
            EXPECT_EQ(TestDatabase::scalar("select status from hospedagem where idhospede = :h", {{"h", idOutroHospede}}).toString(), "A")
                << c.nome << ": the other guest's stay stays open";
        }
    }
}

TEST_F(RotinasOperacaoTest, ARoomAnotherWorkstationJustOpenedIsRefused)
{
    // The other desk locks the room, opens its stay and commits once this desk's opening waits
    // for the lock; that opening then finds the stay.
    std::optional<int> id;
    {
        // Another connection runs these statements in order, holding the room's row lock until
        // this desk's read waits on it, then commits.
        const EstacaoConcorrente outraEstacao(
            {QStringLiteral("select * from quarto where idquarto = %1 for update").arg(idQuarto),
             QStringLiteral("insert into hospedagem (idquarto, idhospede, status, desconto, observacao) values (%1, %2, 'A', 0, '')")
                 .arg(idQuarto)
                 .arg(idOutroHospede),
             QStringLiteral("update quarto set situacao = 'O' where idquarto = %1").arg(idQuarto)},
            QStringLiteral("%"));
        id = abre(idQuarto, idHospede);
        EXPECT_TRUE(outraEstacao.ok());
    }
    // Once the lock is released, this opening sees the committed stay: it is refused with one box,
    // leaving only the other guest's stay open.
    EXPECT_FALSE(id);
    EXPECT_EQ(abertas(idQuarto), 1);
    EXPECT_EQ(TestDatabase::scalar("select idhospede from hospedagem where status = 'A'").toInt(), idOutroHospede);
    EXPECT_EQ(caixas().texts().size(), 1);
}

TEST_F(RotinasOperacaoTest, WritersRefuseToRunOutsideATransaction)
{
    const int idEstoque = inserido("insert into estoque (descricao, quantidade, idgrupoestoque) values ('AGUA', 10, :g)",
                                   {{"g", inserido("insert into grupoestoque (descricao) values ('BEBIDAS')")}});
    // No Transaction is open, so each writer refuses; MovimentaEstoque answers with an error
    // value, valid when it failed, and the others with an empty result.
    EXPECT_FALSE(Rotinas::AbreHospedagem("0", 1, idQuarto, idHospede, 1, QDateTime(), Money(), "", 0));
    EXPECT_FALSE(Rotinas::LancaAdiantamento("x", idQuarto, idHospede, QDateTime::currentDateTime(), Money::fromCents(100), 1));
    EXPECT_TRUE(Rotinas::MovimentaEstoque(1, idEstoque, "-").isValid());
    EXPECT_FALSE(Rotinas::ExcluiMovimentoHospedagem(1));
    EXPECT_EQ(TestDatabase::scalar("select count(*) from hospedagem").toInt(), 0);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from adiantamento").toInt(), 0);
    // The stock is still 10, so the refused move changed nothing.
    EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque").toString(), "10.000");
}

TEST_F(RotinasOperacaoTest, ReceiptNumbersAreUniqueUnderTwoWorkstationsAtOnce)
{
    // Starting from 41, the 120 numbers across two connections must be exactly 42 to 161 with none
    // repeated, leaving the counter at 161.
    TestDatabase::exec("update config set recibonumero = 41");
    constexpr int porEstacao = 60;
    QList<int> numeros[2];
    auto estacao = [&](int i) {
        const QString nome = QStringLiteral("recibo_%1").arg(i);
        {
            // Each thread gets its own named connection; the block ends before removeDatabase, so
            // no handle to that connection is still alive when Qt removes it.
            QSqlDatabase db = TestDatabase::otherWorkstation(nome);
            for (int n = 0; n < porEstacao; ++n)
                if (const auto numero = Rotinas::ProximoReciboNumero(db))
                    numeros[i] << *numero;
        }
        QSqlDatabase::removeDatabase(nome);
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    QSet<int> todos;
    for (const auto &lista : numeros) {
        EXPECT_EQ(lista.size(), porEstacao);
        for (int n : lista)
            todos.insert(n);
    }
    EXPECT_EQ(todos.size(), 2 * porEstacao) << "no number handed out twice";
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 42);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 41 + 2 * porEstacao);
    EXPECT_EQ(TestDatabase::scalar("select recibonumero from config").toInt(), 41 + 2 * porEstacao);

    // A null counter hands out 1.
    TestDatabase::exec("update config set recibonumero = null");
    EXPECT_EQ(Rotinas::ProximoReciboNumero(), 1) << "a new installation starts at 1";
}

// Pure arithmetic with no database: MovimentoFracionado returns the whole units leaving the stock
// and the new count of fractions taken from the open unit.
TEST(MovimentoFracionado, FractionsStayExactAcrossUnitBoundaries)
{
    struct Caso {
        int fracMaxima, contFrac, quantidade;
        const char *sinal;
        Rotinas::MovimentoEstoque esperado;  // units leaving the stock, new cont_frac
    };
    // For {4, 1, 11, "-"}, 1 plus 11 gives 12 fractions taken, three full units of four with none
    // left over, so the result is {3, 0}. With 0, -1 or 1 fractions only whole units move, and "+"
    // gives negative units, as they return to stock.
    const Caso casos[] = {
        // whole units: cont_frac untouched
        {0, 0, 3, "-", {3, 0}},
        {0, 2, 3, "+", {-3, 2}},
        {-1, 0, 1, "-", {1, 0}},
        // one fraction per unit is a whole unit
        {1, 0, 2, "-", {2, 0}},
        {1, 0, 2, "+", {-2, 0}},
        // four fractions per unit
        {4, 0, 1, "-", {0, 1}},     // the open unit stays in stock
        {4, 3, 1, "-", {1, 0}},     // its last fraction takes it out
        {4, 3, 2, "-", {1, 1}},     // the second fraction opens the next unit
        {4, 1, 11, "-", {3, 0}},    // several units in one movement
        {4, 2, 1, "+", {0, 1}},     // given back into the open unit
        {4, 0, 1, "+", {-1, 3}},    // given back past the open unit: a unit returns
        {4, 1, 6, "+", {-2, 3}},
        {4, 3, 3, "+", {0, 0}},
    };
    for (const Caso &c : casos) {
        const auto m = Rotinas::MovimentoFracionado(c.fracMaxima, c.contFrac, c.quantidade, c.sinal);
        EXPECT_EQ(m, c.esperado) << c.fracMaxima << " " << c.contFrac << " " << c.sinal << c.quantidade << " gave " << m.unidades
                                 << "/" << m.contFrac;
        // Fractions are counted as negatives: before, the open unit is short contFrac; after,
        // units times fracMaxima plus the new contFrac. For {4, 3, 2, "-"} giving {1, 1}, that is
        // -4 - 1 = -5 against -3, a change of -2.
        if (c.fracMaxima > 1) {
            // The stock's fractions change by exactly the movement.
            const int antes = -c.contFrac, depois = -m.unidades * c.fracMaxima - m.contFrac;
            EXPECT_EQ(depois - antes, c.sinal[0] == '-' ? -c.quantidade : c.quantidade);
        }
    }
}

TEST_F(RotinasOperacaoTest, StockMovesInsideTheCallersTransaction)
{
    const int grupo = inserido("insert into grupoestoque (descricao) values ('BEBIDAS')");
    // VINHO has 10 units of four fractions, three already taken; AGUA moves only whole units and
    // starts at 10.5.
    const int vinho = inserido("insert into estoque (descricao, quantidade, frac_maxima, cont_frac, idgrupoestoque) "
                               "values ('VINHO', 10, 4, 3, :g)", {{"g", grupo}});
    const int agua = inserido("insert into estoque (descricao, quantidade, frac_maxima, idgrupoestoque) values ('AGUA', 10.5, 0, :g)",
                              {{"g", grupo}});
    {
        Transaction t(dados->database());
        // Two more fractions close the open unit and open the next: 9 units with cont_frac 1.
        ASSERT_FALSE(Rotinas::MovimentaEstoque(2, vinho, "-").isValid());
        // AGUA drops 3 whole units, from 10.5 to 7.5.
        ASSERT_FALSE(Rotinas::MovimentaEstoque(3, agua, "-").isValid());
        ASSERT_FALSE(Rotinas::MovimentaEstoque(1, 999999, "-").isValid()) << "a product that does not exist moves nothing";
        // An unknown sign returns an error value, yet the moves before it stay, since this
        // transaction still commits.
        EXPECT_TRUE(Rotinas::MovimentaEstoque(1, agua, "*").isValid());
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(TestDatabase::scalar("select concat(quantidade, '/', cont_frac) from estoque where idestoque = :i", {{"i", vinho}}).toString(),
              "9.000/1.000");
    EXPECT_EQ(TestDatabase::scalar("select quantidade from estoque where idestoque = :i", {{"i", agua}}).toString(), "7.500");
    {
        Transaction t(dados->database());
        // Two fractions given back would change cont_frac, but the rollback leaves it at 1.
        ASSERT_FALSE(Rotinas::MovimentaEstoque(2, vinho, "+").isValid());
        // not committed: rolled back with the caller's transaction
    }
    EXPECT_EQ(TestDatabase::scalar("select cont_frac from estoque where idestoque = :i", {{"i", vinho}}).toString(), "1.000");
}

TEST_F(RotinasOperacaoTest, AdvancesRoomStatesAndTheStaysMovements)
{
    const auto stay = abre(idQuarto, idHospede);
    ASSERT_TRUE(stay);
    {
        Transaction t(dados->database());
        const auto adiantamento = Rotinas::LancaAdiantamento("Pagamento antecipado na data da entrada do hóspede", idQuarto, idHospede,
                                                             QDateTime(QDate(2030, 1, 1), QTime(10, 0)), Money::fromCents(5050), *stay);
        ASSERT_TRUE(adiantamento);
        ASSERT_TRUE(t.commit());
        EXPECT_EQ(TestDatabase::scalar("select concat(valoradiantamento, '/', cnthospedagem, '/', login, '/', coalesce(tipopagamento, '-')) "
                                       "from adiantamento where idadiantamento = :i", {{"i", *adiantamento}})
                      .toString(),
                  QStringLiteral("50.50/%1/ADMIN/-").arg(*stay));
    }
    // This runs outside any Transaction and succeeds; it writes the state and the departure as
    // datafim, and fills dataini.
    ASSERT_TRUE(Rotinas::AtualizaSituacaoQuarto("O", idQuarto, QDateTime(QDate(2030, 1, 3), QTime())));
    EXPECT_EQ(TestDatabase::scalar("select concat(situacao, ' ', datafim) from quarto where idquarto = :q", {{"q", idQuarto}}).toString(),
              "O 2030-01-03 00:00:00");
    EXPECT_TRUE(TestDatabase::scalar("select dataini is not null from quarto where idquarto = :q", {{"q", idQuarto}}).toBool());

    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, unitario, total) values (:s, :q, :h, 1, 1)",
                       {{"s", *stay}, {"q", idQuarto}, {"h", idHospede}});
    TestDatabase::exec("insert into acompanha (nome, cnthospedagem) values ('ANA', :s)", {{"s", *stay}});
    // This line belongs to stay+1, a different stay id, and the deletion must leave it.
    TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, unitario, total) values (:s, :q, :h, 1, 1)",
                       {{"s", *stay + 1}, {"q", idQuarto}, {"h", idHospede}});
    // An advance's money is in the cash book: while one remains nothing goes.
    {
        Transaction t(dados->database());
        // The deletion is refused while the advance exists, and the uncommitted transaction drops
        // anything it did.
        EXPECT_FALSE(Rotinas::ExcluiMovimentoHospedagem(*stay));
    }
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumo").toInt(), 2);
    EXPECT_EQ(TestDatabase::scalar("select count(*) from acompanha").toInt(), 1);
    TestDatabase::exec("delete from adiantamento");  // as its reversal leaves it
    {
        Transaction t(dados->database());
        ASSERT_TRUE(Rotinas::ExcluiMovimentoHospedagem(*stay));
        ASSERT_TRUE(t.commit());
    }
    for (const char *tabela : {"consumo", "acompanha"})
        EXPECT_EQ(TestDatabase::scalar(QStringLiteral("select count(*) from %1 where cnthospedagem = :s").arg(tabela), {{"s", *stay}}).toInt(), 0)
            << tabela;
    EXPECT_EQ(TestDatabase::scalar("select count(*) from consumo").toInt(), 1) << "another stay's lines stay";

    const int idReserva = inserido("insert into reserva (idquarto, dtreserva, dtchegada, idhospede, tipo, logincadastra) "
                                   "values (:q, now(), curdate(), :h, 'R', 'ADMIN')", {{"q", idQuarto}, {"h", idHospede}});
    // The reservation's guest is changed outside any Transaction and read back directly.
    ASSERT_TRUE(Rotinas::AlteraHospedeReserva(idReserva, idOutroHospede));
    EXPECT_EQ(TestDatabase::scalar("select idhospede from reserva where idreserva = :r", {{"r", idReserva}}).toInt(), idOutroHospede);
}

} // namespace
