#pragma once

#include <QString>

class DataSet;
class QLineEdit;

// A text field typed through an input mask (postcodes, phones, tax numbers): the edit shows
// and stores the text with the mask's separators ("(47) 3333-4444"), and a box left blank,
// which shows only its separators, stores no value instead of "() -".
namespace MaskedFieldBinding {

void bind(QLineEdit *edit, DataSet *dataSet, const QString &field, const QString &mask);

} // namespace MaskedFieldBinding
