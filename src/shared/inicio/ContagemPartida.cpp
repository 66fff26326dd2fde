#include "inicio/ContagemPartida.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

// Valgrind's client requests are a few instructions that do nothing outside it; a build without its
// header counts nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HOTEL_CONTA_INSTRUCOES 1
#endif

namespace ContagemPartida {

#ifdef HOTEL_CONTA_INSTRUCOES
namespace {
// Ends the count when a dialog's window is about to map: its own showEvent and everything before
// it are counted, and the dump is written before the window reaches the screen.
class FimNoDialogo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const auto *janela = evento->type() == QEvent::Show ? qobject_cast<QWindow *>(objeto) : nullptr;
        if (janela && janela->type() == Qt::Dialog) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT("janela de acesso");
            CALLGRIND_STOP_INSTRUMENTATION;
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};
} // namespace

void contaAteODialogo()
{
    if (!RUNNING_ON_VALGRIND || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new FimNoDialogo(QCoreApplication::instance()));
    // Other threads keep their collection off (--collect-atstart=no): only this one is counted.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
}
#else
void contaAteODialogo() {}
#endif

} // namespace ContagemPartida
