#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Ties a widget to one field of a data set, as data-aware controls do: the widget shows the
// current row; what the user changes goes into the field (putting the data set in edit mode).
// A line edit takes at most its column's length. Control characters typed or pasted (a tab, the
// escape of a printer sequence, a line break in a one-line box) never reach the field: the
// printers of receipts take the stored texts as they are. Each binding lives as long as its widget.
namespace FieldBinding {

enum class Case { AsTyped, Upper, Lower };

// Calls show whenever the data set's current row, its state or the field may have changed (a box
// that shows the field its own way follows the row with it); context ends the connections.
void follow(QObject *context, DataSet *dataSet, const QString &field, const std::function<void()> &show);

// The text without control characters: tabs and line breaks become a space, so the words on
// either side stay apart, and the rest (escape, bell, NUL...) go. A memo keeps its line breaks.
QString withoutControls(const QString &text, bool keepLineBreaks = false);

// The edit takes what the column holds, or `characters` when that is fewer (0: the column's).
void lineEdit(QLineEdit *edit, DataSet *dataSet, const QString &field, Case textCase = Case::AsTyped, int characters = 0);
// A new line edit with the object name forms and tests find it by, bound as above.
QLineEdit *newLineEdit(QWidget *parent, const QString &objectName, DataSet *dataSet, const QString &field,
                       Case textCase = Case::AsTyped, int characters = 0);
// A date typed as day/month/year into a masked edit (the mask 99/99/0000 unless the edit has
// one): the edit shows the field as dd/MM/yyyy, and what the form writes to the field while the
// row is edited. Typing starts the row's edit; a whole date (or the emptied box) reaches the field
// when the box is left, never the dates passed on the way while typing over one. Every post first
// reads the box again: a whole date is the one saved, and a text that is not stops the post, tells
// the user (refuse, by default the conversion error naming the box) and puts the focus in the box.
void dateEdit(QLineEdit *edit, DataSet *dataSet, const QString &field, std::function<void()> refuse = {});
// The date of a typed text: an invalid QDate for an empty box, nullopt for a text that is not a whole date.
std::optional<QDate> readDate(const QString &text);
void plainTextEdit(QPlainTextEdit *edit, DataSet *dataSet, const QString &field);
// Checked stores checkedValue, unchecked stores uncheckedValue ("S"/"N").
void checkBox(QCheckBox *box, DataSet *dataSet, const QString &field, const QString &checkedValue = QStringLiteral("S"),
              const QString &uncheckedValue = QStringLiteral("N"));
// The button with id i of the group stores values[i]; a value not in the list checks none.
void radioGroup(QButtonGroup *group, DataSet *dataSet, const QString &field, const QStringList &values);
// An editable or fixed combo storing its text; with values given, item i stores values[i].
void comboBox(QComboBox *combo, DataSet *dataSet, const QString &field, const QStringList &values = {});

} // namespace FieldBinding
