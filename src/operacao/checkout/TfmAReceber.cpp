/*
 * Builds and runs the dialog that collects one guest cheque for whichever window opens it. The
 * opener sets the guest, date, amount, receipt and numbers already in use, and exec copies them
 * into the controls. The two "..." buttons pick another guest or the bank through the search
 * dialog. "&Adiciona" checks the fields in order, then refuses a number held by the opener's other
 * payments or already saved as a receivable under this receipt, and only then keeps the cheque and
 * accepts. Nothing is written to the database here, and an event filter stops the number and
 * account fields from being left empty.
 */
#include "checkout/TfmAReceber.h"

#include "dialogos/CabecalhoDialogo.h"
#include "DataSet.h"
#include "dialogos/EditValor.h"
#include "Messages.h"
#include "inicio/ModuloDados.h"
#include "dialogos/TfmPesquisa.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// A digits-only field of at most ten characters; the validator is parented to the edit, so it is
// deleted with it.
QLineEdit *numerico(QWidget *pai, const QString &nome)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    edit->setMaxLength(10);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
// A narrow "..." button that never becomes the default, so Enter in a field does not press it.
QPushButton *reticencias(QWidget *pai, const QString &nome)
{
    auto *botao = new QPushButton(QStringLiteral("..."), pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    botao->setFixedWidth(32);
    return botao;
}
} // namespace

TfmAReceber::TfmAReceber(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAReceber"));
    setWindowTitle(QStringLiteral("Vesquim"));
    // CustomizeWindowHint with only the title hint shows a title bar without the system buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Contas a Receber"));
    lbDescricao = cabecalho.lbDescricao;

    edNome = new QLineEdit(this);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setEnabled(false);
    Button2 = reticencias(this, QStringLiteral("Button2"));
    edBanco = new QLineEdit(this);
    edBanco->setObjectName(QStringLiteral("edBanco"));
    edBanco->setEnabled(false);
    Button4 = reticencias(this, QStringLiteral("Button4"));
    edCheque = numerico(this, QStringLiteral("edCheque"));
    edAgencia = numerico(this, QStringLiteral("edAgencia"));
    edConta = numerico(this, QStringLiteral("edConta"));
    // Only the number and the account get the filter; the agency is checked only when "&Adiciona"
    // is pressed.
    for (QLineEdit *obrigatorio : {edCheque, edConta})
        obrigatorio->installEventFilter(this);
    edData = new QLineEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setInputMask(QStringLiteral("99/99/9999;_"));
    edRecibo = new QLineEdit(this);
    edRecibo->setObjectName(QStringLiteral("edRecibo"));
    edRecibo->setEnabled(false);
    edValor = new EditValor(this);
    edValor->setObjectName(QStringLiteral("edValor"));
    lbObs = new QLabel(QStringLiteral("A RECEBER"), this);
    lbObs->setObjectName(QStringLiteral("lbObs"));
    lbObs->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto *campos = new QGridLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    int linha = 0;
    // Adds a label, its field and an optional button as the next grid row; with no button the
    // field spans columns 1 and 2, so every field ends at the same right edge. The buddy lets the
    // label's shortcut move focus to the field.
    auto rotulo = [&](const QString &texto, QWidget *campo, QWidget *botao = nullptr) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(campo);
        campos->addWidget(r, linha, 0);
        campos->addWidget(campo, linha, 1, 1, botao ? 1 : 2);
        if (botao)
            campos->addWidget(botao, linha, 2);
        ++linha;
    };
    rotulo(QStringLiteral("Hóspede"), edNome, Button2);
    rotulo(QStringLiteral("Banco"), edBanco, Button4);
    rotulo(QStringLiteral("Cheque"), edCheque);
    rotulo(QStringLiteral("Agência"), edAgencia);
    rotulo(QStringLiteral("Conta"), edConta);
    rotulo(QStringLiteral("Bom para"), edData);
    rotulo(QStringLiteral("Recibo"), edRecibo);
    rotulo(QStringLiteral("Valor"), edValor);
    // The red note goes under the fields, in the field column, with no label.
    campos->addWidget(lbObs, linha, 1);
    campos->setColumnStretch(1, 1);

    Button5 = new QPushButton(QStringLiteral("&Adiciona"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("&Cancela"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfmAReceber::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TfmAReceber::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfmAReceber::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TfmAReceber::Button1Click);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(16, 6, 16, 10);
    botoes->addStretch();
    botoes->addWidget(Button5);
    botoes->addWidget(Button1);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addLayout(botoes);
    setMinimumWidth(380);
}

// Copies the opener's fields into the controls each time the dialog is shown. When the guest query
// fails or finds no row (for example IdHospede 0), the name field keeps its earlier text. Focus
// starts on the bank's button.
int TfmAReceber::exec()
{
    SqlQuery q(ModuloDados::atual()->database(), QStringLiteral("select nome from hospede where idhospede = :pidhospede"));
    q.bind(QStringLiteral("pidhospede"), IdHospede);
    if (q.exec() && q.next())
        edNome->setText(q.value(0).toString().toUpper());
    edData->setText(DataCheque.date().toString(QStringLiteral("dd/MM/yyyy")));
    edValor->setValor(ValorCheque);
    // The receipt number is shown read-only; it is also the key of the duplicate check in
    // Button5Click.
    edRecibo->setText(QString::number(ReciboNumero));
    Button4->setFocus();
    return QDialog::exec();
}

// The guest's id and name are replaced only when the search is accepted, both from its current
// row; focus moves on to the bank either way.
void TfmAReceber::Button2Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idhospede:idhospede:N,nome:Nome:S,documento:Documento:S"), QStringLiteral("hospede"),
                           QStringLiteral("nome,documento"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() == QDialog::Accepted) {
        IdHospede = pesquisa.qyPesquisa->value(QStringLiteral("idhospede")).toInt();
        edNome->setText(pesquisa.qyPesquisa->value(QStringLiteral("nome")).toString());
    }
    Button4->setFocus();
}

// The bank's description and id are taken only when the search is accepted; focus then moves to
// the cheque number.
void TfmAReceber::Button4Click()
{
    TfmPesquisa pesquisa(this);
    pesquisa.MontaPesquisa(QStringLiteral("idbanco:idbanco:N,descricao:Banco:S"), QStringLiteral("banco"), QStringLiteral("descricao,idbanco"));
    pesquisa.lbDescricao->setText(lbDescricao->text());
    if (pesquisa.exec() == QDialog::Accepted) {
        edBanco->setText(pesquisa.qyPesquisa->value(QStringLiteral("descricao")).toString());
        IdBanco = pesquisa.qyPesquisa->value(QStringLiteral("idbanco")).toInt();
    }
    edCheque->setFocus();
}

// Warns and puts focus on the field at fault; returning false lets a caller return it directly.
bool TfmAReceber::recusa(const QString &texto, QWidget *campo)
{
    Messages::warning(texto);
    campo->setFocus();
    return false;
}

void TfmAReceber::Button5Click()
{
    if (edCheque->text().isEmpty())
        return void(recusa(QStringLiteral("Informe o número do cheque"), edCheque));
    if (edAgencia->text().isEmpty())
        return void(recusa(QStringLiteral("Informe o número da agência"), edAgencia));
    if (edConta->text().isEmpty())
        return void(recusa(QStringLiteral("Informe o número da conta"), edConta));
    // An amount that cannot be read ends the check here without a box from this method.
    const auto valor = edValor->leValor();
    if (!valor)
        return;
    // Zero and negative amounts are refused.
    if (*valor <= Money())
        return void(recusa(QStringLiteral("Informe o valor"), edValor));
    // The text must parse exactly as dd/MM/yyyy; a mask left partly blank, or a day that does not
    // exist in that month, gives an invalid date.
    const QDate bomPara = QDate::fromString(edData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!bomPara.isValid())
        return void(recusa(QStringLiteral("'%1' não é uma data válida.").arg(edData->text()), edData));
    // Stored as an integer, so leading zeros are dropped: "00123" and "123" count as the same
    // cheque in both checks below. Ten digits always fit in qint64.
    const qint64 numero = edCheque->text().toLongLong();
    // The opener's other payments have not been written yet, so their cheques can only be found
    // through this list.
    if (ChequesDaJanela.contains(numero))
        return void(recusa(QStringLiteral("Cheque já cadastrado anteriormente!"), edCheque));
    // Counts receivables already saved with this number under this same receipt; the same number
    // under another receipt passes.
    SqlQuery repetido(ModuloDados::atual()->database(),
                      QStringLiteral("select count(*) as total from receber where numcheque = :pnumcheque and recibonumero = :precibonumero"));
    repetido.bind(QStringLiteral("pnumcheque"), numero).bind(QStringLiteral("precibonumero"), ReciboNumero);
    // If the query fails, the dialog stays open and nothing is kept.
    if (!repetido.execOrReport() || !repetido.next())
        return;
    if (repetido.value(0).toInt() > 0)
        return void(recusa(QStringLiteral("Cheque já cadastrado anteriormente!"), edCheque));
    // This is the only place the cheque is set, so cheque() stays empty after every other way of
    // leaving.
    m_cheque = FechamentoConta::Cheque{IdHospede, IdBanco, numero, edAgencia->text(), edConta->text(), bomPara, *valor};
    accept();
}

// Rejects only after confirmation; on "no" focus goes back to "&Adiciona".
void TfmAReceber::Button1Click()
{
    if (Messages::ask(QStringLiteral("Deseja cancelar o cadastro desse cheque?")))
        reject();
    else
        Button5->setFocus();
}

bool TfmAReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edit = qobject_cast<QLineEdit *>(objeto);
    // Acts only when the number or account loses focus while empty and the dialog is shown, so
    // hiding or closing the dialog does not raise the box.
    if (evento->type() == QEvent::FocusOut && edit && (edit == edCheque || edit == edConta) && edit->text().isEmpty()
        && isVisible()) {
        // Only a move to another control of this dialog is leaving the box: a window that opens
        // over it (the message itself) is not.
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason
            || razao == Qt::ShortcutFocusReason) {
            Messages::show({QStringLiteral("O campo não pode ficar em branco"), QStringLiteral("Aviso"), Messages::Icon::Warning,
                            Messages::Buttons::Ok});
            // Pulls focus back, so the field keeps it until it is filled.
            edit->setFocus();
        }
    }
    // The event is never consumed; the field still receives its focus-out.
    return QDialog::eventFilter(objeto, evento);
}
