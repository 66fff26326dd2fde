/*
 * Reads and writes percentages held as whole ten-thousandths of a point. Typed text and database
 * text share one digit reader and differ in separator, decimals allowed, sign and upper bound.
 * Doubles round to the nearest unit, and the two text forms differ in separator and in whether
 * trailing zeros are kept.
 */
#include "Percentual.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// "12", "12,5", "0,25" (with the given separator and at most `casas` decimals) in units.
std::optional<qint64> unidadesDe(const QString &texto, QChar separador, int casas)
{
    static const QString modelo = QStringLiteral("^(\\d{1,9})(?:\\%1(\\d{1,%2}))?$");
    // The separator is escaped into the pattern and the decimals bounded by casas; one to nine
    // whole digits, no sign.
    const QRegularExpression numero(modelo.arg(separador).arg(casas));
    const auto achado = numero.match(texto);
    if (!achado.hasMatch())
        return std::nullopt;
    // Decimals are padded to four places: "12,5" gives 12 × 10000 + 5000 = 125000.
    const QString decimais = (achado.captured(2) + QStringLiteral("0000")).left(4);
    return achado.captured(1).toLongLong() * Percentual::escala + decimais.toLongLong();
}

} // namespace

std::optional<Percentual> Percentual::fromUserText(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Percentual();
    const auto unidades = unidadesDe(t, u',', 2);
    // Typed rates stop at 100 %, that is 1000000 units.
    if (!unidades || *unidades > 100 * escala)
        return std::nullopt;
    return Percentual(*unidades);
}

QString Percentual::recusa(const QString &texto)
{
    return QStringLiteral("\"%1\" não é um percentual válido: de 0 a 100, com até duas casas decimais.").arg(texto);
}

std::optional<Percentual> Percentual::fromDecimalText(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Percentual();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t = t.mid(1);
    const auto unidades = unidadesDe(t, u'.', 4);
    if (!unidades || *unidades > limite)
        return std::nullopt;
    return Percentual(negativo ? -*unidades : *unidades);
}

Percentual Percentual::fromVariant(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray)
        return fromDecimalText(valor.toString()).value_or(Percentual());
    return fromDouble(valor.toDouble()).value_or(Percentual());
}

std::optional<Percentual> Percentual::fromDouble(double valor)
{
    // The bound is checked in whole points (limite / escala is 1000) before scaling.
    if (!std::isfinite(valor) || std::fabs(valor) > double(limite / escala))
        return std::nullopt;
    return Percentual(qint64(std::llround(valor * escala)));
}

QString Percentual::toUserText() const
{
    const qint64 a = m_unidades < 0 ? -m_unidades : m_unidades;
    QString texto = QString::number(a / escala);
    QString decimais = QStringLiteral("%1").arg(a % escala, 4, 10, QChar(u'0'));
    // 125 units give "0125" and stay "0,0125"; 100000 units give "0000", all chopped, so just
    // "10".
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    if (!decimais.isEmpty())
        texto += u',' + decimais;
    return m_unidades < 0 ? u'-' + texto : texto;
}

QString Percentual::toDecimalText() const
{
    const qint64 a = m_unidades < 0 ? -m_unidades : m_unidades;
    return QStringLiteral("%1%2.%3").arg(m_unidades < 0 ? QStringLiteral("-") : QString()).arg(a / escala).arg(a % escala, 4, 10, QChar(u'0'));
}
