/*
 * Builds the header strip of a dialog and lays the dialog out around it. monta creates the panel
 * and the title label as children of the dialog, and botao creates the buttons. dispoe is called
 * on the value monta returned and places the panel, the content and the buttons in one layout, so
 * it needs monta first.
 */
#include "dialogos/CabecalhoDialogo.h"

#include "inicio/DesenhoVesquim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CabecalhoDialogo CabecalhoDialogo::monta(QWidget *dialogo, const QString &titulo)
{
    CabecalhoDialogo c;
    c.painel = new QFrame(dialogo);
    c.painel->setObjectName(QStringLiteral("pnCabecalho"));
    // The selector names only the panel, so the left-to-right gradient is not inherited by the
    // logo or the title.
    c.painel->setStyleSheet(
        QStringLiteral("#pnCabecalho { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
            .arg(DesenhoVesquim::corEscura().name(), DesenhoVesquim::corClara().name()));
    c.painel->setFixedHeight(44);

    auto *imagem = new QLabel(c.painel);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setPixmap(DesenhoVesquim::logo(32));

    c.lbDescricao = new QLabel(titulo, c.painel);
    c.lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    c.lbDescricao->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; font-weight: bold;"));

    auto *linha = new QHBoxLayout(c.painel);
    linha->setContentsMargins(10, 0, 16, 0);
    linha->setSpacing(10);
    linha->addWidget(imagem);
    // The title takes the remaining width through stretch 1.
    linha->addWidget(c.lbDescricao, 1);
    return c;
}

QPushButton *CabecalhoDialogo::botao(QWidget *dialogo, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dialogo);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

void CabecalhoDialogo::dispoe(QWidget *dialogo, QLayout *conteudo, const QList<QPushButton *> &botoes) const
{
    auto *linhaBotoes = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    linhaBotoes->addStretch();
    for (QPushButton *b : botoes)
        linhaBotoes->addWidget(b);
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 10, 12, 10);
    corpo->addLayout(conteudo);
    // This stretch keeps the buttons at the bottom as the dialog grows.
    corpo->addStretch();
    corpo->addLayout(linhaBotoes);
    auto *janela = new QVBoxLayout(dialogo);
    // The window layout has zero margins so the strip reaches the dialog's edges; only the body
    // below it has margins.
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(painel);
    janela->addLayout(corpo, 1);
}
