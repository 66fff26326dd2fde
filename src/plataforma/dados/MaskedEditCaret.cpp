/*
 * Installs one application-wide event filter that fixes the caret or selection of masked line
 * edits and date pickers after a click. The filter only reacts and never consumes the event, so
 * each widget still handles it.
 */
#include "MaskedEditCaret.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace MaskedEditCaret {
namespace {

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acting on release means the edit has already placed the caret on the press, so this
        // adjustment is the last word.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            // A date picker's own edit: the click selects the day, month or year under it.
            auto *picker = edit ? qobject_cast<QDateTimeEdit *>(edit->parentWidget()) : nullptr;
            if (picker && !edit->hasSelectedText() && !picker->isReadOnly()) {
                picker->setSelectedSection(picker->currentSection());
            } else if (edit && !edit->inputMask().isEmpty() && !edit->hasSelectedText() && !edit->isReadOnly()) {
                const QString mask = edit->inputMask();
                const int separator = int(mask.lastIndexOf(u';'));
                // The blank is the character after the mask's last ';', or a space when none is
                // given: with "99/99/9999;_" shown as "12/__/____" the first blank is at 3, and a
                // caret clicked at 10 goes back to 3.
                const QChar blank = separator >= 0 && separator + 1 < mask.size() ? mask.at(separator + 1) : QChar(u' ');
                const int firstBlank = int(edit->displayText().indexOf(blank));
                if (firstBlank >= 0 && edit->cursorPosition() > firstBlank)
                    edit->setCursorPosition(firstBlank);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void install(QApplication &app)
{
    app.installEventFilter(new Filter(&app));
}

} // namespace MaskedEditCaret
