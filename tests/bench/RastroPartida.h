#pragma once

#include <QString>
#include <QStringList>

// What a program's start did up to its login window, read from the system calls strace wrote of it
// (bench_partida runs each program under `strace -f`): facts no load of the machine moves, where the
// time of a start moves with every other process.
namespace MedicaoBench {

// The splash's wait ticks this long (TFmSplash::completa): its sleeps are the splash's two seconds.
constexpr qint64 tiqueDaAberturaMs = 20;

struct RastroPartida {
    // Waits on the clock the program asked for and that ran to their end, the splash's ticks left
    // out: a sleep, a wait for events that ended by its timeout (a timer due), a wait on a condition
    // or a lock that ended by its timeout (futex). Each as strace wrote it; the sum of those whose
    // length the call tells, in milliseconds.
    QStringList esperas;
    qint64 esperasMs = 0;
    // Messages the program sent the database server (writes on the connections it opened to port):
    // each statement, and each step of the connection's handshake, is one, answered before the next.
    int idasAoBanco = 0;
    // Instructions the main thread ran from the splash's end to the login window's showing, counted
    // in a second start under callgrind (ContagemPartida): a busy loop is no wait, but it is work.
    qint64 instrucoesDepoisDaAbertura = 0;
};

// Reads strace's lines (`strace -f -e trace=...`, each line led by its thread's id) of a start whose
// database server listens on port.
RastroPartida leRastroPartida(const QStringList &linhas, int porta);

} // namespace MedicaoBench
