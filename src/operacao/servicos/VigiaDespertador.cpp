/*
 * Checks on each tick of the main window's timer whether a wake-up call is due. devida reads the
 * next due call and remembers a minute whose read found none, so later ticks in that minute skip
 * the database. alerta shows TfmShowDesp for one call and writes the answer. While alerting, the
 * timer is stopped and m_alertando is set, so a tick that arrives meanwhile does nothing.
 */
#include "servicos/VigiaDespertador.h"

#include "Clock.h"
#include "Sql.h"
#include "inicio/TdmzDados.h"
#include "servicos/TfmShowDesp.h"

#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {
const QString formatoTela = QStringLiteral("dd/MM/yyyy HH:mm");

QDateTime minutoDe(const QDateTime &momento)
{
    // Seconds and milliseconds are dropped, so 07:30:42 and 07:30:05 give the same minute.
    return QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
}
} // namespace

VigiaDespertador::VigiaDespertador(QTimer *tmDespertador, QWidget *janela) : QObject(janela), m_timer(tmDespertador), m_janela(janela) {}

void VigiaDespertador::tmDespertadorTimer()
{
    if (m_alertando || minutoDe(Clock::now()) == m_minutoSemChamada)
        return;  // the usual tick: this minute was read and nothing was due
    auto chamada = devida();
    if (!chamada)
        return;
    m_alertando = true;
    m_timer->stop();
    do {
        if (!alerta(*chamada))
            break;
    } while ((chamada = devida()));
    m_timer->start();
    m_alertando = false;
}

std::optional<ChamadaDespertador> VigiaDespertador::devida()
{
    const QDateTime agora = Clock::now();
    bool lida = false;
    auto chamada = ChamadaDespertador::proxima(dmzDados->database(), agora, &lida);
    // Only a read that succeeded and found nothing due marks the minute; after a failed read, the
    // next tick reads again.
    if (!chamada && lida)
        m_minutoSemChamada = minutoDe(agora);
    return chamada;
}

bool VigiaDespertador::alerta(const ChamadaDespertador &chamada)
{
    SqlQuery quarto(dmzDados->database(), QStringLiteral("select nome from quarto where idquarto = :pidquarto"));
    quarto.bind(QStringLiteral("pidquarto"), chamada.idQuarto);
    // An unknown room or a failed read shows an empty room name, and the alert still opens.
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
    // Adiar moves the call five minutes past the current time; OK clears it with a null value.
    grava.bind(QStringLiteral("pdespertador"), resposta == TfmShowDesp::Adiar ? QVariant(Clock::now().addSecs(5 * 60))
                                                                              : QVariant(QMetaType(QMetaType::QDateTime)));
    // Unwritten, the same call would ring again at once: the watch waits for its next tick.
    return grava.execOrReport();
}
