/*
 * Builds a modal dialog that asks for one amount of money. The header from CabecalhoDialogo sits
 * on top, the caption, the hidden lbQuarto and the "R$" edit sit in a grid, and the two buttons
 * sit in a frame at the bottom. Button2Click reads Edit1 and closes with accept only for a
 * readable amount of zero or more, first storing it in Valor. Button1Click closes with reject, so
 * callers read Valor only when exec reports Accepted.
 */
#include "TfmPrecDir.h"

#include "CabecalhoDialogo.h"
#include "EditValor.h"
#include "ModuloDados.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmPrecDir::TfmPrecDir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPrecDir"));
    setWindowTitle(QStringLiteral("Vesquim"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Valores"));
    lbDescricao = cabecalho.lbDescricao;

    Label1 = new QLabel(QStringLiteral("Abertura do caixa"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lbQuarto = new QLabel(this);
    lbQuarto->setObjectName(QStringLiteral("lbQuarto"));
    lbQuarto->setVisible(false);
    Label2 = new QLabel(QStringLiteral("R$"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new EditValor(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAgrupaMilhares(true);
    Label2->setBuddy(Edit1);

    auto *campos = new QGridLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->setHorizontalSpacing(8);
    campos->addWidget(Label1, 0, 0, 1, 2);
    campos->addWidget(lbQuarto, 1, 0, 1, 2);
    campos->addWidget(Label2, 2, 0);
    campos->addWidget(Edit1, 2, 1);
    // Only the edit's column stretches, so widening the dialog widens the field while "R$" keeps
    // its width.
    campos->setColumnStretch(1, 1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Button2 = new QPushButton(QStringLiteral("&Confirma"), Panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Being the default button, Enter anywhere in the dialog runs Button2Click.
    Button2->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("&Fechar"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Without this, focus on Fechar would make Enter close the dialog instead of confirming.
    Button1->setAutoDefault(false);
    auto *botoes = new QHBoxLayout(Panel3);
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);
    connect(Button2, &QPushButton::clicked, this, &TfmPrecDir::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfmPrecDir::Button1Click);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    // The stretch keeps the fields under the header and the button frame at the bottom when the
    // dialog grows.
    janela->addStretch();
    janela->addWidget(Panel3);
    resize(324, 168);
    setMinimumSize(324, 168);
}

void TfmPrecDir::Button2Click()
{
    // The cash balance is zeroed before the amount is checked, so it is zero also when the dialog
    // stays open.
    if (ModuloDados *dados = ModuloDados::atual())
        dados->SaldoCaixa = Money();
    const auto valor = Edit1->leValor();
    // An unreadable value or one below a default Money() leaves the dialog open with Valor
    // unchanged.
    if (!valor || *valor < Money())
        return;
    Valor = *valor;
    accept();
}

void TfmPrecDir::Button1Click() { reject(); }
