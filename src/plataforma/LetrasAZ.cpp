/*
 * Changes letter case only for ASCII A to Z; every other character, accented ones included, is
 * copied unchanged.
 */
#include "LetrasAZ.h"

namespace LetrasAZ {

namespace {
// Shifts each code unit inside [de, ate] by desvio: 'c' with desvio -32 becomes 'C'.
QString trocaCaixa(QString texto, char de, char ate, int desvio)
{
    for (QChar &c : texto)
        if (c.unicode() >= uchar(de) && c.unicode() <= uchar(ate))
            c = QChar(c.unicode() + desvio);
    return texto;
}
} // namespace

QString MaiusculasAZ(const QString &texto) { return trocaCaixa(texto, 'a', 'z', 'A' - 'a'); }
QString MinusculasAZ(const QString &texto) { return trocaCaixa(texto, 'A', 'Z', 'a' - 'A'); }

} // namespace LetrasAZ
