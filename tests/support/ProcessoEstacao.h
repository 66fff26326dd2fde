#pragma once

#include <QtGlobal>

// A workstation as a process of its own, started several times at once by a concurrency test:
//   <programa> <banco> <its own arguments...> <inicio em ms desde a época>
// Boxes are answered by script and the program's connection (the data module's) is opened on
// the test's database; false, with the reason on standard error, when the arguments or the
// connection fail.
bool iniciaEstacao(int argc, char **argv, int argumentos, const char *uso);
// Waits for the moment every station of the run starts at (the last argument), so their first
// operations meet.
void esperaInicio(char **argv, int argumentos);
