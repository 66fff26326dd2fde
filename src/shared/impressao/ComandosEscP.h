#pragma once

#include <QByteArray>
#include <QString>

// The ESC/P pieces of the control texts sent to the hotel's text printer (the receipt and the
// account statement): alignment, condensed, double width and bold switches, and the texts as
// Windows-1252 bytes, converted to the printer's accents where the printout asks for it.
namespace ComandosEscP {

inline const QByteArray crlf("\r\n");
inline const QByteArray esc("\x1b");
inline const QByteArray larguraDuplaLiga = esc + "\x0e";
inline const QByteArray larguraDuplaDesliga = esc + "\x14";
inline const QByteArray negritoLiga = esc + "E";
inline const QByteArray negritoDesliga = esc + "F";
inline const QByteArray condensadoLiga = esc + "\x0f";
inline const QByteArray condensadoDesliga("\x12");
inline const QByteArray alinhaEsquerda = esc + "a0";
inline const QByteArray alinhaCentro = esc + "a1";
// Character table 1, a NUL, condensed, double width, bold and underline off, left aligned.
inline const QByteArray reinicia = esc + "t1" + QByteArray(1, '\0') + condensadoDesliga + alinhaEsquerda +
                                   larguraDuplaDesliga + negritoDesliga + esc + "-0";
inline const QByteArray centroCondensado = alinhaCentro + condensadoLiga;
inline const QByteArray esquerdaCondensado = alinhaEsquerda + condensadoLiga;
inline const QByteArray fimLinhaCentrada = condensadoDesliga + "\n" + alinhaEsquerda;
inline constexpr int colunasCondensadas = 67;

// The text as the printer's bytes, as it is / with its accents converted.
QByteArray b(const QString &texto);
QByteArray convertido(const QString &texto);
QByteArray repete(const QByteArray &peca, int vezes);
// n dashes, each in condensed print.
QByteArray tracosCondensados(int n);
// A centred condensed line (converted); nothing for an empty text.
QByteArray centrada(const QString &texto);

} // namespace ComandosEscP
