/*
 * Tests the restaurant account operations against a test database, using a second connection as
 * another workstation so rows can change between calls. Opening is checked to return each
 * account's own key even when another insert lands after it. State changes and cancelling are
 * checked to succeed only when the row still holds the state the caller shows. The provider and
 * client setters are checked against the AlteraEntregador setting and against closed orders.
 */
#include "ProgramaTeste.h"
#include "Sql.h"
#include "consumo/LancamentoRestaurante.h"
#include "inicio/TdmzDados.h"
#include "pedidos/OperacoesPedido.h"

namespace {

using namespace LancamentoRestaurante;

class OperacoesPedidoTest : public ProgramaTeste<TdmzDados> {
protected:
    // Reads Status from the table itself, so each expectation checks what was written and not what
    // the operation reported.
    static QString estado(int id)
    {
        return TestDatabase::scalar("select Status from refeicao where IdRefeicao = :i", {{"i", id}}).toString();
    }
    // Runs the statement over the other workstation's connection, changing a row outside the code
    // under test as a concurrent user would. It fails the test at once if the statement fails.
    static void outraEstacao(const QString &sql)
    {
        SqlQuery q(TestDatabase::otherWorkstation(), sql);
        ASSERT_TRUE(q.exec());
    }
};

TEST_F(OperacoesPedidoTest, ANewOrderIsOpenDatedByTheServerAndKeyedByItsOwnInsert)
{
    const std::optional<int> meu = AbreConta(TipoConta::Pedido);
    ASSERT_TRUE(meu.has_value());
    // Another workstation's order after mine: the key read back is still mine.
    outraEstacao("insert into refeicao (Tipo, Status, Data) values ('P', 'A', now())");
    // The concat folds three checks into one string: type P, status A, and 1 when the server's
    // Data is within five seconds of now, giving "PA1".
    EXPECT_EQ(TestDatabase::scalar("select concat(Tipo, Status, timestampdiff(second, Data, now()) < 5) from refeicao where IdRefeicao = :i",
                                   {{"i", *meu}}).toString(),
              "PA1");
    const std::optional<int> outro = AbreConta(TipoConta::Pedido);
    ASSERT_TRUE(outro.has_value());
    // The highest key belongs to the second order opened here, because the other workstation's
    // insert came before it.
    EXPECT_EQ(*outro, TestDatabase::scalar("select max(IdRefeicao) from refeicao").toInt());
    EXPECT_NE(*outro, *meu + 1) << "the other workstation's order sits between them";
    const std::optional<int> self = AbreConta(TipoConta::SelfService);
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(TestDatabase::scalar("select Status from selfservice where IdSelfService = :i", {{"i", *self}}).toString(), "A");
    // A table account is not opened by this call, so no key comes back.
    EXPECT_FALSE(AbreConta(TipoConta::Mesa).has_value());
}

TEST_F(OperacoesPedidoTest, StatesChangeOnlyFromTheStateShown)
{
    struct Caso {
        const char *noBanco;
        const char *mostrado;
        const char *novo;
        const char *esperado;   // the row afterwards
        QString recusa;         // empty: accepted
    };
    // Each case gives the row's state, the state shown, the state asked for, the row afterwards
    // and the expected message. For example, P in the row with A shown is refused with
    // contaAlterada and the row keeps P. F or C in the row is refused with contaEncerrada whatever
    // was shown.
    const Caso casos[] = {
        {"A", "A", "P", "P", {}},
        {"P", "P", "E", "E", {}},
        {"E", "E", "A", "A", {}},
        {"P", "P", "P", "P", {}},
        {"P", "A", "E", "P", contaAlterada},     // another workstation made it ready meanwhile
        {"F", "E", "A", "F", contaEncerrada},    // closed meanwhile
        {"C", "A", "P", "C", contaEncerrada},    // cancelled meanwhile
        {"A", "A", "F", "A", QStringLiteral("Situação inválida para esta conta.")},  // only the closing finishes
        {"A", "A", "C", "A", QStringLiteral("Situação inválida para esta conta.")},
    };
    for (const Caso &c : casos) {
        TestDatabase::exec("insert into refeicao (Tipo, Status, Data) values ('P', :s, now())", {{"s", c.noBanco}});
        const int id = TestDatabase::scalar("select max(IdRefeicao) from refeicao").toInt();
        const DatabaseError e = MudaEstado({TipoConta::Pedido, id}, c.mostrado, c.novo);
        EXPECT_EQ(e.message, c.recusa) << c.noBanco << c.mostrado << c.novo;
        EXPECT_EQ(estado(id), c.esperado) << c.noBanco << c.mostrado << c.novo;
    }
}

TEST_F(OperacoesPedidoTest, CancellingFromTheStateShownAndNotWithMoney)
{
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (1, 'P', 'P', now()), (2, 'P', 'E', now())");
    // The row holds P but A is shown, so the cancel is refused and the state is left as it was.
    EXPECT_EQ(CancelaConta({TipoConta::Pedido, 1}, "A").message, contaAlterada);
    EXPECT_EQ(estado(1), "P");
    // One payment of 10, in the first payment form found, blocks the cancel even though the shown
    // state now matches.
    TestDatabase::exec("insert into pagrefeicao (IdRefeicao, IdFormaPagamento, Valor, DataHora) "
                       "select 1, idformapag, 10, now() from formapagamento limit 1");
    EXPECT_EQ(CancelaConta({TipoConta::Pedido, 1}, "P").message, contaComPagamentos);
    EXPECT_EQ(estado(1), "P");
    EXPECT_FALSE(CancelaConta({TipoConta::Pedido, 2}, "E").isValid());
    EXPECT_EQ(estado(2), "C");
    // With no shown state given, an order that is already cancelled is refused as closed.
    EXPECT_EQ(CancelaConta({TipoConta::Pedido, 2}).message, contaEncerrada) << "cancelled once";
}

TEST_F(OperacoesPedidoTest, ChoosingAProviderPutsTheOrderOutForDeliveryOnlyWhenTheSettingsSaySo)
{
    TestDatabase::exec("insert into prestadores (idprestador, Nome) values (1, 'JOAO MOTO')");
    TestDatabase::exec("insert into clientepedidos (IdClienteRapido, Nome) values (1, 'MARIA')");
    TestDatabase::exec("insert into refeicao (IdRefeicao, Tipo, Status, Data) values (1, 'P', 'A', now()), (2, 'P', 'P', now()), "
                       "(3, 'P', 'F', now())");
    // Each case pairs an AlteraEntregador value with the expected state of open order 1. N and
    // NULL leave it at A, while S moves it to E and sets the out-parameter.
    const std::pair<QVariant, const char *> casos[] = {{"N", "A"}, {QVariant(), "A"}, {"S", "E"}};
    for (const auto &[altera, esperado] : casos) {
        // Order 1 is reset before each case, so a move to E in the previous case cannot carry
        // over.
        TestDatabase::exec("update refeicao set Status = 'A', idprestador = null where IdRefeicao = 1");
        TestDatabase::exec("update config set AlteraEntregador = :a", {{"a", altera}});
        bool entregando = false;
        EXPECT_FALSE(OperacoesPedido::DefinePrestador(1, 1, &entregando).isValid());
        EXPECT_EQ(estado(1), esperado) << altera.toString().toStdString();
        EXPECT_EQ(entregando, QString::fromLatin1(esperado) == "E");
        EXPECT_EQ(TestDatabase::scalar("select idprestador from refeicao where IdRefeicao = 1").toInt(), 1);
    }
    // The setting is still S from the last loop pass, so ready order 2 moves to E as well.
    EXPECT_FALSE(OperacoesPedido::DefinePrestador(2, 1).isValid());
    EXPECT_EQ(estado(2), "E") << "a ready order goes out as well";
    // Removing the provider leaves the state.
    EXPECT_FALSE(OperacoesPedido::DefinePrestador(2, std::nullopt).isValid());
    EXPECT_TRUE(TestDatabase::scalar("select idprestador from refeicao where IdRefeicao = 2").isNull());
    EXPECT_EQ(estado(2), "E");

    EXPECT_FALSE(OperacoesPedido::DefineCliente(1, 1).isValid());
    EXPECT_FALSE(OperacoesPedido::DefineCliente(1, std::nullopt).isValid());
    EXPECT_TRUE(TestDatabase::scalar("select idcliente from refeicao where IdRefeicao = 1").isNull());
    // A closed order keeps its links.
    EXPECT_EQ(OperacoesPedido::DefineCliente(3, 1).message, contaEncerrada);
    EXPECT_EQ(OperacoesPedido::DefinePrestador(3, 1).message, contaEncerrada);
    // coalesce is NULL only when both columns are NULL, so this one query shows that the closed
    // order kept neither link.
    EXPECT_TRUE(TestDatabase::scalar("select coalesce(idcliente, idprestador) from refeicao where IdRefeicao = 3").isNull());
}

} // namespace
