#include "RefusedBox.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace RefusedBox {

namespace {
QString labelText(const QWidget *box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box)
            return label->text();
    return {};
}
} // namespace

QString caption(const QWidget *box)
{
    QString text = labelText(box).trimmed();
    // "&&" is a printed ampersand; a lone '&' marks the shortcut.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

QString naming(const QWidget *box, const QString &why)
{
    const QString name = caption(box);
    return name.isEmpty() ? why : name + QStringLiteral(": ") + why;
}

QString notADate(const QString &text) { return QStringLiteral("'%1' não é uma data válida").arg(text); }

void focus(QWidget *box)
{
    // A tab widget's pages sit in its stack: the page holding the box is made the current one.
    for (QWidget *child = box, *parent = box->parentWidget(); parent; child = parent, parent = parent->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    box->setFocus();
}

} // namespace RefusedBox
