#pragma once

#include <QString>
#include <QStringList>

// The timed run's judgement of an operation, as the statement run judges a statement: what
// grows with the history or reads a table whole fails the run, unless the screen asks for all
// of it.
namespace MedicaoBench {

// An operation's figures that the judgement reads.
struct Julgada {
    double projetoMenor = 0, projetoMaior = 0;  // median ms through the project's code, smaller and larger history
    bool pedeTudo = false;                      // one of its statements reads all because its screen asks
    QStringList inteirasSemMotivo;              // tables a statement read whole for no such reason
};

// What is wrong with the operation, in the table's words; empty when nothing is. It grows when the
// larger history takes more than twice the smaller's time and a millisecond more (below that, a
// wake-up of the server's thread is most of it).
QStringList julgaOperacao(const Julgada &j);

} // namespace MedicaoBench
