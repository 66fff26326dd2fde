/*
 * Draws made-up fingerprint pictures from a seed and makes variants of them for the tests: moved,
 * brightened, or both as a second reading. The same seed always gives the same picture.
 * LeitorDeTeste puts a file-based reader in place of the program's reader while it lives, and puts
 * the old reader back when it is destroyed. Each picture handed to it with coloca is saved to a
 * private folder and queued. Each reading the program makes then takes the next queued file.
 */
#include "DedoSintetico.h"

#include "FingerprintTemplate.h"
#include "ImageFileFingerprintReader.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace DedoSintetico {

QImage desenha(quint32 semente, QSize tamanho)
{
    // Every call of entre draws the next number from this generator in a fixed order, so moving or
    // adding a draw changes the picture of every seed.
    QRandomGenerator sorte(semente);
    auto entre = [&sorte](double a, double b) { return a + (b - a) * sorte.generateDouble(); };
    const double w = tamanho.width(), h = tamanho.height();
    // The ridges are the level lines of a phase made of a whorl around a core, a tilted
    // sweep and a slow bend; each seed mixes them differently.
    const double nucleoX = w * entre(0.3, 0.7), nucleoY = h * entre(0.3, 0.65);
    // Ridge spacing in pixels: the phase grows by 2π for each periodo pixels of distance.
    const double periodo = entre(7.0, 10.0);
    // Stretches x and squeezes y by this factor, so the rings around the core become ovals; at 1
    // they are circles.
    const double achatamento = entre(0.6, 1.6);
    const double pesoVarredura = entre(0.0, 0.9);
    const double inclinacao = entre(0.0, M_PI);
    // bounded(3) gives 0, 1 or 2, so voltas is -1, 0 or 1 turns of the angle around the core: a
    // spiral one way or the other, or plain rings.
    const int voltas = int(sorte.bounded(3)) - 1;
    const double curva = entre(1.0, 6.0), comprimentoCurva = entre(50.0, 140.0), faseCurva = entre(0.0, 2 * M_PI);

    QImage cristas(tamanho, QImage::Format_Grayscale8);
    for (int y = 0; y < tamanho.height(); ++y) {
        uchar *linha = cristas.scanLine(y);
        for (int x = 0; x < tamanho.width(); ++x) {
            const double dx = x - nucleoX, dy = y - nucleoY;
            // Oval distance from the core, which gives the ring part of the phase.
            const double raio = std::hypot(dx * achatamento, dy / achatamento);
            // Distance along the direction inclinacao, which gives straight parallel ridges.
            const double varredura = dx * std::cos(inclinacao) + dy * std::sin(inclinacao);
            // pesoVarredura blends the two: at 0 the ridges are pure rings, at 0.9 they are mostly
            // straight. The last term bends the ridges slowly along x.
            const double fase = 2 * M_PI / periodo * ((1 - pesoVarredura) * raio + pesoVarredura * varredura) +
                                voltas * std::atan2(dy, dx) + curva * std::sin(2 * M_PI * x / comprimentoCurva + faseCurva);
            // tanh(3·sin) turns the sine into an almost square wave, so ridges have sharp edges.
            // Since tanh(3) ≈ 0.995, values run from about 28 to 228 and never reach pure black or
            // white.
            linha[x] = uchar(std::lround(128 - 100 * std::tanh(3 * std::sin(fase))));
        }
    }

    // The fingertip: an upright oval on a white sensor.
    QImage dedo(tamanho, QImage::Format_Grayscale8);
    dedo.fill(Qt::white);
    QPainter p(&dedo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ponta;
    // The oval leaves 8% of the width on each side and 4% of the height above and below.
    ponta.addEllipse(QRectF(w * 0.08, h * 0.04, w * 0.84, h * 0.92));
    // The clip keeps the ridges inside the oval; with antialiasing on, its edge fades into the
    // white.
    p.setClipPath(ponta);
    p.drawImage(0, 0, cristas);
    return dedo;
}

QImage deslocado(const QImage &dedo, int dx, int dy)
{
    // The part uncovered by the move stays white, and what is pushed past the edges is lost. For
    // example, dx = 7 and dy = -9 move the finger 7 pixels right and 9 up.
    QImage saida(dedo.size(), QImage::Format_Grayscale8);
    saida.fill(Qt::white);
    QPainter p(&saida);
    p.drawImage(dx, dy, dedo);
    return saida;
}

QImage clareado(const QImage &dedo, int acrescimo)
{
    // The conversion gives one byte per pixel whatever the input format, which the scanLine loop
    // relies on.
    QImage saida = dedo.convertToFormat(QImage::Format_Grayscale8);
    // The clamp keeps each value within 0..255: with acrescimo 25, a pixel of 250 becomes 255.
    for (int y = 0; y < saida.height(); ++y) {
        uchar *linha = saida.scanLine(y);
        for (int x = 0; x < saida.width(); ++x)
            linha[x] = uchar(std::clamp(int(linha[x]) + acrescimo, 0, 255));
    }
    return saida;
}

LeitorDeTeste::LeitorDeTeste()
{
    // install returns the reader it replaces, which is kept so the destructor can restore it. Each
    // reading counts itself and takes the front of the queue. An empty queue, or an empty entry,
    // gives an empty path.
    m_anterior = FingerprintReader::install(std::make_unique<ImageFileFingerprintReader>([this] {
        ++m_leituras;
        return m_fila.isEmpty() ? QString() : m_fila.takeFirst();
    }));
}

LeitorDeTeste::~LeitorDeTeste() { FingerprintReader::install(std::move(m_anterior)); }

QString LeitorDeTeste::coloca(const QImage &dedo)
{
    // Files are numbered from 1 (dedo1.png, dedo2.png, …), so each queued picture has its own
    // file.
    const QString caminho = m_pasta.filePath(QStringLiteral("dedo%1.png").arg(++m_arquivos));
    // The path is queued whatever save returns. A test uses this to put a file that is no picture
    // at that path.
    dedo.save(caminho);
    m_fila << caminho;
    return caminho;
}

void LeitorDeTeste::desiste() { m_fila << QString(); }

// Moves the finger 7 right and 9 up, then brightens it by 25.
QImage outraLeitura(quint32 semente) { return clareado(deslocado(desenha(semente), 7, -9), 25); }

QString digitalGuardada(quint32 semente) { return FingerprintTemplate::extract(desenha(semente)).text(); }

} // namespace DedoSintetico
