#pragma once

#include <QString>
#include <QVariant>

class DataSet;
class QLineEdit;

// A rate or percentage typed with the comma into a plain box and kept in a DECIMAL column
// (card fees, tax rates, the settings' percentages): the box shows the current row's value,
// what the user types goes into the field.
namespace CampoDecimal {

// "12.5000" -> "12.5", "18.00" -> "18": the number with a point and without the zeros that do
// not change its value.
QString semZerosInuteis(QString numero);
// The stored number with the comma and at least minimoDecimais decimals: "12.5000" -> "12,50"
// with 2, "10.0000" -> "10" with 0; NULL shows as an empty box.
QString texto(const QVariant &valor, int minimoDecimais = 2);
// "12,5" -> "12.5", ",5" -> "0.5", "12," -> "12"; an empty box, a lone comma or a text that is
// not a number is NULL.
QVariant digitado(const QString &texto);
// Ties the box to the field; inteiros and decimais limit what can be typed. Leaving the box
// writes the number back with at least minimoDecimais decimals.
void liga(QLineEdit *caixa, DataSet *dataSet, const QString &campo, int inteiros, int decimais, int minimoDecimais = 2);

} // namespace CampoDecimal
