#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "ConfereRegras.h"
#include "EstacaoConcorrente.h"
#include "FalhasDoServidor.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "RespostaPerdida.h"
#include "Sql.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPrecDir.h"
#include "financeiro/TfmContasAPag.h"
#include "financeiro/TfmContasARec.h"
#include "financeiro/TfmPcDespesas.h"
#include "financeiro/TfmSubGrupo.h"
#include "hospede/OperacoesHospede.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

using Botao = DataSetNavigator::Button;

Money reais(int r) { return Money::fromCents(qint64(r) * 100); }

class DespesasTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        ProgramaTeste::SetUp();
        TestDatabase::exec("insert into grupo (idgrupo, descricao) values (1, 'ADMINISTRATIVO')");
        TestDatabase::exec("insert into subgrupo (idsubgrupo, descricao, idgrupo) values (1, 'ENERGIA ELETRICA', 1)");
        hoje = Clock::today();
    }
    static int linhas(const char *sql) { return TestDatabase::scalar(QString::fromUtf8(sql)).toInt(); }
    // Each cash row's balance is the previous one's plus or minus its value, an opening starting it.
    static void esperaCadeiaDoCaixa()
    {
        QSqlQuery q(TestDatabase::connection());
        q.exec("select tipolanc, sinal, valor, saldofinal from caixa order by login, idcaixa");
        Money saldo;
        while (q.next()) {
            const Money valor = Money::fromVariant(q.value(2));
            saldo = q.value(0).toString() == "A" ? valor : (q.value(1).toString() == "-" ? saldo - valor : saldo + valor);
            EXPECT_EQ(Money::fromVariant(q.value(3)), saldo);
        }
    }
    static void abreCaixa(int valor)
    {
        TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                           "values (now(), :v, 'Abertura do caixa', 'A', :v, '+', 'ADMIN')",
                           {{"v", valor}});
    }
    static void abreCaixaCom(int valor)
    {
        DialogDriver::whenShown<TfmPrecDir>([valor](TfmPrecDir *d) {
            d->Edit1->setValor(reais(valor));
            d->Button2Click();
        });
    }
    void posta(TfmPcDespesas &f, const QDate &data, Money valor)
    {
        f.escolheSubgrupo = [] { return TfmPcDespesas::Subgrupo{1, QStringLiteral("ENERGIA ELETRICA")}; };
        f.DBNavigator1->click(Botao::Insert);
        ASSERT_EQ(f.edDescricao->text(), "ENERGIA ELETRICA");
        EXPECT_EQ(f.EdData->text(), hoje.toString("dd/MM/yyyy"));
        f.qyDespesa->field("data").setValue(data);
        f.qyDespesa->field("valor").setValue(valor.toVariant());
        f.DBNavigator1->click(Botao::Post);
    }
    QDate hoje;
};

TEST_F(DespesasTest, SubgroupNeedsItsGroup)
{
    TfmSubGrupo f;
    ASSERT_EQ(f.edGrupo->count(), 1);
    f.DBNavigator1->click(Botao::Insert);
    f.qySubGrupo->field("descricao").setValue("AGUA");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().saw("Informar o grupo!"));
    EXPECT_EQ(linhas("select count(*) from subgrupo"), 1);
    ASSERT_EQ(f.qySubGrupo->state(), DataSetState::Insert) << "the description typed waits for its group";
    EXPECT_EQ(f.qySubGrupo->field("descricao").asString(), "AGUA");
    f.edGrupo->setCurrentIndex(0);
    emit f.edGrupo->activated(0);
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(linhas("select count(*) from subgrupo where descricao = 'AGUA' and idgrupo = 1"), 1);
}

TEST_F(DespesasTest, ExpenseDatedTodayIsPaidThroughTheCashBoxLaterOnesStayOpen)
{
    TfmPcDespesas f;
    EXPECT_TRUE(f.lbTotal->text().isEmpty()) << "an empty table shows no totals";
    EXPECT_FALSE(f.DBNavigator1->button(Botao::Edit)->isHidden());

    // The cash box is closed and the user declines to open it: saved, still open.
    caixas().answerNextNo();
    posta(f, hoje, reais(30));
    EXPECT_TRUE(caixas().saw("É preciso abrir o caixa antes para lançar o pagamento.\rDeseja abrir o caixa agora?"));
    EXPECT_EQ(linhas("select count(*) from despesa where pagamentorealizado = 'N'"), 1);
    EXPECT_EQ(linhas("select count(*) from caixa"), 0);

    // Opened on demand with 100: the payment is an exit of the new balance, dated now.
    abreCaixaCom(100);
    posta(f, hoje, Money::fromCents(1250));
    EXPECT_EQ(linhas("select count(*) from despesa where pagamentorealizado = 'S' and valor = 12.50"), 1);
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(memorando, '=', saldofinal) order by idcaixa) from caixa").toString(),
              "Abertura do caixa=100.00,Pagamento energia eletrica=87.50");
    EXPECT_EQ(f.lbPagamento->text(), "Pagamento realizado") << "the list stays on the expense just saved";
    EXPECT_EQ(f.qyDespesa->field("valor").asMoney(), Money::fromCents(1250));

    // Next week: an account payable.
    posta(f, hoje.addDays(7), reais(200));
    EXPECT_EQ(linhas("select count(*) from despesa where pagamentorealizado = 'N'"), 2);
    EXPECT_EQ(linhas("select count(*) from caixa"), 2);
    EXPECT_EQ(f.lbDespesas->text(), "Despesas : desde " + TfmPcDespesas::inicioDaLista().toString("dd/MM/yyyy") + " :");
    EXPECT_EQ(f.lbTotal->text(), "R$ 242,50");

    // Saving a change of a dated-today open expense never pays it.
    ASSERT_TRUE(f.qyDespesa->locate("iddespesa", TestDatabase::scalar("select min(iddespesa) from despesa")));
    f.DBNavigator1->click(Botao::Edit);
    EXPECT_TRUE(f.DBEdit2->isEnabled());
    f.qyDespesa->field("obs").setValue("CONTA DE MAIO");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_FALSE(f.DBEdit2->isEnabled());
    EXPECT_EQ(linhas("select count(*) from despesa where obs = 'CONTA DE MAIO' and pagamentorealizado = 'N'"), 1);
    EXPECT_EQ(linhas("select count(*) from caixa"), 2);

    // With diretocaixa "S" the user is asked, and No leaves it open.
    TestDatabase::exec("update config set diretocaixa = 'S'");
    caixas().answerNextNo();
    posta(f, hoje, reais(5));
    EXPECT_TRUE(caixas().saw("Deseja lançar este pagamento direto para o caixa?"));
    EXPECT_EQ(linhas("select count(*) from caixa"), 2);

    // "&Soma": today's expenses only (both ends of the period included).
    const QString dia = hoje.toString("dd/MM/yyyy");
    f.pedeTexto = [dia](const QString &, const QString &) { return std::optional<QString>(dia); };
    f.SomaClick();
    EXPECT_EQ(f.lbDespesas->text(), "Despesas : " + dia + " a " + dia + " :");
    EXPECT_EQ(f.lbTotal->text(), "R$ 47,50");

    // The list starts at the first day of the previous month, and its total with it.
    const int listadas = f.qyDespesa->recordCount();
    TestDatabase::exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
                       "values (now(), :d, 'ANTIGA', 1000, 'S', 'ADMIN')",
                       {{"d", TfmPcDespesas::inicioDaLista().addDays(-1)}});
    f.AtualizaDespesas();
    EXPECT_EQ(f.qyDespesa->recordCount(), listadas);
    EXPECT_EQ(f.lbTotal->text(), "R$ 247,50");
    esperaCadeiaDoCaixa();
}

TEST_F(DespesasTest, MissingSubgroupAndAmountsNotAboveZeroAreRefused)
{
    TfmPcDespesas f;
    f.escolheSubgrupo = [] { return std::nullopt; };
    f.DBNavigator1->click(Botao::Insert);
    EXPECT_TRUE(caixas().saw("Informe o subgrupo!"));
    f.qyDespesa->field("valor").setValue("10.00");
    f.DBNavigator1->click(Botao::Post);
    EXPECT_TRUE(caixas().saw("Campo descriçao não pode ficar em branco"));
    EXPECT_EQ(f.qyDespesa->state(), DataSetState::Insert) << "kept for the account to be chosen";
    f.DBNavigator1->click(Botao::Cancel);

    f.escolheSubgrupo = [] { return TfmPcDespesas::Subgrupo{1, QStringLiteral("ENERGIA ELETRICA")}; };
    f.DBNavigator1->click(Botao::Insert);
    f.DBNavigator1->click(Botao::Post);  // the chooser left the amount at 0
    EXPECT_TRUE(caixas().saw("O valor precisa ser maior que zero."));
    EXPECT_EQ(f.qyDespesa->state(), DataSetState::Insert);
    f.DBNavigator1->click(Botao::Cancel);
    EXPECT_EQ(linhas("select count(*) from despesa"), 0);
    EXPECT_EQ(linhas("select count(*) from caixa"), 0);
}

// A new expense typed as a bookkeeper does: the amount, then a date typed over the proposed one,
// saved with the navigator's ✓, which takes no focus (the date box is never left). The row takes
// what the boxes show when the save is asked; a text that is no date or no amount stops the save
// with nothing written or paid, and a past date is asked about before anything is.
class LancamentoDigitadoTest : public DespesasTest {
protected:
    void SetUp() override
    {
        DespesasTest::SetUp();
        // The proposed date whose digits the typing goes over.
        Clock::setSource([] { return QDateTime(QDate(2026, 12, 5), QTime(9, 0)); });
        hoje = Clock::today();
        abreCaixa(100);
        f.emplace();
        f->escolheSubgrupo = [] { return TfmPcDespesas::Subgrupo{1, QStringLiteral("ENERGIA ELETRICA")}; };
    }
    void TearDown() override
    {
        f.reset();
        Clock::setSource({});
        DespesasTest::TearDown();
    }
    void novaDespesa(const QString &data, const QString &valor = QStringLiteral("12,34"))
    {
        f->DBNavigator1->click(Botao::Insert);
        DigitacaoPessoa::digita(f->edValor, valor);
        DigitacaoPessoa::sobrescreve(f->EdData, data);
    }
    void grava() { f->DBNavigator1->button(Botao::Post)->click(); }
    static QString gravadas() { return TestDatabase::scalar("select group_concat(concat(data, '=', valor, '=', pagamentorealizado)) from despesa").toString(); }
    std::optional<TfmPcDespesas> f;
};

// An expense paid from the cash whose save lost its answer after the server wrote it is saved and
// paid once: shown as after a save, or, while the server is out of reach, told as undecided with
// no word on its payment, and found written by the next ✓. Another ✓ writes nothing more.
TEST_F(LancamentoDigitadoTest, AnExpenseWhoseAnswerIsLostIsPaidOnce)
{
    for (const auto depois : {RespostaPerdida::Depois::Responde, RespostaPerdida::Depois::ForaDoAlcance}) {
        const bool fora = depois == RespostaPerdida::Depois::ForaDoAlcance;
        SCOPED_TRACE(fora ? "out of reach after it" : "answering after it");
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from despesa");
        abreCaixa(100);
        novaDespesa(QStringLiteral("05122026"), QStringLiteral("45,90"));
        caixas().clear();
        {
            RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into caixa"), RespostaPerdida::Perde::Resposta, depois);
            grava();
            EXPECT_TRUE(rede.cortou());
            if (fora) {
                EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::conexaoCaiuSemResposta});
                EXPECT_EQ(f->qyDespesa->state(), DataSetState::Insert);
                EXPECT_EQ(f->edValor->text(), "45,90");
                EXPECT_EQ(f->lbPagamento->text(), "") << "whether it was paid is not known yet";
                rede.volta();
                caixas().clear();
                grava();
                EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::gravacaoSemRespostaFeita});
            } else {
                EXPECT_EQ(caixas().texts(), QStringList{});
            }
        }
        EXPECT_FALSE(f->qyDespesa->isEditing());
        EXPECT_EQ(f->lbPagamento->text(), "Pagamento realizado");
        grava();
        EXPECT_EQ(gravadas().toStdString(), "2026-12-05=45.90=S");
        EXPECT_EQ(linhas("select count(*) from caixa where sinal = '-' and valor = 45.90"), 1);
        esperaCadeiaDoCaixa();
    }
}

// An expense whose save lost its answer while the server could not be reached, cancelled (as a
// person told to check first does) and typed again, is not paid twice: the new save asks first,
// the list shows the expense written with its payment, and what was typed again waits, written
// only when saved once more.
TEST_F(LancamentoDigitadoTest, ACancelledUndecidedExpenseIsNotPaidAgainWhenTypedAgain)
{
    novaDespesa(QStringLiteral("05122026"), QStringLiteral("45,93"));
    {
        RespostaPerdida rede(QStringLiteral("^commit$"), QStringLiteral("^insert into caixa"), RespostaPerdida::Perde::Resposta,
                             RespostaPerdida::Depois::ForaDoAlcance);
        grava();
        EXPECT_TRUE(caixas().saw(FalhasDoServidor::conexaoCaiuSemResposta));
        f->DBNavigator1->click(Botao::Cancel);
        EXPECT_EQ(f->qyDespesa->recordCount(), 0);
        rede.volta();
        novaDespesa(QStringLiteral("05122026"), QStringLiteral("45,93"));
        caixas().clear();
        grava();
    }
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::gravacaoSemRespostaFeita});
    EXPECT_EQ(gravadas().toStdString(), "2026-12-05=45.93=S");
    EXPECT_EQ(linhas("select count(*) from caixa where sinal = '-' and valor = 45.93"), 1);
    ASSERT_EQ(f->qyDespesa->recordCount(), 2) << "the expense written, and the one typed again";
    EXPECT_EQ(f->qyDespesa->state(), DataSetState::Insert);
    grava();
    EXPECT_EQ(linhas("select count(*) from despesa"), 2) << "saved again by a person who knows";
    esperaCadeiaDoCaixa();
}

// A new expense dated today is saved and paid together: a payment refused by the cash or cut by a
// lost connection leaves neither the expense nor its cash row, says so, and keeps the window with
// the row being inserted and every box as typed, to be saved again once the cause is gone; a
// payment chosen as a deadlock's victim is saved and paid whole on its retry, with what was typed.
TEST_F(LancamentoDigitadoTest, AnExpenseAndItsPaymentAreWrittenTogetherOrNotAtAll)
{
    const QString pagamento = QStringLiteral("%from permisso where login%for update%");
    const struct Caso {
        const char *nome;
        std::function<std::shared_ptr<void>()> durante;  // held while the save runs
        const char *caixa;                               // the box's text begins so; empty: saved at once
        std::function<void()> remove;                    // the cause, before saving again
    } casos[] = {
        {"o caixa recusa",
         [] {
             TestDatabase::exec("update caixa set saldofinal = -9999999999990.00");
             return nullptr;
         },
         "A despesa não foi gravada nem paga.\nO caixa não comporta este valor.",
         [] { TestDatabase::exec("update caixa set saldofinal = 100"); }},
        {"a conexão cai",
         [&] { return std::shared_ptr<void>(derrubaNoMeio({"select * from permisso where login = 'ADMIN' for update"}, pagamento)); },
         "A conexão com o servidor do banco de dados caiu durante a operação.\nNada foi gravado", [] {}},
        // The other desk has written 200 rows (the server keeps the heavier transaction) and holds
        // the login's row the payment locks; once the payment waits for it, it asks for the
        // expense this desk has just written (the first attempt's key: the retry's is the next).
        {"vítima de um deadlock",
         [&] {
             TestDatabase::execAsAdministrator("alter table despesa auto_increment = 100000");
             return std::make_shared<EstacaoConcorrente>(
                 QStringList{QStringLiteral("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_199"),
                             QStringLiteral("select * from permisso where login = 'ADMIN' for update")},
                 pagamento, QStringList{QStringLiteral("select iddespesa from despesa where iddespesa = 100000 for update")});
         },
         "", [] {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::exec("delete from caixa");
        TestDatabase::exec("delete from despesa");
        abreCaixa(100);
        novaDespesa(QStringLiteral("05122026"));
        DigitacaoPessoa::digita(f->DBEdit2, QStringLiteral("Conta de luz"));
        caixas().clear();
        const int repeticoes = Transaction::lockConflictRetries();
        {
            const auto outra = c.durante();
            grava();
        }
        if (*c.caixa) {
            ASSERT_EQ(caixas().texts().size(), 1) << caixas().texts().join('|').toStdString();
            EXPECT_TRUE(caixas().texts()[0].startsWith(QString::fromUtf8(c.caixa))) << caixas().texts()[0].toStdString();
            EXPECT_EQ(linhas("select count(*) from despesa"), 0) << "the box says nothing was written";
            EXPECT_EQ(linhas("select count(*) from caixa"), 1);
            EXPECT_TRUE(f->isVisible());
            ASSERT_EQ(f->qyDespesa->state(), DataSetState::Insert) << "the expense typed is not thrown away";
            EXPECT_TRUE(f->qyDespesa->field("iddespesa").isNull()) << "the key of the rolled-back row is gone with it";
            EXPECT_EQ(f->EdData->text(), "05/12/2026");
            EXPECT_EQ(f->edValor->text(), "12,34");
            EXPECT_EQ(f->edDescricao->text(), "ENERGIA ELETRICA");
            EXPECT_EQ(f->DBEdit2->text(), "Conta de luz");
            EXPECT_EQ(f->DBGrid1->currentIndex().row(), f->qyDespesa->recNo());
            c.remove();
            caixas().clear();
            grava();
        } else {
            EXPECT_EQ(Transaction::lockConflictRetries() - repeticoes, 1) << "the save was the deadlock's victim once";
        }
        EXPECT_EQ(caixas().texts(), QStringList{});
        EXPECT_FALSE(f->qyDespesa->isEditing());
        EXPECT_EQ(gravadas().toStdString(), "2026-12-05=12.34=S");
        EXPECT_EQ(linhas("select count(*) from despesa where obs = 'Conta de luz' and descricao = 'ENERGIA ELETRICA'"), 1);
        EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(tipolanc, valor, '=', saldofinal) order by idcaixa) from caixa").toString(),
                  "A100.00=100.00,S12.34=87.66");
    }
}

TEST_F(LancamentoDigitadoTest, TheDateSavedIsTheDateTheBoxShows)
{
    const struct Caso {
        const char *digitado;
        const char *recusa;   // empty: saved
        const char *gravada;  // the expense written, paid or open
    } casos[] = {
        {"29022027", "Data: '29/02/2027' não é uma data válida", ""},
        {"31042027", "Data: '31/04/2027' não é uma data válida", ""},
        {"00000000", "Data: '00/00/0000' não é uma data válida", ""},
        {"15012027", "", "2027-01-15=12.34=N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        TestDatabase::exec("delete from despesa");
        novaDespesa(QString::fromLatin1(c.digitado));
        caixas().clear();
        grava();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), c.recusa);
        EXPECT_EQ(f->qyDespesa->isEditing(), *c.recusa != 0);
        EXPECT_EQ(gravadas().toStdString(), c.gravada);
        if (f->qyDespesa->isEditing())
            f->DBNavigator1->click(Botao::Cancel);
    }
    EXPECT_EQ(linhas("select count(*) from caixa"), 1) << "nothing paid";

    // Closing the window asks to save; a date that is no date keeps the window open to correct it.
    novaDespesa(QStringLiteral("31042027"));
    caixas().clear();
    f->Button1->click();
    EXPECT_EQ(caixas().texts().join(" | ").toStdString(), "Registro em edição. Salvar? | Data: '31/04/2027' não é uma data válida");
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->qyDespesa->isEditing());
    EXPECT_EQ(gravadas().toStdString(), "2027-01-15=12.34=N");
}

TEST_F(LancamentoDigitadoTest, APastDateIsAskedAboutBeforeAnythingIsWrittenOrPaid)
{
    const QString pergunta = QStringLiteral("Data inferior a a data de hoje, confirma?");
    int escritas = -1;
    const auto contaAoPerguntar = [&escritas] {
        escritas = linhas("select count(*) from despesa") + linhas("select count(*) from caixa where tipolanc = 'S'");
    };
    // No: today comes back into the box and the save stops.
    novaDespesa(QStringLiteral("01011900"));
    caixas().whileOpen(pergunta, contaAoPerguntar);
    caixas().answerNextNo();
    grava();
    EXPECT_TRUE(caixas().saw(pergunta));
    EXPECT_EQ(escritas, 0);
    EXPECT_EQ(f->EdData->text().toStdString(), "05/12/2026");
    EXPECT_TRUE(f->qyDespesa->isEditing());
    EXPECT_EQ(gravadas().toStdString(), "");

    // Yes: saved as typed and, dated before today, paid at once.
    DigitacaoPessoa::sobrescreve(f->EdData, QStringLiteral("01011900"));
    escritas = -1;
    caixas().whileOpen(pergunta, contaAoPerguntar);
    grava();
    EXPECT_EQ(escritas, 0);
    EXPECT_EQ(gravadas().toStdString(), "1900-01-01=12.34=S");
    EXPECT_EQ(linhas("select count(*) from caixa where tipolanc = 'S' and valor = 12.34"), 1);
}

// An amount box left holding a comma alone is no amount: the save stops with the box's own
// message, where the amount typed before it would have been saved and paid.
TEST_F(LancamentoDigitadoTest, AnAmountThatIsNoAmountStopsTheSave)
{
    novaDespesa(QStringLiteral("05122026"));
    DigitacaoPessoa::ativaJanela(f->edValor);
    QTest::mouseClick(f->edValor, Qt::LeftButton);
    QTest::keyClick(f->edValor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->edValor, QStringLiteral(","));
    ASSERT_EQ(f->edValor->text(), ",");
    caixas().clear();
    grava();
    EXPECT_EQ(caixas().texts().join(" | ").toStdString(), EditValor::mensagemSeparador().toStdString());
    EXPECT_TRUE(f->qyDespesa->isEditing());
    EXPECT_EQ(gravadas().toStdString(), "");
    EXPECT_EQ(linhas("select count(*) from caixa"), 1);
}

// A new expense whose account lookup was closed, its date, amount and remark typed: however the
// save is asked, its refusal keeps the window, the row being inserted and every box as typed,
// with the focus on "...", which fills the account; nothing is written or paid. The account
// chosen, the same row saves as typed.
TEST_F(LancamentoDigitadoTest, ASaveRefusedForTheAccountKeepsEverythingTyped)
{
    TestDatabase::exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
                       "values (now(), '2026-12-01', 'AGUA', 50, 'N', 'ADMIN')");
    f->AtualizaDespesas();
    f->escolheSubgrupo = [] { return std::nullopt; };
    novaDespesa(QStringLiteral("10012027"), QStringLiteral("9,99"));
    ASSERT_TRUE(caixas().saw("Informe o subgrupo!"));
    DigitacaoPessoa::digita(f->DBEdit2, QStringLiteral("Conta de janeiro"));
    const QString falta = QStringLiteral("Campo descriçao não pode ficar em branco");
    const QString salvar = QStringLiteral("Registro em edição. Salvar?");
    const auto clicaNaLinha = [this](int linha) {
        const QRect celula = f->DBGrid1->visualRect(f->DBGrid1->model()->index(linha, 1));
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    };
    const struct Caminho {
        const char *nome;
        std::function<void()> pede;
        QStringList caixas;
    } caminhos[] = {
        {"o ✓ do navegador", [this] { grava(); }, {falta}},
        {"&Fechar, Sim", [this] { f->Button1->click(); }, {salvar, falta}},
        {"Esc, Sim", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, {salvar, falta}},
        {"outra linha da grade", [&clicaNaLinha] { clicaNaLinha(0); }, {falta}},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        caixas().clear();
        c.pede();
        QCoreApplication::processEvents();
        EXPECT_EQ(caixas().texts(), c.caixas);
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(f->qyDespesa->state(), DataSetState::Insert);
        EXPECT_EQ(f->EdData->text(), "10/01/2027");
        EXPECT_EQ(f->edValor->text(), "9,99");
        EXPECT_EQ(f->DBEdit2->text(), "Conta de janeiro");
        EXPECT_TRUE(f->DBEdit2->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f->Button3);
        EXPECT_EQ(f->DBGrid1->currentIndex().row(), f->qyDespesa->recNo());
        EXPECT_EQ(gravadas().toStdString(), "2026-12-01=50.00=N");
    }

    f->escolheSubgrupo = [] { return TfmPcDespesas::Subgrupo{1, QStringLiteral("ENERGIA ELETRICA")}; };
    f->Button3->click();
    EXPECT_EQ(f->edValor->text(), "9,99") << "the amount typed before the account stays";
    caixas().clear();
    grava();
    EXPECT_EQ(caixas().texts(), QStringList{});
    EXPECT_EQ(gravadas().toStdString(), "2026-12-01=50.00=N,2027-01-10=9.99=N");
    EXPECT_EQ(linhas("select count(*) from despesa where descricao = 'ENERGIA ELETRICA' and obs = 'Conta de janeiro'"), 1);
    EXPECT_EQ(linhas("select count(*) from caixa"), 1) << "a later date stays open";
}

// A save refused for a date that does not exist leaves the row being inserted: its remark stays
// open to type, and a click on another row of the grid, refused likewise, leaves the grid's
// highlight on the row the boxes show.
TEST_F(LancamentoDigitadoTest, TheRemarkAndTheHighlightStayWithTheRowBeingEdited)
{
    TestDatabase::exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
                       "values (now(), '2026-12-01', 'AGUA', 50, 'N', 'ADMIN'), (now(), '2026-12-02', 'GAS', 70, 'N', 'ADMIN')");
    f->AtualizaDespesas();
    novaDespesa(QStringLiteral("31042027"));
    ASSERT_TRUE(f->DBEdit2->isEnabled());
    caixas().clear();
    grava();
    ASSERT_EQ(caixas().texts(), QStringList{"Data: '31/04/2027' não é uma data válida"});
    ASSERT_EQ(f->qyDespesa->state(), DataSetState::Insert);
    EXPECT_TRUE(f->DBEdit2->isEnabled()) << "the remark of the row still being inserted";

    const int pendente = f->qyDespesa->recNo();
    const QRect celula = f->DBGrid1->visualRect(f->DBGrid1->model()->index(0, 1));
    QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas().lastText(), "Data: '31/04/2027' não é uma data válida") << caixas().texts().join(" | ").toStdString();
    ASSERT_EQ(f->qyDespesa->recNo(), pendente);
    EXPECT_EQ(f->DBGrid1->currentIndex().row(), pendente);
    const QModelIndexList destacadas = f->DBGrid1->selectionModel()->selectedRows();
    ASSERT_EQ(destacadas.size(), 1);
    EXPECT_EQ(destacadas.first().row(), pendente);

    f->DBNavigator1->click(Botao::Cancel);
    EXPECT_FALSE(f->DBEdit2->isEnabled());
    EXPECT_EQ(gravadas().toStdString(), "2026-12-01=50.00=N,2026-12-02=70.00=N");
}

class ContasTest : public DespesasTest {
protected:
    int despesa(const QDate &data, int valor, const char *descricao, const char *pago = "N")
    {
        TestDatabase::exec("insert into despesa (datagravacao, data, descricao, valor, pagamentorealizado, login) "
                           "values ('2020-01-01 10:00:00', :d, :descricao, :v, :pago, 'ADMIN')",
                           {{"d", data}, {"descricao", descricao}, {"v", valor}, {"pago", pago}});
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
};

TEST_F(ContasTest, PayablesOfThePeriodArePaidOnceThroughTheCashBox)
{
    despesa(hoje.addDays(-1), 1, "ONTEM");
    despesa(hoje, 40, "LUZ");
    despesa(hoje.addDays(31), 60, "AGUA");
    despesa(hoje.addDays(32), 500, "DEPOIS DO PERIODO");
    despesa(hoje, 70, "PAGA", "S");
    abreCaixa(100);
    TfmContasAPag f;
    ASSERT_EQ(f.qyDespesa->recordCount(), 2) << "both ends of the period, open ones only";
    EXPECT_EQ(f.lbAPagar->text(), "R$ 100,00");

    f.confirma();
    EXPECT_TRUE(caixas().saw("Confirmar pagamento de LUZ no valor de R$ 40,00?"));
    EXPECT_EQ(TestDatabase::scalar("select concat(memorando, '=', sinal, valor, '=', saldofinal) from caixa order by idcaixa desc limit 1").toString(),
              "Pagamento luz=-40.00=60.00");
    EXPECT_EQ(f.qyDespesa->recordCount(), 1);
    EXPECT_EQ(f.lbAPagar->text(), "R$ 60,00");

    // Declining the question pays nothing.
    caixas().answerNextNo();
    f.confirma();
    EXPECT_EQ(linhas("select count(*) from caixa"), 2);

    // An empty list has nothing to confirm: no question, no row.
    f.edInicio->setText(hoje.addDays(100).toString("dd/MM/yyyy"));
    f.edFinal->setText(hoje.addDays(101).toString("dd/MM/yyyy"));
    f.verifica();
    EXPECT_EQ(f.lbAPagar->text(), "R$ 0,00");
    caixas().clear();
    f.confirma();
    EXPECT_TRUE(caixas().texts().isEmpty());
    EXPECT_EQ(linhas("select count(*) from caixa"), 2);
    esperaCadeiaDoCaixa();
}

TEST_F(ContasTest, TwoWorkstationsPayingOneExpenseMakeOneCashRow)
{
    const int id = despesa(hoje.addDays(3), 25, "INTERNET");
    abreCaixa(100);
    TfmContasAPag f;
    ASSERT_EQ(f.qyDespesa->recordCount(), 1);

    // Another workstation pays the same expense while this one has it on the screen; whichever
    // order the two transactions take, the expense is paid once.
    std::atomic<bool> travou = false;
    std::thread outraEstacao([&] {
        {
            QSqlDatabase db = TestDatabase::otherWorkstation(QStringLiteral("estacao_despesa"));
            QSqlQuery q(db);
            q.exec("start transaction");
            q.exec(QStringLiteral("select pagamentorealizado from despesa where iddespesa = %1 for update").arg(id));
            travou = true;
            q.exec(QStringLiteral("update despesa set pagamentorealizado = 'S' where iddespesa = %1 and pagamentorealizado = 'N'").arg(id));
            if (q.numRowsAffected() == 1)
                q.exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values (now(), 25, 'Pagamento internet', 'S', -25, '-', 'OUTRO')");
            q.exec("commit");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estacao_despesa"));
    });
    while (!travou)
        std::this_thread::yield();
    f.confirma();
    outraEstacao.join();
    EXPECT_TRUE(caixas().saw("Esta despesa já foi paga."));
    EXPECT_EQ(linhas("select count(*) from caixa where memorando = 'Pagamento internet'"), 1);
    EXPECT_EQ(linhas("select count(*) from caixa where login = 'ADMIN'"), 1);
    EXPECT_EQ(f.qyDespesa->recordCount(), 0);
}

TEST_F(ContasTest, PaidExpensesAndInvoicePayablesKeepTheirAmountAndDate)
{
    const int aberta = despesa(hoje.addDays(3), 25, "INTERNET");
    const int paga = despesa(hoje.addDays(3), 40, "LUZ", "S");
    const int daNota = despesa(hoje.addDays(3), 300, "Pagamento da nota fiscal 900");
    TestDatabase::exec("insert into fornecedor (idfornecedor, razao) values (1, 'ATACADO LUA')");
    TestDatabase::exec("insert into notafiscal (numeronota, idfornecedor, valor, data, iddespesa)"
                       " values ('900', 1, 300, :d, :id)",
                       {{"d", hoje.addDays(3)}, {"id", daNota}});
    const QString jaPaga = "Esta despesa já foi paga: o valor e a data não podem mais ser alterados.";
    const QString daNotaFiscal = "Esta despesa é a conta a pagar de uma nota fiscal: o valor e o vencimento se alteram na nota fiscal.";
    TfmPcDespesas f;
    const struct Caso {
        int id;
        const char *campo;
        QVariant novo;
        QString recusa;  // empty: saved
    } casos[] = {
        {paga, "valor", "41.00", jaPaga},         {paga, "data", hoje.addDays(4), jaPaga},
        {paga, "obs", "RECIBO 12", {}},           {daNota, "valor", "999.00", daNotaFiscal},
        {daNota, "data", hoje.addDays(4), daNotaFiscal}, {daNota, "obs", "ENTREGA", {}},
        {aberta, "valor", "26.00", {}},
    };
    for (const Caso &caso : casos) {
        ASSERT_TRUE(f.qyDespesa->locate("iddespesa", caso.id));
        f.DBNavigator1->click(Botao::Edit);
        f.qyDespesa->field(caso.campo).setValue(caso.novo);
        caixas().clear();
        f.DBNavigator1->click(Botao::Post);
        EXPECT_EQ(caixas().lastText(), caso.recusa) << caso.id << " " << caso.campo;
        EXPECT_EQ(f.qyDespesa->isEditing(), !caso.recusa.isEmpty()) << caso.id << " " << caso.campo;
        if (f.qyDespesa->isEditing())
            f.DBNavigator1->click(Botao::Cancel);
    }
    EXPECT_EQ(TestDatabase::scalar("select group_concat(concat(valor, '|', data, '|', coalesce(obs, '')) order by iddespesa)"
                                   " from despesa").toString(),
              QString("26.00|%1|,40.00|%1|RECIBO 12,300.00|%1|ENTREGA").arg(hoje.addDays(3).toString(Qt::ISODate)));

    // Paid on another desk while this one saves a new amount: the locked row decides.
    ASSERT_TRUE(f.qyDespesa->locate("iddespesa", aberta));
    f.DBNavigator1->click(Botao::Edit);
    f.qyDespesa->field("valor").setValue("27.00");
    {
        EstacaoConcorrente outra({QStringLiteral("update despesa set pagamentorealizado = 'S' where iddespesa = %1").arg(aberta)},
                                 QStringLiteral("%from despesa d where%for update%"));
        f.DBNavigator1->click(Botao::Post);
        ASSERT_TRUE(outra.ok());
    }
    EXPECT_EQ(caixas().lastText(), jaPaga);
    f.DBNavigator1->click(Botao::Cancel);
    EXPECT_EQ(TestDatabase::scalar("select valor from despesa where iddespesa = :id", {{"id", aberta}}).toString(), "26.00");
}

// A paid expense's money left the cash box: it is not deleted, decided on its row locked in the
// delete's transaction (also when another desk pays it meanwhile); after a delete the total follows.
TEST_F(ContasTest, APaidExpenseIsNotDeletedAndTheTotalFollowsADelete)
{
    abreCaixa(100);
    const int tarifa = despesa(hoje, 0, "Tarifa cartão de crédito VISA quarto 101", "S");
    TestDatabase::exec("update despesa set valor = 16.64 where iddespesa = :id", {{"id", tarifa}});
    TestDatabase::exec("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) "
                       "values (now(), 16.64, 'Tarifa do cartão visa quarto 101', 'S', 83.36, '-', 'ADMIN')");
    const int pagaEmOutra = despesa(hoje, 30, "INTERNET");
    const int aberta = despesa(hoje, 20, "LUZ");
    TfmPcDespesas f;
    ASSERT_EQ(f.lbTotal->text(), "R$ 66,64");
    const QString paga = "Esta despesa já foi paga: o seu pagamento saiu do caixa e ela não pode ser excluída.";
    const struct Caso {
        int id;
        bool pagaAoExcluir;  // another workstation pays it while this one deletes it
        QString recusa;      // empty: deleted
        const char *total;
    } casos[] = {
        {tarifa, false, paga, "R$ 66,64"},
        {pagaEmOutra, true, paga, "R$ 66,64"},
        {aberta, false, {}, "R$ 46,64"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(f.qyDespesa->locate("iddespesa", c.id));
        caixas().clear();
        caixas().answerNextYes();
        {
            std::optional<EstacaoConcorrente> outra;
            if (c.pagaAoExcluir)
                outra.emplace(QStringList{QStringLiteral("update despesa set pagamentorealizado = 'S' where iddespesa = %1").arg(c.id),
                                          QStringLiteral("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, "
                                                         "login) values (now(), 30, 'Pagamento internet', 'S', 53.36, '-', 'ADMIN')")},
                              QStringLiteral("%from despesa where iddespesa%for update%"));
            f.DBNavigator1->click(Botao::Delete);
        }
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), (c.recusa.isEmpty() ? "Eliminar o Registro?" : "Eliminar o Registro? | " + c.recusa).toStdString());
        EXPECT_EQ(TestDatabase::scalar("select count(*) from despesa where iddespesa = :id", {{"id", c.id}}).toInt(), c.recusa.isEmpty() ? 0 : 1);
        EXPECT_EQ(f.lbTotal->text(), c.total);
    }
    EXPECT_EQ(linhas("select count(*) from anormal where codigo = 16"), 1);
    EXPECT_EQ(RegrasQuebradas({"o livro aberto de cada login começa pela abertura e soma os seus movimentos",
                               "cada tarifa de cartão é uma despesa paga e uma saída do caixa"},
                              Clock::now())
                  .join(" | ")
                  .toStdString(),
              "");
}

TEST_F(ContasTest, ReceivablesOfAPaymentFormAreReceivedOnce)
{
    TestDatabase::exec("insert into receber (data, numcheque, pago, login, valor, formapagamento, recibonumero) values "
                       "(:d, 123, 'N', 'ADMIN', 200, 'cheque', 7), (:d, null, 'N', 'ADMIN', 80, 'DINHEIRO', 8), "
                       "(:d, 456, 'S', 'ADMIN', 999, 'CHEQUE', 9)",
                       {{"d", hoje.addDays(2)}});
    TfmContasARec f;
    EXPECT_EQ(f.edFormaPgto->text(), "TODAS");
    ASSERT_EQ(f.qyReceber->recordCount(), 2);
    EXPECT_EQ(f.lbAReceber->text(), "R$ 280,00");

    f.edFormaPgto->setText("CHEQUE");
    f.verifica();
    ASSERT_EQ(f.qyReceber->recordCount(), 1);
    EXPECT_EQ(f.lbAReceber->text(), "R$ 200,00");
    f.confirma();
    EXPECT_TRUE(caixas().saw("Confirmar recebimento do cheque 123 no valor de R$ 200,00?"));
    EXPECT_EQ(linhas("select count(*) from receber where numcheque = 123 and pago = 'S'"), 1);
    EXPECT_EQ(linhas("select count(*) from caixa"), 0) << "the cheque entered the cash book when it was taken";
    EXPECT_EQ(f.qyReceber->recordCount(), 0);
    EXPECT_EQ(f.lbAReceber->text(), "R$ 0,00");

    f.edFormaPgto->setText("TODAS");
    f.verifica();
    ASSERT_EQ(f.qyReceber->recordCount(), 1);
    f.confirma();
    EXPECT_TRUE(caixas().saw("Confirmar recebimento dinheiro no valor de R$ 80,00?"));
    EXPECT_EQ(linhas("select count(*) from receber where pago = 'N'"), 0);
}

// What a company pays later: a stay closed by "CONVENIO" (the check-out booked no cash for it and
// left its receivable open), in room 112, owing devido.
class ConvenioTest : public ContasTest {
protected:
    void SetUp() override
    {
        ContasTest::SetUp();
        dados->DescricaoQuarto = QStringLiteral("Quarto");
        TestDatabase::exec("insert into formapagamento (idformapag, descricao) values (90, 'CONVENIO')");
        TestDatabase::exec("insert into quarto (idquarto, nome, situacao) values (12, '112', 'A')");
        TestDatabase::exec("insert into hospede (idhospede, nome, vip) values (5, 'ANA', 'N')");
    }
    // The stay and its receivable; returns the receivable's key.
    int estada(int cnt, Money devido)
    {
        TestDatabase::exec("insert into hospedagem (cnthospedagem, idquarto, idhospede, entrada, saida, datahora, status, recibonumero,"
                           " desconto, observacao, idformapag, vldiaria, diarias, total, vldesconto, vlpago, totalgeral, acompanhantes)"
                           " values (:c, 12, 5, :e, :s, :s, 'I', :c, 0, '', 90, :v, 1, :v, 0, 0, :v, 0)",
                           {{"c", cnt}, {"e", Clock::now().addDays(-1)}, {"s", Clock::now()}, {"v", devido.toVariant()}});
        return receber(cnt, devido);
    }
    // One more receivable of the stay's receipt (the company's, unless forma says otherwise).
    int receber(int cnt, Money valor, const char *forma = "CONVENIO")
    {
        TestDatabase::exec("insert into receber (idhospede, recibonumero, data, pago, login, valor, formapagamento)"
                           " values (5, :c, :d, 'N', 'ADMIN', :v, :f)",
                           {{"c", cnt}, {"d", hoje}, {"v", valor.toVariant()}, {"f", forma}});
        return TestDatabase::scalar("select last_insert_id()").toInt();
    }
    static QString quitacao(int cnt)
    {
        return TestDatabase::scalar("select concat(quitada, ' ', saldo) from vw_quitacao_hospedagem where cnthospedagem = :c", {{"c", cnt}})
            .toString();
    }
    static std::string regrasQuebradas()
    {
        return RegrasQuebradas({"o livro aberto de cada login começa pela abertura e soma os seus movimentos",
                                "o caixa recebeu o que as contas receberam", "os recebimentos de uma conta somam o valor pago"},
                               Clock::now())
            .join(" | ")
            .toStdString();
    }
};

// "Confirmar" on a company's receivable books its money once and settles its stay, as the
// companies' "Quitar" does; what the company already paid there is not booked again.
TEST_F(ConvenioTest, ACompanysReceivableIsReceivedWithItsMoneyAndSettlesItsStay)
{
    abreCaixa(100);
    const struct Caso {
        int cnt;
        int quitadoAntes;  // already paid through "Quitar"
        const char *pergunta;
        const char *caixa;  // the login's book after it
    } casos[] = {
        {41, 0, "Confirmar recebimento convenio no valor de R$ 1430,00?", "Valor recebido do quarto 112=1430.00=1530.00"},
        {42, 500, "Confirmar recebimento convenio no valor de R$ 930,00?", "Valor recebido do quarto 112=930.00=2960.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cnt);
        estada(c.cnt, reais(1430));
        if (c.quitadoAntes > 0) {
            ASSERT_FALSE(OperacoesHospede::quitaDebito(c.cnt, reais(c.quitadoAntes), "Valor recebido do quarto 112", std::nullopt,
                                                       Clock::now())
                             .isValid());
        }
        TfmContasARec f;
        ASSERT_EQ(f.qyReceber->recordCount(), 1);
        caixas().clear();
        f.confirma();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), c.pergunta);
        EXPECT_EQ(TestDatabase::scalar("select concat(memorando, '=', valor, '=', saldofinal) from caixa order by idcaixa desc limit 1")
                      .toString(),
                  c.caixa);
        EXPECT_EQ(quitacao(c.cnt), "S 0.00");
        EXPECT_EQ(f.qyReceber->recordCount(), 0);
        EXPECT_EQ(f.lbAReceber->text(), "R$ 0,00");
    }
    EXPECT_EQ(linhas("select count(*) from receber where pago = 'N'"), 0);
    EXPECT_EQ(regrasQuebradas(), "");
}

// What a company still owes is the receivable's figure wherever it shows: its row, the total
// "Saldo a receber" and what "Confirmar" asks and books. Here 500,00 of a 1 612,80 stay came in
// through "Quitar", a stay owing 500,00 has two company receivables (300,00 and 200,00) after
// 100,00 came in the same way, and a cheque of 690,00 waits beside them.
TEST_F(ConvenioTest, TheRowTheTotalAndTheConfirmationShowWhatIsStillToReceive)
{
    abreCaixa(100);
    estada(41, Money::fromCents(161280));
    estada(42, reais(500));
    TestDatabase::exec("update receber set valor = 300 where recibonumero = 42");
    receber(42, reais(200));
    receber(43, reais(690), "CHEQUE");
    for (const auto &[cnt, valor] : {std::pair{41, 500}, std::pair{42, 100}})
        ASSERT_FALSE(OperacoesHospede::quitaDebito(cnt, reais(valor), "Valor recebido do quarto 112", std::nullopt, Clock::now()).isValid());

    TfmContasARec f;
    const auto lista = [&f] {
        QStringList linhas;
        for (int i = 0; i < f.qyReceber->recordCount(); ++i)
            linhas << f.DBGRID1->model()->index(i, 0).data().toString() + " " + f.DBGRID1->model()->index(i, 3).data().toString();
        return (linhas.join(" | ") + " = " + f.lbAReceber->text()).toStdString();
    };
    EXPECT_EQ(lista(), "CONVENIO R$ 1112,80 | CONVENIO R$ 300,00 | CONVENIO R$ 100,00 | CHEQUE R$ 690,00 = R$ 2202,80");

    // The second receivable of the shared stay first, then the first stay's: each books what its row showed.
    const struct Caso {
        int linha;
        const char *pergunta;
        const char *caixa;
        const char *depois;
    } casos[] = {
        {2, "Confirmar recebimento convenio no valor de R$ 100,00?", "Valor recebido do quarto 112=100.00=800.00",
         "CONVENIO R$ 1112,80 | CONVENIO R$ 300,00 | CHEQUE R$ 690,00 = R$ 2102,80"},
        {0, "Confirmar recebimento convenio no valor de R$ 1112,80?", "Valor recebido do quarto 112=1112.80=1912.80",
         "CONVENIO R$ 300,00 | CHEQUE R$ 690,00 = R$ 990,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        ASSERT_TRUE(f.qyReceber->moveTo(c.linha));
        caixas().clear();
        f.confirma();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), c.pergunta);
        EXPECT_EQ(TestDatabase::scalar("select concat(memorando, '=', valor, '=', saldofinal) from caixa order by idcaixa desc limit 1")
                      .toString()
                      .toStdString(),
                  c.caixa);
        EXPECT_EQ(lista(), c.depois);
    }
    EXPECT_EQ(quitacao(41), "S 0.00");
    EXPECT_EQ(quitacao(42), "N 300.00");
}

// The same receivable received at two workstations (here "Quitar" at the other, holding the stay
// and the receivable until this one waits for them): the money is booked once.
TEST_F(ConvenioTest, TwoWorkstationsReceivingOneCompanyReceivableBookItOnce)
{
    abreCaixa(100);
    const int receber = estada(43, reais(1430));
    TfmContasARec f;
    ASSERT_EQ(f.qyReceber->recordCount(), 1);
    {
        EstacaoConcorrente outra({QStringLiteral("select cnthospedagem from hospedagem where cnthospedagem = 43 for update"),
                                  QStringLiteral("insert into caixa (datahora, valor, memorando, tipolanc, saldofinal, sinal, login) values "
                                                 "(now(), 1430, 'Valor recebido do quarto 112', 'E', 1530, '+', 'ADMIN')"),
                                  QStringLiteral("update hospedagem set vlpago = vlpago + 1430 where cnthospedagem = 43"),
                                  QStringLiteral("update receber set pago = 'S' where idreceber = %1").arg(receber)},
                                 QStringLiteral("%for update%"));
        f.confirma();
        ASSERT_TRUE(outra.ok());
    }
    EXPECT_EQ(caixas().lastText(), "Esta conta já foi recebida.");
    EXPECT_EQ(linhas("select count(*) from caixa where memorando like 'Valor recebido%'"), 1);
    EXPECT_EQ(TestDatabase::scalar("select vlpago from hospedagem where cnthospedagem = 43").toString(), "1430.00");
    EXPECT_EQ(quitacao(43), "S 0.00");
    EXPECT_EQ(regrasQuebradas(), "");
}

// A connection dropped in the middle of receiving a company's stay or deleting an expense says so in
// the user's words, and that nothing was written: the server rolled the operation back.
TEST_F(ConvenioTest, AConnectionLostMidwaySaysSoAndThatNothingWasWritten)
{
    abreCaixa(100);
    estada(44, reais(1430));
    const int luz = despesa(hoje, 20, "LUZ");
    TfmContasARec receber;
    TfmPcDespesas despesas;
    const struct Caso {
        const char *operacao;
        QString trava;
        const char *esperaPor;
        std::function<void()> age;
        const char *pergunta;
    } casos[] = {
        {"Contas a receber", "select * from permisso where login = 'ADMIN' for update", "%from permisso where login%for update%",
         [&] { receber.confirma(); }, "Confirmar recebimento convenio no valor de R$ 1430,00?"},
        {"an expense's delete", QStringLiteral("select * from despesa where iddespesa = %1 for update").arg(luz),
         "%from despesa where iddespesa%for update%",
         [&] {
             ASSERT_TRUE(despesas.qyDespesa->locate("iddespesa", luz));
             despesas.DBNavigator1->click(Botao::Delete);
         },
         "Eliminar o Registro?"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.operacao);
        caixas().clear();
        {
            const auto outra = derrubaNoMeio({c.trava}, QString::fromLatin1(c.esperaPor));
            c.age();
            EXPECT_TRUE(outra->ok());
        }
        EXPECT_EQ(caixas().texts(), (QStringList{QString::fromUtf8(c.pergunta), FalhasDoServidor::conexaoCaiu}));
    }
    EXPECT_EQ(linhas("select count(*) from caixa"), 1);
    EXPECT_EQ(quitacao(44), "N 1430.00");
    EXPECT_EQ(linhas("select count(*) from receber where pago = 'N'"), 1);
    EXPECT_EQ(linhas("select count(*) from despesa"), 1);
}

// A company's stay that could not be read is not one that is gone: the failure is told.
TEST_F(ConvenioTest, AReceivableWhoseStayCouldNotBeReadIsNotTakenForOneWithout)
{
    estada(45, reais(1430));
    TfmContasARec f;
    ASSERT_EQ(f.qyReceber->recordCount(), 1);
    caixas().clear();
    {
        QuedaServidor queda;
        f.confirma();
    }
    EXPECT_EQ(caixas().texts(), QStringList{FalhasDoServidor::servidorInalcancavel});
}

} // namespace
