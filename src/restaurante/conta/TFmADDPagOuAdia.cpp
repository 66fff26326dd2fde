/*
 * A dialog that adds one payment or one advance to an account. The constructor fills the
 * payment-form and card combos from the database, lays out the fields and buttons, and connects
 * the form combo to formaMudou, which enables the card list only for a card form. SalvarClick
 * reads the amount and turns the chosen form and card into ids, with 0 for none. It writes the
 * entry through OperacoesConta::Adiciona, passing the address of IdLancamento, and accepts the
 * dialog only when that write reports no error.
 */
#include "conta/TFmADDPagOuAdia.h"

#include "caixa/FormaPagamento.h"
#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/EditValor.h"
#include "inicio/ModuloDados.h"
#include "UndecidedOperation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each row adds its second column as the visible text and its first column as the item's data, so
// currentData() later returns the id. A query that fails to run leaves the combo as it was, with
// no message.
void preenche(QComboBox *lista, const QString &sql)
{
    SqlQuery q(ModuloDados::atual()->database(), sql);
    if (q.exec())
        while (q.next())
            lista->addItem(q.value(1).toString(), q.value(0));
}

} // namespace

TFmADDPagOuAdia::TFmADDPagOuAdia(const OperacoesConta::Conta &conta, OperacoesConta::Tipo tipo, QWidget *parent)
    : QDialog(parent), m_conta(conta), m_tipo(tipo)
{
    setObjectName(QStringLiteral("FmADDPagOuAdia"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const bool pagamento = tipo == OperacoesConta::Tipo::Pagamento;
    const CabecalhoDialogo cabecalho =
        CabecalhoDialogo::monta(this, pagamento ? QStringLiteral("Adicionar Pagamento") : QStringLiteral("Adicionar Adiantamento"));
    lbDescricao = cabecalho.lbDescricao;

    cbFormaPagamento = new QComboBox(this);
    cbFormaPagamento->setObjectName(QStringLiteral("cbFormaPagamento"));
    // Ordered by id, so the form with the lowest id is the one selected when the window opens,
    // since the first item added to an empty combo becomes current.
    preenche(cbFormaPagamento, QStringLiteral("select idformapag, descricao from formapagamento order by idformapag"));
    edValor = new EditValor(this);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setText(QStringLiteral("0,00"));
    cbCartao = new QComboBox(this);
    cbCartao->setObjectName(QStringLiteral("cbCartao"));
    preenche(cbCartao, QStringLiteral("select idcartao, bandeira from cartao order by bandeira"));
    // No brand is preselected. With index -1, SalvarClick sends 0 until the operator picks a
    // brand.
    cbCartao->setCurrentIndex(-1);

    auto *campos = new QFormLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->addRow(QStringLiteral("Forma De Pagamento"), cbFormaPagamento);
    campos->addRow(QStringLiteral("Valor"), edValor);
    campos->addRow(QStringLiteral("Cartão"), cbCartao);

    btSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    // Enter saves. Cancelar is not auto-default, so Enter still saves while Cancelar has the
    // focus.
    btSalvar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btCancelar);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addLayout(botoes);
    setMinimumWidth(360);

    connect(cbFormaPagamento, &QComboBox::currentIndexChanged, this, &TFmADDPagOuAdia::formaMudou);
    connect(btSalvar, &QPushButton::clicked, this, &TFmADDPagOuAdia::SalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    formaMudou();
}

void TFmADDPagOuAdia::formaMudou()
{
    const bool cartao = EhFormaCartao(cbFormaPagamento->currentText());
    cbCartao->setEnabled(cartao);
    // Leaving a card form also clears the brand, so the disabled combo does not show a brand that
    // will not be saved.
    if (!cartao)
        cbCartao->setCurrentIndex(-1);
}

void TFmADDPagOuAdia::SalvarClick()
{
    const auto valor = edValor->leValor();
    // When leValor gives no amount, the dialog stays open and nothing is written.
    if (!valor)
        return;
    const int idForma = cbFormaPagamento->currentIndex() < 0 ? 0 : cbFormaPagamento->currentData().toInt();
    // The card id is taken only when the card combo is enabled and has a selection. For example, a
    // card form with no brand chosen sends 0, and so does a non-card form.
    const int idCartao = cbCartao->isEnabled() && cbCartao->currentIndex() >= 0 ? cbCartao->currentData().toInt() : 0;
    // Asked for one value: what it writes belongs to the account's closing window that opened it.
    const LostCommit::MadeIn feito(parentWidget() ? static_cast<QObject *>(parentWidget()) : this,
                                   QStringLiteral("A inclusão %1 de R$ %2 na conta %3")
                                       .arg(m_tipo == OperacoesConta::Tipo::Pagamento ? QStringLiteral("do pagamento")
                                                                                      : QStringLiteral("do adiantamento"),
                                            valor->toUserText(), m_conta.nomeada()));
    // On an error the failure is shown and the dialog stays open with the typed values, so the
    // operator can retry. accept() is reached only after a successful write.
    if (const DatabaseError erro = OperacoesConta::Adiciona(m_conta, m_tipo, idForma, idCartao, *valor, &IdLancamento); erro.isValid()) {
        OperacoesConta::MostraFalha(erro);
        return;
    }
    accept();
}
