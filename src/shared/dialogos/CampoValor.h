#pragma once

#include <QString>

class DataSet;
class EditValor;

// Ties a money edit to a money column of a data set, as the data-aware edits do for text: the
// edit shows the current row's amount ("0,00" for a row without one) and what the user types
// goes into the field, putting the data set in edit mode. A field that nobody typed into stays
// NULL, so a form can still tell "no amount given" from an amount. Text the edit cannot read
// leaves the field as it was while it is typed (the edit reports it when it is left), though it
// starts the row's edit, and stops every post of the row with the same message, the focus back
// in the edit.
namespace CampoValor {

void liga(EditValor *edit, DataSet *dataSet, const QString &campo);

// Whether the current row has no amount in the field: NULL or zero.
bool semValor(DataSet *dataSet, const QString &campo);

} // namespace CampoValor
