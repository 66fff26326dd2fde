/*
 * Lists the unpaid expenses of a period and pays the selected one. verifica reloads qyDespesa for
 * the period and shows its sum from MovimentoFinanceiro::SomaDespesasAbertas. confirma asks, lets
 * CaixaAdministracao open the cash box when needed, and calls PagaDespesa, which checks the row
 * again inside its own transaction. Each confirm ends by reloading, whether the payment went
 * through or not.
 */
#include "financeiro/TfmContasAPag.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "UndecidedOperation.h"
#include "financeiro/CaixaAdministracao.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"
#include "inicio/ModuloDados.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

TfmContasAPag::TfmContasAPag(QWidget *parent)
    : JanelaPeriodo(QStringLiteral("Contas a pagar"), QStringLiteral("Movimentação a pagar"), QStringLiteral("lbAPagar"), parent)
{
    setObjectName(QStringLiteral("fmContasAPag"));
    lbAPagar = valorTotal;
    rotuloTotal->setText(QStringLiteral("Saldo a pagar"));
    qyDespesa = ModuloDados::atual()->novaConsulta(
        QStringLiteral("select * from despesa\n where data between :DATINI and :DATFIM\n and pagamentorealizado = 'N'\n"
                       " order by data, descricao, iddespesa"),
        this);
    qyDespesa->setObjectName(QStringLiteral("qyDespesa"));
    qyDespesa->setReadOnly(true);
    // Descriptions are cut to 46 characters in the grid only.
    DataSetModel::attach(DBGRID1, qyDespesa,
                         {{QStringLiteral("data"), QStringLiteral("Data"), TextoFinanceiro::data, {}},
                          {QStringLiteral("descricao"), QStringLiteral("Descrição"), [](const QVariant &v) { return v.toString().left(46); }, {}},
                          {QStringLiteral("valor"), QStringLiteral("Valor"), TextoFinanceiro::reaisDe, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("login"), QStringLiteral("Operador"), {}, {}}});
    DBGRID1->setColumnWidth(0, 90);
    DBGRID1->setColumnWidth(1, 380);
    DBGRID1->setColumnWidth(2, 110);
    btVerificaPag = adicionaBotao("btVerificaPag", QStringLiteral("&Verificar"), QStringLiteral("Verificar pagamentos no período acima"));
    Button3 = adicionaBotao("Button3", QStringLiteral("&Confirmar"), QStringLiteral("Confirmar pagamento"));
    connect(btVerificaPag, &QPushButton::clicked, this, &TfmContasAPag::verifica);
    connect(Button3, &QPushButton::clicked, this, &TfmContasAPag::confirma);

    // Starts on today through 31 days ahead and loads at once.
    definePeriodo(Clock::today(), Clock::today().addDays(31));
    verifica();
}

void TfmContasAPag::verifica()
{
    // Cleared first, so an invalid period leaves no old total on screen.
    lbAPagar->clear();
    const auto p = periodo();
    // periodo() is empty when the typed period is not accepted; nothing is loaded then.
    if (!p)
        return;
    // Closed before the new parameters are set.
    qyDespesa->close();
    qyDespesa->setParam(QStringLiteral("DATINI"), p->first);
    qyDespesa->setParam(QStringLiteral("DATFIM"), p->second);
    if (!qyDespesa->open()) {
        // A failed load shows "Total não lido" instead of a total.
        mostraTotal(std::nullopt, TextoFinanceiro::navy());
        return;
    }
    // An empty list shows zero without a second query; otherwise the sum is read separately with
    // the same dates.
    mostraTotal(qyDespesa->isEmpty() ? Money() : MovimentoFinanceiro::SomaDespesasAbertas(p->first, p->second), TextoFinanceiro::navy());
}

void TfmContasAPag::confirma()
{
    // An empty list has nothing to pay.
    if (!qyDespesa->isOpen() || qyDespesa->isEmpty())
        return;
    // Read before the question, from the row under the cursor.
    const int idDespesa = qyDespesa->field(QStringLiteral("iddespesa")).asInteger();
    if (!Messages::ask(QStringLiteral("Confirmar pagamento de ") + qyDespesa->field(QStringLiteral("descricao")).asString()
                       + QStringLiteral(" no valor de ") + TextoFinanceiro::reaisDe(qyDespesa->field(QStringLiteral("valor")).value())
                       + QStringLiteral("?")))
        return;
    std::optional<Money> abertura;
    // AbreCaixa may fill abertura with the opening amount; a false return cancels with nothing
    // written.
    if (!CaixaAdministracao::AbreCaixa(this, abertura))
        return;
    // Kept alive across the PagaDespesa call, holding a text that names the expense and its
    // amount.
    const LostCommit::MadeIn feito(this, QStringLiteral("A baixa da conta a pagar Nº%1 de %2")
                                             .arg(idDespesa)
                                             .arg(TextoFinanceiro::reaisDe(qyDespesa->field(QStringLiteral("valor")).value())));
    if (const DatabaseError erro = MovimentoFinanceiro::PagaDespesa(idDespesa, abertura, Clock::now()); erro.isValid())
        TextoFinanceiro::mostraFalha(erro);
    // Reloads in every case, so an expense paid meanwhile elsewhere drops from the list.
    verifica();
}
