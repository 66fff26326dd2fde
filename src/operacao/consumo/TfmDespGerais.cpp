/*
 * Builds the general-charge dialog: a header panel, then the description and amount in a form,
 * then the Confirma and Cancela buttons. Confirma accepts only when edValor reads a value, and
 * Cancela rejects. The caller reads the two fields after exec returns Accepted.
 */
#include "consumo/TfmDespGerais.h"

#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/EditValor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmDespGerais::TfmDespGerais(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDespGerais"));
    setWindowTitle(QStringLiteral("Vesquim"));
    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Despesas gerais"));

    edDescricao = new QLineEdit(QStringLiteral("DESPESAS GERAIS"), this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(50);  // the width of consumo.descricao
    // Typed text is turned to upper case and the cursor is put back where it was. textEdited fires
    // only on user edits, so the setText here does not trigger this handler again.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = edDescricao->cursorPosition();
        edDescricao->setText(texto.toUpper());
        edDescricao->setCursorPosition(cursor);
    });
    edValor = new EditValor(this);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setText(QStringLiteral("10,00"));

    auto *campos = new QFormLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->addRow(QStringLiteral("Descrição"), edDescricao);
    campos->addRow(QStringLiteral("Valor"), edValor);

    btConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    // Enter confirms. Cancela is not auto-default, so focusing it does not take Enter over.
    btConfirma->setDefault(true);
    btCancela = new QPushButton(QStringLiteral("C&ancela"), this);
    btCancela->setObjectName(QStringLiteral("btCancela"));
    btCancela->setAutoDefault(false);
    connect(btConfirma, &QPushButton::clicked, this, &TfmDespGerais::btConfirmaClick);
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 8);
    botoes->addStretch();
    botoes->addWidget(btConfirma);
    botoes->addWidget(btCancela);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addStretch();
    janela->addLayout(botoes);
    resize(380, 170);
}

void TfmDespGerais::btConfirmaClick()
{
    // An amount edValor cannot read puts the focus back on it and leaves the dialog open.
    if (!edValor->leValor()) {
        edValor->setFocus();
        return;
    }
    accept();
}
