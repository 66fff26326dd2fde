/*
 * Builds the coloured band for the top of a main window and returns it unparented to the caller,
 * which owns it; the labels and the layout are children of the frame and go with it.
 */
#include "inicio/BannerPrograma.h"

#include "inicio/DesenhoVesquim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace BannerPrograma {

QFrame *cria(const QString &descricaoModulo)
{
    auto *Panel4 = new QFrame;
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(55);
    // The #Panel4 selector confines the gradient to this frame; QLabel derives from QFrame, so a
    // type selector would paint the labels too.
    Panel4->setStyleSheet(QStringLiteral("#Panel4 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
                              .arg(DesenhoVesquim::corEscura().name(), DesenhoVesquim::corClara().name()));
    auto *Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(DesenhoVesquim::logo(40));
    auto *produto = new QLabel(QStringLiteral("Vesquim - Controle de Hotéis e Pousadas"), Panel4);
    produto->setObjectName(QStringLiteral("Image2"));
    produto->setStyleSheet(QStringLiteral("color: rgba(255,255,255,200); font-size: 10pt;"));
    auto *lbDescricao = new QLabel(descricaoModulo, Panel4);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    lbDescricao->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    auto *linha = new QHBoxLayout(Panel4);
    linha->setContentsMargins(10, 0, 16, 0);
    linha->setSpacing(12);
    linha->addWidget(Image1);
    linha->addWidget(lbDescricao);
    // The stretch pushes the product name to the right edge, leaving the logo and module name on
    // the left.
    linha->addStretch();
    linha->addWidget(produto);
    return Panel4;
}

} // namespace BannerPrograma
