#include "Clock.h"
#include "DataSet.h"
#include "DialogDriver.h"
#include "OperacaoSemResposta.h"
#include "ProgramaTeste.h"
#include "caixa/AbaCaixa.h"
#include "caixa/TfmSangria.h"
#include "checkout/AdiantamentoHospedagem.h"
#include "checkout/TfmAdiantamento.h"
#include "consumo/AbaConsumo.h"
#include "consumo/TfmDespGerais.h"
#include "reservas/ProcessamentoReservas.h"
#include "dialogos/EditValor.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

// A stay in room 101, the cash open with 500,00, a payment form and a withdrawal reason.
class OperacoesSemRespostaTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        dados->DescricaoQuarto = QStringLiteral("Quarto");
        hospede = inserido("insert into hospede (nome, vip, desconto, descontohospedagem) values ('JOAO', 'N', 0, 0)");
        quarto = inserido("insert into quarto (nome, situacao, descricao) values ('101', 'O', 'Quarto')");
        cnt = inserido("insert into hospedagem (idquarto, idhospede, entrada, status, recibonumero, desconto, vldiaria, observacao)\n"
                       "values (:q, :h, '2024-03-10 09:00:00', 'A', 7, 0, 100, '')",
                       {{"q", quarto}, {"h", hospede}});
        idForma = inserido("insert into formapagamento (descricao) values ('DINHEIRO')");
        TestDatabase::exec("insert into motivosangria (idmotivo, motivo) values (1, 'TROCO')");
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login)\n"
                           "values (now(), 500, 'Abertura do caixa', 'A', 500, '+', 'ADMIN')");
        Clock::setSource([] { return QDateTime(QDate(2024, 3, 12), QTime(12, 30)); });
        adiantamentos = std::make_unique<TfmAdiantamento>();
        adiantamentos->NomeQuarto = QStringLiteral("101");
        adiantamentos->setHospedagem(cnt);
        pagina = std::make_unique<QWidget>();
        aba = std::make_unique<AbaCaixa>(pagina.get(), pagina.get());
    }
    void TearDown() override
    {
        aba.reset();
        pagina.reset();
        adiantamentos.reset();
        Clock::setSource({});
        ProgramaTeste::TearDown();
    }
    static int inserido(const QString &sql, const QVariantMap &valores = {})
    {
        TestDatabase::exec(sql, valores);
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    // Counted by another workstation: the program's own connection may be out of reach.
    static int linhas(const char *sql)
    {
        QSqlQuery q(TestDatabase::otherWorkstation());
        return q.exec(QString::fromUtf8(sql)) && q.next() ? q.value(0).toInt() : -1;
    }
    // "Confirma" on an advance of 100,00 in cash.
    void adianta()
    {
        adiantamentos->Edit1->setText(QStringLiteral("DINHEIRO"));
        adiantamentos->Edit2->setText(QString::number(idForma));
        adiantamentos->edValor->setText(QStringLiteral("100,00"));
        caixas().answerNextYes();
        adiantamentos->Button2->click();
    }
    // "Sangria" of 60,00 on the cash tab.
    void retira()
    {
        DialogDriver::whenShown<TfmSangria>([](TfmSangria *s) {
            s->Ed_Valor->setText(QStringLiteral("60,00"));
            s->DBLookupComboBox1->setCurrentIndex(0);
            s->Ed_Motivo->setPlainText(QStringLiteral("troco"));
            s->Button2->click();
            if (s->isVisible())
                s->Button1->click();
        });
        aba->Button3Click();
    }
    // "Apagar" on the advance listed first.
    void apagaAdiantamento()
    {
        adiantamentos->qyAdiantamento->first();
        caixas().answerNextYes();
        adiantamentos->Cancela1Click();
    }
    int sangriasNoLivro() const
    {
        DataSet &livro = *dados->qyCaixa;
        int n = 0;
        for (int linha = 0; linha < livro.recordCount(); ++linha)
            n += livro.valueAt(linha, livro.fieldIndex("memorando")).toString().startsWith("Sangria");
        return n;
    }

    static constexpr const char *sangrias = "select (select count(*) from sangrias) + (select count(*) from caixa where memorando like 'Sangria%')";
    int hospede = 0, quarto = 0, cnt = 0, idForma = 0;
    std::unique_ptr<QWidget> pagina;
    std::unique_ptr<TfmAdiantamento> adiantamentos;
    std::unique_ptr<AbaCaixa> aba;
};

// An operation whose commit lost its answer while the server could not be reached is not done
// again when it is repeated once the server answers: the person is told it was written, with the
// window's list showing it, and only doing it once more (knowing that) does it again. The money
// is counted by another workstation.
TEST_F(OperacoesSemRespostaTest, AnOperationLeftUndecidedIsToldWrittenBeforeItIsRepeated)
{
    const struct Caso {
        const char *nome;
        const char *armaApos;               // the operation's last write before its COMMIT
        std::function<void()> faz;          // as the person does it
        const char *dinheiro;               // the rows it writes, counted
        int depoisDeUma;                    // that count once it is done
        std::function<int()> naLista;       // the same count as the window's list shows it
        bool repetivel;                     // still there to be done again
        std::function<QString()> nomeada;   // how the box names it
    } casos[] = {
        {"adiantamento", "^insert into adiantamento", [this] { adianta(); },
         "select (select count(*) from adiantamento) + (select count(*) from caixa where memorando like 'Pagamento antecipado%')", 2,
         [this] { return 2 * adiantamentos->qyAdiantamento->recordCount(); }, true,
         [] { return QStringLiteral("A operação de adiantamento de R$ 100,00 do quarto 101"); }},
        {"sangria", "^insert into caixa", [this] { retira(); },
         "select (select count(*) from sangrias) + (select count(*) from caixa where memorando like 'Sangria%')", 2,
         [this] { return 2 * sangriasNoLivro(); }, true,
         [] { return QStringLiteral("A sangria Nº%1 de R$ 60,00").arg(TestDatabase::scalar("select max(idsangria) from sangrias").toInt()); }},
        {"exclusão de adiantamento", "^delete from adiantamento", [this] { apagaAdiantamento(); },
         "select count(*) from adiantamento", 0, [this] { return adiantamentos->qyAdiantamento->recordCount(); }, false,
         [] { return QStringLiteral("A exclusão do adiantamento de R$ 100,00"); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (&c != casos) {
            TearDown();
            SetUp();
        }
        if (!c.repetivel) {
            adianta();
            ASSERT_EQ(adiantamentos->qyAdiantamento->recordCount(), 1);
        }
        OperacaoSemResposta::feitaSemRespostaERepetida(QString::fromLatin1(c.armaApos), c.faz, [&c] { return linhas(c.dinheiro); },
                                                       c.depoisDeUma, [&c] { return OperacaoSemResposta::gravada(c.nomeada()); });
        EXPECT_EQ(c.naLista(), c.depoisDeUma) << "the window's list shows it";
        if (!c.repetivel)
            continue;
        caixas().clear();
        c.faz();
        EXPECT_EQ(linhas(c.dinheiro), 2 * c.depoisDeUma) << "done again by a person who knows";
    }
}

// The withdrawal's answer is lost; once the server answers, the program processes the reservations
// and polls on its own: neither takes that answer, which the cash tab gives, naming the withdrawal,
// when the person does it again there, and nothing is written twice.
TEST_F(OperacoesSemRespostaTest, AnUndecidedOperationsAnswerWaitsForItsWindowWhateverRanMeanwhile)
{
    const int livre = inserido("insert into quarto (nome, situacao, descricao) values ('102', 'D', 'Quarto')");
    TestDatabase::exec("insert into reserva (idreserva, idquarto, dtreserva, dtchegada, dtsaida, idhospede, tipo, logincadastra)\n"
                       "values (1, :q, '2024-03-01', '2024-03-12', '2024-03-14', :h, 'R', 'ADMIN')",
                       {{"q", livre}, {"h", hospede}});
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into caixa"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        caixas().clear();
        retira();
        EXPECT_TRUE(rede.cortou());
        EXPECT_TRUE(caixas().texts().contains("Sangria Sem Resposta Do Servidor !!\n" + FalhasDoServidor::conexaoCaiuSemResposta))
            << "its heading says what is known: " << caixas().texts().join(" | ").toStdString();
        EXPECT_EQ(linhas(sangrias), 2) << "the server did it";
        // The server answers but cannot tell yet what became of the withdrawal: the processing
        // waits, without a word on a tab where the person did nothing.
        TestDatabase::execAsAdministrator("rename table gravacaoconfirmada to gravacaoconfirmada_fora");
        rede.volta();
        caixas().clear();
        ProcessamentoReservas::ProcessaReservas(QDateTime(QDate(2024, 3, 12), QTime(23, 59)));
        EXPECT_EQ(caixas().texts(), QStringList()) << "nothing told while it is unknown";
        EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", livre}}).toString(), "D")
            << "nothing written while it is unknown";
        TestDatabase::execAsAdministrator("rename table gravacaoconfirmada_fora to gravacaoconfirmada");
        ProcessamentoReservas::ProcessaReservas(QDateTime(QDate(2024, 3, 12), QTime(23, 59)));
        EXPECT_EQ(TestDatabase::scalar("select situacao from quarto where idquarto = :q", {{"q", livre}}).toString(), "R")
            << "the reservations processed";
        SqlQuery poll(dados->database(), QStringLiteral("select count(*) from quarto where situacao = 'O'"));
        EXPECT_TRUE(poll.exec());
        EXPECT_EQ(caixas().texts(), QStringList()) << "nothing told where nothing was done";
        retira();
    }
    const int numero = TestDatabase::scalar("select max(idsangria) from sangrias").toInt();
    EXPECT_TRUE(caixas().texts().contains(OperacaoSemResposta::gravada(QStringLiteral("A sangria Nº%1 de R$ 60,00").arg(numero))))
        << caixas().texts().join(" | ").toStdString();
    EXPECT_EQ(linhas(sangrias), 2) << "not done twice";
    EXPECT_EQ(2 * sangriasNoLivro(), 2) << "the tab's book shows it";
}

// A withdrawal whose COMMIT reached the server just before the network fell silent is headed as
// one without the server's answer, as when the connection drops: it may have been written.
TEST_F(OperacoesSemRespostaTest, AWithdrawalLeftUndecidedBySilenceIsHeadedAsUnanswered)
{
    RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into caixa"), RespostaPerdida::Perde::Retida);
    caixas().clear();
    caixas().whileOpen(FalhasDoServidor::servidorSemRespostaIncerta, [&rede] { rede.volta(); });
    retira();
    EXPECT_TRUE(rede.cortou());
    EXPECT_TRUE(caixas().texts().contains("Sangria Sem Resposta Do Servidor !!\n" + FalhasDoServidor::servidorSemRespostaIncerta))
        << caixas().texts().join(" | ").toStdString();
}

// Two windows each leave an operation undecided: the withdrawal's answer is lost, and once the
// server has answered (the withdrawal written) a general charge's answer on the consumption tab is
// lost too. Each keeps its own answer: the withdrawal done again is refused, naming its number,
// and written once; the charge is told on the consumption tab, never on the cash tab.
TEST_F(OperacoesSemRespostaTest, EveryUndecidedOperationKeepsItsAnswerForItsWindow)
{
    AbaConsumo consumo;
    consumo.show();
    consumo.mostra();
    caixas().clear();
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into caixa"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        retira();
        EXPECT_TRUE(rede.cortou());
    }
    EXPECT_EQ(linhas(sangrias), 2) << "the server did it";
    SqlQuery poll(dados->database(), QStringLiteral("select count(*) from quarto where situacao = 'O'"));
    EXPECT_TRUE(poll.exec()) << "the server answers";
    const char *lancamento = "select count(*) from consumo where descricao = 'CORTE DOIS' and total = 12.34";
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into consumo"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        DialogDriver::whenShown<TfmDespGerais>([](TfmDespGerais *d) {
            d->edDescricao->setText(QStringLiteral("CORTE DOIS"));
            d->edValor->setText(QStringLiteral("12,34"));
            d->btConfirma->click();
        });
        consumo.SpeedButton1->click();
        EXPECT_TRUE(rede.cortou());
        EXPECT_EQ(linhas(lancamento), 1) << "the server did it";
        rede.volta();
        caixas().clear();
        retira();
    }
    const int numero = TestDatabase::scalar("select max(idsangria) from sangrias").toInt();
    EXPECT_EQ(caixas().texts().filter("sangria"), QStringList{OperacaoSemResposta::gravada(QStringLiteral("A sangria Nº%1 de R$ 60,00").arg(numero))})
        << caixas().texts().join(" | ").toStdString();
    EXPECT_EQ(caixas().texts().filter("CORTE DOIS"), QStringList()) << "not told on the cash tab";
    EXPECT_EQ(linhas(sangrias), 2) << "not done twice";

    caixas().clear();
    const QModelIndex quartoMostrado = consumo.DBGrid4->model()->index(0, 0);
    QTest::mouseClick(consumo.DBGrid4->viewport(), Qt::LeftButton, {}, consumo.DBGrid4->visualRect(quartoMostrado).center());
    EXPECT_EQ(caixas().texts(), QStringList{"A gravação do consumo \"CORTE DOIS\", que ficou sem resposta do servidor, foi gravada."});
    EXPECT_EQ(linhas(lancamento), 1);
}

// A posting's deletion whose answer is lost: an operation of another window meanwhile goes on
// without that answer, which the consumption tab gives, naming the posting, with the room's other
// postings shown again when the person clicks the room again.
TEST_F(OperacoesSemRespostaTest, APostingsUndecidedDeletionIsToldInTheConsumptionTab)
{
    const auto posta = [this](const char *descricao, double valor) {
        TestDatabase::exec("insert into consumo (cnthospedagem, idquarto, idhospede, tipo, descricao, quantidade, unitario, total)\n"
                           "values (:c, :q, :h, 'GERAL', :d, 1, :v, :v)",
                           {{"c", cnt}, {"q", quarto}, {"h", hospede}, {"d", descricao}, {"v", valor}});
    };
    posta("LAVANDERIA", 12.5);
    posta("ESTACIONAMENTO", 30);
    AbaConsumo consumo;
    consumo.show();
    consumo.mostra();
    DataSet &linhasConsumo = *dados->qyConsumo;
    ASSERT_TRUE(linhasConsumo.locate("descricao", QStringLiteral("LAVANDERIA")));
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^delete from consumo"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        caixas().answerNextYes();
        consumo.Excluiratual1Click();
        EXPECT_TRUE(rede.cortou());
        EXPECT_EQ(consumo.lbConsumo->text(), "Total não lido");
        rede.volta();
        caixas().clear();
        adianta();
        EXPECT_EQ(linhas("select count(*) from adiantamento"), 1) << "the other window's operation goes on";
        EXPECT_EQ(caixas().texts().filter("LAVANDERIA"), QStringList()) << "not told there";
        caixas().clear();
        const QModelIndex quartoMostrado = consumo.DBGrid4->model()->index(0, 0);
        QTest::mouseClick(consumo.DBGrid4->viewport(), Qt::LeftButton, {}, consumo.DBGrid4->visualRect(quartoMostrado).center());
    }
    EXPECT_EQ(caixas().texts(), QStringList{"A exclusão de \"LAVANDERIA\" de R$ 12,50, que ficou sem resposta do servidor, foi gravada."});
    ASSERT_EQ(linhasConsumo.recordCount(), 1);
    EXPECT_EQ(linhasConsumo.value("descricao").toString(), "ESTACIONAMENTO");
    EXPECT_EQ(consumo.lbConsumo->text(), "R$ 30,00");
    EXPECT_EQ(linhas("select count(*) from consumo"), 1);
}

} // namespace
