#include "GeradorHistorico.h"
#include "ProgramaTeste.h"
#include "RegrasHistorico.h"
#include "TestDatabase.h"
#include "caixa/CaixaOperador.h"
#include "inicio/ModuloDados.h"
#include "utilitarios/ExclusaoMovimentos.h"

#include <QDateTime>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// At night: the shift running now has moved no money yet, and the history must still be
// measurable (the benchmark works as the operator of the open book).
const QDateTime agora(QDate(2024, 6, 15), QTime(2, 10));

using RegrasHistorico::Regra;
using RegrasHistorico::regras;

class GeradorHistoricoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDatabase::reset();
        GeradorHistorico::Tamanho tamanho;
        tamanho.anos = 1;
        tamanho.quartos = 12;
        tamanho.agora = agora;
        erro = GeradorHistorico::gera(TestDatabase::administrator(), tamanho);
    }
    static QString erro;
};
QString GeradorHistoricoTest::erro;

TEST_F(GeradorHistoricoTest, asLinhasObedecemAsRegras)
{
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    for (const Regra &regra : regras)
        EXPECT_EQ(TestDatabase::scalar(QString::fromUtf8(regra.sql), {{QStringLiteral("pagora"), agora}}).toInt(), 0)
            << regra.descricao;
}

// The rules above hold trivially on an empty history: the hotel must have been busy.
TEST_F(GeradorHistoricoTest, temUmAnoDeMovimentoEOEstadoDeHoje)
{
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const auto conta = [](const char *sql) { return TestDatabase::scalar(QString::fromLatin1(sql), {{QStringLiteral("pagora"), agora}}).toInt(); };
    EXPECT_EQ(conta("select count(*) from quarto"), 12);
    EXPECT_LE(conta("select datediff(:pagora, min(entrada)) from hospedagem"), 372);
    EXPECT_GE(conta("select datediff(:pagora, min(entrada)) from hospedagem"), 360);
    // about 70 % of the room-nights of the year
    const int noites = conta("select sum(datediff(coalesce(saida, :pagora), entrada)) from hospedagem");
    EXPECT_GT(noites, 12 * 365 * 60 / 100);
    EXPECT_LT(noites, 12 * 365 * 85 / 100);
    EXPECT_GT(conta("select count(*) from hospedagem where status = 'A'"), 0);
    EXPECT_GT(conta("select count(*) from hospedagem where diastransferencia is not null"), 0);
    EXPECT_GT(conta("select count(*) from hospedagem where vldesconto > 0"), 0);
    for (const char *tipo : {"ESTOQUE", "FRIGOBAR", "RESTAURANTE", "TELEFONIA", "GERAL"})
        EXPECT_GT(TestDatabase::scalar(QStringLiteral("select count(*) from consumo where tipo = :ptipo"), {{QStringLiteral("ptipo"), QString::fromLatin1(tipo)}}).toInt(), 0) << tipo;
    EXPECT_GT(conta("select count(*) from caixa"), 0);
    EXPECT_GT(conta("select count(*) from caixageral where tipolanc = 'F'"), 300);
    EXPECT_GT(conta("select count(*) from caixageral where memorando like 'Troco%'"), 0);
    EXPECT_GT(conta("select count(*) from reserva where tipo = ''"), 0);
    EXPECT_GT(conta("select count(*) from reserva where tipo in ('P', 'R') and dtchegada > date(:pagora)"), 0);
    EXPECT_GT(conta("select count(*) from despesa where pagamentorealizado = 'N'"), 0);
    EXPECT_GT(conta("select count(*) from anormal"), conta("select count(*) from hospedagem"));
    EXPECT_GT(conta("select count(*) from vw_pesquisa_mesa where situacao = 'O'"), 0);
    EXPECT_GT(conta("select count(*) from vw_pesquisa_mesa where situacao = 'D'"), 0);
    EXPECT_GT(conta("select count(*) from regmesa where Status = 'F'"), 30 * 300);
    EXPECT_GT(conta("select count(*) from refeicao where Status in ('A', 'P', 'E')"), 0);
    EXPECT_GT(conta("select count(*) from selfservice where Status = 'A'"), 0);
    // Every table that grows in a hotel has rows, so that the benchmark can see it grow.
    for (const char *tabela : {"acompanha", "sangrias", "logestoque", "notafiscal", "ocorrencia", "chamada", "conveniada",
                               "conveniados", "feriado", "fornecedor", "permisso", "caixa", "ligacoes"})
        EXPECT_GT(TestDatabase::scalar(QStringLiteral("select count(*) from `%1`").arg(QLatin1String(tabela))).toInt(), 0) << tabela;
    EXPECT_GT(conta("select count(*) from hospedagem where despertador is not null"), 0);
}

TEST_F(GeradorHistoricoTest, recusaUmBancoQueJaTemHistorico)
{
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    GeradorHistorico::Tamanho tamanho;
    tamanho.anos = 1;
    tamanho.quartos = 2;
    const int estadias = TestDatabase::scalar(QStringLiteral("select count(*) from hospedagem")).toInt();
    EXPECT_FALSE(GeradorHistorico::gera(TestDatabase::administrator(), tamanho).isEmpty());
    EXPECT_EQ(TestDatabase::scalar(QStringLiteral("select count(*) from hospedagem")).toInt(), estadias);
}

// The programs' own closing of the book running now, on top of the history (and rolled back):
// with its rows the cash keeps every rule the generated books keep. A closing's value is its
// book's balance and its balance is the general cash's after the book, as the programs write it
// (only the first closing of a hotel shows the two equal).
TEST_F(GeradorHistoricoTest, oFechamentoDoCaixaPelosProgramasMantemAsRegras)
{
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    struct Dados : ModuloDados {
        QString textoAnormalidade(int, const QString &texto) const override { return texto; }
    } dados;
    dados.LoginAtual = QStringLiteral("RECEPCAO3");  // the night shift, running at 02:10
    Transaction transacao(dados.database());
    const int fechamentos = TestDatabase::scalar(QStringLiteral("select count(*) from caixageral where tipolanc = 'F'")).toInt();
    CaixaOperador::Fechamento fechamento;
    const DatabaseError falha = CaixaOperador::FechaCaixa(agora.addSecs(60), &fechamento);
    ASSERT_FALSE(falha.isValid()) << falha.message.toStdString();
    ASSERT_EQ(TestDatabase::scalar(QStringLiteral("select count(*) from caixageral where tipolanc = 'F'")).toInt(), fechamentos + 1);
    for (const Regra &regra : regras)
        if (QByteArray(regra.descricao) != "o turno de agora tem o seu caixa aberto") {
            EXPECT_EQ(TestDatabase::scalar(QString::fromUtf8(regra.sql), {{QStringLiteral("pagora"), agora}}).toInt(), 0)
                << regra.descricao;
        }
    transacao.rollback();
}

// A purge of the older half of the history (it runs last: it changes the suite's database).
// What remains keeps every rule, except the four that count from the first day of the
// history (the restaurant's rules, on tables the purge does not touch, are not run again);
// those hold from the limit on: the general cash goes on from the balance carried over, the
// cash took what the accounts, the advances and the withdrawals brought after the limit, a
// guest's last visit may be a stay that went, and a book that ran over the limit's midnight
// (an evening's restaurant payments) lost its rows of the limit's day: books are checked from
// each login's first opening that remains.
TEST_F(GeradorHistoricoTest, zExclusaoDoSemestreMaisAntigoMantemAsRegras)
{
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    struct Dados : ModuloDados {
        QString textoAnormalidade(int, const QString &texto) const override { return texto; }
    } dados;
    dados.LoginAtual = QStringLiteral("GERENTE");  // the history's manager holds every right, the purge's too
    const QDate limite = agora.date().addMonths(-6);
    const int estadias = TestDatabase::scalar(QStringLiteral("select count(*) from hospedagem")).toInt();
    const auto resultado =
        ExclusaoMovimentos::exclui(dados.database(), dados.LoginAtual, limite, ExclusaoMovimentos::tipos(), agora.date());
    ASSERT_FALSE(resultado.erro.isValid()) << resultado.erro.message.toStdString();
    ASSERT_TRUE(resultado.recusa.isEmpty()) << resultado.recusa.toStdString();
    const QVariantMap parametros{{QStringLiteral("pagora"), agora}, {QStringLiteral("plimite"), limite}};
    const auto conta = [&parametros](const char *sql) { return TestDatabase::scalar(QString::fromUtf8(sql), parametros).toInt(); };
    EXPECT_LT(conta("select count(*) from hospedagem"), estadias * 2 / 3);
    EXPECT_EQ(conta("select count(*) from hospedagem where status = 'I' and date(datahora) <= :plimite"), 0);
    EXPECT_EQ(conta("select count(*) from caixageral where date(datahora) < :plimite"), 0);

    const Regra desdeOLimite[] = {
        {"o saldo do caixa geral acompanha cada movimento, menos os fechamentos",
         "select count(distinct saldofinal - g) > 1 from (select saldofinal, sum(if(tipolanc = 'F', 0, if(sinal = '-', -valor, valor)))"
         " over (order by idcaixageral rows unbounded preceding) as g from caixageral) x"},
        {"o caixa recebeu o que as contas receberam",
         "select (select sum(valor) from receber where data > :plimite) <> (select sum(valor) from (select valor, memorando, datahora"
         " from caixa union all select valor, memorando, datahora from caixageral) m where memorando like 'Valor recebido%'"
         " and date(datahora) > :plimite)"},
        {"o caixa recebeu os adiantamentos",
         "select (select sum(valoradiantamento) from adiantamento where date(dataadiantamento) > :plimite) <> (select sum(valor)"
         " from (select valor, memorando, datahora from caixa union all select valor, memorando, datahora from caixageral) m"
         " where memorando like 'Pagamento antecipado%' and date(datahora) > :plimite)"},
        {"cada sangria é uma saída do caixa",
         "select (select count(*) from sangrias where date(data) > :plimite) <> (select count(*) from (select memorando, datahora"
         " from caixa union all select memorando, datahora from caixageral) m where memorando like 'Sangria N%'"
         " and date(datahora) > :plimite)"},
        {"cada livro fechado soma os seus movimentos e o fechamento traz o saldo",
         "select count(*) from (select tipolanc, valor, sum(if(tipolanc = 'F', 0, if(sinal = '-', -valor, valor))) over"
         " (partition by login, livro order by idcaixageral rows unbounded preceding) as soma, row_number() over"
         " (partition by login, livro order by idcaixageral) as n from (select c.*, coalesce(sum(tipolanc = 'F') over"
         " (partition by login order by idcaixageral rows between unbounded preceding and 1 preceding), 0) as livro"
         " from caixageral c where c.idcaixageral >= (select min(a.idcaixageral) from caixageral a where a.login = c.login"
         " and a.tipolanc = 'A')) y) z where (tipolanc = 'F' and valor <> soma) or (n = 1) <> (tipolanc = 'A')"},
        {"a última visita é a última saída do hóspede",
         "select count(*) from hospede s where coalesce(s.ultimavisita, '1000-01-01') < coalesce((select date(max(h.saida))"
         " from hospedagem h where h.idhospede = s.idhospede and h.status = 'I'), '1000-01-01')"},
    };
    for (const Regra &regra : regras) {
        // The purge leaves the restaurant's tables alone: their rules were checked above.
        const QByteArray consulta(regra.sql);
        if (consulta.contains("regmesa") || consulta.contains("consumorefeicao") || consulta.contains("pagrefeicao"))
            continue;
        const auto variante = std::find_if(std::begin(desdeOLimite), std::end(desdeOLimite), [&regra](const Regra &r) {
            return QByteArray(r.descricao) == regra.descricao;
        });
        const char *sql = variante == std::end(desdeOLimite) ? regra.sql : variante->sql;
        EXPECT_EQ(conta(sql), 0) << regra.descricao;
    }
}

} // namespace
