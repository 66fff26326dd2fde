/*
 * Turns report values into text. Every numeric path first parses the value with decimalOf into a
 * sign and two strings of decimal digits. It then rounds, pads and groups those strings directly,
 * so a double is handled through a fixed-digit text form instead of floating-point arithmetic.
 * formatNumber applies a mask, generalNumber strips surplus zeros, and display picks a text form
 * by the value's type. The Function factories wrap these in closures that fields call.
 */
#include "ReportFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ReportFormat {
namespace {

struct Decimal {
    bool negative = false;
    QString whole;     // digits, possibly empty
    QString fraction;  // digits, possibly empty
};

// The value as exact decimal digits; nothing when it is not a number.
std::optional<Decimal> decimalOf(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Doubles are written with 12 fixed decimals, so the regular expression always sees plain
        // digits and never exponent notation.
        text = QString::number(value.toDouble(), 'f', 12);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        text = value.toString().trimmed();
        break;
    default:
        return std::nullopt;
    }
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = number.match(text);
    // Rejects a lone sign or a "." that has no digits on either side.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    return Decimal{m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3)};
}

// Adds one to a string of decimal digits.
QString increment(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // When every digit is a nine, the carry adds a new leading digit: "999" becomes "1000".
    return u'1' + digits;
}

QString grouped(const QString &digits)
{
    QString result = digits;
    // A point goes every three digits from the right: "1234567" becomes "1.234.567".
    for (qsizetype at = result.size() - 3; at > 0; at -= 3)
        result.insert(at, u'.');
    return result;
}

bool isDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

} // namespace

QString formatNumber(const QString &mask, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const auto decimal = decimalOf(value);
    if (!decimal)
        return value.toString();

    qsizetype first = -1, last = -1;
    // The digit core runs from the first to the last 0 or #; anything before it is the prefix and
    // anything after it is the suffix.
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (isDigitPlaceholder(mask[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return mask;
    const QString prefix = mask.left(first);
    const QString core = mask.mid(first, last - first + 1);
    const QString suffix = mask.mid(last + 1);
    const qsizetype point = core.indexOf(u'.');
    const QString wholeMask = point < 0 ? core : core.left(point);
    const QString fractionMask = point < 0 ? QString() : core.mid(point + 1);
    // For "#,##0.00": the whole mask "#,##0" needs one digit and groups thousands, and both
    // decimals are always shown.
    const int minWhole = int(wholeMask.count(u'0'));
    const bool grouping = wholeMask.contains(u',');
    const int decimals = int(fractionMask.count(u'0') + fractionMask.count(u'#'));
    const int minDecimals = int(fractionMask.count(u'0'));

    // Round half away from zero at the mask's last decimal place.
    const QString fraction = (decimal->fraction + QString(decimals + 1, u'0'));
    // The work is done on the digits scaled by the mask's decimals: 2.345 with two decimals gives
    // "234" with the next digit '5', so it becomes "235", later split into "2" and "35".
    QString digits = decimal->whole + fraction.left(decimals);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (fraction.at(decimals) >= u'5')
        digits = increment(digits);
    QString whole = digits.left(digits.size() - decimals);
    QString fractionText = digits.right(decimals);
    // Leading zeros are dropped, then restored only up to the mask's count of '0' digits: "000000"
    // pads 42 to "000042".
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Zero is judged after rounding, so -0.001 under "0.00" prints "0,00" with no sign.
    const bool zero = whole.isEmpty() && !fractionText.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (whole.size() < minWhole)
        whole = QString(minWhole - whole.size(), u'0') + whole;
    // Decimals written as '#' drop trailing zeros down to the count of '0' decimals: 2.50 under
    // "0.0#" gives "2,5".
    while (fractionText.size() > minDecimals && fractionText.endsWith(u'0'))
        fractionText.chop(1);
    if (grouping)
        whole = grouped(whole);

    QString text = prefix + whole;
    if (!fractionText.isEmpty())
        text += u',' + fractionText;
    text += suffix;
    return decimal->negative && !zero ? u'-' + text : text;
}

QString generalNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QVariant exact = value;
    // Doubles use 10 fixed decimals here, so a double closer to zero than 0.00000000005 prints as
    // "0", without a sign.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        exact = QString::number(value.toDouble(), 'f', 10);
    const auto decimal = decimalOf(exact);
    if (!decimal)
        return value.toString();
    QString whole = decimal->whole;
    // Leading zeros go but one digit always stays: "007.50" gives "7,5", and ".5" gives "0,5".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction = decimal->fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    const bool zero = whole == QLatin1String("0") && fraction.isEmpty();
    QString text = fraction.isEmpty() ? whole : whole + u',' + fraction;
    return decimal->negative && !zero ? u'-' + text : text;
}

QString display(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return generalNumber(value);
    case QMetaType::QByteArray:
        // Byte arrays are read as UTF-8.
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

Function mask(const QString &pattern)
{
    // The pattern is captured by value, so the returned function does not depend on the caller's
    // string.
    return [pattern](const QVariant &v) { return formatNumber(pattern, v); };
}

Function number()
{
    return [](const QVariant &v) { return generalNumber(v); };
}

Function dateTime(const QString &pattern)
{
    return [pattern](const QVariant &v) -> QString {
        if (v.isNull() || !v.isValid())
            return {};
        QDateTime dt;
        // A plain date is taken at midnight; any other value is parsed as ISO text, and text that
        // fails to parse prints unchanged.
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else
            dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        return dt.isValid() ? dt.toString(pattern) : v.toString();
    };
}

Function money() { return mask(QStringLiteral("R$ 0.00")); }

} // namespace ReportFormat
