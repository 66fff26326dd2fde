#include "DialogDriver.h"

#include <gtest/gtest.h>

namespace DialogDriver {

void whenShown(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, matches, action, attempts] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && matches(w)) {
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
        if (++*attempts > 2000) {  // nothing showed up: stop polling rather than spin forever
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace DialogDriver
