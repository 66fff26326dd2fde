#include "MaskedFieldBinding.h"

#include "DataSet.h"
#include "FieldBinding.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

namespace MaskedFieldBinding {

void showStored(QLineEdit *edit, const QString &mask, const QString &text, int characters)
{
    // Already shown so: a row shown again leaves the caret where it was.
    if (edit->text() == text && !text.isEmpty())
        return;
    if (edit->inputMask() != mask)
        edit->setInputMask(mask);
    edit->setText(text);
    // The text without blanks (text()) would match "(47) 9999-8888" shown "(47) 9999_-8888".
    if (text.isEmpty() || edit->displayText() == text)
        return;
    edit->setInputMask(QString());
    if (characters > 0)
        edit->setMaxLength(characters);
    edit->setText(text);
}

namespace {
// A key typed over the whole text of an edit shown without its mask starts a number anew,
// through the mask.
class TypedAnew : public QObject {
public:
    TypedAnew(QLineEdit *edit, const QString &mask) : QObject(edit), m_edit(edit), m_mask(mask) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_edit->inputMask().isEmpty() || m_edit->isReadOnly())
            return false;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
        if (printable && m_edit->hasSelectedText() && m_edit->selectedText() == m_edit->text()) {
            m_edit->clear();
            m_edit->setInputMask(m_mask);
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    QString m_mask;
};
} // namespace

void maskWhenTypedAnew(QLineEdit *edit, const QString &mask)
{
    edit->installEventFilter(new TypedAnew(edit, mask));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, mask](const QString &text) {
        if (text.isEmpty() && edit->inputMask().isEmpty())
            edit->setInputMask(mask);
    });
}

void bind(QLineEdit *edit, DataSet *dataSet, const QString &field, const QString &mask)
{
    // typing: the field is being written from the box, which keeps the way it shows it; a value
    // that comes from the row (another row, a save, a cancel) decides the mask again. These
    // connections come before the plain binding's, so the mask is set before it shows the text.
    auto typing = std::make_shared<bool>(false);
    auto follow = [edit, dataSet, field, mask, typing] {
        if (*typing)
            return;
        const Field f = dataSet->field(field);
        showStored(edit, mask, f.isValid() ? f.asString() : QString(), f.isValid() ? f.size() : 0);
    };
    FieldBinding::follow(edit, dataSet, field, follow);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [typing] { *typing = true; });
    follow();
    FieldBinding::lineEdit(edit, dataSet, field);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [dataSet, field, typing](const QString &text) {
        *typing = false;
        static const QRegularExpression typed(QStringLiteral("[0-9A-Za-z]"));
        if (!text.contains(typed))
            dataSet->field(field).clear();
    });
    maskWhenTypedAnew(edit, mask);
}

} // namespace MaskedFieldBinding
