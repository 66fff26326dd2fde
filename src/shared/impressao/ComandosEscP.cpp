/*
 * Builds the byte pieces of the printer texts: plain or accent-converted text, repeated pieces,
 * and centred condensed lines.
 */
#include "impressao/ComandosEscP.h"

#include "impressao/RotinasTexto.h"
#include "Windows1252.h"

namespace ComandosEscP {

QByteArray b(const QString &texto) { return Windows1252::paraImpressora(texto); }
QByteArray convertido(const QString &texto) { return Rotinas::ConverteAcentos(b(texto)); }

QByteArray repete(const QByteArray &peca, int vezes)
{
    QByteArray r;
    for (int i = 0; i < vezes; ++i)
        r += peca;
    return r;
}

// Each dash carries its own switch pair, so n = 3 gives three on-dash-off groups.
QByteArray tracosCondensados(int n) { return repete(condensadoLiga + "-" + condensadoDesliga, n); }

QByteArray centrada(const QString &texto)
{
    return texto.isEmpty() ? QByteArray() : centroCondensado + convertido(texto) + fimLinhaCentrada;
}

} // namespace ComandosEscP
