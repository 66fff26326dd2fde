/*
 * Shapes Windows-1252 byte strings into fixed printer columns. Espacos makes blanks, CortaTexto
 * cuts, and the Completa routines pad on either side. FormataLinhaConsumo combines them with
 * rounding and money formatting into one consumption line, and ConverteAcentos rewrites accented
 * bytes into the printers' own codes.
 */
#include "impressao/RotinasTexto.h"

#include "ReportFormat.h"
#include "Windows1252.h"

#include <cmath>
#include <utility>

namespace Rotinas {

QByteArray Espacos(int n) { return n > 0 ? QByteArray(n, ' ') : QByteArray(); }

// A text longer than n makes the count negative, which Espacos turns into nothing, so the text is
// never trimmed.
QByteArray CompletaDireita(const QByteArray &texto, int n) { return texto + Espacos(n - int(texto.size())); }

QByteArray CompletaEsquerda(const QByteArray &texto, int n) { return Espacos(n - int(texto.size())) + texto; }

// A negative n cuts every text to empty instead of passing a negative count to left().
QByteArray CortaTexto(const QByteArray &texto, int n) { return texto.size() > n ? texto.left(std::max(n, 0)) : texto; }

QByteArray CompletaTexto(const QByteArray &texto, int n) { return CompletaDireita(CortaTexto(texto, n), n); }

QByteArray ConverteAcentos(const QByteArray &texto)
{
    // Windows-1252 byte of the letter, ABICOMP code.
    static constexpr std::pair<unsigned char, unsigned char> tabela[] = {
        {0xE1, 0xC2}, {0xC1, 0xA2}, {0xE2, 0xC3}, {0xC2, 0xA3}, {0xE9, 0xC8}, {0xC9, 0xA8}, {0xEA, 0xC9},
        {0xCA, 0xA9}, {0xED, 0xCC}, {0xCD, 0xAC}, {0xEE, 0xCD}, {0xCE, 0xAD}, {0xF3, 0xD1}, {0xD3, 0xB1},
        {0xF4, 0xD2}, {0xD4, 0xB2}, {0xFA, 0xD7}, {0xDA, 0xB7}, {0xFB, 0xD8}, {0xDB, 0xB8}, {0xE3, 0xC4},
        {0xC3, 0xA4}, {0xF5, 0xD3}, {0xD5, 0xB3}, {0xE0, 0xC1}, {0xE8, 0xC7}, {0xEC, 0xCB}, {0xF2, 0xD0},
        {0xF9, 0xD6}, {0xC8, 0xA7}, {0xCC, 0xAB}, {0xD2, 0xB0}, {0xE7, 0xC6}, {0xC7, 0xA6},
    };
    QByteArray convertido = texto;
    for (char &c : convertido)
        for (const auto &[letra, codigo] : tabela)
            if (static_cast<unsigned char>(c) == letra) {
                c = char(codigo);
                // The loop stops at the first match because several codes appear again further
                // down as letters, so going on would convert the same byte a second time.
                break;
            }
    return convertido;
}

QByteArray FormataLinhaConsumo(const QString &descricao, const QVariant &quantidade, const QVariant &total)
{
    const QByteArray texto = CompletaTexto(CortaTexto(Windows1252::paraImpressora(descricao), 20), 25);
    // The default rounding mode sends halves to the even number, as the printed receipts always did.
    const auto inteira = static_cast<long long>(std::nearbyint(quantidade.toDouble()));
    const QByteArray valor = Windows1252::paraImpressora(ReportFormat::formatNumber(QStringLiteral("R$ 0.00"), total));
    // The widths add to 25 + 4 + 11 = 40 columns.
    return texto + CompletaEsquerda(QByteArray::number(inteira), 4) + CompletaEsquerda(valor, 11);
}

} // namespace Rotinas
