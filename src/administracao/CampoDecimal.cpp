/*
 * Shows a DECIMAL column of the current row in a line edit, with a comma as the separator, and
 * writes each edit back into the field as dot-separated text. liga installs a validator and
 * refreshes the box through texto whenever the data set moves, resets, changes state or changes
 * that field. It converts typed text through digitado.
 */
#include "CampoDecimal.h"

#include "DataSet.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <memory>

namespace CampoDecimal {

QString texto(const QVariant &valor)
{
    if (valor.isNull() || valor.toString().isEmpty())
        return {};
    QString t = valor.toString();
    if (!t.contains(u'.'))
        t += QStringLiteral(".00");
    // Trailing zeros past two decimals are dropped: "12.5000" chops to "12.500" and then to
    // "12.50". At that point three characters remain from the dot, so the loop stops.
    while (t.endsWith(u'0') && t.size() - t.indexOf(u'.') > 3)
        t.chop(1);
    if (t.size() - t.indexOf(u'.') == 2)
        t += u'0';
    return t.replace(u'.', u',');
}

QVariant digitado(const QString &texto)
{
    QString numero = texto.trimmed();
    if (numero.isEmpty() || numero == QStringLiteral(","))
        return {};
    if (numero.startsWith(u','))
        numero.prepend(u'0');
    if (numero.endsWith(u','))
        numero.chop(1);
    return numero.replace(u',', u'.');
}

void liga(QLineEdit *caixa, DataSet *dataSet, const QString &campo, int inteiros, int decimais)
{
    caixa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}(,\\d{0,%2})?").arg(inteiros).arg(decimais)), caixa));
    // The box is written from the record only when the record changed by other means than typing.
    auto digitando = std::make_shared<bool>(false);
    // Without this flag, writing the field from textEdited would fire fieldChanged and rewrite the
    // box mid-typing. For example, "2," is stored as "2" and would come back as "2,00" under the
    // cursor.
    auto mostra = [caixa, dataSet, campo, digitando] {
        if (!*digitando)
            caixa->setText(texto(dataSet->value(campo)));
    };
    // The box is the receiver context, so these connections drop when the box is destroyed.
    QObject::connect(dataSet, &DataSet::currentChanged, caixa, mostra);
    QObject::connect(dataSet, &DataSet::rowsReset, caixa, mostra);
    QObject::connect(dataSet, &DataSet::stateChanged, caixa, mostra);
    QObject::connect(dataSet, &DataSet::fieldChanged, caixa, [dataSet, campo, mostra](int indice) {
        if (indice == dataSet->fieldIndex(campo))
            mostra();
    });
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [dataSet, campo, digitando](const QString &t) {
        *digitando = true;
        dataSet->field(campo).setValue(digitado(t));
        *digitando = false;
    });
    mostra();
}

} // namespace CampoDecimal
