/*
 * Polls the top-level windows on short timers until one matches and then runs the test's action on
 * it. Every timer is kept in a shared list of guarded pointers, so stopWaiting can cancel those
 * still pending between tests.
 */
#include "DialogDriver.h"

#include <gtest/gtest.h>

namespace DialogDriver {

namespace {
QList<QPointer<QTimer>> &waiting()
{
    // QPointer entries become null once their timer is deleted, so the list never points at freed
    // timers.
    static QList<QPointer<QTimer>> timers;
    return timers;
}
} // namespace

void stopWaiting()
{
    for (const QPointer<QTimer> &timer : std::as_const(waiting()))
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    waiting().clear();
}

QTimer *whenShown(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(qApp);
    // Drops entries for timers already deleted, so the list does not grow across tests.
    waiting().removeAll(nullptr);
    waiting().append(timer);
    timer->setInterval(5);
    // The counter is shared so the copied lambda can count attempts between timeouts.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, matches, action, attempts] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && matches(w)) {
                // Stopped before the action, so a nested event loop started by the action cannot
                // fire it again. The deletion is deferred because this slot is still running on
                // the timer.
                timer->stop();
                timer->deleteLater();
                action(w);
                // A test whose action failed half-way must not leave the program waiting on the dialog.
                auto *dialog = qobject_cast<QDialog *>(w);
                if (dialog && dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog " << qPrintable(w->objectName()) << " was left open";
                    dialog->reject();
                }
                return;
            }
        }
        // At 5 ms per attempt, 2000 attempts give about ten seconds.
        if (++*attempts > 2000) {  // nothing showed up: stop polling rather than spin forever
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

} // namespace DialogDriver
