/*
 * Builds a dialog that books one manual credit or debit in the user's cash box and writes it when
 * "&Lançar" is pressed. Button1Click checks, in order, the description, the amount read from
 * EditValor, the amount's refusal, whether the cash box may be used, the user's confirmation and
 * the opening of a closed box, and only then writes through MovimentoFinanceiro. A failed write
 * rereads the opener's list through releLista when an earlier unanswered write turns out to have
 * been written, then shows the error and leaves the dialog open; success closes it with accept().
 */
#include "financeiro/TfmLancarConta.h"

#include "Clock.h"
#include "DataSet.h"
#include "Messages.h"
#include "UndecidedOperation.h"
#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/EditValor.h"
#include "financeiro/CaixaAdministracao.h"
#include "financeiro/MovimentoFinanceiro.h"
#include "financeiro/TextoFinanceiro.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmLancarConta::TfmLancarConta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLancarConta"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Lançamento de contas"));
    lbDescricao = cabecalho.lbDescricao;

    auto *movimentacao = new QGroupBox(QStringLiteral("Movimentação"), this);
    auto *opcoes = new QHBoxLayout(movimentacao);
    rgMovimentacao = new QButtonGroup(this);
    const QString textos[] = {QStringLiteral("Crédito"), QStringLiteral("Débito")};
    for (int i = 0; i < 2; ++i) {
        auto *opcao = new QRadioButton(textos[i], movimentacao);
        rgMovimentacao->addButton(opcao, i);
        opcoes->addWidget(opcao);
    }
    // With Crédito checked from the start, checkedId() in Button1Click is always 0 or 1, never -1.
    rgMovimentacao->button(0)->setChecked(true);

    auto *lancamentos = new QGroupBox(QStringLiteral("Lançamentos"), this);
    auto *campos = new QFormLayout(lancamentos);
    // The box is only a display; the date written is taken from Clock::now() when "&Lançar" is
    // pressed.
    edData = new QLineEdit(Clock::today().toString(QStringLiteral("dd/MM/yyyy")), lancamentos);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setReadOnly(true);
    edDescricao = new QLineEdit(lancamentos);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(50);
    // Upper-cases while typing and puts the cursor back, since setText moves it to the end;
    // setText does not emit textEdited, so this does not recurse.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = edDescricao->cursorPosition();
        edDescricao->setText(texto.toUpper());
        edDescricao->setCursorPosition(cursor);
    });
    edObs = new QLineEdit(lancamentos);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(200);
    edValor = new EditValor(lancamentos);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setText(QStringLiteral("0,00"));
    campos->addRow(QStringLiteral("Data"), edData);
    campos->addRow(QStringLiteral("Descrição"), edDescricao);
    campos->addRow(QStringLiteral("Obs"), edObs);
    campos->addRow(QStringLiteral("Valor"), edValor);

    Button1 = new QPushButton(QStringLiteral("&Lançar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without autoDefault, Enter in a field does not press "&Lançar".
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfmLancarConta::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(cabecalho.painel);
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addWidget(movimentacao);
    meio->addWidget(lancamentos);
    meio->addLayout(botoes);
    layout->addLayout(meio, 1);
    resize(480, 330);
}

void TfmLancarConta::Button1Click()
{
    const QString descricao = edDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        Messages::warning(QStringLiteral("Informe a descrição!"));
        edDescricao->setFocus();
        return;
    }
    const auto valor = edValor->leValor();
    // An unreadable amount stops here without a message from this method.
    if (!valor)
        return;
    if (const QString recusa = MovimentoFinanceiro::RecusaValor(*valor); !recusa.isEmpty()) {
        Messages::warning(recusa);
        edValor->setFocus();
        return;
    }
    if (!CaixaAdministracao::PodeLancarNoCaixa())
        return;
    // Id 0 is Crédito, the first entry of textos.
    const bool credito = rgMovimentacao->checkedId() == 0;
    // The upper-cased description is lower-cased for the question, e.g. "ALUGUEL" gives "Confirmar
    // crédito aluguel no valor de …?".
    if (!Messages::ask((credito ? QStringLiteral("Confirmar crédito ") : QStringLiteral("Confirmar débito ")) + descricao.toLower()
                       + QStringLiteral(" no valor de ") + TextoFinanceiro::reais(*valor) + QStringLiteral("?")))
        return;
    // Left empty unless AbreCaixa fills it; the write receives it as it is.
    std::optional<Money> abertura;
    if (!CaixaAdministracao::AbreCaixa(this, abertura, QStringLiteral("Seu caixa está fechado! Deseja abrir agora?")))
        return;
    // One instant gives both the date and the timestamp, so they cannot fall on different days.
    const QDateTime agora = Clock::now();
    // The dialog comes and goes: what it writes belongs to the window that opened it.
    const LostCommit::MadeIn feito(parentWidget() ? static_cast<QObject *>(parentWidget()) : this,
                                   (credito ? QStringLiteral("A entrada \"%1\" de %2") : QStringLiteral("A saída \"%1\" de %2"))
                                       .arg(descricao, TextoFinanceiro::reais(*valor)));
    // Only the debit carries the remark from edObs.
    const DatabaseError erro = credito ? MovimentoFinanceiro::LancaCredito(descricao, *valor, agora.date(), abertura, agora)
                                       : MovimentoFinanceiro::LancaDebito(descricao, edObs->text(), *valor, agora.date(), abertura, agora);
    if (erro.isValid()) {
        // The opener's list is reread before the failure is shown, when the error says an earlier
        // operation was written.
        LostCommit::readAgainIfEarlierWritten(erro, releLista);
        TextoFinanceiro::mostraFalha(erro);
        return;
    }
    Messages::information(QStringLiteral("Valor atualizado no caixa!"), QStringLiteral("AVISO"));
    // Closing with accept() makes the opener's exec() return Accepted.
    accept();
}
