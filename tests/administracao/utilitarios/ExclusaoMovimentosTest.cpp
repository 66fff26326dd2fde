#include "Clock.h"
#include "EstacaoConcorrente.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "utilitarios/ExclusaoMovimentos.h"
#include "utilitarios/TfmExclui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

using ExclusaoMovimentos::Tipo;

int conta(const char *sql) { return TestDatabase::scalar(sql).toInt(); }
using TestDatabase::exec;

// The rows the purge's audit rows say went ("descrição: N" after the kind's text), summed by
// what they are.
QMap<QString, int> registradosNaAuditoria()
{
    QMap<QString, int> soma;
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec("select descricao from anormal where codigo = 15")) << qPrintable(q.lastError().text());
    static const QRegularExpression parte(QStringLiteral("([^;!:(]+): (\\d+)"));
    while (q.next()) {
        const QString texto = q.value(0).toString().remove(QStringLiteral("Exclusão de movimento "));
        for (auto it = parte.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            soma[m.captured(1).trimmed()] += m.captured(2).toInt();
        }
    }
    return soma;
}

class ExclusaoMovimentosTest : public ProgramaTeste<TdmzDados> {
protected:
    const QDate hoje{2026, 12, 14};
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        Clock::setSource([this] { return QDateTime(hoje, QTime(12, 0)); });
        using TestDatabase::exec;
        exec("insert into quarto (idquarto, nome, situacao) values (1, '101', 'O'), (2, '102', 'L')");
        exec("insert into hospede (idhospede, nome, vip) values (1, 'ANA', 'N')");
        // A closed stay of last year with its rows, and a stay still open since then.
        exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao, datahora) values "
             "(1, 2, 1, 'I', 0, '', '2025-06-10 11:00'), (2, 1, 1, 'A', 0, '', '2025-06-20 11:00')");
        for (int estada : {1, 2}) {
            exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data) "
                 "values (:c, 1, 1, 'ESTOQUE', 'AGUA', 1, 2, 2, '2025-06-10')", {{"c", estada}});
            exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values ('2025-06-10', 50, :c)",
                 {{"c", estada}});
            exec("insert into acompanha (cnthospedagem, nome) values (:c, 'BIA')", {{"c", estada}});
        }
        exec("insert into anormal (datahora, codigo, login) values ('2025-01-01', 1, 'ADMIN'), (:recente, 1, 'ADMIN')",
             {{"recente", QDateTime(hoje.addDays(-10), QTime(8, 0))}});
        exec("insert into caixa (datahora, valor, tipolanc, saldofinal, sinal, login) values ('2025-03-01', 10, 'A', 10, '+', 'ADMIN')");
        exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
             "values (1, '2025-03-01', 10, 10, 'ADMIN', 'F', '+'), (2, '2026-03-01', 5, 15, 'ADMIN', 'F', '+')");
        exec("insert into despesa (datagravacao, data, valor, pagamentorealizado, login) values "
             "(now(), '2025-05-01', 10, 'S', 'ADMIN'), (now(), '2025-05-01', 20, 'N', 'ADMIN')");
        // A paid expense that is an invoice's payable. Its key is far above those given to the rows
        // above: emptying a table keeps its counter, which goes on from the earlier tests' rows.
        exec("insert into despesa (iddespesa, datagravacao, data, valor, pagamentorealizado, login) "
             "values (100000, now(), '2025-05-01', 30, 'S', 'ADMIN')");
        exec("insert into notafiscal (idnotafiscal, numeronota, iddespesa) values (1, 10, 100000)");
        exec("insert into reserva (dtreserva, dtchegada, dtcancela, tipo, logincadastra) values "
             "(now(), '2025-07-01', null, 'R', 'ADMIN'), (now(), '2025-08-01', '2025-07-01', 'R', 'ADMIN'), "
             "(now(), '2027-01-10', null, 'R', 'ADMIN')");
    }
    void TearDown() override
    {
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
};

TEST_F(ExclusaoMovimentosTest, PurgesOnlyWhatNoLongerMovesBatchByBatch)
{
    // Batches of one row: every kind is purged over several.
    const auto r = ExclusaoMovimentos::exclui(dados->database(), "ADMIN", QDate(2025, 12, 31), ExclusaoMovimentos::tipos(), hoje, {}, 1);
    ASSERT_FALSE(r.erro.isValid()) << qPrintable(r.erro.message);
    // The open stay keeps its rows; the closed one goes with its consumption, advances, companions.
    EXPECT_EQ(conta("select group_concat(cnthospedagem) from hospedagem"), 2);
    EXPECT_EQ(conta("select count(*) from consumo where cnthospedagem = 2") + conta("select count(*) from adiantamento") +
                  conta("select count(*) from acompanha"),
              3);
    EXPECT_EQ(conta("select count(*) from consumo"), 1);
    EXPECT_EQ(conta("select count(*) from caixa"), 1) << "an open box is never purged";
    EXPECT_EQ(conta("select count(*) from caixageral where datahora > '2026-01-01'"), 1);
    EXPECT_EQ(conta("select count(*) from caixageral"), 1);
    EXPECT_EQ(conta("select count(*) from despesa where pagamentorealizado = 'N'"), 1);
    EXPECT_EQ(conta("select count(*) from despesa where iddespesa = 100000"), 1) << "an invoice keeps its payable";
    EXPECT_EQ(conta("select count(*) from despesa"), 2);
    EXPECT_EQ(conta("select count(*) from reserva"), 1);
    // The recent audit row stays; each batch recorded what it deleted, and a kind with nothing
    // to purge still wrote its row.
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 1"), 1);
    const QMap<QString, int> registrados = registradosNaAuditoria();
    for (const auto &e : r.excluidos)
        EXPECT_EQ(registrados.value(e.descricao), e.linhas) << qPrintable(e.descricao);
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 15 and descricao = 'Exclusão de movimento de chamadas!'"), 1);
    int hospedagens = -1;
    for (const auto &e : r.excluidos)
        if (e.descricao == "hospedagens encerradas")
            hospedagens = e.linhas;
    EXPECT_EQ(hospedagens, 1);
}

TEST_F(ExclusaoMovimentosTest, AuditLogKeepsNinetyDaysAndALimitAfterTodayIsRefused)
{
    const auto futuro = ExclusaoMovimentos::exclui(dados->database(), "ADMIN", hoje.addDays(1), {Tipo::Hospedagens}, hoje);
    EXPECT_FALSE(futuro.recusa.isEmpty());
    EXPECT_EQ(conta("select count(*) from hospedagem"), 2);

    const auto r = ExclusaoMovimentos::exclui(dados->database(), "ADMIN", hoje, {Tipo::Anormalidades}, hoje);
    ASSERT_FALSE(r.erro.isValid());
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 1"), 1) << "the last 90 days stay whatever the limit";
}

TEST_F(ExclusaoMovimentosTest, AUserWithoutTheRightIsRefusedByThePurgeItself)
{
    criaUsuario("CAIXA", "N");
    const auto r = ExclusaoMovimentos::exclui(dados->database(), "CAIXA", QDate(2025, 12, 31), ExclusaoMovimentos::tipos(), hoje);
    EXPECT_EQ(r.recusa, "Você não tem permissão para excluir movimentos. \rContate o gerente!");
    EXPECT_EQ(conta("select count(*) from hospedagem") + conta("select count(*) from despesa") + conta("select count(*) from anormal"),
              7);
}

TEST_F(ExclusaoMovimentosTest, BetweenBatchesThePurgeHoldsNothingAndADeskWritesItsAuditRow)
{
    exec("insert into anormal (datahora, codigo, login) select '2025-02-01' + interval seq hour, 2, 'ADMIN' from seq_1_to_9");
    const qlonglong purga = TestDatabase::scalar("select connection_id()").toLongLong();
    QSqlDatabase mesa = TestDatabase::otherWorkstation(QStringLiteral("mesa_exclusao"));
    QSqlQuery semEspera(mesa);
    ASSERT_TRUE(semEspera.exec("set session innodb_lock_wait_timeout = 0"));  // a held lock fails the insert at once
    int lotes = 0;
    const auto r = ExclusaoMovimentos::exclui(
        dados->database(), "ADMIN", QDate(2025, 12, 31), ExclusaoMovimentos::tipos(), hoje,
        [&](const ExclusaoMovimentos::Excluidos &) {
            ++lotes;
            // Another connection's transactions are the administrator's to see (PROCESS).
            QSqlQuery aberta(TestDatabase::administrator());
            aberta.prepare("select count(*) from information_schema.innodb_trx where trx_mysql_thread_id = ?");
            aberta.addBindValue(purga);
            ASSERT_TRUE(aberta.exec() && aberta.next()) << qPrintable(aberta.lastError().text());
            EXPECT_EQ(aberta.value(0).toInt(), 0) << "no transaction is left open between batches";
            QSqlQuery auditoria(mesa);
            EXPECT_TRUE(auditoria.exec("insert into anormal (datahora, codigo, descricao, login) values (now(), 3, 'mesa', 'RECEPCAO')"))
                << qPrintable(auditoria.lastError().text());
        },
        3);
    ASSERT_FALSE(r.erro.isValid()) << qPrintable(r.erro.message);
    EXPECT_GT(lotes, 10);
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 3"), lotes);
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 2"), 0);
    mesa = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("mesa_exclusao"));
}

// The rows the server reads for each kind follow the rows purged (100 of each table, in batches
// of 40; a stay's batch also looks for its rows in three tables), not the history kept after
// the limit (3000 of each).
TEST_F(ExclusaoMovimentosTest, ReadsFollowTheRowsPurgedNotTheHistoryKept)
{
    const char *historia[] = {
        "insert into anormal (datahora, codigo, login) select '%1' + interval seq minute, 1, 'ADMIN' from seq_1_to_%2",
        "insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal)"
        " select seq, '%1' + interval seq minute, 1, 1, 'ADMIN', 'F', '+' from seq_1_to_%2",
        "insert into reserva (dtreserva, dtchegada, dtcancela, tipo, logincadastra) select now(), '%1' + interval seq % 300 day,"
        " if(seq % 2, '%1' + interval seq % 300 day, null), 'R', 'ADMIN' from seq_1_to_%2",
        "insert into chamada (data) select '%1' + interval seq % 300 day from seq_1_to_%2",
        "insert into despesa (datagravacao, data, valor, pagamentorealizado, login)"
        " select now(), '%1' + interval seq % 300 day, 1, 'S', 'ADMIN' from seq_1_to_%2",
        "insert into ocorrencia (idhospede, data) select 1, '%1' + interval seq % 300 day from seq_1_to_%2",
        "insert into hospedagem (idquarto, idhospede, status, desconto, observacao, datahora)"
        " select 2, 1, 'I', 0, '', '%1' + interval seq minute from seq_1_to_%2",
    };
    for (const char *sql : historia) {
        exec(QString::fromLatin1(sql).arg("2025-01-01").arg(100));
        exec(QString::fromLatin1(sql).arg("2026-01-01").arg(3000));
    }
    // The kept year's expenses are invoices' payables: checking an expense reads its invoices only.
    exec("insert into notafiscal (numeronota, iddespesa) select iddespesa, iddespesa from despesa where data >= '2026-01-01'");
    QSqlDatabase db = dados->database();
    const auto lidas = [&db] {
        QSqlQuery q(db);
        q.exec("select sum(variable_value) from information_schema.session_status where variable_name like 'handler_read%'");
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    // Backwards: the cancelled reservations before the rest.
    for (auto tipo = ExclusaoMovimentos::tipos().crbegin(); tipo != ExclusaoMovimentos::tipos().crend(); ++tipo) {
        const qlonglong antes = lidas();
        const auto r = ExclusaoMovimentos::exclui(db, "ADMIN", QDate(2025, 12, 31), {*tipo}, hoje, {}, 40);
        ASSERT_FALSE(r.erro.isValid()) << qPrintable(r.erro.message);
        const qlonglong leu = lidas() - antes;
        int excluidas = 0;
        for (const auto &e : r.excluidos)
            excluidas += e.linhas;
        EXPECT_GE(excluidas, 50) << qPrintable(ExclusaoMovimentos::legenda(*tipo));
        EXPECT_LT(leu, 16 * excluidas + 100) << qPrintable(ExclusaoMovimentos::legenda(*tipo)) << ": " << excluidas << " rows purged";
    }
    EXPECT_EQ(conta("select count(*) from hospedagem where datahora >= '2026-01-01'"), 3000);
    EXPECT_EQ(conta("select count(*) from reserva where dtchegada between '2026-01-01' and '2026-12-31'"), 3000);
}

// A month holding a short-paid stay, a stay its company has not paid yet and one it has paid:
// the two with money still to come in stay with every row, and the result says why.
TEST_F(ExclusaoMovimentosTest, StaysWithMoneyStillToComeInAreKeptWithTheirRows)
{
    struct Caso {
        int estada;
        const char *como;
        const char *pagamento;  // the stay's receivable: "pago,forma", or none
        bool mantida;
    };
    const Caso casos[] = {
        {3, "totalgeral = 100, vlpago = 0", nullptr, true},                   // owes 100,00
        {4, "totalgeral = 1430, vlpago = 0", "N,CONVENIO", true},             // the company owes 1 430,00
        {5, "totalgeral = 300, vlpago = 300", "S,CONVENIO", false},           // the company paid
        {6, "totalgeral = 80, vlpago = 80", "S,DINHEIRO", false},             // settled at the desk
    };
    for (const Caso &c : casos) {
        const QVariantMap estada{{"c", c.estada}};
        exec(QStringLiteral("insert into hospedagem (cnthospedagem, idquarto, idhospede, status, desconto, observacao, recibonumero, "
                            "datahora) values (:c, 2, 1, 'I', 0, '', :c, '2025-06-2%1 10:00')").arg(c.estada),
             estada);
        exec(QStringLiteral("update hospedagem set %1 where cnthospedagem = :c").arg(QLatin1String(c.como)), estada);
        exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total, data) "
             "values (:c, 2, 1, 'ESTOQUE', 'AGUA', 1, 2, 2, '2025-06-20')", estada);
        exec("insert into adiantamento (dataadiantamento, valoradiantamento, cnthospedagem) values ('2025-06-20', 50, :c)", estada);
        exec("insert into acompanha (cnthospedagem, nome) values (:c, 'BIA')", estada);
        if (c.pagamento) {
            const QStringList p = QString::fromLatin1(c.pagamento).split(u',');
            exec("insert into receber (idhospede, recibonumero, data, pago, login, valor, formapagamento) "
                 "select 1, :c, '2025-06-20', :pago, 'ADMIN', totalgeral, :forma from hospedagem where cnthospedagem = :c",
                 {{"c", c.estada}, {"pago", p[0]}, {"forma", p[1]}});
        }
    }

    TfmExclui f;
    f.opcoes.value(Tipo::Hospedagens)->setChecked(true);
    f.edData->setText("30/06/2025");
    caixas().answerNextYes();
    f.btConfirmar->click();
    const QString resultado = caixas().lastText();
    EXPECT_TRUE(resultado.startsWith("Processo concluído!")) << qPrintable(resultado);
    EXPECT_TRUE(resultado.contains("hospedagens encerradas: 3")) << qPrintable(resultado);
    EXPECT_TRUE(resultado.contains("hospedagens não quitadas: 1")) << qPrintable(resultado);
    EXPECT_TRUE(resultado.contains("hospedagens de convênio que a conveniada ainda não pagou: 1")) << qPrintable(resultado);

    for (const Caso &c : casos) {
        const QVariantMap estada{{"c", c.estada}};
        EXPECT_EQ(TestDatabase::scalar("select count(*) from hospedagem where cnthospedagem = :c", estada).toInt(), c.mantida ? 1 : 0)
            << c.estada;
        EXPECT_EQ(TestDatabase::scalar("select (select count(*) from consumo where cnthospedagem = :c)"
                                       " + (select count(*) from adiantamento where cnthospedagem = :c)"
                                       " + (select count(*) from acompanha where cnthospedagem = :c)",
                                       estada)
                      .toInt(),
                  c.mantida ? 3 : 0)
            << c.estada;
    }
    // What they still owe is still there to be received.
    EXPECT_EQ(TestDatabase::scalar("select sum(saldo) from vw_quitacao_hospedagem").toString(), "1530.00");
    EXPECT_EQ(conta("select count(*) from receber where pago = 'N' and formapagamento = 'CONVENIO'"), 1);
    const QMap<QString, int> registrados = registradosNaAuditoria();
    EXPECT_EQ(registrados.value("hospedagens encerradas"), 3);
    EXPECT_EQ(registrados.value("mantidas, hospedagens não quitadas"), 1);
}

// The purge's connection is killed inside its third batch of the general cash: once the second
// batch committed, another workstation holds one of the third's rows and kills the purge when
// its delete waits for it. The two batches that committed are in the audit log, row for row.
TEST_F(ExclusaoMovimentosTest, APurgeKilledBetweenBatchesLeavesEveryDeletedRowInTheAuditLog)
{
    // With the row of 03-01, batches of three end at 02:00, 05:00 and 08:00.
    exec("insert into caixageral (idcaixa, datahora, valor, saldofinal, login, tipolanc, sinal) "
         "select 10 + seq, '2025-04-01' + interval seq hour, 100, 100 * seq, 'ADMIN', 'E', '+' from seq_1_to_9");
    const int antes = conta("select count(*) from caixageral");
    const qlonglong purga = TestDatabase::scalar("select connection_id()").toLongLong();
    std::unique_ptr<EstacaoConcorrente> mesa;
    int lotes = 0;
    const auto r = ExclusaoMovimentos::exclui(
        dados->database(), "ADMIN", QDate(2025, 12, 31), {Tipo::Caixa}, hoje,
        [&](const ExclusaoMovimentos::Excluidos &) {
            if (++lotes != 2)
                return;
            mesa = std::make_unique<EstacaoConcorrente>(
                QStringList{"select * from caixageral where datahora = '2025-04-01 07:00' for update"}, "delete%caixageral%",
                QStringList{QStringLiteral("kill %1").arg(purga)});
            EXPECT_TRUE(mesa->ok());
        },
        3);
    ASSERT_TRUE(mesa) << "the purge ran two batches";
    mesa.reset();
    ASSERT_TRUE(r.erro.isValid()) << "the purge was stopped";
    const int excluidas = antes - conta("select count(*) from caixageral");
    EXPECT_EQ(excluidas, 6) << "the batch killed rolled back";
    EXPECT_EQ(registradosNaAuditoria().value("lançamentos do caixa geral"), excluidas);
}

// A batch's audit row is written by the batch's own transaction: the purge's connection killed
// while that row waits leaves the batch's rows where they were and no audit row, and the window
// says the connection was lost and nothing of it was written. The audit row waits because its
// login must be a user (a foreign key this test adds) whose row another workstation holds.
TEST_F(ExclusaoMovimentosTest, ABatchKilledAtItsAuditRowKeepsItsRows)
{
    TestDatabase::execAsAdministrator("alter table anormal add constraint fk_teste_auditoria foreign key (login) references permisso (login)");
    struct SemChave {
        ~SemChave() { TestDatabase::execAsAdministrator("alter table anormal drop foreign key fk_teste_auditoria"); }
    } semChave;
    const int antes = conta("select count(*) from caixageral");
    TfmExclui f;
    f.opcoes.value(Tipo::Caixa)->setChecked(true);
    f.edData->setText("31/12/2025");
    caixas().answerNextYes();
    {
        const auto outra = derrubaNoMeio({"select * from permisso where login = 'ADMIN' for update"}, "insert into anormal%");
        f.btConfirmar->click();
        EXPECT_TRUE(outra->ok());
    }
    EXPECT_EQ(conta("select count(*) from caixageral"), antes) << "the batch's delete went back with its audit row";
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 15"), 0);
    EXPECT_EQ(caixas().lastText(), "A exclusão parou. Foram excluídos:\nlançamentos do caixa geral: 0\n\n" + FalhasDoServidor::conexaoCaiu);
}

TEST_F(ExclusaoMovimentosTest, WindowAsksChecksAndReports)
{
    TfmExclui f;
    f.btConfirmar->click();
    EXPECT_TRUE(caixas().saw("É preciso escolher uma das opções a excluir"));
    f.opcoes.value(Tipo::Despesas)->setChecked(true);
    f.edData->setText("31/02/2025");
    f.btConfirmar->click();
    EXPECT_TRUE(caixas().saw("Data inválida!"));
    caixas().clear();
    f.edData->setText(hoje.addDays(1).toString("dd/MM/yyyy"));
    f.btConfirmar->click();
    EXPECT_EQ(caixas().texts(), QStringList{"A data limite não pode ser posterior a hoje."}) << "refused before the question";
    f.edData->setText("31/12/2025");
    caixas().answerNextNo();
    f.btConfirmar->click();
    EXPECT_EQ(conta("select count(*) from despesa"), 3);
    caixas().answerNextYes();
    f.btConfirmar->click();
    EXPECT_TRUE(caixas().lastText().startsWith("Processo concluído!")) << qPrintable(caixas().lastText());
    EXPECT_TRUE(caixas().lastText().contains("despesas pagas: 1"));
    EXPECT_EQ(conta("select count(*) from despesa"), 2);
}

} // namespace

