#include "inicio/CodificacaoSenha.h"

namespace {
// Plain characters and their stored counterparts, position by position (Cyrillic letters,
// shuffled). The two sets share no character.
const QString &plain()
{
    static const QString p = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return p;
}
const QString &stored()
{
    static const QString s = [] {
        QString out;
        // 64 Cyrillic letters U+0410..U+044F; a fixed stride walks them in a scrambled order.
        for (int i = 0; i < 62; ++i)
            out += QChar(char16_t(0x0410 + (i * 37 + 11) % 64));
        return out;
    }();
    return s;
}

QString translate(const QString &text, const QString &from, const QString &to)
{
    QString out = text;
    for (QChar &c : out) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return out;
}
}

QString CodificaSenha(const QString &texto) { return translate(texto, plain(), stored()); }
QString DecodificaSenha(const QString &texto) { return translate(texto, stored(), plain()); }
