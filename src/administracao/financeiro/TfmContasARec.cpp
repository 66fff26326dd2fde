/*
 * Lists the open receivables of a period, of one payment form or of all, and settles the selected
 * one. verifica rebuilds qyReceber's SQL each time, with Valor computed by
 * OperacoesHospede::sqlValorAReceber, and shows the matching total from SomaReceberAbertos.
 * confirma sends a company (convênio) receivable to recebeConvenio, which books its money through
 * OperacoesHospede after opening the cash box. Any other receivable is only marked received by
 * MovimentoFinanceiro::RecebeConta. The form field holds "TODAS" for no filter; "..." picks one
 * form, a double click puts "TODAS" back, and both reload.
 */
#include "financeiro/TfmContasARec.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Messages.h"
#include "UndecidedOperation.h"
#include "dialogos/TfmPesquisa.h"
#include "hospede/OperacoesHospede.h"
#include "checkout/CalculoCheckout.h"
#include "financeiro/CaixaAdministracao.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"
#include "inicio/ModuloDados.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
const QString todas = QStringLiteral("TODAS");
// "TODAS" becomes an empty string, which verifica and SomaReceberAbertos read as no payment-form
// filter.
QString forma(const QLineEdit *ed) { return ed->text() == todas ? QString() : ed->text(); }
} // namespace

TfmContasARec::TfmContasARec(QWidget *parent)
    : JanelaPeriodo(QStringLiteral("Contas a Receber"), QStringLiteral("Movimentação a receber"), QStringLiteral("lbAReceber"), parent)
{
    setObjectName(QStringLiteral("fmContasARec"));
    lbAReceber = valorTotal;
    rotuloTotal->setText(QStringLiteral("Saldo a receber"));
    // Created with no SQL; verifica sets it before every open.
    qyReceber = ModuloDados::atual()->novaConsulta(QString(), this);
    qyReceber->setObjectName(QStringLiteral("qyReceber"));
    qyReceber->setReadOnly(true);
    // A plain text column, with no formatter and default alignment.
    const auto texto = [](const char *campo, const char *titulo) {
        return DataSetModel::Column{QString::fromLatin1(campo), QString::fromUtf8(titulo), {}, {}};
    };
    DataSetModel::attach(DBGRID1, qyReceber,
                         {texto("formapagamento", "Forma pagamento"),
                          {QStringLiteral("data"), QStringLiteral("Data"), TextoFinanceiro::data, {}},
                          texto("recibonumero", "Nº Recibo"),
                          {QStringLiteral("valor"), QStringLiteral("Valor"), TextoFinanceiro::reaisDe, Qt::AlignRight | Qt::AlignVCenter},
                          texto("numcheque", "Nº Cheque"), texto("agencia", "Agência"), texto("conta", "Conta")});

    auto *grupoForma = new QGroupBox(QStringLiteral("Forma pagamento"), this);
    auto *linha = new QHBoxLayout(grupoForma);
    edFormaPgto = new QLineEdit(todas, grupoForma);
    edFormaPgto->setObjectName(QStringLiteral("edFormaPgto"));
    // Read-only, so the form is set only by the "..." search or a double click.
    edFormaPgto->setReadOnly(true);
    edFormaPgto->setToolTip(QStringLiteral("Duplo clique para 'TODAS' as opções"));
    // Lets eventFilter catch the double click on this field.
    edFormaPgto->installEventFilter(this);
    btForma = new QPushButton(QStringLiteral("..."), grupoForma);
    btForma->setObjectName(QStringLiteral("btForma"));
    btForma->setAutoDefault(false);
    btForma->setFixedWidth(32);
    linha->addWidget(edFormaPgto);
    linha->addWidget(btForma);
    filtros->addWidget(grupoForma);
    connect(btForma, &QPushButton::clicked, this, &TfmContasARec::escolheForma);

    btVerificaRec = adicionaBotao("btVerificaRec", QStringLiteral("&Verificar"));
    Button3 = adicionaBotao("Button3", QStringLiteral("&Confirmar"));
    connect(btVerificaRec, &QPushButton::clicked, this, &TfmContasARec::verifica);
    connect(Button3, &QPushButton::clicked, this, &TfmContasARec::confirma);

    definePeriodo(Clock::today(), Clock::today().addDays(31));
    verifica();
}

void TfmContasARec::verifica()
{
    // Cleared first, so a rejected period leaves no old total.
    lbAReceber->clear();
    const auto p = periodo();
    if (!p)
        return;
    // Read once, so the SQL, its parameter and the total all use the same filter.
    const QString filtro = forma(edFormaPgto);
    qyReceber->close();
    // "Valor" is what is still to receive: a company's receivable shows what its stay still owes.
    qyReceber->setSql(QStringLiteral("select r.idreceber, r.formapagamento, r.data, r.recibonumero, %1 as valor,\n"
                                     " r.numcheque, r.agencia, r.conta, r.pago, r.idhospede, r.idbanco, r.login from receber r\n"
                                     " where r.pago = 'N'\n and r.data between :DATINI and :DATFIM \n")
                          .arg(OperacoesHospede::sqlValorAReceber(QStringLiteral("r")))
                      + (filtro.isEmpty() ? QString() : QStringLiteral(" and r.formapagamento = :pformapagamento\n"))
                      + QStringLiteral(" order by r.data, r.idreceber"));
    // :pformapagamento is bound only when the clause naming it was appended above.
    qyReceber->setParam(QStringLiteral("DATINI"), p->first);
    qyReceber->setParam(QStringLiteral("DATFIM"), p->second);
    if (!filtro.isEmpty())
        qyReceber->setParam(QStringLiteral("pformapagamento"), filtro);
    if (!qyReceber->open()) {
        mostraTotal(std::nullopt, TextoFinanceiro::navy());
        return;
    }
    // An empty list shows zero without the sum query; a failed sum shows "Total não lido".
    mostraTotal(qyReceber->isEmpty() ? Money() : MovimentoFinanceiro::SomaReceberAbertos(p->first, p->second, filtro), TextoFinanceiro::navy());
}

void TfmContasARec::confirma()
{
    if (!qyReceber->isOpen() || qyReceber->isEmpty())
        return;
    // The form of the row under the cursor decides which path is taken.
    const QString formaPagamento = qyReceber->field(QStringLiteral("formapagamento")).asString();
    if (CalculoCheckout::TipoDaForma(formaPagamento) == CalculoCheckout::TipoForma::Convenio) {
        recebeConvenio();
        return;
    }
    const QString valor = TextoFinanceiro::reaisDe(qyReceber->field(QStringLiteral("valor")).value());
    // The comparison ignores case: a cheque asks about its number, and any other form is named in
    // lower case.
    const QString pergunta = formaPagamento.toUpper() == QLatin1String("CHEQUE")
                                 ? QStringLiteral("Confirmar recebimento do cheque ") + qyReceber->field(QStringLiteral("numcheque")).asString()
                                 : QStringLiteral("Confirmar recebimento ") + formaPagamento.toLower();
    if (!Messages::ask(pergunta + QStringLiteral(" no valor de ") + valor + QStringLiteral("?")))
        return;
    // Kept alive across the RecebeConta call, with a text naming the receivable and its amount.
    const LostCommit::MadeIn feito(this, QStringLiteral("A baixa da conta a receber Nº%1 de %2")
                                             .arg(qyReceber->field(QStringLiteral("idreceber")).asInteger())
                                             .arg(valor));
    if (const DatabaseError erro = MovimentoFinanceiro::RecebeConta(qyReceber->field(QStringLiteral("idreceber")).asInteger()); erro.isValid())
        TextoFinanceiro::mostraFalha(erro);
    // Reloads whether or not the receipt went through.
    verifica();
}

// A company pays its stay: the money is booked now, once, and the stay settled with it, as the
// companies' "Quitar débito anterior" does; the question shows what is booked.
void TfmContasARec::recebeConvenio()
{
    // Read from the row under the cursor before anything is asked.
    const int idReceber = qyReceber->field(QStringLiteral("idreceber")).asInteger();
    DatabaseError leitura;
    // conta is nullopt both when the read fails (leitura set) and when the stay is not found
    // (leitura empty); the two cases are reported differently below.
    const std::optional<OperacoesHospede::RecebimentoConvenio> conta = OperacoesHospede::leRecebimentoConvenio(idReceber, &leitura);
    if (!conta) {
        if (leitura.isValid())
            TextoFinanceiro::mostraFalha(leitura);
        else
            Messages::information(QStringLiteral("A hospedagem deste convênio não foi encontrada: nada foi recebido."));
        // Reloads so that a receivable that is already gone leaves the list.
        verifica();
        return;
    }
    // The amount shown is the one read now, not the grid's Valor, and the same amount is passed to
    // recebeConvenio.
    if (!Messages::ask(QStringLiteral("Confirmar recebimento convenio no valor de ") + TextoFinanceiro::reais(conta->valor) +
                       QStringLiteral("?")))
        return;
    std::optional<Money> abertura;
    // With nothing to receive (zero or less) the cash box is not opened and abertura stays
    // nullopt.
    if (conta->valor > Money() && !CaixaAdministracao::AbreCaixa(this, abertura))
        return;
    const LostCommit::MadeIn feito(this, QStringLiteral("A baixa da conta a receber Nº%1 de %2 do convênio")
                                             .arg(idReceber)
                                             .arg(TextoFinanceiro::reais(conta->valor)));
    // Dated with Clock::now() at the moment of the call.
    if (const DatabaseError erro = OperacoesHospede::recebeConvenio(idReceber, conta->valor, abertura, Clock::now()); erro.isValid())
        TextoFinanceiro::mostraFalha(erro);
    verifica();
}

void TfmContasARec::escolheForma()
{
    TfmPesquisa pesquisa(this);
    // Searches the formapagamento table by descricao; on accept, the chosen row's descricao
    // becomes the filter text.
    pesquisa.MontaPesquisa(QStringLiteral("idformapag:idformapag:N,descricao:Descricao:S"), QStringLiteral("formapagamento"),
                           QStringLiteral("descricao"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() == QDialog::Accepted)
        edFormaPgto->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
    // Reloads even when the search is cancelled.
    verifica();
}

bool TfmContasARec::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a double click on the form field is handled here; every other event goes to
    // JanelaPeriodo.
    if (objeto == edFormaPgto && evento->type() == QEvent::MouseButtonDblClick) {
        edFormaPgto->setText(todas);
        verifica();
        // Returning true marks the double click as handled.
        return true;
    }
    return JanelaPeriodo::eventFilter(objeto, evento);
}
