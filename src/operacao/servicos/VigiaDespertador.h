#pragma once

#include "servicos/ChamadaDespertador.h"

#include <QObject>

class QTimer;

// The wake-up watch of the main window's tmDespertador: every call of an open stay that is
// due and not yet answered is alerted, the oldest first, one after the other, also those whose
// minute passed while another alert was open.
class VigiaDespertador : public QObject {
    Q_OBJECT
public:
    VigiaDespertador(QTimer *tmDespertador, QWidget *janela);

    // tmDespertador's tick.
    void tmDespertadorTimer();

private:
    bool alerta(const ChamadaDespertador &chamada);

    QTimer *m_timer;
    QWidget *m_janela;
    bool m_alertando = false;
};
