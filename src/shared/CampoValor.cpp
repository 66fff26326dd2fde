#include "CampoValor.h"

#include "DataSet.h"
#include "EditValor.h"

namespace CampoValor {

void liga(EditValor *edit, DataSet *dataSet, const QString &campo)
{
    auto mostra = [edit, dataSet, campo] {
        // A closed data set (a detail being read again) shows no amount.
        const Money valor = dataSet->isOpen() && !dataSet->isEmpty() ? Money::fromVariant(dataSet->value(campo)) : Money();
        // While the user types "12,5" the field holds 12.50: the text is left alone as long as
        // it reads as the field's amount, so the caret never jumps.
        if (edit->valor() != std::optional<Money>(valor) || edit->text().isEmpty())
            edit->setValor(valor);
    };
    QObject::connect(dataSet, &DataSet::currentChanged, edit, mostra);
    QObject::connect(dataSet, &DataSet::rowsReset, edit, mostra);
    QObject::connect(dataSet, &DataSet::stateChanged, edit, mostra);
    QObject::connect(dataSet, &DataSet::fieldChanged, edit, [dataSet, campo, mostra](int indice) {
        if (indice == dataSet->fieldIndex(campo))
            mostra();
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, dataSet, campo] {
        if (!dataSet->isOpen())
            return;
        const auto valor = edit->valor();
        if (!valor)
            return;
        Field f = dataSet->field(campo);
        if (f.isNull() || Money::fromVariant(f.value()) != *valor)
            f.setMoney(*valor);
    });
    mostra();
}

bool semValor(DataSet *dataSet, const QString &campo)
{
    const Field f = dataSet->field(campo);
    return f.isNull() || Money::fromVariant(f.value()) == Money();
}

} // namespace CampoValor
