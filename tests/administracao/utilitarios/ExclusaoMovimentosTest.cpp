#include "Clock.h"
#include "ProgramaTeste.h"
#include "inicio/TdmzDados.h"
#include "utilitarios/ExclusaoMovimentos.h"
#include "utilitarios/TfmExclui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ExclusaoMovimentos::Tipo;

int conta(const char *sql) { return TestDatabase::scalar(sql).toInt(); }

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

TEST_F(ExclusaoMovimentosTest, PurgesOnlyWhatNoLongerMovesInOneGo)
{
    const auto r = ExclusaoMovimentos::exclui(dados->database(), QDate(2025, 12, 31), ExclusaoMovimentos::tipos(), hoje);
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
    EXPECT_EQ(conta("select count(*) from despesa"), 1);
    EXPECT_EQ(conta("select count(*) from reserva"), 1);
    // The recent audit row stays, and each kind wrote its own.
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 1"), 1);
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 15"), 8);
    int hospedagens = -1;
    for (const auto &e : r.excluidos)
        if (e.descricao == "hospedagens encerradas")
            hospedagens = e.linhas;
    EXPECT_EQ(hospedagens, 1);
}

TEST_F(ExclusaoMovimentosTest, AuditLogKeepsNinetyDaysAndALimitAfterTodayIsRefused)
{
    const auto futuro = ExclusaoMovimentos::exclui(dados->database(), hoje.addDays(1), {Tipo::Hospedagens}, hoje);
    EXPECT_FALSE(futuro.recusa.isEmpty());
    EXPECT_EQ(conta("select count(*) from hospedagem"), 2);

    const auto r = ExclusaoMovimentos::exclui(dados->database(), hoje, {Tipo::Anormalidades}, hoje);
    ASSERT_FALSE(r.erro.isValid());
    EXPECT_EQ(conta("select count(*) from anormal where codigo = 1"), 1) << "the last 90 days stay whatever the limit";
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
    f.edData->setText("31/12/2025");
    caixas().answerNextNo();
    f.btConfirmar->click();
    EXPECT_EQ(conta("select count(*) from despesa"), 2);
    caixas().answerNextYes();
    f.btConfirmar->click();
    EXPECT_TRUE(caixas().lastText().startsWith("Processo concluído!")) << qPrintable(caixas().lastText());
    EXPECT_TRUE(caixas().lastText().contains("despesas pagas: 1"));
    EXPECT_EQ(conta("select count(*) from despesa"), 1);
}

} // namespace

