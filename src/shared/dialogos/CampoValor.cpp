#include "dialogos/CampoValor.h"

#include "DataSet.h"
#include "FieldBinding.h"
#include "RefusedBox.h"
#include "dialogos/EditValor.h"

#include <memory>

namespace CampoValor {

void liga(EditValor *edit, DataSet *dataSet, const QString &campo)
{
    // While a keystroke is written to the field the data set reports the edit it starts (state
    // first, value after): the box already shows what the user typed, and rewriting it from the
    // row not yet changed would put the old amount back under the caret.
    auto escrevendo = std::make_shared<bool>(false);
    auto mostra = [edit, dataSet, campo, escrevendo] {
        if (const ColumnInfo *coluna = dataSet->field(campo).column())
            edit->setPrecisao(coluna->precision, coluna->scale);
        if (*escrevendo)
            return;
        // A closed data set (a detail being read again) shows no amount.
        const Money valor = dataSet->isOpen() && !dataSet->isEmpty() ? Money::fromVariant(dataSet->value(campo)) : Money();
        // While the user types "12,5" the field holds 12.50: the text is left alone as long as
        // it reads as the field's amount, so the caret never jumps.
        if (edit->valor() != std::optional<Money>(valor) || edit->text().isEmpty())
            edit->setValor(valor);
    };
    FieldBinding::follow(edit, dataSet, campo, mostra);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, dataSet, campo, escrevendo, mostra] {
        if (!dataSet->isOpen())
            return;
        const auto valor = edit->valor();
        if (!valor) {
            // No amount yet (a comma alone): the row's edit starts all the same, as typing in a
            // date box does, so the save finds the box and refuses it in words; the text stays.
            if (!dataSet->isEditing()) {
                *escrevendo = true;
                dataSet->edit();
                *escrevendo = false;
                if (!dataSet->isEditing())
                    mostra();  // a row that may not be edited shows its amount again
            }
            return;
        }
        Field f = dataSet->field(campo);
        if (f.isNull() || Money::fromVariant(f.value()) != *valor) {
            *escrevendo = true;
            f.setMoney(*valor);
            *escrevendo = false;
        }
        // A refused edit (read-only set, a hook that aborts) puts the stored amount back.
        mostra();
    });
    // The save takes the amount the edit shows, or none: a text without an amount (a lone comma)
    // stops it with the edit's own message, where typing had left the amount before it.
    dataSet->commitBeforePost(edit, [edit, dataSet, campo] {
        const std::optional<Money> valor = edit->leValor();
        if (!valor) {
            RefusedBox::focus(edit);
            return false;
        }
        Field f = dataSet->field(campo);
        // Zero shown over a field nobody typed into leaves it NULL: "no amount given".
        if (f.isValid() && Money::fromVariant(f.value()) != *valor)
            f.setMoney(*valor);
        return true;
    });
    mostra();
}

bool semValor(DataSet *dataSet, const QString &campo)
{
    const Field f = dataSet->field(campo);
    return f.isNull() || Money::fromVariant(f.value()) == Money();
}

} // namespace CampoValor
