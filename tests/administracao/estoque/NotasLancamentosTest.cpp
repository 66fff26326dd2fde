/*
 * Drives the invoice form and the stock posting form as a user would, against a test database
 * seeded for each fixture test, and checks both what the windows show and what the tables hold
 * afterwards. Each fixture test starts from two suppliers, one stock group and one product with
 * quantity 10. The helpers type a whole invoice or pick that product through the search dialog.
 * Message boxes are read and answered through caixas(), whose queued yes/no answers must be set
 * before the click that shows the boxes. Concurrency tests pair a form with another connection
 * that holds rows or acts at a matched statement, and check that an invoice and its payable are
 * written, retried or dropped together.
 */
#include "Clock.h"
#include "DataSet.h"
#include "DataSetNavigator.h"
#include "DialogDriver.h"
#include "DigitacaoPessoa.h"
#include "EstacaoConcorrente.h"
#include "ProgramaTeste.h"
#include "QuedaServidor.h"
#include "PreencheCampos.h"
#include "Sql.h"
#include "dialogos/EditValor.h"
#include "dialogos/TfmPesquisa.h"
#include "estoque/LancamentoEstoque.h"
#include "estoque/TfmLogEstoque.h"
#include "estoque/TfmNotaFiscal.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Botao = DataSetNavigator::Button;

using namespace PreencheCampos;

// Formats a date the way the forms show and accept it, day/month/four-digit year. For example, 5
// January 2027 gives 05/01/2027, which the tests compare with edit text and type into date boxes.
QString data(const QDate &dia) { return dia.toString(QStringLiteral("dd/MM/yyyy")); }

// Fixture over ProgramaTeste with TdmzDados. SetUp adds the rows the tests rely on, and um reads
// one SQL value as text.
class NotasLancamentosTest : public ProgramaTeste<TdmzDados> {
protected:
    void SetUp() override
    {
        // The base setup runs before the seed inserts below.
        ProgramaTeste::SetUp();
        // Supplier ids are what the tests later check in idfornecedor. For example, choosing
        // ATACADO LUA in the supplier box yields idfornecedor 2.
        TestDatabase::exec("insert into fornecedor (idfornecedor, razao) values (1, 'DISTRIBUIDORA SOL'), (2, 'ATACADO LUA')");
        TestDatabase::exec("insert into grupoestoque (idgrupoestoque, descricao) values (1, 'BEBIDAS')");
        // CERVEJA starts at 10, so postings are traced from there: an entry of 12 gives 22.
        TestDatabase::exec("insert into estoque (idestoque, descricao, idgrupoestoque, quantidade, exibir, imprimir)"
                           " values (1, 'CERVEJA', 1, 10, 'S', 'N')");
    }
    // Returns the database's own text for the value, e.g. 150.00 or 19.500. That is why
    // expectations use dots and fixed decimals while the forms are typed with commas.
    static QString um(const char *sql) { return TestDatabase::scalar(QString::fromLatin1(sql)).toString(); }

    // A new invoice typed and saved through the form.
    static void registraNota(TfmNotaFiscal &f, const QString &numero, const QString &fornecedor, const QString &valor)
    {
        // Insert first so the typed fields go into a new row. The Post below then saves the
        // invoice and, as the tests check, a despesa row for it.
        f.DBNavigator1->click(Botao::Insert);
        digita(f.DBEdit2, numero);
        escolhe(f.edFornecedor, fornecedor);
        // The amount is typed with a comma as the form takes it: 150,00 is stored as 150.00.
        digita(f.DBEdit3, valor);
        f.DBNavigator1->click(Botao::Post);
    }
    // The posting form with CERVEJA chosen.
    static void escolheCerveja(TfmLogEstoque &f)
    {
        // The handler is registered before escolheProduto opens the search dialog, so it runs when
        // the dialog is shown. It types CERV, runs the search, and confirms the row found.
        DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
            p->Edit1->setText(QStringLiteral("CERV"));
            // Calling the timer slot directly runs the search at once rather than waiting for the
            // timer to fire.
            p->Timer1Timer();
            p->Confirma();
        });
        f.escolheProduto();
    }
};

// One invoice is tied to one despesa row. Saving creates it, editing changes it, deleting after
// two confirmations removes both, and once the payable is paid neither can change.
TEST_F(NotasLancamentosTest, InvoiceKeepsOnePayableThroughEditsAndDeletion)
{
    TfmNotaFiscal f;
    f.DBNavigator1->click(Botao::Insert);
    EXPECT_EQ(f.DBEdit4->text(), data(Clock::today())) << "due today unless changed";
    f.DBNavigator1->click(Botao::Post);
    // A missing number refuses the save with a box but keeps the row in edit, so Cancel is needed
    // before the next insert.
    EXPECT_EQ(caixas().lastText(), "Favor informar o número da nota fiscal");
    EXPECT_TRUE(f.qyNotaFiscal->isEditing());
    f.DBNavigator1->click(Botao::Cancel);

    registraNota(f, QStringLiteral("1234"), QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("150,00"));
    // Compared in ISO form because concat prints the date column that way. With no due date
    // changed, the payable falls due today.
    const QString vencimento = Clock::today().toString(Qt::ISODate);
    // Joining on iddespesa checks that the invoice points at the payable made for it. That payable
    // has a description built from the number, amount 150.00, N for not paid, and the same login
    // on both rows.
    EXPECT_EQ(um("select concat(d.descricao, '|', d.valor, '|', d.data, '|', d.pagamentorealizado, '|', d.login,"
                 " '|', n.login) from notafiscal n join despesa d on d.iddespesa = n.iddespesa"),
              "Pagamento da nota fiscal 1234|150.00|" + vencimento + "|N|ADMIN|ADMIN");

    // A corrected amount and due date change the same payable.
    digita(f.DBEdit3, QStringLiteral("175,50"));
    // Typing into the saved row puts it back in edit, so this Post changes the existing payable,
    // as the single despesa row below shows.
    digita(f.DBEdit4, data(Clock::today().addDays(10)));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(um("select count(*) from despesa"), "1");
    EXPECT_EQ(um("select concat(valor, '|', data) from despesa"),
              "175.50|" + Clock::today().addDays(10).toString(Qt::ISODate));

    // One number per supplier.
    registraNota(f, QStringLiteral("1234"), QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("10,00"));
    // The same number for the same supplier is refused, and the form keeps the typed values in
    // edit.
    EXPECT_EQ(caixas().lastText(), "Já existe uma nota com este número deste fornecedor!");
    EXPECT_TRUE(f.qyNotaFiscal->isEditing()) << "what was typed stays to be corrected";
    // Only the supplier changes. The pair (1234, supplier 2) is then distinct, so it saves with a
    // second payable.
    escolhe(f.edFornecedor, QStringLiteral("ATACADO LUA"));
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(um("select count(*) from notafiscal"), "2");
    EXPECT_EQ(um("select count(*) from despesa"), "2");

    // Deleting asks about the open payable; No keeps both.
    ASSERT_TRUE(f.qyNotaFiscal->locate("idfornecedor", 1));
    // Two answers are queued in box order: Yes to the generic delete question, then No to the
    // open-payable question, so nothing is deleted.
    caixas().answerNextYes();
    caixas().answerNextNo();
    f.DBNavigator1->click(Botao::Delete);
    // The \r in the expected text is the box's line break, and the amount is shown with a comma.
    EXPECT_EQ(caixas().lastText(), "Esta nota tem uma conta a pagar em aberto de R$ 175,50.\rExcluir a nota e a conta a pagar?");
    EXPECT_EQ(um("select count(*) from notafiscal"), "2");
    // Yes to both boxes removes invoice 1234 of supplier 1 with its 175,50 payable. That leaves
    // 1234/2 and its 10.00 payable.
    caixas().answerNextYes();
    caixas().answerNextYes();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(um("select group_concat(numeronota, '/', idfornecedor) from notafiscal"), "1234/2");
    EXPECT_EQ(um("select group_concat(valor) from despesa"), "10.00") << "the payable went with its invoice";

    // A paid payable keeps its invoice's amount and the invoice itself.
    TestDatabase::exec("update despesa set pagamentorealizado = 'S'");
    // The payable was marked paid straight in the table. The invoice of supplier 2 is then edited
    // through the form.
    ASSERT_TRUE(f.qyNotaFiscal->locate("idfornecedor", 2));
    digita(f.DBEdit3, QStringLiteral("12,00"));
    // The change to 12,00 is refused with a box. The Cancel after it drops the edit, so both
    // amounts stay 10.00.
    f.DBNavigator1->click(Botao::Post);
    EXPECT_EQ(caixas().lastText(),
              "A conta a pagar desta nota já foi paga: o valor e o vencimento não podem mais ser alterados.");
    f.DBNavigator1->click(Botao::Cancel);
    // This Yes answers the generic delete question; the paid payable then stops the deletion with
    // its own box.
    caixas().answerNextYes();
    f.DBNavigator1->click(Botao::Delete);
    EXPECT_EQ(caixas().lastText(), "A conta a pagar desta nota já foi paga: a nota não pode ser excluída.");
    EXPECT_EQ(um("select concat(n.valor, '|', d.valor) from notafiscal n join despesa d on d.iddespesa = n.iddespesa"),
              "10.00|10.00");
}

// The due date typed over today's, with or without its bars, is the one saved; a day that does
// not exist stops the save, naming the box, before the invoice or its payable is written.
TEST_F(NotasLancamentosTest, TheDueDateTypedIsTheOneSavedOrTheSaveStops)
{
    TfmNotaFiscal f;
    const QDate vence = Clock::today().addDays(40);
    // Each case is typed over today's date already in the box. recusa holds the expected boxes
    // joined by " | ".
    const struct Caso {
        QString digitado;
        QString recusa;  // empty: saved with the date typed
    } casos[] = {
        {QStringLiteral("31/04/2027"), QStringLiteral("Data vencimento: '31/04/2027' não é uma data válida")},
        {QStringLiteral("31042027"), QStringLiteral("Data vencimento: '31/04/2027' não é uma data válida")},
        {vence.toString(QStringLiteral("ddMMyyyy")), {}},
    };
    // One form is reused. A refused case is cancelled at the end of its iteration so the next
    // Insert starts clean, and only the last case adds rows.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        f.DBNavigator1->click(Botao::Insert);
        digita(f.DBEdit2, QStringLiteral("4321"));
        digita(f.DBEdit3, QStringLiteral("80,00"));
        // The second case types digits without bars, and the message shows them back with bars,
        // 31/04/2027.
        DigitacaoPessoa::sobrescreve(f.DBEdit4, c.digitado);
        // Boxes are cleared right before the save, so the join compares only what this Post
        // showed.
        caixas().clear();
        // Clicks the navigator's own Post button widget rather than calling click(Botao::Post).
        f.DBNavigator1->button(Botao::Post)->click();
        EXPECT_EQ(caixas().texts().join(" | ").toStdString(), c.recusa.toStdString());
        // A refused save stays in edit; the accepted one leaves edit.
        EXPECT_EQ(f.qyNotaFiscal->isEditing(), !c.recusa.isEmpty());
        // Counts stay 0 through both refused cases and become 1 only with the third: a refused
        // date writes neither the invoice nor its payable.
        EXPECT_EQ(um("select count(*) from notafiscal"), c.recusa.isEmpty() ? "1" : "0");
        EXPECT_EQ(um("select count(*) from despesa"), c.recusa.isEmpty() ? "1" : "0");
        if (f.qyNotaFiscal->isEditing())
            f.DBNavigator1->click(Botao::Cancel);
    }
    // date() drops the time part of notafiscal.data, so both sides compare as ISO dates 40 days
    // ahead.
    EXPECT_EQ(um("select concat(date(n.data), '|', d.data) from notafiscal n join despesa d on d.iddespesa = n.iddespesa"),
              vence.toString(Qt::ISODate) + "|" + vence.toString(Qt::ISODate));
}

// Invoices registered before suppliers were kept may share a number: each is edited, another of
// that number is registered, and each is reached by the stock entry.
TEST_F(NotasLancamentosTest, InvoicesWithoutASupplierShareANumberAndEachIsPosted)
{
    // Two invoices numbered 100001 with no idfornecedor, inserted directly.
    TestDatabase::exec("insert into notafiscal (idnotafiscal, numeronota, valor, data, dtcadastra) values"
                       " (1, 100001, 10.00, '2020-02-01', '2020-01-01'), (2, 100001, 20.00, '2020-02-02', '2020-01-02')");
    {
        TfmNotaFiscal f;
        // Invoice 1 is edited although invoice 2 has its number. On failure the last box is
        // printed.
        ASSERT_TRUE(f.qyNotaFiscal->locate("idnotafiscal", 1));
        digita(f.DBEdit3, QStringLiteral("15,00"));
        f.DBNavigator1->click(Botao::Post);
        EXPECT_FALSE(f.qyNotaFiscal->isEditing()) << caixas().lastText().toStdString();
        // A third 100001 with no supplier is registered through the form.
        f.DBNavigator1->click(Botao::Insert);
        digita(f.DBEdit2, QStringLiteral("100001"));
        digita(f.DBEdit3, QStringLiteral("30,00"));
        f.DBNavigator1->click(Botao::Post);
        EXPECT_FALSE(f.qyNotaFiscal->isEditing()) << caixas().lastText().toStdString();
    }
    // Amounts in id order show the edit touched invoice 1 only: 15.00 is edited, 20.00 is
    // unchanged, and 30.00 is new.
    EXPECT_EQ(um("select group_concat(valor order by idnotafiscal) from notafiscal where numeronota = 100001"), "15.00,20.00,30.00");

    TfmLogEstoque f;
    // The list tells same-number invoices apart by their id in parentheses. Posting id 2 then id 1
    // checks that each label reaches its own row.
    for (const char *nota : {"100001 (código 2)", "100001 (código 1)"}) {
        escolheCerveja(f);
        digita(f.edQtdade, QStringLiteral("1"));
        // Asserts the label is listed before choosing it, so a missing label stops the test with
        // the label printed.
        ASSERT_GE(f.cbNumNota->findText(QString::fromUtf8(nota)), 0) << nota;
        f.cbNumNota->setEditText(QString::fromUtf8(nota));
        digita(f.edVenc, data(Clock::today().addDays(30)));
        f.Button3Click();
    }
    // Ordering by idlogestoque gives the posting order, 2 then 1.
    EXPECT_EQ(um("select group_concat(idnotafiscal order by idlogestoque) from logestoque"), "2,1");
}

TEST_F(NotasLancamentosTest, PayableFollowsTheInvoiceAsSavedWhenAnotherDeskChangedItsAmount)
{
    TfmNotaFiscal f;
    registraNota(f, QStringLiteral("900"), QStringLiteral("ATACADO LUA"), QStringLiteral("300,00"));
    ASSERT_EQ(um("select valor from despesa"), "300.00");
    // Another desk saves 320,00 while this one, opened before, changes only the due date.
    digita(f.DBEdit4, data(Clock::today().addDays(5)));
    {
        // The pattern names this desk's statement during which the other desk's two updates to 320
        // run; ok() reports whether they ran.
        EstacaoConcorrente outra({QStringLiteral("update notafiscal set valor = 320"),
                                  QStringLiteral("update despesa set valor = 320")},
                                 QStringLiteral("%from despesa%for update%"));
        // Posts the due date typed five days ahead while the other desk acts.
        f.DBNavigator1->click(Botao::Post);
        ASSERT_TRUE(outra.ok());
    }
    // The save goes through and both rows hold the other desk's 320 with this desk's due date.
    EXPECT_FALSE(f.qyNotaFiscal->isEditing());
    EXPECT_EQ(um("select concat(n.valor, '|', d.valor, '|', d.data) from notafiscal n join despesa d on d.iddespesa = n.iddespesa"),
              "320.00|320.00|" + Clock::today().addDays(5).toString(Qt::ISODate));
}

TEST_F(NotasLancamentosTest, InvoiceRefusedByTheDatabaseLeavesNoPayable)
{
    // With this trigger, the database refuses every insert into notafiscal with sqlstate 45000.
    TestDatabase::execAsAdministrator("create trigger recusa_nota before insert on notafiscal for each row"
                       " signal sqlstate '45000' set message_text = 'recusada'");
    {
        // The form lives only in this block, so it is closed before the trigger is dropped.
        TfmNotaFiscal f;
        registraNota(f, QStringLiteral("77"), QStringLiteral("ATACADO LUA"), QStringLiteral("50,00"));
        // The server's own text goes to the trace; the box says what happened in words.
        EXPECT_TRUE(caixas().lastText().contains("recusou a operação: nada foi gravado")) << qPrintable(caixas().lastText());
        // The refused invoice stays in edit and is cancelled before the window closes.
        EXPECT_TRUE(f.qyNotaFiscal->isEditing());
        f.DBNavigator1->click(Botao::Cancel);
    }
    // Dropped before the last check, so the trigger does not stay for later statements.
    TestDatabase::execAsAdministrator("drop trigger recusa_nota");
    // No despesa row is left: whatever the save wrote went with the refused invoice.
    EXPECT_EQ(um("select count(*) from despesa"), "0");
}

// A new invoice whose save is cut by a lost connection, or chosen as a deadlock's victim, at its
// own row (the supplier's row is held by another desk): the payable written before it goes with
// it, and the window keeps the invoice as typed, with no payable of its own, to be saved again;
// An invoice deleted with its open payable, the invoice's row held by another desk: cut by a lost
// connection, nothing is deleted, the invoice stays shown and one box says so; chosen as a
// deadlock's victim, the payable's lock, the invoice's delete and the payable's delete run again
// and both go, with no box.
TEST_F(NotasLancamentosTest, AnInvoiceDeletedWithItsPayableIsCutWholeOrRetriedWhole)
{
    // Pattern of this desk's delete on notafiscal, the statement at which the other connection
    // acts.
    const QString exclusao = QStringLiteral("%delete from `notafiscal`%");
    // The other desk's statement that locks invoice 902's row.
    const QString nota = QStringLiteral("select idnotafiscal from notafiscal where numeronota = '902' for update");
    const struct Caso {
        const char *nome;
        // Starts the other connection and returns it type-erased. The shared_ptr keeps it alive
        // until the block around Delete ends.
        std::function<std::shared_ptr<void>()> durante;
        const char *caixa;  // the box's text begins so; empty: deleted
    } casos[] = {
        {"a conexão cai", [&] { return std::shared_ptr<void>(derrubaNoMeio({nota}, exclusao)); },
         "A conexão com o servidor do banco de dados caiu durante a operação.\nNada foi gravado"},
        // The other desk is the heavier transaction; once the delete waits for the invoice, it asks
        // for the payable this desk has locked.
        {"vítima de um deadlock",
         [&] {
             // After its heavier insert and the lock on 902, this desk also locks the despesa
             // rows. That leaves this desk's delete as the deadlock victim.
             return std::make_shared<EstacaoConcorrente>(
                 QStringList{QStringLiteral("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_199"), nota}, exclusao,
                 QStringList{QStringLiteral("select iddespesa from despesa for update")});
         },
         ""},
    };
    TfmNotaFiscal f;
    // Two invoices with payables: 901 stays throughout, and 902 is the one each case tries to
    // delete.
    registraNota(f, QStringLiteral("901"), QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("40,00"));
    registraNota(f, QStringLiteral("902"), QStringLiteral("ATACADO LUA"), QStringLiteral("75,00"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // After the lost-connection case 902 is still there, so the deadlock case deletes the same
        // invoice.
        ASSERT_TRUE(f.qyNotaFiscal->locate("numeronota", "902"));
        caixas().clear();
        caixas().answerNextYes();
        caixas().answerNextYes();
        // Read before the delete so the difference below counts only this deletion's retries.
        const int repeticoes = Transaction::lockConflictRetries();
        {
            // outra is destroyed at the end of this block, right after Delete returns.
            const auto outra = c.durante();
            f.DBNavigator1->click(Botao::Delete);
        }
        const QStringList perguntas{"Eliminar o Registro?", "Esta nota tem uma conta a pagar em aberto de R$ 75,00.\rExcluir a nota e a conta a pagar?"};
        const QStringList caixasVistas = caixas().texts();
        // The first two boxes are the generic question and the open-payable question, both
        // answered Yes.
        ASSERT_EQ(caixasVistas.mid(0, 2), perguntas);
        // A non-empty caixa marks the lost-connection case, which adds a third box.
        if (*c.caixa) {
            ASSERT_EQ(caixasVistas.size(), 3) << caixasVistas.join('|').toStdString();
            EXPECT_TRUE(caixasVistas[2].startsWith(QString::fromUtf8(c.caixa))) << caixasVistas[2].toStdString();
            EXPECT_EQ(um("select group_concat(numeronota order by numeronota) from notafiscal"), "901,902");
            EXPECT_EQ(um("select group_concat(valor order by valor) from despesa"), "40.00,75.00");
            // Nothing was deleted: both invoices and payables stay, the form keeps two records,
            // and 902 is current.
            EXPECT_EQ(f.qyNotaFiscal->field("numeronota").asString(), "902") << "the invoice not deleted stays shown";
            EXPECT_EQ(f.qyNotaFiscal->recordCount(), 2);
        } else {
            EXPECT_EQ(caixasVistas.size(), 2) << caixasVistas.join('|').toStdString();
            // One retry and no box beyond the two questions means the retried transaction removed
            // both rows.
            EXPECT_EQ(Transaction::lockConflictRetries() - repeticoes, 1) << "the deletion was the deadlock's victim once";
            EXPECT_EQ(um("select group_concat(numeronota) from notafiscal"), "901");
            EXPECT_EQ(um("select group_concat(valor) from despesa"), "40.00") << "the payable went with its invoice";
            EXPECT_EQ(f.qyNotaFiscal->recordCount(), 1);
        }
    }
}

// the deadlock's victim is saved whole on its retry. Each ends with one invoice and its payable.
TEST_F(NotasLancamentosTest, AnInvoiceCutOrChosenAsADeadlocksVictimKeepsWhatWasTyped)
{
    // Pattern of this desk's insert into notafiscal, at which the other connection acts.
    const QString nota = QStringLiteral("%insert into `notafiscal`%");
    // The other desk's statement that locks supplier 2's row, the supplier the invoice is typed
    // with.
    const QString fornecedor = QStringLiteral("select idfornecedor from fornecedor where idfornecedor = 2 for update");
    const struct Caso {
        const char *nome;
        std::function<std::shared_ptr<void>()> durante;
        const char *caixa;  // the box's text begins so; empty: saved at once
    } casos[] = {
        {"a conexão cai", [&] { return std::shared_ptr<void>(derrubaNoMeio({fornecedor}, nota)); },
         "A conexão com o servidor do banco de dados caiu durante a operação.\nNada foi gravado"},
        // The other desk is the heavier transaction; once the invoice waits for the supplier, it
        // asks for the payable this desk has just written (the first attempt's key: the retry's is
        // the next).
        {"vítima de um deadlock",
         [&] {
             // Sets the next despesa key to 100000, so the other desk locks the first attempt's
             // payable. The retry's payable takes the next key and is free.
             TestDatabase::execAsAdministrator("alter table despesa auto_increment = 100000");
             return std::make_shared<EstacaoConcorrente>(
                 QStringList{QStringLiteral("insert into pais (idpais) select lpad(seq, 3, '0') from seq_0_to_199"), fornecedor},
                 nota, QStringList{QStringLiteral("select iddespesa from despesa where iddespesa = 100000 for update")});
         },
         ""},
    };
    TfmNotaFiscal f;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied each case, so the final join sees only this case's invoice.
        TestDatabase::exec("delete from notafiscal");
        TestDatabase::exec("delete from despesa");
        caixas().clear();
        const int repeticoes = Transaction::lockConflictRetries();
        {
            const auto outra = c.durante();
            // The Post inside registraNota runs while the other connection is alive.
            registraNota(f, QStringLiteral("901"), QStringLiteral("ATACADO LUA"), QStringLiteral("75,00"));
        }
        if (*c.caixa) {
            ASSERT_EQ(caixas().texts().size(), 1) << caixas().texts().join('|').toStdString();
            EXPECT_TRUE(caixas().texts()[0].startsWith(QString::fromUtf8(c.caixa))) << caixas().texts()[0].toStdString();
            EXPECT_EQ(um("select count(*) from despesa"), "0");
            // The form is still inserting, so the kept values can be posted again.
            ASSERT_EQ(f.qyNotaFiscal->state(), DataSetState::Insert);
            EXPECT_TRUE(f.qyNotaFiscal->field("iddespesa").isNull()) << "the payable rolled back is not the invoice's";
            EXPECT_TRUE(f.qyNotaFiscal->field("idnotafiscal").isNull());
            EXPECT_EQ(f.DBEdit2->text(), "901");
            EXPECT_EQ(f.edFornecedor->currentText(), "ATACADO LUA");
            EXPECT_EQ(f.DBEdit3->text(), "75,00");
            EXPECT_EQ(f.DBEdit4->text(), data(Clock::today()));
            caixas().clear();
            // A second Post with the kept values saves, then goes through the same checks as the
            // deadlock case.
            f.DBNavigator1->click(Botao::Post);
        } else {
            EXPECT_EQ(Transaction::lockConflictRetries() - repeticoes, 1) << "the save was the deadlock's victim once";
        }
        // No box after either the resave or the retry.
        EXPECT_EQ(caixas().texts(), QStringList{});
        EXPECT_FALSE(f.qyNotaFiscal->isEditing());
        EXPECT_EQ(um("select concat(n.numeronota, '|', n.idfornecedor, '|', n.valor, '|', d.valor, '|', d.descricao)"
                     " from notafiscal n join despesa d on d.iddespesa = n.iddespesa"),
                  "901|2|75.00|75.00|Pagamento da nota fiscal 901");
        EXPECT_EQ(um("select count(*) from despesa"), "1");
        // The form's row points at the payable now in the table, not the rolled-back key.
        EXPECT_EQ(f.qyNotaFiscal->field("iddespesa").asInteger(), TestDatabase::scalar("select iddespesa from despesa").toInt());
    }
}

TEST_F(NotasLancamentosTest, EntryAndExitMoveTheQuantityWithLogAndAudit)
{
    // Invoice 5, number 1234 of supplier 1, is the one the entry posts against.
    TestDatabase::exec("insert into notafiscal (idnotafiscal, numeronota, idfornecedor) values (5, 1234, 1)");
    TfmLogEstoque f;
    escolheCerveja(f);
    EXPECT_EQ(f.Label7->text(), "Quantidade no estoque:  10");
    digita(f.edQtdade, QStringLiteral("12"));
    // The invoice is given by its bare number typed into the combo's edit.
    f.cbNumNota->setEditText(QStringLiteral("1234"));
    digita(f.edVenc, data(Clock::today().addDays(1)));
    digita(f.edObs, QStringLiteral("compra"));
    // Posts the entry: 10 + 12 = 22.
    f.Button3Click();
    EXPECT_EQ(caixas().lastText(), "Estoque atualizado!");
    EXPECT_EQ(f.Label7->text(), "Quantidade no estoque:  22");
    // After the entry, the quantity and invoice fields are emptied for the next posting.
    EXPECT_TRUE(f.edQtdade->text().isEmpty());
    EXPECT_TRUE(f.cbNumNota->currentText().isEmpty());

    // Choosing exit disables the invoice and expiry fields.
    f.rbSaida->setChecked(true);
    EXPECT_FALSE(f.cbNumNota->isEnabled());
    EXPECT_FALSE(f.edVenc->isEnabled()) << "an exit asks for no expiry date";
    digita(f.edVenc, QString());
    digita(f.edQtdade, QStringLiteral("2,5"));
    digita(f.edObs, QStringLiteral("quebra"));
    f.Button3Click();
    // An exit of 2,5 from 22 leaves 19,5, shown with a comma.
    EXPECT_EQ(f.Label7->text(), "Quantidade no estoque:  19,5");

    const QString hoje = Clock::today().toString(Qt::ISODate);
    // concat_ws skips nulls, so the exit's line has no invoice or expiry: S|2.500|quebra.
    EXPECT_EQ(um("select group_concat(concat_ws('|', tipoentradasaida, quantidade, idnotafiscal, datavencimento,"
                 " observacao, login, data) order by idlogestoque separator ' ; ') from logestoque"),
              "E|12.000|5|" + Clock::today().addDays(1).toString(Qt::ISODate) + "|compra|ADMIN|" + hoje + " ; S|2.500|quebra|ADMIN|" + hoje);
    // One audit line with code 16 for each posting, worded differently for entry and exit.
    EXPECT_EQ(um("select group_concat(descricao order by idanormal separator ' ; ') from anormal where codigo = 16"),
              "Lançamento de produto no estoque CERVEJA - Qtdade: 12 ; Saída de \"2,5\" produto(s) no estoque - CERVEJA quebra");
    EXPECT_EQ(um("select quantidade from estoque"), "19.500");

    // An exit below zero asks first.
    digita(f.edQtdade, QStringLiteral("20"));
    // 20 is more than 19.5, so the posting asks first; No leaves the stock as it was.
    caixas().answerNextNo();
    f.Button3Click();
    EXPECT_EQ(um("select quantidade from estoque"), "19.500");
    caixas().answerNextYes();
    digita(f.edQtdade, QStringLiteral("20"));
    f.Button3Click();
    // Yes lets the stock go negative: 19.5 - 20 = -0.5.
    EXPECT_EQ(um("select quantidade from estoque"), "-0.500");
}

TEST_F(NotasLancamentosTest, PostingChecksStopBeforeAnythingIsWritten)
{
    // 1234 is unique, while 88 exists for both suppliers, so the bare number 88 is ambiguous.
    TestDatabase::exec("insert into notafiscal (idnotafiscal, numeronota, idfornecedor) values (5, 1234, 1), (6, 88, 1), (7, 88, 2)");
    // Each case breaks one check. diasVencimento is the expiry in days from today, so 0 is today.
    struct Caso {
        const char *nome;
        bool produto;
        const char *quantidade;
        const char *nota;
        int diasVencimento;
        const char *mensagem;
    } casos[] = {
        {"no product", false, "1", "1234", 1, "Para realizar o lançamento, selecione um produto!"},
        {"no quantity", true, "", "1234", 1, "Informe a quantidade do produto!"},
        {"zero", true, "0", "1234", 1, "\"0\" não é um valor válido!"},
        {"four decimals", true, "1,2345", "1234", 1, "\"1,2345\" não é um valor válido!"},
        {"expired yesterday", true, "1", "1234", -1, "Produto com data vencida. Favor vericar!"},
        {"expiring today", true, "1", "1234", 0, "Produto com data vencida. Favor vericar!"},
        {"no invoice", true, "1", "", 1, "Informe a nota fiscal"},
        {"a number of two suppliers", true, "1", "88", 1,
         "Há mais de uma nota com este número: escolha na lista a nota do fornecedor."},
        {"a number near one registered", true, "1", "123", 1, "Nota não cadastrada!\rDeseja cadastrar agora?"},
    };
    // A fresh form for each case, so nothing typed in one case carries into the next.
    for (const Caso &caso : casos) {
        TfmLogEstoque f;
        if (caso.produto)
            escolheCerveja(f);
        digita(f.edQtdade, QString::fromUtf8(caso.quantidade));
        f.cbNumNota->setEditText(QString::fromLatin1(caso.nota));
        digita(f.edVenc, data(Clock::today().addDays(caso.diasVencimento)));
        caixas().clear();
        caixas().answerNextNo();  // not now to registering the invoice
        f.Button3Click();
        // Only the last box is compared; for 123 that is the question to register the invoice,
        // answered No.
        EXPECT_EQ(caixas().lastText(), QString::fromUtf8(caso.mensagem)) << caso.nome;
    }
    {
        TfmLogEstoque f;
        escolheCerveja(f);
        digita(f.edVenc, QString());
        f.Button3Click();
        EXPECT_EQ(caixas().lastText(), "Informe a data de vencimento") << "an entry needs the expiry date";
    }
    // None of the refused postings wrote a log or audit line, and the stock is still 10.
    EXPECT_EQ(um("select count(*) from logestoque"), "0");
    EXPECT_EQ(um("select count(*) from anormal"), "0");
    EXPECT_EQ(um("select quantidade from estoque"), "10.000");

    // One of the two invoices of a number, as the list shows it, posts against that one.
    TfmLogEstoque f;
    escolheCerveja(f);
    // The list's "number - supplier" label picks invoice 7 of supplier 2 out of the two 88s.
    f.cbNumNota->setEditText(QStringLiteral("88 - ATACADO LUA"));
    digita(f.edVenc, data(Clock::today().addDays(30)));
    f.Button3Click();
    EXPECT_EQ(um("select idnotafiscal from logestoque"), "7");
}

TEST_F(NotasLancamentosTest, WindowsHoldTheLatestInvoicesAndANumberReachesAnyOther)
{
    // 101 invoices registered a day apart (number 5000 + id) and two older ones of supplier 2:
    // the latest hundred are ids 2 to 101.
    TestDatabase::exec("insert into notafiscal (idnotafiscal, numeronota, idfornecedor, dtcadastra)"
                       " with recursive n(i) as (select 1 union all select i + 1 from n where i < 101)"
                       " select i, 5000 + i, 1, '2020-01-01' + interval i day from n");
    // Two older invoices of supplier 2. 4999 falls outside the latest hundred, and 5001 shares its
    // number with id 1 of supplier 1.
    TestDatabase::exec("insert into notafiscal (idnotafiscal, numeronota, idfornecedor, dtcadastra)"
                       " values (102, 4999, 2, '2019-12-30'), (103, 5001, 2, '2019-12-31')");
    {
        TfmNotaFiscal f;
        // The window loads only notasRecentes invoices, so id 1, 102 and 103 are not in it.
        EXPECT_EQ(f.qyNotaFiscal->recordCount(), TfmNotaFiscal::notasRecentes);
        EXPECT_EQ(f.qyNotaFiscal->field(QStringLiteral("idnotafiscal")).asInteger(), 101) << "the newest first";
        EXPECT_FALSE(f.qyNotaFiscal->locate("idnotafiscal", 1));
        // Button2Click opens the search; typing 4999 reaches invoice 102 outside the loaded
        // window.
        DialogDriver::whenShown<TfmPesquisa>([](TfmPesquisa *p) {
            p->Edit1->setText(QStringLiteral("4999"));
            p->Timer1Timer();
            p->Confirma();
        });
        f.Button2Click();
        EXPECT_EQ(f.qyNotaFiscal->field(QStringLiteral("idnotafiscal")).asInteger(), 102) << "an older one is found";
    }

    TfmLogEstoque f;
    // The posting list holds the same recent invoices, sorted by number, so 5002 (id 2) comes
    // first.
    EXPECT_EQ(f.cbNumNota->count(), TfmNotaFiscal::notasRecentes);
    EXPECT_EQ(f.cbNumNota->itemText(0), "5002 - DISTRIBUIDORA SOL") << "listed by number";
    EXPECT_EQ(f.cbNumNota->findText(QStringLiteral("4999 - ATACADO LUA")), -1);
    // Posts one unit of CERVEJA against the given invoice text, clearing boxes first.
    const auto lanca = [&](const QString &nota) {
        escolheCerveja(f);
        digita(f.edQtdade, QStringLiteral("1"));
        f.cbNumNota->setEditText(nota);
        digita(f.edVenc, data(Clock::today().addDays(30)));
        caixas().clear();
        f.Button3Click();
    };
    lanca(QStringLiteral("4999"));
    EXPECT_EQ(um("select group_concat(idnotafiscal) from logestoque"), "102") << "a typed number reaches an older invoice";

    // An older number of two suppliers: the list then holds that number's invoices to choose from.
    lanca(QStringLiteral("5001"));
    // 5001 belongs to id 1 and to id 103, so the bare number asks for a choice.
    EXPECT_EQ(caixas().lastText(), "Há mais de uma nota com este número: escolha na lista a nota do fornecedor.");
    // The list is reloaded with only those two invoices, and the typed text is kept.
    ASSERT_EQ(f.cbNumNota->count(), 2);
    EXPECT_EQ(f.cbNumNota->currentText(), "5001");
    lanca(f.cbNumNota->itemText(f.cbNumNota->findText(QStringLiteral("5001 - ATACADO LUA"))));
    EXPECT_EQ(um("select group_concat(idnotafiscal order by idlogestoque) from logestoque"), "102,103");
}

TEST_F(NotasLancamentosTest, TwoWorkstationsMovingOneProductKeepBothMovements)
{
    // Another desk sells 3 and has not committed yet: it holds the product's row.
    QSqlDatabase outra = TestDatabase::otherWorkstation();
    // The other workstation's open transaction holds the product row until its commit.
    ASSERT_TRUE(outra.transaction());
    SqlQuery venda(outra, QStringLiteral("update estoque set quantidade = quantidade - 3 where idestoque = 1"));
    ASSERT_TRUE(venda.exec());

    // The posting on a third connection waits for that row, then moves what the row holds.
    DatabaseError erro;
    // Shared with the thread: terminou stops the wait if the posting ends early, and conexao
    // carries its server connection id.
    std::atomic<bool> terminou = false;
    std::atomic<int> conexao = 0;
    // The posting runs on its own thread and connection, so this thread can watch it wait.
    std::thread posto([&erro, &terminou, &conexao] {
        {
            QSqlDatabase db = TestDatabase::otherWorkstation(QStringLiteral("posto_estoque"));
            SqlQuery qual(db, QStringLiteral("select connection_id()"));
            if (qual.exec() && qual.next())
                conexao = qual.value(0).toInt();
            LancamentoEstoque::Lancamento entrada;
            entrada.idEstoque = 1;
            entrada.produto = QStringLiteral("CERVEJA");
            entrada.data = QDate(2026, 1, 5);
            entrada.quantidade = QStringLiteral("12");
            entrada.textoQuantidade = QStringLiteral("12");
            entrada.vencimento = QDate(2027, 1, 5);
            // Lanca returns a DatabaseError, checked with isValid after the join.
            erro = LancamentoEstoque::Lanca(db, entrada, nullptr);
        }
        // Removed only after the block ends and its QSqlDatabase handle is gone, as Qt requires.
        QSqlDatabase::removeDatabase(QStringLiteral("posto_estoque"));
        terminou = true;
    });
    // Until the posting is seen waiting for that row (not a time: a state of the server).
    while (!terminou && (conexao == 0 || !esperandoTrava(TestDatabase::administrator(), conexao)))
        std::this_thread::yield();
    ASSERT_TRUE(outra.commit());
    posto.join();
    EXPECT_FALSE(erro.isValid()) << qPrintable(erro.message);
    // Both movements are kept: 10 - 3 + 12 = 19.
    EXPECT_EQ(um("select quantidade from estoque"), "19.000") << "10 - 3 + 12";
    EXPECT_EQ(um("select count(*) from logestoque"), "1");
    EXPECT_EQ(um("select count(*) from anormal where codigo = 16"), "1");
}

// QuantidadeDigitada returns the quantity as decimal text with a dot and no trailing zeros. It
// returns nothing for zero, empty, a leading comma, four decimals, a dot or a sign.
TEST(QuantidadeEstoque, TypedWithTheComma)
{
    const std::pair<const char *, const char *> digitadas[] = {
        {"12", "12"}, {"2,5", "2.5"}, {"0,250", "0.25"}, {"007", "7"}, {"3,", "3"},
        {"0", nullptr}, {"0,000", nullptr}, {"", nullptr}, {",5", nullptr}, {"1,2345", nullptr}, {"1.5", nullptr}, {"-2", nullptr},
    };
    // A null expected value means the text must be refused.
    for (const auto &[texto, esperado] : digitadas) {
        const auto lida = LancamentoEstoque::QuantidadeDigitada(QString::fromLatin1(texto));
        if (esperado)
            EXPECT_EQ(lida.value_or(QStringLiteral("?")), QString::fromLatin1(esperado)) << texto;
        else
            EXPECT_FALSE(lida.has_value()) << texto;
    }
}

} // namespace
