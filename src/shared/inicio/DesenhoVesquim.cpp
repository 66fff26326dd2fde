/*
 * Draws the suite's pictures with QPainter, placing every shape and text box at fractions of the
 * target size so any size keeps the same layout. logo paints a gradient rounded square and hands
 * an inset rectangle to desenhaCasa, which strokes a white roof and walls and fills a door.
 * imagemSplash paints its own gradient, two translucent hills and the logo, then sets the title,
 * subtitle, accent line and footer texts to the logo's right. The three colour functions are
 * shared by both pictures.
 */
#include "inicio/DesenhoVesquim.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace DesenhoVesquim {

QColor corEscura() { return QColor(0x0b, 0x4f, 0x6c); }
QColor corClara() { return QColor(0x1b, 0x8f, 0xa6); }
QColor corDestaque() { return QColor(0xf2, 0xa5, 0x41); }

namespace {

// Every coordinate and the pen width are fractions of area, so the house scales with it: a
// 64-px-wide area gets a stroke of 0.07 × 64 ≈ 4.5 px.
void desenhaCasa(QPainter &p, const QRectF &area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    const qreal x = area.left();
    const qreal y = area.top();
    QPen traco(Qt::white, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    // Roof.
    QPainterPath telhado;
    telhado.moveTo(x + w * 0.12, y + h * 0.50);
    telhado.lineTo(x + w * 0.50, y + h * 0.16);
    telhado.lineTo(x + w * 0.88, y + h * 0.50);
    p.drawPath(telhado);
    // Walls.
    QPainterPath paredes;
    // The walls are left open at the top: their tops at 42% stop just under the roof's slopes,
    // which stand near 39% at 24% across.
    paredes.moveTo(x + w * 0.24, y + h * 0.42);
    paredes.lineTo(x + w * 0.24, y + h * 0.84);
    paredes.lineTo(x + w * 0.76, y + h * 0.84);
    paredes.lineTo(x + w * 0.76, y + h * 0.42);
    p.drawPath(paredes);
    // Door in the accent colour.
    p.setPen(Qt::NoPen);
    p.setBrush(corDestaque());
    // The door's bottom, 0.58 + 0.26 = 0.84 of the height, sits on the walls' floor line.
    p.drawRoundedRect(QRectF(x + w * 0.42, y + h * 0.58, w * 0.16, h * 0.26), w * 0.03, w * 0.03);
}

} // namespace

QPixmap logo(int lado)
{
    QPixmap pixmap(lado, lado);
    // Filling with transparent keeps the corners outside the rounded square (radius 20% of lado)
    // clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, lado, lado);
    fundo.setColorAt(0, corClara());
    fundo.setColorAt(1, corEscura());
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(0, 0, lado, lado), lado * 0.2, lado * 0.2);
    // The house gets an inset square of 80% of the side: for lado 100, an 80 × 80 area at (10, 8).
    desenhaCasa(p, QRectF(lado * 0.1, lado * 0.08, lado * 0.8, lado * 0.8));
    return pixmap;
}

QPixmap imagemSplash(QSize tamanho, const QString &versao)
{
    QPixmap pixmap(tamanho);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = tamanho.width();
    const qreal h = tamanho.height();

    QLinearGradient fundo(0, 0, w, h);
    fundo.setColorAt(0, corClara());
    fundo.setColorAt(1, corEscura());
    p.fillRect(pixmap.rect(), fundo);

    // Two soft hills along the bottom.
    p.setPen(Qt::NoPen);
    // Heights as fractions of h (where the hill starts, its two bends, where it ends), then the
    // bends' places as fractions of w.
    auto morro = [&p, w, h](int alfa, double inicio, double curva1, double curva2, double fim, double x1, double x2) {
        // Each hill is filled white at low alpha (28, then 20), so the gradient shows through. On
        // a 300-px-high splash the first one runs from y 240 at the left to y 222 at the right.
        p.setBrush(QColor(255, 255, 255, alfa));
        QPainterPath caminho;
        caminho.moveTo(0, h * inicio);
        caminho.cubicTo(w * x1, h * curva1, w * x2, h * curva2, w, h * fim);
        caminho.lineTo(w, h);
        caminho.lineTo(0, h);
        p.drawPath(caminho);
    };
    morro(28, 0.80, 0.62, 0.95, 0.74, 0.30, 0.60);
    morro(20, 0.90, 0.78, 1.0, 0.86, 0.40, 0.70);

    // For a 500 × 300 splash the logo is 102 px square, drawn at (40, 48).
    const int ladoLogo = int(h * 0.34);
    p.drawPixmap(QPointF(w * 0.08, h * 0.16), logo(ladoLogo));

    // The text column starts after the logo plus a 5% gap: 40 + 102 + 25 = 167 px for that 500 ×
    // 300 splash.
    const qreal textoX = w * 0.08 + ladoLogo + w * 0.05;
    QFont titulo = p.font();
    titulo.setPixelSize(int(h * 0.16));
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(Qt::white);
    p.drawText(QRectF(textoX, h * 0.14, w - textoX, h * 0.22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vesquim"));

    QFont subtitulo = p.font();
    subtitulo.setPixelSize(int(h * 0.055));
    subtitulo.setBold(false);
    p.setFont(subtitulo);
    p.setPen(QColor(255, 255, 255, 225));
    p.drawText(QRectF(textoX, h * 0.36, w - textoX, h * 0.10), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Controle de Hotéis e Pousadas"));

    // Accent line under the name.
    p.setPen(QPen(corDestaque(), h * 0.012, Qt::SolidLine, Qt::RoundCap));
    // The accent line is 18% of the width long, at 48% height, just under the subtitle's box (36%
    // to 46%).
    p.drawLine(QPointF(textoX, h * 0.48), QPointF(textoX + w * 0.18, h * 0.48));

    QFont rodape = p.font();
    rodape.setPixelSize(int(h * 0.04));
    p.setFont(rodape);
    p.setPen(Qt::white);
    p.drawText(QRectF(w * 0.05, h * 0.86, w * 0.5, h * 0.10), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Carregando..."));
    // The two footer boxes overlap between 45% and 55% of the width. The left one is aligned left
    // and this one right, so short texts stay apart.
    p.drawText(QRectF(w * 0.45, h * 0.86, w * 0.50, h * 0.10), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Versão ") + versao);
    return pixmap;
}

} // namespace DesenhoVesquim
