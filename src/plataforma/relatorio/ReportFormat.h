#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// How report fields turn column values into text. Masks follow the display masks of the
// layouts ("R$ 0.00", "R$ ###0.00", "000000", "0.000", "#,##0.00"): "0" a digit always shown,
// "#" a digit shown when significant, "." the decimal separator (printed as a comma), ","
// grouping of thousands (printed as points); text before and after the digits is kept.
// A negative value gets its minus sign in front of everything, as "-R$ 5,00".
namespace ReportFormat {

using Function = std::function<QString(const QVariant &)>;

// NULL prints nothing; a value that is not a number prints as it is.
QString formatNumber(const QString &mask, const QVariant &value);
// A number without a mask: at most the digits it has, no trailing zeros, comma as separator
// ("12.500" -> "12,5", "3.000" -> "3").
QString generalNumber(const QVariant &value);
// Text of a value with no format of its own: dates dd/MM/yyyy, date-times dd/MM/yyyy hh:mm:ss
// (the date alone at midnight), floating numbers as generalNumber, anything else as text.
QString display(const QVariant &value);

Function mask(const QString &mask);
Function number();
// Dates and date-times with a Qt pattern ("dd/MM/yyyy", "hh:mm").
Function dateTime(const QString &pattern);
// "R$ 0.00", the money mask of every report.
Function money();

} // namespace ReportFormat
