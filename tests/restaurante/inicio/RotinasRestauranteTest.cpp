/*
 * Tests the restaurant's shared routines against a test database: the audit text for each code,
 * cash entries whose memo gets a prefix and a running balance, the view that derives a table's
 * state from its latest occupation row, and occupying a table that another connection is taking at
 * the same moment. The fixture's helpers insert tables and occupation rows directly. They also
 * wrap Rotinas::OcupaMesa in a transaction and turn any database error into an empty result.
 */
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"
#include "Sql.h"
#include "inicio/Rotinas.h"
#include "inicio/RotinasRestaurante.h"
#include "inicio/TdmzDados.h"

namespace {

class RotinasRestauranteTest : public ProgramaTeste<TdmzDados> {
protected:
    // Inserts a free table and reads its id back by name, so names must be unique within a test.
    static int novaMesa(const QString &nome)
    {
        TestDatabase::exec("insert into mesa (nome, situacao) values (:n, 'D')", {{"n", nome}});
        return TestDatabase::scalar("select idmesa from mesa where nome = :n", {{"n", nome}}).toInt();
    }
    // Adds an occupation row with the given status.
    static void ocupacao(int idMesa, const QString &status)
    {
        TestDatabase::exec("insert into regmesa (IdMesa, Status, DataHora) values (:m, :s, now())", {{"m", idMesa}, {"s", status}});
    }
    // Reads the state that the view vw_pesquisa_mesa derives for the table.
    static QString situacao(int idMesa)
    {
        return TestDatabase::scalar("select situacao from vw_pesquisa_mesa where idmesa = :m", {{"m", idMesa}}).toString();
    }
    // Runs the occupation inside a transaction and returns the new id only when the error has
    // neither a message nor a code; erro keeps the error for the caller.
    std::optional<int> ocupa(int idMesa, DatabaseError &erro)
    {
        std::optional<int> id;
        erro = Transaction::run(dados->database(), [&] {
            DatabaseError e;
            id = Rotinas::OcupaMesa(idMesa, &e);
            return e;
        });
        return erro.message.isEmpty() && erro.code.isEmpty() ? id : std::nullopt;
    }
};

TEST_F(RotinasRestauranteTest, TheRestaurantsAuditTexts)
{
    // Each audit code with the text it must record when the argument is 5.
    const std::pair<int, const char *> casos[] = {
        {20, "Ocupação da mesa 5"}, {21, "Cancelamento da mesa 5"}, {22, "Fechamento de conta 5"},
        {23, "Encerramento da conta 5"}, {24, "Transferência da mesa 5"}, {25, "Reserva da mesa 5"},
        {18, "Relatório de mesas ocupadas"}, {26, "Entrada no módulo restaurante"}, {27, "Saída do módulo restaurante"},
    };
    for (const auto &[codigo, texto] : casos) {
        ASSERT_TRUE(Rotinas::RegistraAnormalidade(codigo, "5"));
        EXPECT_EQ(TestDatabase::scalar("select descricao from anormal where codigo = :c", {{"c", codigo}}).toString(),
                  QString::fromUtf8(texto));
    }
    // The row records the logged-in login.
    EXPECT_EQ(TestDatabase::scalar("select login from anormal where codigo = 20").toString(), "ADMIN");
}

TEST_F(RotinasRestauranteTest, CashMemosCarryThePrefixWithinFiftyCharacters)
{
    // A 40-character memo plus the 14-character prefix makes 54, so it is cut to 36 characters to
    // stay within 50.
    const QString longo = QString(40, u'x');
    const DatabaseError erro = Transaction::run(dados->database(), [&] {
        DatabaseError e;
        // Both entries share one transaction and one error value; the first opens with 10,00 and
        // the second adds 5,00.
        Rotinas::LancaMovimentoCaixaComSaldo(longo, "A", "+", Rotinas::DataHoraServidor(), Money::fromCents(1000), &e);
        Rotinas::LancaMovimentoCaixaComSaldo("Reforço", "E", "+", Rotinas::DataHoraServidor(), Money::fromCents(500), &e);
        return e;
    });
    ASSERT_TRUE(erro.message.isEmpty()) << qPrintable(erro.message);
    EXPECT_EQ(TestDatabase::scalar("select memorando from caixa order by idcaixa limit 1").toString(),
              "Restaurante - " + QString(36, u'x'));
    EXPECT_EQ(TestDatabase::scalar("select memorando from caixa order by idcaixa desc limit 1").toString(), "Restaurante - Reforço");
    // The balance accumulates: 10,00 + 5,00 gives 15.00.
    EXPECT_EQ(TestDatabase::scalar("select saldofinal from caixa order by idcaixa desc limit 1").toString(), "15.00");
}

TEST_F(RotinasRestauranteTest, ATableIsOccupiedExactlyWhenItsLatestOccupationIsOpen)
{
    // Four tables: one never occupied, one reopened after a close, one opened and then cancelled,
    // and one only closed.
    const int nunca = novaMesa("1"), aberta = novaMesa("2"), cancelada = novaMesa("3"), fechada = novaMesa("4");
    ocupacao(aberta, "F");
    ocupacao(aberta, "A");
    ocupacao(cancelada, "A");
    ocupacao(cancelada, "C");
    ocupacao(fechada, "F");
    EXPECT_EQ(situacao(nunca), "D");
    // A table with no occupation rows has no latest movement.
    EXPECT_TRUE(TestDatabase::scalar("select UltimoMovimento from vw_pesquisa_mesa where idmesa = :m", {{"m", nunca}}).isNull());
    EXPECT_EQ(situacao(aberta), "O");
    EXPECT_EQ(situacao(cancelada), "D") << "an older open occupation does not decide";
    EXPECT_EQ(situacao(fechada), "D");
    // The latest movement is the table's highest occupation id.
    EXPECT_EQ(TestDatabase::scalar("select UltimoMovimento from vw_pesquisa_mesa where idmesa = :m", {{"m", aberta}}).toInt(),
              TestDatabase::scalar("select max(IdRegMesa) from regmesa where IdMesa = :m", {{"m", aberta}}).toInt());
}

TEST_F(RotinasRestauranteTest, OccupyingRefusesATableAnotherWorkstationOccupied)
{
    const int mesa = novaMesa("7");
    const QString id = QString::number(mesa);
    DatabaseError erro;
    {
        // Both workstations show the table free; the other one is occupying it right now.
        EstacaoConcorrente outra({"select idmesa from mesa where idmesa = " + id + " for update",
                                  "insert into regmesa (IdMesa, Status, DataHora) values (" + id + ", 'A', now())"},
                                 QStringLiteral("%from mesa%for update%"));
        // The other connection's occupation stands, so our call returns no id.
        EXPECT_FALSE(ocupa(mesa, erro).has_value());
        ASSERT_TRUE(outra.ok());
    }
    // The refusal comes back through the error, and the single row counted is the other
    // connection's, so the refused call added none.
    EXPECT_EQ(erro.message, "A mesa já está ocupada.");
    EXPECT_EQ(situacao(mesa), "O");
    EXPECT_EQ(TestDatabase::scalar("select count(*) from regmesa where IdMesa = :m", {{"m", mesa}}).toInt(), 1);

    // Closing that occupation frees the table, so a new occupation succeeds and its id is the
    // newest row.
    TestDatabase::exec("update regmesa set Status = 'F' where IdMesa = :m", {{"m", mesa}});
    const std::optional<int> nova = ocupa(mesa, erro);
    ASSERT_TRUE(nova.has_value()) << "a table freed again takes a new occupation: " << qPrintable(erro.message);
    EXPECT_EQ(*nova, TestDatabase::scalar("select max(IdRegMesa) from regmesa where IdMesa = :m", {{"m", mesa}}).toInt());
    EXPECT_EQ(situacao(mesa), "O");
    // Looking a table up by name also sets MesaAtual to that name; an unknown name gives 0.
    EXPECT_EQ(Rotinas::BuscaIdMesa("7"), mesa);
    EXPECT_EQ(dados->MesaAtual, "7");
    EXPECT_EQ(Rotinas::BuscaIdMesa("99"), 0);
}

} // namespace
