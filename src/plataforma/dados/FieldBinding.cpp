#include "FieldBinding.h"

#include "DataSet.h"
#include "Messages.h"
#include "RefusedBox.h"
#include "TextCut.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace FieldBinding {

void follow(QObject *context, DataSet *dataSet, const QString &field, const std::function<void()> &show)
{
    QObject::connect(dataSet, &DataSet::currentChanged, context, show);
    QObject::connect(dataSet, &DataSet::rowsReset, context, show);
    QObject::connect(dataSet, &DataSet::stateChanged, context, show);
    QObject::connect(dataSet, &DataSet::fieldChanged, context, [dataSet, field, show](int index) {
        if (index == dataSet->fieldIndex(field))
            show();
    });
}

namespace {

// Shows the field now and whenever it may have changed.
void followAndShow(QObject *widget, DataSet *dataSet, const QString &field, const std::function<void()> &show)
{
    FieldBinding::follow(widget, dataSet, field, show);
    show();
}

QString applyCase(const QString &text, Case textCase)
{
    switch (textCase) {
    case Case::Upper: return text.toUpper();
    case Case::Lower: return text.toLower();
    case Case::AsTyped: break;
    }
    return text;
}

} // namespace

namespace {
// What the character at i of a typed text becomes: itself, a space, a line break or nothing.
QString cleanCharacter(const QString &text, qsizetype i, bool keepLineBreaks)
{
    const QChar c = text.at(i);
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
        return {};  // CR LF is one line break
    if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return keepLineBreaks ? QStringLiteral("\n") : QStringLiteral(" ");
    if (c == u'\t')
        return QStringLiteral(" ");
    if (c.category() == QChar::Other_Control)
        return {};
    return QString(c);
}
} // namespace

QString withoutControls(const QString &text, bool keepLineBreaks)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        clean += cleanCharacter(text, i, keepLineBreaks);
    return clean;
}

void lineEdit(QLineEdit *edit, DataSet *dataSet, const QString &field, Case textCase, int characters)
{
    // While a keystroke is being written to the field, the data set reports the edit it starts
    // (state first, value after): the edit already shows the right text then, and rewriting it
    // from the half-updated row would throw the caret back to the start.
    auto writing = std::make_shared<bool>(false);
    auto show = [edit, dataSet, field, writing, characters] {
        const Field f = dataSet->field(field);
        if (const int limit = characters > 0 && (f.size() <= 0 || characters < f.size()) ? characters : f.size(); limit > 0)
            limitToCharacters(edit, limit);
        if (*writing)
            return;
        const QString text = f.isValid() ? f.asString() : QString();
        if (edit->text() != text) {
            const int pos = edit->cursorPosition();
            edit->setText(text);
            edit->setCursorPosition(qMin(pos, int(text.size())));
        }
    };
    followAndShow(edit, dataSet, field, show);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, dataSet, field, textCase, writing, show](const QString &typed) {
        const QString text = applyCase(withoutControls(typed), textCase);
        if (text != typed) {
            // The caret stays after what was typed, less what was taken out before it.
            const int pos = int(withoutControls(typed.left(edit->cursorPosition())).size());
            edit->setText(text);
            edit->setCursorPosition(pos);
        }
        *writing = true;
        dataSet->field(field).setValue(text);
        *writing = false;
        // A refused edit (read-only set, a hook that aborts) puts the stored text back.
        show();
    });
}

QLineEdit *newLineEdit(QWidget *parent, const QString &objectName, DataSet *dataSet, const QString &field, Case textCase,
                       int characters)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    lineEdit(edit, dataSet, field, textCase, characters);
    return edit;
}

std::optional<QDate> readDate(const QString &text)
{
    if (QString(text).remove(u'/').trimmed().isEmpty())
        return QDate();
    const QDate date = QDate::fromString(QString(text).remove(u' '), QStringLiteral("d/M/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void dateEdit(QLineEdit *edit, DataSet *dataSet, const QString &field, std::function<void()> refuse)
{
    if (edit->inputMask().isEmpty())
        edit->setInputMask(QStringLiteral("99/99/0000;_"));
    // writing: the field is being written from the box, which already shows it.
    auto writing = std::make_shared<bool>(false);
    auto show = [edit, dataSet, field, writing] {
        if (*writing)
            return;
        const QDate date = dataSet->isOpen() ? dataSet->field(field).asDate() : QDate();
        if (readDate(edit->text()) != std::optional<QDate>(date.isValid() ? date : QDate()))
            edit->setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    };
    auto write = [dataSet, field, writing](const QDate &date) {
        Field f = dataSet->field(field);
        if (f.asDate() == date && f.isNull() == !date.isValid())
            return;
        *writing = true;
        f.setValue(date.isValid() ? QVariant(date) : QVariant());
        *writing = false;
    };
    QObject::connect(dataSet, &DataSet::currentChanged, edit, show);
    QObject::connect(dataSet, &DataSet::rowsReset, edit, show);
    // While the row is edited the box keeps a half-typed date for the save to refuse; a date
    // the form writes meanwhile is shown.
    QObject::connect(dataSet, &DataSet::stateChanged, edit, [dataSet, show] {
        if (!dataSet->isEditing())
            show();
    });
    QObject::connect(dataSet, &DataSet::fieldChanged, edit, [dataSet, field, show](int index) {
        if (index == dataSet->fieldIndex(field))
            show();
    });
    // Typing starts the row's edit, so that a save is offered and finds the box; the date goes to
    // the row when the box is left (or Enter is pressed) and at the save. Typing over a date passes
    // through other dates (05/12 -> 25/12 -> 29/12 on the way to 29/02): none of them reaches the row.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [dataSet] {
        if (dataSet->isOpen() && !dataSet->isEditing())
            dataSet->edit();
    });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, write] {
        if (const std::optional<QDate> date = readDate(edit->text()))
            write(*date);
    });
    dataSet->commitBeforePost(edit, [edit, write, refuse = std::move(refuse)] {
        const std::optional<QDate> date = readDate(edit->text());
        if (!date) {
            if (refuse)
                refuse();
            else
                Messages::error(RefusedBox::naming(edit, RefusedBox::notADate(edit->displayText())));
            RefusedBox::focus(edit);
            return false;
        }
        write(*date);
        return true;
    });
    show();
}

void plainTextEdit(QPlainTextEdit *edit, DataSet *dataSet, const QString &field)
{
    // updating: the memo is being written by the binding; writing: the field is being written
    // from the memo, and the edit the data set starts must not put the old text back.
    auto updating = std::make_shared<bool>(false);
    auto writing = std::make_shared<bool>(false);
    auto show = [edit, dataSet, field, updating, writing] {
        const QString text = dataSet->field(field).asString();
        if (!*writing && edit->toPlainText() != text) {
            *updating = true;
            edit->setPlainText(text);
            *updating = false;
        }
    };
    followAndShow(edit, dataSet, field, show);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, dataSet, field, updating, writing, show] {
        if (*updating || !dataSet->isOpen())
            return;
        // Cleaned in place, last character first, so the caret and the undo steps stay right.
        const QString typed = edit->toPlainText();
        *updating = true;
        for (qsizetype i = typed.size() - 1; i >= 0; --i) {
            const QString clean = cleanCharacter(typed, i, true);
            if (clean == QString(typed.at(i)))
                continue;
            QTextCursor cursor(edit->document());
            cursor.setPosition(int(i));
            cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
            cursor.insertText(clean);
        }
        *updating = false;
        *writing = true;
        dataSet->field(field).setValue(edit->toPlainText());
        *writing = false;
        // A refused edit (read-only set, a hook that aborts) puts the stored text back.
        show();
    });
}

void checkBox(QCheckBox *box, DataSet *dataSet, const QString &field, const QString &checkedValue, const QString &uncheckedValue)
{
    auto show = [box, dataSet, field, checkedValue] {
        const bool checked = dataSet->field(field).asString() == checkedValue;
        if (box->isChecked() != checked) {
            const QSignalBlocker block(box);
            box->setChecked(checked);
        }
    };
    followAndShow(box, dataSet, field, show);
    QObject::connect(box, &QCheckBox::toggled, box, [dataSet, field, checkedValue, uncheckedValue](bool checked) {
        dataSet->field(field).setValue(checked ? checkedValue : uncheckedValue);
    });
}

void radioGroup(QButtonGroup *group, DataSet *dataSet, const QString &field, const QStringList &values)
{
    auto show = [group, dataSet, field, values] {
        const int id = int(values.indexOf(dataSet->field(field).asString()));
        QAbstractButton *button = group->button(id);
        if (button && !button->isChecked()) {
            const QSignalBlocker block(group);
            button->setChecked(true);
        } else if (!button && group->checkedButton()) {
            const bool exclusive = group->exclusive();
            group->setExclusive(false);
            group->checkedButton()->setChecked(false);
            group->setExclusive(exclusive);
        }
    };
    followAndShow(group, dataSet, field, show);
    QObject::connect(group, &QButtonGroup::idClicked, group, [dataSet, field, values](int id) {
        if (id >= 0 && id < values.size())
            dataSet->field(field).setValue(values.at(id));
    });
}

void comboBox(QComboBox *combo, DataSet *dataSet, const QString &field, const QStringList &values)
{
    auto show = [combo, dataSet, field, values] {
        const QString stored = dataSet->field(field).asString();
        const QSignalBlocker block(combo);
        if (!values.isEmpty())
            combo->setCurrentIndex(int(values.indexOf(stored)));
        else if (combo->isEditable())
            combo->setEditText(stored);
        else
            combo->setCurrentIndex(combo->findText(stored));
    };
    followAndShow(combo, dataSet, field, show);
    if (!values.isEmpty() || !combo->isEditable()) {
        QObject::connect(combo, &QComboBox::activated, combo, [combo, dataSet, field, values](int index) {
            dataSet->field(field).setValue(values.isEmpty() ? combo->itemText(index) : values.value(index));
        });
    } else {
        QObject::connect(combo, &QComboBox::editTextChanged, combo, [combo, dataSet, field](const QString &typed) {
            if (!combo->hasFocus())
                return;
            const QString text = withoutControls(typed);
            if (text != typed)
                combo->setEditText(text);  // comes back here with the clean text
            else
                dataSet->field(field).setValue(text);
        });
    }
}

} // namespace FieldBinding
