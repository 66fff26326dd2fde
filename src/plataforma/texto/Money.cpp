/*
 * Converts amounts held as whole centavos to and from text and doubles, and applies rates and
 * fractional quantities in integer arithmetic. Each text parser strips a leading minus in
 * signedParse and reads the rest unsigned with parsePlain; typed text is first normalised from the
 * grouped comma form. Rounding to the centavo is half away from zero, done on 128-bit
 * intermediates in percent and timesThousandths.
 */
#include "Money.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Parses an unsigned decimal with '.' as separator into centavos; rounds beyond two places.
std::optional<qint64> parsePlain(QString text)
{
    // Either part may be empty but not both: "5." and ".5" are read, "." and "" are refused.
    static const QRegularExpression number(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    const auto match = number.match(text);
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    const QString whole = match.captured(1).isEmpty() ? QStringLiteral("0") : match.captured(1);
    // At most fifteen whole digits, so whole times 100 stays well inside qint64.
    if (whole.size() > 15)
        return std::nullopt;
    QString frac = match.captured(2);
    qint64 cents = whole.toLongLong() * 100;
    const QString two = (frac + QStringLiteral("00")).left(2);
    cents += two.toInt();
    // Only the third decimal decides the rounding: "1.995" gives 100 + 99 + 1 = 200 centavos;
    // later digits are ignored.
    if (frac.size() > 2 && frac.at(2) >= u'5')
        cents += 1;
    return cents;
}

std::optional<Money> signedParse(QString text, std::optional<qint64> (*parse)(QString))
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        // A blank after the minus is allowed, so "- 5" reads as -500 centavos.
        text = text.mid(1).trimmed();
    }
    const auto cents = parse(text);
    if (!cents)
        return std::nullopt;
    return Money::fromCents(negative ? -*cents : *cents);
}

QString grouped(qint64 whole)
{
    QString digits = QString::number(whole);
    // A point goes in every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}
}

std::optional<Money> Money::fromDecimalText(const QString &text) { return signedParse(text, parsePlain); }

std::optional<Money> Money::fromUserText(const QString &text)
{
    return signedParse(text, [](QString t) -> std::optional<qint64> {
        t.remove(QStringLiteral("R$")).remove(u' ');
        if (t.contains(u',')) {
            // "1.234,50": points group thousands, the comma separates the centavos.
            const qsizetype comma = t.lastIndexOf(u',');
            QString whole = t.left(comma);
            static const QRegularExpression groupedWhole(QStringLiteral("^\\d{1,3}(\\.\\d{3})*$"));
            if (whole.contains(u'.')) {
                if (!groupedWhole.match(whole).hasMatch())
                    return std::nullopt;
                whole.remove(u'.');
            }
            // "1.234,50" becomes "1234.50", 123450 centavos; a point after the comma makes
            // parsePlain refuse the text.
            return parsePlain(whole + u'.' + t.mid(comma + 1));
        }
        static const QRegularExpression groupedOnly(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
        // Without a comma, points followed by groups of exactly three digits are thousands:
        // "12.345" is 12345 reais, while "1.5" falls through and reads as 1,50.
        if (groupedOnly.match(t).hasMatch())
            return parsePlain(t.remove(u'.'));
        return parsePlain(t);
    });
}

Money Money::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return fromDecimalText(value.toString()).value_or(Money());
    // A number column: one that no amount can hold reads as zero, never as an overflowed number.
    return tryFromDouble(value.toDouble()).value_or(Money());
}

std::optional<Money> Money::tryFromDouble(double value)
{
    const double cents = value * 100.0;
    // NaN, infinities and values beyond limit() in either sign are refused before the cast to an
    // integer.
    if (!std::isfinite(cents) || std::fabs(cents) > double(limit()))
        return std::nullopt;
    return Money(qint64(std::llround(cents)));
}


QString Money::toDecimalText() const
{
    const qint64 a = std::llabs(m_cents);
    return QStringLiteral("%1%2.%3").arg(m_cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QChar(u'0'));
}

QString Money::toUserText() const
{
    return toDecimalText().replace(u'.', u',');
}

QString Money::toGroupedText() const
{
    const qint64 a = std::llabs(m_cents);
    // 123456789 centavos print as "1.234.567,89".
    return QStringLiteral("%1%2,%3").arg(m_cents < 0 ? QStringLiteral("-") : QString(), grouped(a / 100)).arg(a % 100, 2, 10, QChar(u'0'));
}

QString Money::toCurrencyText() const { return QStringLiteral("R$ ") + toGroupedText(); }

// GCC's 128-bit integer; __extension__ tells -Wpedantic it is meant.
__extension__ typedef __int128 Inteiro128;

Money Money::percent(Percentual rate) const
{
    // cents × units / (100 × units per point), halves away from zero; 128 bits hold the product.
    const Inteiro128 produto = Inteiro128(m_cents) * rate.unidades();
    const Inteiro128 divisor = Inteiro128(100) * Percentual::escala;
    const Inteiro128 inteiro = produto / divisor;
    const Inteiro128 resto = produto % divisor;
    Inteiro128 resultado = inteiro;
    // Division truncates toward zero, so the remainder takes the product's sign and each test
    // moves the result one centavo away from zero at a half or more. Example: 5 centavos at 12,5 %
    // is 625000 over 1000000, remainder over half, so 1 centavo.
    if (resto * 2 >= divisor)
        resultado += 1;
    else if (resto * 2 <= -divisor)
        resultado -= 1;
    return Money(qint64(resultado));
}

std::optional<Money> Money::timesThousandths(qint64 thousandths) const
{
    const Inteiro128 produto = Inteiro128(m_cents) * thousandths;
    Inteiro128 resultado = produto / 1000;
    const Inteiro128 resto = produto % 1000;
    if (resto * 2 >= 1000)
        resultado += 1;
    else if (resto * 2 <= -1000)
        resultado -= 1;
    // The rounded product is checked against limit() before narrowing to 64 bits.
    if (resultado > limit() || resultado < -limit())
        return std::nullopt;
    return Money(qint64(resultado));
}
