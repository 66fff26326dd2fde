#pragma once

#include <QString>
#include <QStringList>
#include <QList>
#include <functional>

// The client's own work in a step counted in instructions, which no load of the machine moves: the
// benchmark runs itself once more under callgrind, the instrumentation on only while a step runs,
// so the count is the program's work alone (the server is another process) and the rest of the
// program runs at the speed of the uninstrumented valgrind.
namespace MedicaoBench {

// Whether this program runs under valgrind.
bool sobValgrind();

// Instructions this program executed, all its threads, while passo ran; under callgrind only,
// started by rodaSobCallgrind (which tells where its counts are written).
qint64 instrucoesDe(const std::function<void()> &passo);

// Runs this program again under callgrind once for each list of arguments given, all at once (one
// process a history: the count is the longest part of a timed run, and a machine's other cores, or
// its share of two loaded ones, take the histories side by side), each with its hash seed fixed
// (Qt's hashes otherwise lay out and walk their items differently in every run); returns 0 when
// every one ended with 0, else the first other exit code.
int rodaSobCallgrind(const QList<QStringList> &execucoes);

} // namespace MedicaoBench
