#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

class QTimer;
class TfmShowDesp;

// The wake-up watch of the main window's tmDespertador: every call of an open stay that is
// due and not yet answered is alerted, the oldest first, one after the other, also those whose
// minute passed while another alert was open. Calls more than a day late are not rung.
class VigiaDespertador : public QObject {
    Q_OBJECT
public:
    VigiaDespertador(QTimer *tmDespertador, QWidget *janela);

    // tmDespertador's tick.
    void tmDespertadorTimer();

    struct Chamada {
        int cntHospedagem = 0;
        int idQuarto = 0;
        QDateTime despertador;
    };
    // The oldest due call at the moment (up to the end of its minute); nullopt when none.
    static std::optional<Chamada> proximaChamada(const QDateTime &agora);

private:
    bool alerta(const Chamada &chamada);

    QTimer *m_timer;
    QWidget *m_janela;
    bool m_alertando = false;
};
