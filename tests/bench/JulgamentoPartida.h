#pragma once

#include "RastroPartida.h"

#include <algorithm>
#include <vector>

// The verdicts on a program's start (bench_partida). The tests' (--rastro) reads what the start did
// up to its login window, which no load of the machine moves; the benchmark's (tools/bench-partida)
// times it: what the program takes beyond a bare window held by the same two-second splash, started
// in the same turns.
namespace MedicaoBench {


// Messages to the database server up to the login window (20 in each program): the connection's handshake, the schema
// version, the settings. A statement sent per row of a table, or the main window reading what it
// reads only after the login, passes it.
constexpr int limiteIdasAoBancoNaPartida = 40;

// The main thread's instructions from the splash's end to the login window, counted under callgrind
// (6.9 to 7.2 million in each program, the same to 0.02 million quiet or at twice the cores' load:
// the login dialog built, its icon's image plugins loaded, shown). A busy loop of 0.3 s there adds
// 6.7 to 7.8 million under callgrind (its clock read by a system call each turn), loaded or not.
constexpr qint64 limiteInstrucoesDepoisDaAbertura = 10'000'000;

// A start waits on the clock only in its splash: a sleep or a timer of its own before the login
// adds its time to every start, on any machine, and none is allowed; nor is work of its own after
// the splash beyond the login's.
inline bool partidaPassa(const RastroPartida &r)
{
    return r.esperas.isEmpty() && r.idasAoBanco <= limiteIdasAoBancoNaPartida && r.instrucoesDepoisDaAbertura <= limiteInstrucoesDepoisDaAbertura;
}

// The limit of a program's own time after its splash, in seconds. A fixed margin, not a share of a
// bare window's start: a delay adds its time to a start whatever the machine, while a bare window
// took 0.02 s on a quiet machine and 0.18 to 0.48 s under load, and 1.5 times it let a 0.3 s delay
// through under load and failed honest starts on a quiet machine.
constexpr double limiteDaPartida = 0.2;

// A program's own time after its splash: the least of its starts less the least of the held
// window's. The machine's load only adds to a start (waiting for a core, for the disk), and a turn
// waits more or less than another, so the least of several starts is the one that waited least;
// a delay in the program adds to every start, its least too. The splash ends 0 to 30 ms after its
// two seconds (its wait wakes every 20 ms), in the held window alike.
inline double tempoProprioDaPartida(const std::vector<double> &programa, const std::vector<double> &janelaSegura)
{
    if (programa.empty() || janelaSegura.empty())
        return 0;
    return *std::min_element(programa.begin(), programa.end()) - *std::min_element(janelaSegura.begin(), janelaSegura.end());
}

} // namespace MedicaoBench
