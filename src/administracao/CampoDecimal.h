#pragma once

#include <QString>
#include <QVariant>

class DataSet;
class QLineEdit;

// A rate or percentage typed with the comma into a plain box and kept in a DECIMAL column
// (card fees, tax rates): the box shows the current row's value, what the user types goes
// into the field.
namespace CampoDecimal {

// "12.5000" -> "12,50": at least two decimals, trailing zeros beyond them dropped.
QString texto(const QVariant &valor);
// "12,5" -> "12.5"; an empty box (or a lone comma) is NULL.
QVariant digitado(const QString &texto);
// Ties the box to the field; inteiros and decimais limit what can be typed.
void liga(QLineEdit *caixa, DataSet *dataSet, const QString &campo, int inteiros, int decimais);

} // namespace CampoDecimal
