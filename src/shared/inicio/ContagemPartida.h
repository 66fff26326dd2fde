#pragma once

// The work a person waits for after the splash, counted in instructions when the program runs under
// callgrind (bench_partida): its time moves with the machine's load, its instructions do not.
// Outside callgrind it costs nothing.
namespace ContagemPartida {

// Called where the splash's time ends: counts this thread's instructions from here until the
// first dialog window shows (the login), and writes the count as callgrind's dump "janela de acesso".
void contaAteODialogo();

} // namespace ContagemPartida
