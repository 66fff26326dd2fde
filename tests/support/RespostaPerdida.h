#pragma once

#include "TestDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <thread>

class QTimer;

// A command of the program's whose answer never comes back, as when the network fails in the
// middle of it: the program's connection goes through a relay on a loopback port that passes
// every byte until the program sends a command whose SQL matches `comando` (a regular expression,
// case-insensitive, over a query's text or the text of the prepared statement a command runs),
// once a command matching `depoisDe` has passed (empty: from the start). Then the relay drops the
// connection: with Perde::Resposta once the server has answered (it did the command: a COMMIT
// was applied), with Perde::Comando before the server gets it. No clock decides anything: the cut
// follows the bytes. Connections opened after it pass whole, or, with Depois::ForaDoAlcance, are
// refused until volta(), as a server out of reach. With Perde::Silencio the network fails
// silently: the program's side drops, while the server's side stays open without the command, its
// transaction waiting with its locks as a server does for a client it has not seen leave; the
// command can still arrive late (soltaComando). With Perde::Retida the network goes silent right
// after the command reached the server: its answer is held, nothing passes either way, no side is
// closed, and connections opened meanwhile are taken and get nothing either, until volta(). With
// Perde::ConexaoRetida only the connection the command went on is held so, while the rest of the
// network passes: the server can be reached and asked about that connection. With Perde::Demora
// every command matching `comando`, on whatever connection, is kept from the server, its
// connection left open: a server too slow to answer it; the rest passes. With Perde::LoginDemora,
// once the command has passed, each connection opened from then on gets the server's greeting and
// no more: its log-in is kept from the server, as by a server too slow to let it in. Only so that
// a program that never ends such a wait fails instead of hanging, whatever is held is dropped
// after `limiteRetida`, far beyond any wait a test expects, and the network passes whole from
// then on (esgotou() says so).
class RespostaPerdida {
public:
    enum class Perde { Resposta, Comando, Silencio, Retida, ConexaoRetida, Demora, LoginDemora };
    static constexpr int limiteRetida = 90;  // seconds
    enum class Depois { Responde, ForaDoAlcance };
    RespostaPerdida(const QString &comando, const QString &depoisDe = {}, Perde perde = Perde::Resposta,
                    Depois depois = Depois::Responde, QSqlDatabase db = TestDatabase::connection());
    ~RespostaPerdida();  // the connection goes straight to the server again
    bool cortou() const { return m_cortou; }
    void volta() { m_recusa = false; m_cala = false; m_retem = false; }
    // What was held reached `limiteRetida`: nothing else had ended the wait.
    bool esgotou() const { return m_esgotou; }
    // Perde::Demora, Perde::LoginDemora: the commands, or log-ins, kept from the server so far.
    int demorados() const { return m_demorados; }
    // Perde::Retida: the connections opened while the network was silent (each an attempt to reach
    // the server, none of which got anything), and how many of them are still waiting, their side
    // not given up yet.
    int tomadas() const { return m_tomadas; }
    int tomadasEsperando() const { return m_tomadasEsperando; }
    // After volta() from a silent network: the program finds the server again by itself, trying it
    // off its own thread from the event loop. Runs the event loop until a read of the program's gets
    // through, for `segundos` at most (far beyond the few the program takes); false when none did.
    bool programaAlcancaDeNovo(int segundos = 60);
    // Perde::Retida on a program's polls, each ticking when the test says so (their timers are
    // stopped): `primeira` ticks, and the network goes silent in it; then every poll ticks twice, as
    // their timers would go on doing. Returns how many connections the network was asked for.
    int tomadasPelosPolls(QTimer *primeira, const QList<QTimer *> &polls);
    // Perde::Silencio: the command held on the way reaches the server now, on the connection it
    // was sent on; returns once the server has answered it or that connection is gone.
    void soltaComando();

private:
    void repassa(const QString &comando, const QString &depoisDe);

    QSqlDatabase m_db;
    int m_portaServidor;
    int m_escuta = -1;
    Perde m_perde;
    Depois m_depois;
    std::thread m_thread;
    std::atomic<bool> m_fim{false};
    std::atomic<bool> m_cortou{false};
    std::atomic<bool> m_recusa{false};
    std::atomic<bool> m_cala{false};  // Perde::Retida: nothing passes on a new connection either
    std::atomic<bool> m_retem{false};  // what was held stays held
    std::atomic<bool> m_esgotou{false};
    std::atomic<int> m_demorados{0};
    std::atomic<int> m_tomadas{0};
    std::atomic<int> m_tomadasEsperando{0};
    std::atomic<bool> m_solta{false};
    std::atomic<bool> m_soltou{false};
};
