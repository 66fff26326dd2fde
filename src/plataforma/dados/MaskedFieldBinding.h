#pragma once

#include <QString>

class DataSet;
class QLineEdit;

// A text field typed through an input mask (postcodes, phones, tax numbers): the edit shows
// and stores the text with the mask's separators ("(47) 3333-4444"), and a box left blank,
// which shows only its separators, stores no value instead of "() -".
//
// A stored text the mask would show otherwise ("+55 11 90791-2087" through "(00) 99999-9999"
// reads "(55) 11907-9120") is shown as stored, without the mask, and edited as plain text: the
// person sees every character an edit keeps. The mask comes back when the box is emptied, for a
// number typed anew (a key typed over the whole text, or the box emptied).
namespace MaskedFieldBinding {

void bind(QLineEdit *edit, DataSet *dataSet, const QString &field, const QString &mask);

// The same for an edit that is not bound to a data set: shows `text` through the mask when the
// mask shows it unchanged, as it is otherwise, in at most `characters` characters.
void showStored(QLineEdit *edit, const QString &mask, const QString &text, int characters);
// Puts the mask back whenever the person empties an edit that shows a text without it, or types
// over its whole text.
void maskWhenTypedAnew(QLineEdit *edit, const QString &mask);

} // namespace MaskedFieldBinding
