/*
 * Watches the wake-up calls of open stays and rings them one after another. On each timer tick,
 * tmDespertadorTimer stops the timer and fetches the earliest due call. It shows TfmShowDesp for
 * that call and writes the answer back, repeating until no call is due or a write fails, then
 * restarts the timer. m_alertando stops a tick that arrives during the modal alert from starting a
 * second round. Each answer either pushes the call five minutes past now or clears it, which is
 * what lets the loop move on to the next call.
 */
#include "VigiaDespertador.h"

#include "Clock.h"
#include "Sql.h"
#include "TdmzDados.h"
#include "TfmShowDesp.h"

#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {
const QString formatoTela = QStringLiteral("dd/MM/yyyy HH:mm");
// A call more than a day overdue falls outside the window and is never rung.
constexpr qint64 atrasoMaximo = 24 * 3600;  // seconds
}

VigiaDespertador::VigiaDespertador(QTimer *tmDespertador, QWidget *janela) : QObject(janela), m_timer(tmDespertador), m_janela(janela) {}

std::optional<VigiaDespertador::Chamada> VigiaDespertador::proximaChamada(const QDateTime &agora)
{
    // From a day back to the end of the current minute, through the index on despertador:
    // the calls of closed stays, which keep their last time, are never read.
    const QDateTime fimMinuto(agora.date(), QTime(agora.time().hour(), agora.time().minute(), 59));
    SqlQuery q(dmzDados->database(), QStringLiteral("select cnthospedagem, idquarto, despertador from hospedagem\n"
                                                    " where (despertador between :pdespertaini and :pdespertafim) and status = 'A'\n"
                                                    " order by despertador, cnthospedagem limit 1"));
    q.bind(QStringLiteral("pdespertaini"), fimMinuto.addSecs(-atrasoMaximo));
    q.bind(QStringLiteral("pdespertafim"), fimMinuto);
    // A failed query is treated like no call due, and ends the round.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Chamada{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime()};
}

void VigiaDespertador::tmDespertadorTimer()
{
    if (m_alertando)
        return;
    m_alertando = true;
    // Stopped so that no ticks pile up while the modal alerts are open; it restarts with the same
    // interval.
    m_timer->stop();
    while (const auto chamada = proximaChamada(Clock::now()))
        if (!alerta(*chamada))
            break;
    m_timer->start();
    m_alertando = false;
}

bool VigiaDespertador::alerta(const Chamada &chamada)
{
    SqlQuery quarto(dmzDados->database(), QStringLiteral("select nome from quarto where idquarto = :pidquarto"));
    quarto.bind(QStringLiteral("pidquarto"), chamada.idQuarto);
    // An unknown room leaves the room name blank, but the alert still rings.
    const QString nomeQuarto = quarto.exec() && quarto.next() ? quarto.value(0).toString() : QString();

    TfmShowDesp alerta(m_janela);
    alerta.lbQuarto->setText(dmzDados->DescricaoQuarto.toUpper() + QStringLiteral(": "));
    alerta.lbUH->setText(nomeQuarto);
    alerta.Label6->setText(chamada.despertador.toString(formatoTela));
    alerta.Label2->setText(Clock::now().toString(formatoTela));
    alerta.Tocando = true;
    const int resposta = alerta.exec();
    alerta.Tocando = false;

    SqlQuery grava(dmzDados->database(),
                   QStringLiteral("update hospedagem set despertador = :pdespertador where cnthospedagem = :pcnthospedagem"));
    grava.bind(QStringLiteral("pcnthospedagem"), chamada.cntHospedagem);
    // Adiar sets the call to now plus five minutes; any other answer writes a null time, which
    // falls outside the window's range and is not read again.
    grava.bind(QStringLiteral("pdespertador"), resposta == TfmShowDesp::Adiar ? QVariant(Clock::now().addSecs(5 * 60))
                                                                              : QVariant(QMetaType(QMetaType::QDateTime)));
    // Unwritten, the same call would ring again at once: the watch waits for its next tick.
    return grava.execOrReport();
}
