#pragma once

#include "servicos/ChamadaDespertador.h"

#include <QDateTime>
#include <QObject>
#include <optional>

class QTimer;

// The wake-up watch of the main window's tmDespertador: every call of an open stay that is
// due and not yet answered is alerted, the oldest first, one after the other, also those whose
// minute passed while another alert was open. The calls are read at the first tick of each
// minute: every call is set for a later minute than the clock shows when it is set (the dialog
// refuses any other, a postponed call goes five minutes ahead), so a minute read with nothing
// due has nothing due until the next one. A read that fails is tried again at the next tick.
class VigiaDespertador : public QObject {
    Q_OBJECT
public:
    VigiaDespertador(QTimer *tmDespertador, QWidget *janela);

    // tmDespertador's tick.
    void tmDespertadorTimer();

private:
    std::optional<ChamadaDespertador> devida();
    bool alerta(const ChamadaDespertador &chamada);

    QTimer *m_timer;
    QWidget *m_janela;
    bool m_alertando = false;
    QDateTime m_minutoSemChamada;  // the minute whose read found nothing due
};
