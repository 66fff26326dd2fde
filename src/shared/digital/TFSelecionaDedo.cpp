/*
 * Draws two hands seen from above and puts ten clickable round marks on the fingertips, so the
 * operator picks a finger with a click. The left hand's outline and tip points are built in one
 * 200 x 240 box; posicaoMao places that box on the left or, mirrored, on the right, and both the
 * painted hands and the marks go through it, so they stay aligned. A clicked mark emits its finger
 * number, which escolhe stores in Dedo before accepting the dialog.
 */
#include "digital/TFSelecionaDedo.h"

#include "digital/LeitorDigital.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <array>

namespace {

// The back of the left hand, fingers up, in a box of 200 x 240; the right hand is its mirror.
// Fingers from the left: little, ring, middle, index (centre x, top y, width), then the thumb.
struct Dedo {
    double x, topo, largura;
};
constexpr std::array<Dedo, 4> dedosMao{{{34, 72, 24}, {66, 34, 27}, {99, 20, 28}, {132, 40, 27}}};
constexpr double larguraMao = 200, alturaMao = 240, baseDedos = 140;
constexpr double polegarX = 150, polegarY = 190, polegarComprimento = 86, polegarLargura = 30, polegarAngulo = -38;

QPainterPath contornoMaoEsquerda()
{
    // Each part is a rounded rectangle; with the radius at half the width, a finger becomes a
    // capsule.
    auto parte = [](const QRectF &r, double raio) {
        QPainterPath p;
        p.addRoundedRect(r, raio, raio);
        return p;
    };
    QPainterPath mao = parte(QRectF(18, 110, 140, 122), 34);
    // Each finger runs down to baseDedos (140), past the palm's top at 110, so the union has no
    // gap; the middle finger is x 85 to 113, y 20 to 140.
    for (const Dedo &d : dedosMao)
        mao = mao.united(parte(QRectF(d.x - d.largura / 2, d.topo, d.largura, baseDedos - d.topo), d.largura / 2));
    // The thumb is built upright at its base (150, 190), then turned 38 degrees clockwise on
    // screen; its extra 10 units below the base sink into the palm.
    QTransform giro;
    giro.translate(polegarX, polegarY);
    giro.rotate(-polegarAngulo);
    mao = mao.united(giro.map(parte(QRectF(-polegarLargura / 2, -polegarComprimento, polegarLargura, polegarComprimento + 10),
                                     polegarLargura / 2)));
    // Merges the overlapping parts into one outline, so the joins between fingers and palm are not
    // stroked.
    return mao.simplified();
}

// Fingertips of the left hand in the order of its marks: little, ring, middle, index, thumb.
QList<QPointF> pontasMaoEsquerda()
{
    QList<QPointF> pontas;
    for (const Dedo &d : dedosMao)
        pontas << QPointF(d.x, d.topo + d.largura / 2 + 2);
    QTransform giro;
    giro.translate(polegarX, polegarY);
    giro.rotate(-polegarAngulo);
    pontas << giro.map(QPointF(0, -polegarComprimento + polegarLargura / 2 + 2));
    return pontas;
}

constexpr int margem = 16, vaoEntreMaos = 40;
// 400 + 40 + 32 = 472 wide and 240 + 22 + 32 = 294 high: both hands, the gap, the margins and a
// legend line.
constexpr int larguraDesenho = int(2 * larguraMao) + vaoEntreMaos + 2 * margem;
constexpr int alturaLegenda = 22;
constexpr int alturaDesenho = int(alturaMao) + alturaLegenda + 2 * margem;

QTransform posicaoMao(bool direita)
{
    QTransform t;
    // x maps to 456 - x, so the right box covers 256 to 456 and the gap after the left one (16 to
    // 216) is 40.
    if (direita) {
        t.translate(margem + 2 * larguraMao + vaoEntreMaos, margem);
        t.scale(-1, 1);
    } else {
        t.translate(margem, margem);
    }
    return t;
}

class DesenhoMaos : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath mao = contornoMaoEsquerda();
        p.setPen(QPen(QColor(0x8A, 0x5A, 0x3C), 2));
        p.setBrush(QColor(0xF6, 0xD7, 0xBA));
        for (bool direita : {false, true})
            p.drawPath(posicaoMao(direita).map(mao));
        // Which hand is which, as the hands are seen from above.
        p.setPen(palette().color(QPalette::WindowText));
        for (bool direita : {false, true}) {
            // mapRect gives the bounding rectangle, so the mirrored legend box keeps a positive
            // width.
            const QRectF mapa = posicaoMao(direita).mapRect(QRectF(0, alturaMao, larguraMao, alturaLegenda));
            p.drawText(mapa, Qt::AlignCenter, direita ? QStringLiteral("Mão direita") : QStringLiteral("Mão esquerda"));
        }
    }
};

} // namespace

MarcaDedo::MarcaDedo(int tag, QWidget *parent) : QWidget(parent), Tag(tag), m_cor(TFSelecionaDedo::corLivre)
{
    setFixedSize(17, 17);
    setCursor(Qt::PointingHandCursor);
    setToolTip(LeitorDigital::nomeDedo(tag));
}

void MarcaDedo::setCorPincel(const QColor &cor)
{
    m_cor = cor;
    update();
}

void MarcaDedo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_cor);
    p.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void MarcaDedo::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the mark, after dragging away from it, chooses nothing.
    if (rect().contains(event->position().toPoint()))
        emit escolhido(Tag);
}

TFSelecionaDedo::TFSelecionaDedo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelecionaDedo"));
    setWindowTitle(QStringLiteral("Escolha o dedo"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    fundo.setColor(QPalette::WindowText, Qt::black);
    setPalette(fundo);

    Label1 = new QLabel(QStringLiteral("Escolha o dedo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setAlignment(Qt::AlignCenter);

    Image1 = new DesenhoMaos(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(larguraDesenho, alturaDesenho);

    // Left to right on the picture: left hand little finger to thumb, right thumb to little finger.
    constexpr int tags[] = {10, 9, 8, 7, 6, 1, 2, 3, 4, 5};
    const QList<QPointF> pontas = pontasMaoEsquerda();
    // Traced: i = 0 takes tip 0 (left little finger, tag 10); i = 5 takes tip 4 mirrored, the
    // right thumb (tag 1); i = 9 takes tip 0 mirrored, the right little finger (tag 5).
    for (int i = 0; i < 10; ++i) {
        const bool direita = i >= 5;
        // The right hand mirrors the left, so its marks run thumb first.
        const QPointF ponta = posicaoMao(direita).map(pontas.at(direita ? 9 - i : i));
        auto *marca = new MarcaDedo(tags[i], Image1);
        marca->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        // Moved back by half its size so the circle's centre sits on the tip; as a child of Image1
        // it uses the drawing's coordinates.
        marca->move((ponta - QPointF(8.5, 8.5)).toPoint());
        connect(marca, &MarcaDedo::escolhido, this, &TFSelecionaDedo::escolhe);
        m_marcas << marca;
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(Label1);
    layout->addWidget(Image1, 0, Qt::AlignCenter);
    setFixedSize(sizeHint());
}

void TFSelecionaDedo::MarcaDedosCadastrados(const QSet<int> &dedos)
{
    // Every mark is repainted, so a finger no longer in the set turns red again; numbers with no
    // mark are ignored.
    for (MarcaDedo *marca : std::as_const(m_marcas))
        marca->setCorPincel(dedos.contains(marca->Tag) ? corCadastrado : corLivre);
}

MarcaDedo *TFSelecionaDedo::marca(int dedo) const
{
    for (MarcaDedo *m : m_marcas)
        if (m->Tag == dedo)
            return m;
    return nullptr;
}

void TFSelecionaDedo::escolhe(int dedo)
{
    // Set before accept, so Dedo already holds the choice when exec returns.
    Dedo = dedo;
    accept();
}
