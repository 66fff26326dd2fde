/*
 * Builds a window's header: a frame filled with a fixed background colour and white text, holding
 * one bold label whose font is one and a half times the frame's default size. The label is handed
 * back through rotulo, so the window can keep it as its lbDescricao.
 */
#include "cadastros/CabecalhoJanela.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace CabecalhoJanela {

QWidget *cria(QWidget *janela, const QString &titulo, QLabel **rotulo)
{
    auto *cabecalho = new QFrame(janela);
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    cabecalho->setAutoFillBackground(true);
    QPalette paleta = cabecalho->palette();
    paleta.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    paleta.setColor(QPalette::WindowText, Qt::white);
    cabecalho->setPalette(paleta);
    auto *lbDescricao = new QLabel(titulo, cabecalho);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    QFont fonte = lbDescricao->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.5);
    fonte.setBold(true);
    lbDescricao->setFont(fonte);
    (new QHBoxLayout(cabecalho))->addWidget(lbDescricao);
    *rotulo = lbDescricao;
    return cabecalho;
}

} // namespace CabecalhoJanela
