#pragma once

#include <QString>
#include <QStringList>

// The timed run's judgement of an operation, as the statement run judges a statement: what
// grows with the history or reads a table whole fails the run, unless the screen asks for all
// of it.
namespace MedicaoBench {

// An operation's figures on one history.
struct MedidaJulgada {
    double projeto = 0;    // median ms through the project's code
    double piso = 0;       // median ms of its statements replayed through the bare client
    double pedeTudo = 0;   // median ms of those whose screen asks for all, replayed alone
    int comandos = 0;      // statements it sent
};

// An operation's figures that the judgement reads.
struct Julgada {
    MedidaJulgada menor, maior;     // smaller and larger history
    QStringList inteirasSemMotivo;  // tables a statement read whole for no such reason
};

// Whether the statements an operation or a step sends grow with the history: at the larger size
// more than twice and more than a few above the smaller's (today's state differs a little between
// the histories: the reservations due, the open stays). One statement sent per row of a growing
// set (the guest's stays, the month's postings) fails it.
bool comandosCrescem(int menor, int maior);

// The part of the project's time that is the statements whose screen asks for all: their share of
// the floor, with what the project does with their rows (a report laid out for every guest born in
// the month grows with them).
double parteDosQuePedemTudo(const MedidaJulgada &m);

// What is wrong with the operation, in the table's words; empty when nothing is. It grows when,
// without the part of its statements that read all because the screen asks, the larger history
// takes more than twice the smaller's time and a millisecond more (below that, a wake-up of the
// server's thread is most of it): such a statement excuses its own part, not the rest of the
// operation.
QStringList julgaOperacao(const Julgada &j);

} // namespace MedicaoBench
