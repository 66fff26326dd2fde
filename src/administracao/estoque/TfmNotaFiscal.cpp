/*
 * Registers purchase invoices and keeps each invoice's payable in step through the record
 * transaction's hooks. The constructor wires the dataset, the editors, the search and the hooks. A
 * save first passes antesDeGravar's checks; gravaConta then creates the payable on an insert, or
 * refuses changes against a paid one, before the row is written; after the write,
 * ContaNotaFiscal::AcompanhaNota updates the payable. A delete asks perguntaSobreConta before
 * anything is locked. travaConta then re-reads the payable locked and notes its key in
 * m_contaExcluida, and that payable is deleted after the row. Each refusal warns the user and
 * throws Abort.
 */
#include "estoque/TfmNotaFiscal.h"

#include "Clock.h"
#include "DataSet.h"
#include "FieldBinding.h"
#include "Messages.h"
#include "cadastros/TransacaoDoRegistro.h"
#include "dialogos/CampoValor.h"
#include "dialogos/EditValor.h"
#include "estoque/ContaNotaFiscal.h"
#include "inicio/TdmzDados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// Shared by the question asked before a deletion and by the locked check inside it, so both
// refusals read the same.
const QString contaPaga = QStringLiteral("A conta a pagar desta nota já foi paga: a nota não pode ser excluída.");

// Field readers for the current row of the dataset given: idConta is the payable's key
// (iddespesa), and vencimento is the due date in column "data".
int idConta(DataSet &ds) { return ds.field(QStringLiteral("iddespesa")).asInteger(); }
Money valor(DataSet &ds) { return ds.field(QStringLiteral("valor")).asMoney(); }
QDate vencimento(DataSet &ds) { return ds.field(QStringLiteral("data")).asDate(); }
QString numero(DataSet &ds) { return ds.field(QStringLiteral("numeronota")).asString(); }
}

TfmNotaFiscal::TfmNotaFiscal(QWidget *parent) : TfmCadastroPadrao(QStringLiteral("Nota fiscal"), parent)
{
    setObjectName(QStringLiteral("fmNotaFiscal"));
    QSqlDatabase db = dmzDados->database();
    // The latest invoices, read backwards through the registration date's index: the table keeps
    // years of them.
    const QString lista =
        QStringLiteral("select * from notafiscal force index (ix_notafiscal_dtcadastra)"
                       " order by dtcadastra desc, idnotafiscal desc limit %1")
            .arg(notasRecentes);
    // Holds only the notasRecentes (100) latest rows; older invoices are reached through
    // "&Localizar".
    qyNotaFiscal = new DataSet(db, lista, this);
    qyNotaFiscal->setUpdateTable(QStringLiteral("notafiscal"));  // the index hint hides it from the statement
    qyNotaFiscal->setObjectName(QStringLiteral("qyNotaFiscal"));
    // Suppliers exist only to fill the combo, so they are read-only.
    qyFornecedores = new DataSet(db, QStringLiteral("select idfornecedor, razao from fornecedor"), this);
    qyFornecedores->setReadOnly(true);
    dmzDados->instalaTratadores(*qyFornecedores);

    DBEdit2 = FieldBinding::newLineEdit(this, QStringLiteral("DBEdit2"), qyNotaFiscal, QStringLiteral("numeronota"));
    // Up to 11 digits, and empty is allowed while typing; antesDeGravar refuses an empty number at
    // save time.
    DBEdit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), DBEdit2));
    DBEdit2->setToolTip(QStringLiteral("As notas lançadas serão inseridas em contas a pagar"));
    edFornecedor = new QComboBox(this);
    edFornecedor->setObjectName(QStringLiteral("edFornecedor"));
    edFornecedor->setMinimumContentsLength(30);
    DBEdit3 = new EditValor(this);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    CampoValor::liga(DBEdit3, qyNotaFiscal, QStringLiteral("valor"));
    DBEdit4 = new QLineEdit(this);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit4->setMaximumWidth(110);
    FieldBinding::dateEdit(DBEdit4, qyNotaFiscal, QStringLiteral("data"));
    adicionaCampo(QStringLiteral("Número"), DBEdit2);
    adicionaCampo(QStringLiteral("Fornecedor"), edFornecedor);
    adicionaCampo(QStringLiteral("Valor"), DBEdit3);
    adicionaCampo(QStringLiteral("Data vencimento"), DBEdit4);

    defineConsulta(qyNotaFiscal, lista);
    // Searches by key or by number, then loads the chosen row by its key through :pidnotafiscal.
    defineLocalizar({QStringLiteral("idnotafiscal:idnotafiscal:N,numeronota:numeronota:S"), QStringLiteral("notafiscal"),
                     QStringLiteral("numeronota"), QStringLiteral("idnotafiscal"),
                     QStringLiteral("select * from notafiscal where idnotafiscal = :pidnotafiscal"),
                     QStringLiteral("pidnotafiscal")});
    // The question about the payable comes after the deletion's own question and rights, and
    // before anything is locked.
    qyNotaFiscal->beforeDelete = [this, padrao = qyNotaFiscal->beforeDelete](DataSet &ds) {
        // The earlier handler runs first, so its own question and rights checks come before the
        // payable's question.
        if (padrao)
            padrao(ds);
        perguntaSobreConta(ds);
    };
    m_transacao = new TransacaoDoRegistro(qyNotaFiscal, this);
    // A valid DatabaseError from gravaConta ends the save; an empty one lets it go on.
    m_transacao->antesDeGravar = [this](DataSet &ds) { return gravaConta(ds); };
    // An edit writes only the columns this desk changed: the payable follows the row as saved.
    m_transacao->depoisDeGravar = [](DataSet &ds) {
        // An invoice with no payable has nothing to follow, so the hook reports success.
        if (ds.field(QStringLiteral("iddespesa")).isNull())
            return DatabaseError();
        return ContaNotaFiscal::AcompanhaNota(ds.database(), ds.field(QStringLiteral("idnotafiscal")).asInteger(), idConta(ds));
    };
    m_transacao->antesDeExcluir = [this](DataSet &ds) { return travaConta(ds); };
    // The payable noted when it was locked, in this attempt.
    m_transacao->depoisDeExcluir = [this](DataSet &ds) {
        // Zero means travaConta found no payable, so only the invoice row is deleted.
        return m_contaExcluida == 0 ? DatabaseError() : ContaNotaFiscal::Exclui(ds.database(), m_contaExcluida);
    };

    abre();
    ligaLista(edFornecedor, qyFornecedores, QStringLiteral("razao"), QStringLiteral("idfornecedor"),
              QStringLiteral("idfornecedor"));
}

void TfmNotaFiscal::aposIncluir(DataSet &ds)
{
    DBEdit2->setFocus();
    // A new invoice defaults its due date to today and records who registered it and when;
    // dtcadastra is the column the list is ordered by.
    ds.field(QStringLiteral("data")).setValue(Clock::today());
    ds.field(QStringLiteral("login")).setValue(dmzDados->LoginAtual);
    ds.field(QStringLiteral("dtcadastra")).setValue(Clock::now());
}

void TfmNotaFiscal::antesDeGravar(DataSet &ds)
{
    // A refused save keeps what was typed: the user corrects it and saves again.
    auto recusa = [](const QString &texto, QWidget *foco) {
        Messages::warning(texto);
        foco->setFocus();
        throw Abort();
    };
    if (DBEdit2->text().trimmed().isEmpty())
        recusa(QStringLiteral("Favor informar o número da nota fiscal"), DBEdit2);
    // A due date is required because the payable is posted with it.
    if (!vencimento(ds).isValid())
        recusa(QStringLiteral("Informe a data de vencimento"), DBEdit4);
    // A supplier's number typed twice is a mistake; invoices without a supplier may repeat a
    // number, as those registered before suppliers were kept do.
    const Field fornecedor = ds.field(QStringLiteral("idfornecedor"));
    // With no supplier, the duplicate check is skipped entirely.
    if (fornecedor.isNull())
        return;
    // The row's own key is excluded, so an edit that keeps its number is not counted. For example,
    // editing invoice 10 (number 123, supplier 5) counts only other rows with 123 and 5.
    SqlQuery repetida(ds.database(), QStringLiteral("select count(*) from notafiscal where numeronota = :pnumeronota\n"
                                                    " and idfornecedor = :pidfornecedor and idnotafiscal <> :pidnotafiscal"));
    repetida.bind(QStringLiteral("pnumeronota"), numero(ds))
        .bind(QStringLiteral("pidfornecedor"), fornecedor.asInteger())
        .bind(QStringLiteral("pidnotafiscal"), ds.field(QStringLiteral("idnotafiscal")).asInteger());
    // A check that could not be read saves nothing: the number might be repeated.
    if (!repetida.execOrReport())
        throw Abort();
    // Any count above zero means the same supplier already has that number.
    if (repetida.next() && repetida.value(0).toInt() > 0)
        recusa(QStringLiteral("Já existe uma nota com este número deste fornecedor!"), DBEdit2);
}

DatabaseError TfmNotaFiscal::gravaConta(DataSet &ds)
{
    QSqlDatabase db = ds.database();
    // On an insert, the payable is posted first with the invoice's number, amount, due date and
    // login. Its key goes into iddespesa only when posting succeeded, so the saved row carries it.
    // An error is returned to end the save.
    if (ds.state() == DataSetState::Insert) {
        int id = 0;
        const DatabaseError erro =
            ContaNotaFiscal::Lanca(db, numero(ds), valor(ds), vencimento(ds), dmzDados->LoginAtual, &id);
        if (!erro.isValid())
            ds.field(QStringLiteral("iddespesa")).setValue(id);
        return erro;
    }
    if (ds.field(QStringLiteral("iddespesa")).isNull())
        return {};  // an invoice registered before invoices kept their payable
    DatabaseError erro;
    // The true argument asks for the locked reading. A failed read returns its error; a payable
    // that is not found returns an empty error, so the save goes on.
    const auto conta = ContaNotaFiscal::Le(db, idConta(ds), true, &erro);
    if (erro.isValid() || !conta)
        return erro;
    if (conta->paga) {
        // A paid payable blocks only changes to the amount or the due date; a new number or
        // supplier still saves.
        if (conta->valor != valor(ds) || conta->vencimento != vencimento(ds)) {
            Messages::warning(QStringLiteral("A conta a pagar desta nota já foi paga: o valor e o vencimento não podem "
                                             "mais ser alterados."));
            DBEdit3->setFocus();
            throw Abort();
        }
    }
    return {};
}

void TfmNotaFiscal::perguntaSobreConta(DataSet &ds)
{
    // With no payable there is nothing to ask, and the deletion goes on.
    if (ds.field(QStringLiteral("iddespesa")).isNull())
        return;
    DatabaseError erro;
    // This reading is unlocked: it only decides the question shown to the user.
    const auto conta = ContaNotaFiscal::Le(ds.database(), idConta(ds), false, &erro);
    if (!conta)
        return;  // the locked reading inside the deletion decides
    if (conta->paga) {
        Messages::warning(contaPaga);
        throw Abort();
    }
    // The message shows the open amount as currency; "\r" breaks the line. Answering no ends the
    // deletion.
    if (!Messages::ask(QStringLiteral("Esta nota tem uma conta a pagar em aberto de ") + conta->valor.toCurrencyText() +
                       QStringLiteral(".\rExcluir a nota e a conta a pagar?")))
        throw Abort();
}

DatabaseError TfmNotaFiscal::travaConta(DataSet &ds)
{
    // The key is noted before the read, so depoisDeExcluir knows which payable to delete. Zero
    // means the invoice has none.
    m_contaExcluida = idConta(ds);
    if (m_contaExcluida == 0)
        return {};
    DatabaseError erro;
    const auto conta = ContaNotaFiscal::Le(ds.database(), idConta(ds), true, &erro);
    if (conta && conta->paga) {
        // Paid on another workstation since the question.
        Messages::warning(contaPaga);
        throw Abort();
    }
    // A read error is returned and ends the deletion.
    return erro;
}
