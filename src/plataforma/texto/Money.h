#pragma once

#include "Percentual.h"

#include <QString>
#include <QVariant>
#include <optional>

// An amount of reais held exactly, in centavos. The database hands DECIMAL columns back
// as text ("1234.50"); amounts go back to it the same way.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // "1234.5", "-0.75", "12": the database's form (point as separator, no grouping).
    static std::optional<Money> fromDecimalText(const QString &text);
    // What a user types: "1.234,50", "1234,5", "12"; the comma is the decimal separator.
    static std::optional<Money> fromUserText(const QString &text);
    // From a column value: text of a DECIMAL, or a number; NULL and empty are zero.
    static Money fromVariant(const QVariant &value);
    // Rounded half away from zero to the centavo; nullopt for a value that is not a finite
    // number or lies beyond what an amount column holds (see limit()).
    static std::optional<Money> tryFromDouble(double value);
    // The largest amount kept, in centavos: seventeen digits, far beyond any DECIMAL(15,2).
    static constexpr qint64 limit() { return 99999999999999999LL; }
    // The largest amount the amount columns (DECIMAL(15,2)) store: 9.999.999.999.999,99.
    static constexpr Money columnMax() { return Money(999999999999999LL); }
    // Whether an amount column stores this amount whole (either sign).
    bool fitsColumn() const { return m_cents <= columnMax().m_cents && m_cents >= -columnMax().m_cents; }

    qint64 cents() const { return m_cents; }
    double toDouble() const { return double(m_cents) / 100.0; }
    QString toDecimalText() const;        // "1234.50"
    QString toUserText() const;           // "1234,50"
    QString toGroupedText() const;        // "1.234,50"
    QString toCurrencyText() const;       // "R$ 1.234,50" with a plain space
    QVariant toVariant() const { return toDecimalText(); }

    Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    Money operator-() const { return Money(-m_cents); }
    Money &operator+=(Money o) { m_cents += o.m_cents; return *this; }
    Money &operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    auto operator<=>(const Money &) const = default;
    // The percentage of this amount, rounded half away from zero to the centavo, in whole
    // numbers: the same amount and rate always give the same centavos.
    Money percent(Percentual rate) const;
    Money percent(int rate) const { return percent(Percentual::inteiro(rate)); }
    // A rate in a double would otherwise be cut to a whole int: rates are Percentual.
    Money percent(double rate) const = delete;
    // This amount times a count (days, items).
    Money times(qint64 count) const { return Money(m_cents * count); }
    // This price times a quantity in thousandths (a DECIMAL(15,3) quantity read exactly), rounded
    // once, half away from zero, to the centavo: 33,33 × 2,500 is 83,33. nullopt beyond limit().
    std::optional<Money> timesThousandths(qint64 thousandths) const;

private:
    explicit constexpr Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};
