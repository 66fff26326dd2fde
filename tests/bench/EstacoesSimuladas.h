#pragma once

#include "MedicaoBench.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Many workstations polling at once, as bare clients: each desk's polls at their own rates, the
// statements as one run of each poll sent them; the server's CPU over the run is what it costs.
namespace MedicaoBench {

struct Consulta {
    QString nome;
    int intervaloMs = 0;
    QList<QByteArray> comandos;
};

// For each count of desks: that many connections to the database of p, each sending every poll
// at its interval (first ones spread over the interval) for `segundos`; prints the server's CPU
// (its process's user and system time, from /proc) as a share of one core, once with the
// statements sent as text and once as prepared statements kept by each desk (as the programs do).
// A count of 0 measures the idle server over the same period.
void simulaEstacoes(const ConnectionParameters &p, const QList<Consulta> &consultas, const QList<int> &quantidades, int segundos);

} // namespace MedicaoBench
