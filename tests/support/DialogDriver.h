#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives modal dialogs in tests: the action runs on the next visible window of type T
// once the dialog's own event loop is running, so exec() returns when the action closes it.
namespace DialogDriver {

void whenShown(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action);

template <typename T>
void whenShown(std::function<void(T *)> action)
{
    whenShown([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
              [action](QWidget *w) { action(qobject_cast<T *>(w)); });
}

// Triggers the action (a menu item) and gives the class name of the dialog of type T it
// opened, closing that dialog at once; empty when none opened.
template <typename T>
QString classOpenedBy(QAction *action)
{
    QString opened;
    whenShown([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
              [&opened](QWidget *w) {
                  opened = QString::fromLatin1(w->metaObject()->className());
                  static_cast<QDialog *>(w)->reject();
              });
    action->trigger();
    return opened;
}

// Finds a child by object name and fails the test when it is missing.
template <typename T>
T *child(QWidget *parent, const QString &objectName)
{
    T *found = parent->findChild<T *>(objectName);
    if (!found)
        qFatal("no child %s named %s", T::staticMetaObject.className(), qPrintable(objectName));
    return found;
}

} // namespace DialogDriver
