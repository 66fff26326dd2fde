#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// A percentage held exactly, in ten-thousandths of a point (the DECIMAL(9,4) of the settings'
// rates): 12,5 % is 125000. Applied to money by Money::percent without any floating point.
class Percentual {
public:
    static constexpr qint64 escala = 10000;  // units per whole percentage point
    // The largest rate kept: anything beyond is a typing or reading error, never a rate.
    static constexpr qint64 limite = 1000 * escala;

    constexpr Percentual() = default;
    static constexpr Percentual fromUnidades(qint64 unidades) { return Percentual(unidades); }
    static constexpr Percentual inteiro(int pontos) { return Percentual(qint64(pontos) * escala); }

    // What an operator types in a percentage box: digits, at most one comma and two decimals,
    // from 0 to 100 ("", blanks only, reads as 0). "nan", "1e300", "-5", "101" are refused.
    static std::optional<Percentual> fromUserText(const QString &texto);
    // Why a typed text is refused: "\"150\" não é um percentual válido: de 0 a 100, ...".
    static QString recusa(const QString &texto);
    // A DECIMAL column's text ("12.5000", "-3"); NULL or empty is zero; beyond the limit nullopt.
    static std::optional<Percentual> fromDecimalText(const QString &texto);
    static Percentual fromVariant(const QVariant &valor);
    // A rate held in a double, rounded to the fourth decimal; a value that is not a finite
    // number within the limit gives nullopt.
    static std::optional<Percentual> fromDouble(double valor);

    qint64 unidades() const { return m_unidades; }
    double toDouble() const { return double(m_unidades) / escala; }
    bool isZero() const { return m_unidades == 0; }
    // "12,5", "10", "0,0125": no trailing zeros, the comma.
    QString toUserText() const;
    // "12.5000": the DECIMAL(9,4) text the database takes.
    QString toDecimalText() const;
    QVariant toVariant() const { return toDecimalText(); }

    Percentual operator+(Percentual o) const { return Percentual(m_unidades + o.m_unidades); }
    auto operator<=>(const Percentual &) const = default;

private:
    explicit constexpr Percentual(qint64 unidades) : m_unidades(unidades) {}
    qint64 m_unidades = 0;
};
