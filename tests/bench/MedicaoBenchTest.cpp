#include "GeradorHistorico.h"
#include "JulgamentoMedicao.h"
#include "MedicaoBench.h"
#include "RodadaComandos.h"
#include "Sql.h"
#include "SomasTabelas.h"
#include "TestDatabase.h"
#include "banco/AtualizacaoBanco.h"
#include "banco/LostCommit.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace MedicaoBench;

namespace {

const QDateTime agora(QDate(2024, 6, 15), QTime(15, 10));
const char *conexaoDoProjeto = "bench_projeto";

// The benchmark's runner on two small generated histories (12 rooms, one and three years): what
// it takes apart and counts, never how long anything took.
class MedicaoBenchTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        bancos = {TestDatabase::name(), TestDatabase::name() + QStringLiteral("_maior"), TestDatabase::name() + QStringLiteral("_metade")};
        for (int b = 1; b < bancos.size(); ++b) {
            TestDatabase::execAsAdministrator(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(bancos[b]));
            TestDatabase::execAsAdministrator(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(bancos[b]));
            ConnectionParameters outro = TestDatabase::administratorParameters();
            outro.database = bancos[b];
            outro.socket = qEnvironmentVariable("HOTEL_TEST_SOCKET");
            AtualizacaoBanco esquema(outro, qEnvironmentVariable("HOTEL_TEST_SCHEMA_DIR"));
            ASSERT_TRUE(esquema.aplica()) << esquema.erro().toStdString();
            ASSERT_TRUE(Sql::open(QStringLiteral("bench_") + bancos[b], outro));
        }

        TestDatabase::reset();
        GeradorHistorico::Tamanho tamanho;
        tamanho.quartos = 12;
        tamanho.agora = agora;
        tamanho.anos = 1;
        ASSERT_EQ(GeradorHistorico::gera(TestDatabase::administrator(), tamanho), QString());
        tamanho.anos = 3;
        ASSERT_EQ(GeradorHistorico::gera(QSqlDatabase::database(QStringLiteral("bench_") + bancos[1]), tamanho), QString());
        // The year at half its rooms, as the benchmark's third history.
        tamanho.anos = 1;
        tamanho.quartos = 6;
        ASSERT_EQ(GeradorHistorico::gera(QSqlDatabase::database(QStringLiteral("bench_") + bancos[2]), tamanho), QString());

        // The project's connection moves between the databases, as the benchmark's does.
        ASSERT_TRUE(Sql::open(QString::fromLatin1(conexaoDoProjeto), TestDatabase::administratorParameters()));
        for (const QString &banco : bancos) {
            ConnectionParameters p = TestDatabase::administratorParameters();
            p.database = banco;
            p.socket = qEnvironmentVariable("HOTEL_TEST_SOCKET");
            clientes.push_back(std::make_unique<ClienteNu>(p));
            ambientes.push_back(ambienteDe(*clientes.back()));
        }
        ambientes[2].rotulo += QStringLiteral(", 6 quartos");  // as the runner labels the half
    }
    static void TearDownTestSuite()
    {
        clientes.clear();
        for (int b = 1; b < bancos.size(); ++b)
            TestDatabase::execAsAdministrator(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(bancos[b]));
    }

    static QSqlDatabase projeto() { return QSqlDatabase::database(QString::fromLatin1(conexaoDoProjeto)); }
    static QByteArray idDoProjeto() { return valor(QStringLiteral("select connection_id()")).toByteArray(); }
    static QVariant valor(const QString &sql, const QVariantMap &valores = {})
    {
        SqlQuery q(projeto(), sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        if (!q.exec() || !q.next())
            ADD_FAILURE() << sql.toStdString() << ": " << q.error().message.toStdString();
        return q.value(0);
    }
    // The guest's stays, read once.
    static SqlQuery estadiasDe(int hospede)
    {
        SqlQuery estadias(projeto(), QStringLiteral("select cnthospedagem from hospedagem where idhospede = :p order by entrada"));
        estadias.bind(QStringLiteral("p"), hospede);
        if (!estadias.exec())
            ADD_FAILURE() << estadias.error().message.toStdString();
        return estadias;
    }
    static void usa(size_t b)
    {
        SqlQuery use(projeto(), QStringLiteral("use `%1`").arg(bancos[int(b)]));
        if (!use.exec())
            ADD_FAILURE() << use.error().message.toStdString();
    }

    // The two sizes, and with the third history the smaller one at half its rooms.
    static Rodada rodada(bool comMetade = false)
    {
        std::vector<ClienteNu *> deles{clientes[0].get(), clientes[1].get()};
        if (comMetade)
            deles.push_back(clientes[2].get());
        return Rodada{projeto(), idDoProjeto(), usa, deles, clientes[0].get(), ambientes, {}};
    }

    static QStringList bancos;
    static std::vector<std::unique_ptr<ClienteNu>> clientes;
    static std::vector<Ambiente> ambientes;
};
QStringList MedicaoBenchTest::bancos;
std::vector<std::unique_ptr<ClienteNu>> MedicaoBenchTest::clientes;
std::vector<Ambiente> MedicaoBenchTest::ambientes;

// The month's birthdays read the whole registry because their screen asks for every guest born in
// the month: the timed run takes that statement's own time and rows apart, and only that one; the
// guest's stays read by the same step stay in what is judged.
TEST_F(MedicaoBenchTest, TheTimedRunTakesApartOnlyTheStatementItsScreenAsksFor)
{
    usa(0);
    const int mes = agora.date().month();
    const auto passo = [mes, hospede = ambientes[0].idHospedeFrequente] {
        SqlQuery aniversariantes(projeto(), QStringLiteral("select nome, nascimento from hospede where month(nascimento) = :pmes order by nome"));
        aniversariantes.bind(QStringLiteral("pmes"), mes);
        SqlQuery estadias(projeto(), QStringLiteral("select count(*) from hospedagem where idhospede = :pidhospede"));
        estadias.bind(QStringLiteral("pidhospede"), hospede);
        if (!aniversariantes.exec() || !estadias.exec())
            ADD_FAILURE() << "o passo falhou";
    };
    const AnalisePasso analise = analisaPasso(passo, *clientes[0], *clientes[0], projeto(), idDoProjeto());
    ASSERT_EQ(analise.comandos.size(), 2);
    ASSERT_EQ(analise.pedemTudo.size(), 1);
    EXPECT_TRUE(analise.pedemTudo[0].contains("month(nascimento)")) << analise.pedemTudo[0].constData();
    const int nascidos = valor(QStringLiteral("select count(*) from hospede where month(nascimento) = :pmes"), {{QStringLiteral("pmes"), mes}}).toInt();
    ASSERT_GT(nascidos, 0);
    EXPECT_EQ(analise.linhasPedidas, nascidos);
    EXPECT_TRUE(analise.inteirasSemMotivo.isEmpty()) << analise.inteirasSemMotivo.join(u',').toStdString();
    // The other's rows read, under its text without values: the same statement on the other
    // history, sent with another guest, is judged against them.
    EXPECT_EQ(analise.linhasLidas.keys(), QStringList{QStringLiteral("select count(*) from hospedagem where idhospede = ?")});
    EXPECT_GT(analise.linhasLidas.value(QStringLiteral("select count(*) from hospedagem where idhospede = ?")).value(QStringLiteral("hospedagem")), 0);
    // Inside the timed run itself: the listed statement's own time, and no other's.
    EXPECT_EQ(cronometra(passo, analise.pedemTudo).comandosPedidos, 1);
    EXPECT_EQ(cronometra(passo, {}).comandosPedidos, 0);
}

// The regular's stays read once, and a statement sent per stay of his (a growing set).
const Operacao historicoDoFrequente{"histórico do mais frequente", [](const Ambiente &a) -> std::function<void()> {
                                        return [hospede = a.idHospedeFrequente] { MedicaoBenchTest::estadiasDe(hospede); };
                                    }};
const Operacao consumoPorEstadia{"histórico do mais frequente, consumo de cada hospedagem",
                                 [](const Ambiente &a) -> std::function<void()> {
                                     return [hospede = a.idHospedeFrequente] {
                                         SqlQuery estadias = MedicaoBenchTest::estadiasDe(hospede);
                                         while (estadias.next()) {
                                             SqlQuery consumo(MedicaoBenchTest::projeto(),
                                                              QStringLiteral("select count(*) from consumo where cnthospedagem = :p"));
                                             consumo.bind(QStringLiteral("p"), estadias.value(0));
                                             consumo.exec();
                                         }
                                     };
                                 }};

// A regular since the first year: his stays grow with the history, so that a statement sent per
// stay of his shows in the statement run's count of each step, though its text is counted once
// among the distinct statements and reads a few rows each time.
TEST_F(MedicaoBenchTest, TheStatementRunFailsAStepThatSendsOneStatementPerStayOfTheRegular)
{
    ASSERT_GT(ambientes[1].estadiasDoFrequente, 2 * ambientes[0].estadiasDoFrequente + 10);
    EXPECT_EQ(rodaComandos(rodada(), {historicoDoFrequente}), 0);
    EXPECT_EQ(rodaComandos(rodada(), {historicoDoFrequente, consumoPorEstadia}), 1);
}

// The month's settled stays, and the same with the room of each looked up by itself: as many
// statements as the month has stays, the same at one year and at three, twice as many at twice the
// rooms.
const char *const estadiasDoMesSql = "select cnthospedagem, idquarto from hospedagem where saida >= '2024-05-01' and saida < '2024-06-01'";
const Operacao estadiasDoMes{"hospedagens do mês", [](const Ambiente &) -> std::function<void()> {
                                 return [] { SqlQuery(MedicaoBenchTest::projeto(), QString::fromLatin1(estadiasDoMesSql)).exec(); };
                             }};
const Operacao quartoPorEstadiaDoMes{"hospedagens do mês, o quarto de cada uma", [](const Ambiente &) -> std::function<void()> {
                                         return [] {
                                             SqlQuery estadias(MedicaoBenchTest::projeto(), QString::fromLatin1(estadiasDoMesSql));
                                             if (!estadias.exec())
                                                 ADD_FAILURE() << estadias.error().message.toStdString();
                                             while (estadias.next()) {
                                                 SqlQuery quarto(MedicaoBenchTest::projeto(),
                                                                 QStringLiteral("select nome from quarto where idquarto = :p"));
                                                 quarto.bind(QStringLiteral("p"), estadias.value(1));
                                                 quarto.exec();
                                             }
                                         };
                                     }};

// A room looked up per stay of the month sends as many statements at one year as at three: only the
// year at half its rooms shows it, so the statement run takes that history too and fails the step.
TEST_F(MedicaoBenchTest, TheStatementRunFailsAStepThatSendsOneStatementPerRowOfTheMonthAtTwiceTheRooms)
{
    EXPECT_EQ(rodaComandos(rodada(true), {estadiasDoMes}), 0);
    EXPECT_EQ(rodaComandos(rodada(), {estadiasDoMes, quartoPorEstadiaDoMes}), 0);  // what two sizes alone see
    EXPECT_EQ(rodaComandos(rodada(true), {estadiasDoMes, quartoPorEstadiaDoMes}), 1);
}

// The timed run's verdict judges the larger history against the smaller: the operation that sends
// a statement per stay of the regular fails it by its count of statements, whatever its time.
TEST_F(MedicaoBenchTest, TheTimedRunFailsAnOperationThatSendsOneStatementPerStayOfTheRegular)
{
    const std::vector<Operacao> operacoes{historicoDoFrequente, consumoPorEstadia};
    const auto medidas = medeOperacoes(rodada(), operacoes, 3);
    ASSERT_EQ(medidas.size(), 2u);
    EXPECT_EQ(medidas[0][1].analise.comandos.size(), ambientes[0].estadiasDoFrequente + 1);
    EXPECT_EQ(medidas[1][1].analise.comandos.size(), ambientes[1].estadiasDoFrequente + 1);
    const QStringList falhas = julgaMedidas(operacoes, medidas);
    const QString nome = QString::fromUtf8(consumoPorEstadia.nome) + QStringLiteral(": ");
    const QString comandos =
        QStringLiteral("comandos %1 → %2").arg(ambientes[0].estadiasDoFrequente + 1).arg(ambientes[1].estadiasDoFrequente + 1);
    EXPECT_TRUE(std::any_of(falhas.cbegin(), falhas.cend(), [&](const QString &f) { return f.startsWith(nome) && f.contains(comandos); }))
        << falhas.join(u'\n').toStdString();
}

// The warning "Consta débito anterior" of a guest, weighing every stay of his (its screen asks for
// them): the guest as found on each history before the runs.
Operacao avisoDeDebito(const char *nome, std::function<int(const Ambiente &)> hospedeDe)
{
    return {nome, [hospedeDe](const Ambiente &a) -> std::function<void()> {
                return [hospede = hospedeDe(a)] {
                    SqlQuery q(MedicaoBenchTest::projeto(), QStringLiteral("select count(*) as totaldebito from hospedagem h join vw_quitacao_hospedagem quit "
                                                                           "on quit.cnthospedagem = h.cnthospedagem where h.idhospede = :p and quit.quitada = :q"));
                    q.bind(QStringLiteral("p"), hospede);
                    q.bind(QStringLiteral("q"), QStringLiteral("N"));
                    if (!q.exec())
                        ADD_FAILURE() << q.error().message.toStdString();
                };
            }};
}

// The guests' index (idhospede, entrada) made IGNORED in both histories, or given back.
void ignoraIndiceDoHospede(const std::vector<std::unique_ptr<ClienteNu>> &clientes, bool ignorado)
{
    for (const auto &cliente : clientes)
        cliente->executa(QByteArray("alter table hospedagem alter index ix_hospedagem_idhospede_entrada ") + (ignorado ? "ignored" : "not ignored"));
}

// The warning weighs every stay of the guest, read by his index: its screen asks for them, and it is
// excused for reading as many rows as they are. With the index IGNORED its plan reads every stay of
// the hotel, a growing table, for the same few stays asked for: both runs fail it, though its screen
// asks for all.
TEST_F(MedicaoBenchTest, AStatementItsScreenAsksForFailsWhenItsPlanReadsBeyondTheRowsItAsksFor)
{
    // Found before the runs, so that the step sends the warning's statement alone.
    static QHash<QString, int> hospedeDe;
    for (size_t b = 0; b < clientes.size(); ++b)
        hospedeDe[ambientes[b].rotulo] = clientes[b]->executa(
            "select idhospede from hospedagem group by idhospede having count(*) = 3 order by idhospede limit 1").value(0).toInt();
    const Operacao debito = avisoDeDebito("aviso de débito de um hóspede de três hospedagens",
                                          [](const Ambiente &a) { return hospedeDe.value(a.rotulo); });
    const auto devolveIndice = qScopeGuard([&] { ignoraIndiceDoHospede(clientes, false); });
    for (const bool perdido : {false, true}) {
        ignoraIndiceDoHospede(clientes, perdido);
        EXPECT_EQ(rodaComandos(rodada(), {debito}), perdido ? 1 : 0) << "índice perdido: " << perdido;
        const auto medidas = medeOperacoes(rodada(), {debito}, 3);
        ASSERT_EQ(medidas[0][0].analise.pedemTudo.size(), 1);
        const QStringList falhas = julgaMedidas({debito}, medidas);
        EXPECT_EQ(falhas.join(u'\n').contains(QStringLiteral("linhas lidas select count(*) as totaldebito")), perdido) << falhas.join(u'\n').toStdString();
    }
}

// The regular's stays grow as the hotel's do: with the index lost at both sizes his warning reads
// every stay of the hotel for his, as many times more at the larger size as he has more stays, so
// the two sizes alone cannot tell it. The rows read per row asked for at the larger size do.
TEST_F(MedicaoBenchTest, AStatementItsScreenAsksForFailsWhenItReadsTooManyRowsForEachRowItAsksFor)
{
    const Operacao debito = avisoDeDebito("aviso de débito do mais frequente", [](const Ambiente &a) { return a.idHospedeFrequente; });
    const auto devolveIndice = qScopeGuard([&] { ignoraIndiceDoHospede(clientes, false); });
    for (const bool perdido : {false, true}) {
        ignoraIndiceDoHospede(clientes, perdido);
        EXPECT_EQ(rodaComandos(rodada(), {debito}), perdido ? 1 : 0) << "índice perdido: " << perdido;
    }
}

// Every program run leaves a lost-answer mark of its own on each history it commits on (its build
// functions' writes, its windows' audit rows): the run leaves the marks as it found them, those it
// made gone and one it found as it was, so that its end finds every table as at its start.
TEST_F(MedicaoBenchTest, TheRunLeavesTheLostAnswerMarksAsItFoundThem)
{
    usa(0);
    clientes[0]->executa("insert into gravacaoconfirmada (estacao, operacao, datahora) values ('de uma estação', 7, '2024-06-01 10:00')");
    const auto antes = somasDasTabelas(*clientes[0]);
    guardaHistorico(*clientes[0]);  // as the runner opens a history
    ASSERT_FALSE(LostCommit::mark(projeto(), 42).isValid());
    clientes[0]->executa("update gravacaoconfirmada set operacao = 8, datahora = now() where estacao = 'de uma estação'");
    ASSERT_NE(tabelasMudadas(antes, somasDasTabelas(*clientes[0])), QStringList{});
    EXPECT_EQ(historicosMudados({clientes[0].get()}), QStringList{});  // as the runner ends
    EXPECT_EQ(tabelasMudadas(antes, somasDasTabelas(*clientes[0])), QStringList{});
    clientes[0]->executa("delete from gravacaoconfirmada");
}

// A run's plans are those of the histories as they are when it starts: every table analysed then
// (here a table whose index statistics the server kept from before its rows came), and the server's
// own recalculation off while it runs (a purge rolled back would otherwise change them midway).
TEST_F(MedicaoBenchTest, ARunStartsOnTheStatisticsOfTheHistoriesAsTheyAreAndKeepsThem)
{
    const QString tabela = QStringLiteral("`%1`.estatisticas_velhas").arg(bancos[1]);
    TestDatabase::execAsAdministrator(QStringLiteral("create table %1 (id int primary key, chave int not null, key (chave))"
                                                     " stats_persistent = 1 stats_auto_recalc = 0").arg(tabela));
    TestDatabase::execAsAdministrator(QStringLiteral("insert into %1 select seq, seq from seq_1_to_1000").arg(tabela));
    auto distintas = [] {
        SqlQuery q(TestDatabase::administrator(), QStringLiteral("select cardinality from information_schema.statistics where table_schema = :pbanco"
                                                                 " and table_name = 'estatisticas_velhas' and index_name = 'chave'"));
        q.bind(QStringLiteral("pbanco"), bancos[1]);
        if (!q.exec() || !q.next())
            ADD_FAILURE() << q.error().message.toStdString();
        return q.value(0).toLongLong();
    };
    ASSERT_LT(distintas(), 10);  // as the empty table was measured
    const int recalculo = TestDatabase::scalar(QStringLiteral("select @@global.innodb_stats_auto_recalc")).toInt();
    TestDatabase::execAsAdministrator(QStringLiteral("set global innodb_stats_auto_recalc = 1"));

    fixaEstatisticas(*clientes[0], bancos);
    const int recalculoNaRodada = TestDatabase::scalar(QStringLiteral("select @@global.innodb_stats_auto_recalc")).toInt();
    TestDatabase::execAsAdministrator(QStringLiteral("set global innodb_stats_auto_recalc = %1").arg(recalculo));
    EXPECT_EQ(recalculoNaRodada, 0);
    EXPECT_GT(distintas(), 500);
    TestDatabase::execAsAdministrator(QStringLiteral("drop table %1").arg(tabela));
}

// ANALYZE names a step of a plan by its alias: the table read whole is named by the table, however
// the statement joins it.
TEST(MedicaoBench, ATableReadWholeIsNamedByItsTableNotItsAlias)
{
    const QString juncao = QStringLiteral("select h.recibonumero, c.nome from hospedagem h inner join hospede as c on c.idhospede = h.idhospede "
                                          "where h.status = 'I'");
    const QString straightJoin = QStringLiteral("select h.cnthospedagem, q.nome, s.nome from hospedagem h force index (ix_saida) "
                                                "straight_join quarto q on q.idquarto = h.idquarto straight_join `hospede` s on s.idhospede = h.idhospede");
    const QString virgulas = QStringLiteral("select a.x, b c from consumo a, hotel.adiantamento ad, quarto where a.idquarto in (1, 2)");
    const struct {
        const QString &comando;
        const char *apelido, *tabela;
    } casos[] = {
        {juncao, "c", "hospede"},
        {juncao, "h", "hospedagem"},
        {straightJoin, "q", "quarto"},
        {straightJoin, "s", "hospede"},
        {straightJoin, "h", "hospedagem"},
        {virgulas, "a", "consumo"},
        {virgulas, "ad", "adiantamento"},
        {virgulas, "quarto", "quarto"},
        {virgulas, "c", "c"},  // a column's alias in the select list is no table's
    };
    for (const auto &caso : casos)
        EXPECT_EQ(tabelaDoApelido(caso.comando, QString::fromLatin1(caso.apelido)).toStdString(), caso.tabela)
            << caso.apelido << " em " << caso.comando.toStdString();
    EXPECT_EQ(tabelaDoApelido(QStringLiteral("select count(*) from hospede"), QStringLiteral("hospede")).toStdString(), "hospede");
}

} // namespace
