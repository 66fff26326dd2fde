#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives modal dialogs in tests: the action runs on the next visible window of type T
// once the dialog's own event loop is running, so exec() returns when the action closes it.
namespace DialogDriver {

// Returns the watcher, which stops by itself once it acted (or after ten seconds of nothing).
QTimer *whenShown(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action);
// Stops every watcher still waiting: one left from a test whose dialog never opened must not
// act on (or write through the references of) a later test. The test main calls it after each test.
void stopWaiting();

template <typename T>
QTimer *whenShown(std::function<void(T *)> action)
{
    return whenShown([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
              [action](QWidget *w) { action(qobject_cast<T *>(w)); });
}

// Triggers the action (a menu item) and gives the class name of the dialog of type T it
// opened, closing that dialog at once; empty when none opened.
template <typename T>
QString classOpenedBy(QAction *action)
{
    QString opened;
    QPointer<QTimer> watcher = whenShown([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                                         [&opened](QWidget *w) {
                                             opened = QString::fromLatin1(w->metaObject()->className());
                                             static_cast<QDialog *>(w)->reject();
                                         });
    action->trigger();
    // A modal dialog opened and closed inside trigger(); one that never opened must not be
    // waited for after `opened` is gone.
    if (watcher) {
        watcher->stop();
        watcher->deleteLater();
    }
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
