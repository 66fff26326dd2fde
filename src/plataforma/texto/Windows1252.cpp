/*
 * Converts between QString and Windows-1252 bytes one UTF-16 unit per byte, so a character beyond
 * the basic plane is looked up as two halves; codes below 0x80 and from 0xA0 to 0xFF pass through
 * unchanged, and only 0x80 to 0x9F go through the table, in both directions.
 */
#include "Windows1252.h"

namespace Windows1252 {
namespace {

// 0x80 to 0x9F, where Windows-1252 differs from Latin-1; 0 marks the five unused bytes.
constexpr char16_t faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char byteDe(char16_t c)
{
    // These codes are the same in Latin-1 and Windows-1252, so the unit is its own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (faixa80[i] != 0 && faixa80[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray deTexto(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto)
        bytes.append(byteDe(c.unicode()));
    return bytes;
}

QByteArray paraImpressora(const QString &texto)
{
    QByteArray bytes = deTexto(texto);
    // The cast matters: with a signed char every byte from 0x80 up is negative and would pass the
    // < 0x20 test, blanking accented letters.
    for (char &b : bytes)
        if (static_cast<unsigned char>(b) < 0x20 || b == 0x7F)
            b = ' ';
    return bytes;
}

QString paraTexto(const QByteArray &bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // A zero from the table, and a zero byte itself, both fall to '?' on the next line.
        const char16_t c = (u >= 0x80 && u < 0xA0) ? faixa80[u - 0x80] : char16_t(u);
        texto.append(QChar(c ? c : u'?'));
    }
    return texto;
}

} // namespace Windows1252
