/*
 * Binds a masked line edit to a data set field through FieldBinding, then clears the field once an
 * edit leaves no letter or digit.
 */
#include "MaskedFieldBinding.h"

#include "DataSet.h"
#include "FieldBinding.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace MaskedFieldBinding {

void bind(QLineEdit *edit, DataSet *dataSet, const QString &field, const QString &mask)
{
    edit->setInputMask(mask);
    FieldBinding::lineEdit(edit, dataSet, field);
    // textEdited comes only from the user's typing; a text of bare separators such as "() -"
    // matches nothing and clears the field.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [dataSet, field](const QString &text) {
        static const QRegularExpression typed(QStringLiteral("[0-9A-Za-z]"));
        if (!text.contains(typed))
            dataSet->field(field).clear();
    });
}

} // namespace MaskedFieldBinding
