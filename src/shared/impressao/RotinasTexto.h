#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Fixed-column text for raw-text printers. Every text here is single-byte Windows-1252
// (Windows1252::deTexto), one byte per character, so widths count printed characters.
// The filling routines add blanks only and never trim what is there.
namespace Rotinas {

// n blanks; empty for n of 0 or less.
QByteArray Espacos(int n);
// Blanks after the text up to n characters; a text of n or more comes back whole.
QByteArray CompletaDireita(const QByteArray &texto, int n);
// Blanks before the text up to n characters (right alignment); a text of n or more comes back whole.
QByteArray CompletaEsquerda(const QByteArray &texto, int n);
// The first n characters of a longer text; a text of n or fewer comes back whole.
QByteArray CortaTexto(const QByteArray &texto, int n);
// Exactly n characters: cut, or filled with blanks after the text.
QByteArray CompletaTexto(const QByteArray &texto, int n);
// The accented letters of the receipt printers' ABICOMP character set in their one-byte codes;
// every other byte as it is. Convert each piece once: the codes are letters of Windows-1252
// themselves, so a second pass changes them again.
QByteArray ConverteAcentos(const QByteArray &texto);
// One 40-column line of a stay's consumption: 20 characters of the description filled to 25,
// the quantity rounded (halves to the even number) right-aligned in 4, the total as
// "R$ 0,00" right-aligned in 11. A longer quantity or total makes the line longer; nothing is cut.
QByteArray FormataLinhaConsumo(const QString &descricao, const QVariant &quantidade, const QVariant &total);

} // namespace Rotinas
