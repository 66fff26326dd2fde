/*
 * Builds the amount-to-pay dialog and confirms it. The constructor lays out the shared header, the
 * caption with the R$ field and the two buttons. Button2Click turns the typed text into Valor
 * before closing with OK. Fechar goes straight to reject, so Valor is written only on a
 * confirmation whose amount could be read.
 */
#include "dialogos/TfmValorPago.h"

#include "dialogos/CabecalhoDialogo.h"
#include "dialogos/EditValor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmValorPago::TfmValorPago(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmValorPago"));
    setWindowTitle(QStringLiteral("Vesquim"));

    const CabecalhoDialogo cabecalho = CabecalhoDialogo::monta(this, QStringLiteral("Valores"));
    lbDescricao = cabecalho.lbDescricao;

    auto *legenda = new QLabel(QStringLiteral("Valor a Pagar"), this);
    auto *moeda = new QLabel(QStringLiteral("R$"), this);
    edVlPago = new EditValor(this);
    edVlPago->setObjectName(QStringLiteral("edVlPago"));
    legenda->setBuddy(edVlPago);

    auto *campos = new QGridLayout;
    campos->setContentsMargins(16, 12, 16, 8);
    campos->setHorizontalSpacing(8);
    campos->addWidget(legenda, 0, 0, 1, 2);
    campos->addWidget(moeda, 1, 0);
    campos->addWidget(edVlPago, 1, 1);
    campos->setColumnStretch(1, 1);

    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Fechar takes no auto-default, so Enter in edVlPago reaches the default button Confirma and
    // never closes with Cancel.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("&Confirma"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TfmValorPago::Button2Click);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(16, 4, 16, 12);
    botoes->addStretch();
    botoes->addWidget(Button2);
    botoes->addWidget(Button1);

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(cabecalho.painel);
    janela->addLayout(campos);
    janela->addStretch();
    janela->addLayout(botoes);
    resize(324, 168);
    setMinimumSize(324, 168);
}

void TfmValorPago::Button2Click()
{
    // leValor yields an empty result when the text cannot be read as an amount; returning here
    // keeps the dialog open and leaves Valor as it was.
    const auto valor = edVlPago->leValor();
    if (!valor)
        return;
    Valor = *valor;
    accept();
}
