#pragma once

#include "FingerprintReader.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Finger pictures made up for the tests: ridge patterns drawn from a seed, so each seed is
// one "finger" and the same seed always gives the same picture.
namespace DedoSintetico {

QImage desenha(quint32 semente, QSize tamanho = QSize(240, 300));
// The same finger placed a little to the side, or under a brighter light.
QImage deslocado(const QImage &dedo, int dx, int dy);
QImage clareado(const QImage &dedo, int acrescimo);
// The finger of a seed as a reader gives it back another time: a little moved and brighter.
QImage outraLeitura(quint32 semente);
// A user's stored fingerprint: the template text of the finger of a seed.
QString digitalGuardada(quint32 semente);

// While it lives, the program's reader is the software reader fed from a list the test
// fills: each reading takes the next picture, an empty entry (or an empty list) is a reading
// the user gives up. The pictures are files in a private folder removed at the end.
class LeitorDeTeste {
public:
    LeitorDeTeste();
    ~LeitorDeTeste();

    QString coloca(const QImage &dedo);  // the next reading gives this picture; returns its file
    void desiste();                      // the next reading is given up
    int leituras() const { return m_leituras; }
    int pendentes() const { return int(m_fila.size()); }

private:
    QTemporaryDir m_pasta;
    QStringList m_fila;
    int m_leituras = 0;
    int m_arquivos = 0;
    std::unique_ptr<FingerprintReader> m_anterior;
};

} // namespace DedoSintetico
