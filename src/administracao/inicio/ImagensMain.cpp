/*
 * Draws the main window's pictures with QPainter instead of loading image files. Each picture has
 * its own drawing function. desenha scales a 100 × 100 grid to the requested size and calls the
 * function for the requested image. faixa paints the header strip, with a gradient, a wave, an
 * accent line and the logo. Colours come from DesenhoVesquim and from a shared outline pen.
 */
#include "inicio/ImagensMain.h"

#include "inicio/DesenhoVesquim.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ImagensMain {
namespace {

// Every picture is drawn on a 100 × 100 grid and scaled to its size.
constexpr qreal grade = 100;

const QColor contorno(0x33, 0x41, 0x55);

// Round caps and joins keep the thick outlines smooth at the corners once scaled.
QPen caneta(qreal largura = 3) { return QPen(contorno, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void sombra(QPainter &p, const QRectF &base)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    // The shadow is an 8-unit-tall ellipse centred on the base's bottom edge and inset 6 on each
    // side. For the card file's base (14, 20, 72, 70) it spans x 20 to 80 and y 86 to 94.
    p.drawEllipse(QRectF(base.left() + 6, base.bottom() - 4, base.width() - 12, 8));
    p.restore();
}

// A card file: two cards behind a front card with a person and lines of data.
void cadastros(QPainter &p)
{
    // The cards are drawn back to front, each covering part of the one before it.
    sombra(p, QRectF(14, 20, 72, 70));
    p.setPen(caneta());
    p.setBrush(QColor(0xd6, 0xe4, 0xf0));
    p.drawRoundedRect(QRectF(24, 12, 62, 46), 5, 5);
    p.setBrush(QColor(0xe8, 0xf0, 0xf7));
    p.drawRoundedRect(QRectF(19, 20, 62, 46), 5, 5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 30, 70, 56), 6, 6);
    // Person.
    p.setBrush(DesenhoVesquim::corClara());
    p.drawEllipse(QRectF(20, 40, 16, 16));
    QPainterPath busto;
    busto.moveTo(17, 76);
    // The bust is a curve from (17, 76) up to a height of about 65 and back down to (39, 76).
    // closeSubpath draws its flat base.
    busto.cubicTo(17, 62, 39, 62, 39, 76);
    busto.closeSubpath();
    p.drawPath(busto);
    // Lines of data.
    p.setPen(caneta(4));
    p.drawLine(QPointF(46, 46), QPointF(72, 46));
    p.drawLine(QPointF(46, 58), QPointF(72, 58));
    p.drawLine(QPointF(46, 70), QPointF(64, 70));
}

// A sheet with a folded corner and a bar chart.
void relatorios(QPainter &p)
{
    // The sheet's outline runs from the left top to the fold at (62, 10), cuts the corner
    // diagonally to (80, 28), then goes down and back to the start.
    sombra(p, QRectF(20, 10, 60, 80));
    QPainterPath folha;
    folha.moveTo(22, 10);
    folha.lineTo(62, 10);
    folha.lineTo(80, 28);
    folha.lineTo(80, 88);
    folha.lineTo(22, 88);
    folha.closeSubpath();
    p.setPen(caneta());
    p.setBrush(Qt::white);
    p.drawPath(folha);
    QPainterPath dobra;
    dobra.moveTo(62, 10);
    dobra.lineTo(62, 28);
    dobra.lineTo(80, 28);
    p.setBrush(QColor(0xe2, 0xe8, 0xf0));
    p.drawPath(dobra);
    p.setPen(caneta(3.5));
    p.drawLine(QPointF(30, 22), QPointF(52, 22));
    p.drawLine(QPointF(30, 32), QPointF(48, 32));
    // Bars.
    p.setPen(Qt::NoPen);
    const QColor cores[] = {DesenhoVesquim::corClara(), DesenhoVesquim::corDestaque(), DesenhoVesquim::corEscura(),
                            QColor(0x4c, 0xaf, 0x50)};
    const qreal alturas[] = {18, 30, 24, 36};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(cores[i]);
        // Each bar stands on y 80 and is spaced 11.5 units from the last. The fourth bar starts at
        // x 65.5, is 36 tall so its top is at y 44, and its right edge at 73.5 stays inside the
        // sheet's edge at 80.
        p.drawRoundedRect(QRectF(31 + i * 11.5, 80 - alturas[i], 8, alturas[i]), 1.5, 1.5);
    }
    p.setPen(caneta(2.5));
    // The baseline at y 81 sits just under the bars' bottom edge.
    p.drawLine(QPointF(28, 81), QPointF(75, 81));
}

// A gear.
void configuracoes(QPainter &p)
{
    sombra(p, QRectF(16, 14, 68, 76));
    const QPointF centro(50, 50);
    const int dentes = 8;
    QPainterPath engrenagem;
    for (int i = 0; i < dentes * 4; ++i) {
        // 32 points are placed 11.25° apart, starting at −11.25°. Points come in pairs, two on the
        // outer radius 38 and two on the inner radius 29, which gives 8 teeth.
        const qreal angulo = (i - 1.0) * M_PI * 2 / (dentes * 4) ;
        const qreal raio = (i % 4 < 2) ? 38 : 29;
        const QPointF ponto(centro.x() + raio * qCos(angulo), centro.y() + raio * qSin(angulo));
        if (i == 0)
            engrenagem.moveTo(ponto);
        else
            engrenagem.lineTo(ponto);
    }
    engrenagem.closeSubpath();
    engrenagem.addEllipse(centro, 12, 12);
    // With odd–even filling, the 12-unit circle added to the path becomes a hole in the gear.
    engrenagem.setFillRule(Qt::OddEvenFill);
    QLinearGradient metal(15, 15, 85, 85);
    metal.setColorAt(0, QColor(0xb8, 0xc4, 0xd0));
    metal.setColorAt(1, QColor(0x70, 0x80, 0x90));
    p.setPen(caneta());
    p.setBrush(metal);
    p.drawPath(engrenagem);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(DesenhoVesquim::corDestaque(), 4));
    // The accent ring is drawn over the gear with no fill, so the hole stays open.
    p.drawEllipse(centro, 19, 19);
}

// A toolbox with its handle and a wrench lying on it.
void utilitarios(QPainter &p)
{
    sombra(p, QRectF(12, 30, 76, 60));
    p.setPen(caneta());
    p.setBrush(Qt::NoBrush);
    // The handle is drawn first, so the box body drawn next covers its lower half.
    p.drawRoundedRect(QRectF(36, 24, 28, 18), 5, 5);
    p.setBrush(QColor(0xd9, 0x4c, 0x3d));
    p.drawRoundedRect(QRectF(12, 36, 76, 50), 6, 6);
    p.setBrush(QColor(0xb8, 0x3a, 0x2e));
    p.drawRect(QRectF(12, 52, 76, 8));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawRoundedRect(QRectF(44, 50, 12, 12), 2, 2);
}

// A banknote with "R$" and a stack of coins in front.
void contas(QPainter &p)
{
    sombra(p, QRectF(10, 20, 80, 70));
    p.setPen(caneta());
    p.setBrush(QColor(0x8b, 0xc3, 0x4a));
    p.save();
    // The rotation is undone by restore, so the coins below are drawn upright.
    p.translate(50, 42);
    p.rotate(-12);
    p.drawRoundedRect(QRectF(-38, -20, 76, 40), 5, 5);
    p.setBrush(QColor(0xc5, 0xe1, 0xa5));
    p.drawEllipse(QPointF(0, 0), 12, 12);
    QFont fonte = p.font();
    fonte.setPixelSize(13);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRectF(-12, -12, 24, 24), Qt::AlignCenter, QStringLiteral("R$"));
    p.restore();
    // Coins.
    p.setBrush(DesenhoVesquim::corDestaque());
    // Three ellipses are stacked upward at y 76, 68 and 60. The lighter ellipse at 56 is the top
    // face of the stack.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(52, 76 - i * 8, 34, 12));
    p.setBrush(QColor(0xf7, 0xc9, 0x6f));
    p.drawEllipse(QRectF(52, 56, 34, 12));
}

} // namespace

QPixmap desenha(Imagem imagem, int lado)
{
    QPixmap pixmap(lado, lado);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // With a side of 48 pixels, the scale is 0.48, and a grid point at (50, 50) lands at (24, 24).
    p.scale(lado / grade, lado / grade);
    switch (imagem) {
    case Imagem::Cadastros: cadastros(p); break;
    case Imagem::Relatorios: relatorios(p); break;
    case Imagem::Configuracoes: configuracoes(p); break;
    case Imagem::Utilitarios: utilitarios(p); break;
    case Imagem::Contas: contas(p); break;
    }
    return pixmap;
}

QPixmap faixa(int largura, int altura)
{
    QPixmap pixmap(largura, altura);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pixmap is not cleared first because the gradient covers every pixel of it.
    QLinearGradient fundo(0, 0, largura, 0);
    fundo.setColorAt(0, DesenhoVesquim::corEscura());
    fundo.setColorAt(1, DesenhoVesquim::corClara());
    p.fillRect(pixmap.rect(), fundo);
    // A soft wave towards the right end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 24));
    QPainterPath onda;
    onda.moveTo(largura * 0.55, altura);
    onda.cubicTo(largura * 0.70, altura * 0.2, largura * 0.85, altura * 0.9, largura, altura * 0.1);
    onda.lineTo(largura, altura);
    onda.closeSubpath();
    p.drawPath(onda);
    p.setPen(QPen(DesenhoVesquim::corDestaque(), 3));
    // The 3-pixel accent line is centred 1.5 pixels above the bottom, so all of its width stays
    // inside the strip.
    p.drawLine(QPointF(0, altura - 1.5), QPointF(largura, altura - 1.5));
    // The logo is 62 % of the strip's height and centred vertically. For a height of 100 it is 62
    // pixels, placed at (22, 19).
    const int ladoLogo = int(altura * 0.62);
    p.drawPixmap(QPointF(altura * 0.22, (altura - ladoLogo) / 2.0), DesenhoVesquim::logo(ladoLogo));
    return pixmap;
}

} // namespace ImagensMain
