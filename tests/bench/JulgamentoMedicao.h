#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The timed run's judgement of an operation, as the statement run judges a statement: what
// grows with the history or reads a table whole fails the run, unless the screen asks for all
// of it.
namespace MedicaoBench {

// An operation's figures on one history.
struct MedidaJulgada {
    double projeto = 0;     // median ms through the project's code
    double piso = 0;        // median ms of its statements replayed through the bare client
    double pedeTudo = 0;    // median ms the statements whose screen asks for all took inside those same runs
    double resto = 0;       // median ms of the rest of each run (projeto less those statements' own time)
    int linhasPedidas = 0;  // rows those statements give (the screen lays each of them out)
    int comandos = 0;       // statements it sent
};

// What a statement whose screen asks for all read (the tables judged for growth, added up), and
// the rows its screen asks for (linhasPedidasPor): the rows it gives, or those its count or search
// covers. Added up over the tables: the advances of the regular's stays, looked up per stay, are
// 28 at one year and 296 at ten for 324 -> 1,078 stays, as the history has them.
struct LidasDoPedido {
    double lidas = 0;
    double pedidas = 0;
};

// Whether such a statement reads more than its screen's question excuses: its rows read may grow
// as the rows asked for grow, not faster (by the statement run's rule, cresce). A guest's
// history read through his index reads his stays at any size; with the index lost it reads every
// stay of the hotel, 324 -> 199,127 rows for 326 -> 1,079 stays asked for.
bool leAlemDoPedido(const LidasDoPedido &menor, const LidasDoPedido &maior);

// An operation's figures that the judgement reads.
struct Julgada {
    MedidaJulgada menor, maior;     // smaller and larger history
    QStringList inteirasSemMotivo;  // tables a statement read whole for no such reason
    // Rows its statements read per table on each history (those whose screen asks for all left
    // out): judged as the statement run judges a statement's.
    QMap<QString, double> lidasMenor, lidasMaior;
    // The same of its statements whose screen asks for all, by statement, with the rows each asks for.
    QMap<QString, LidasDoPedido> pedidasMenor, pedidasMaior;
};

// Whether the statements an operation or a step sends grow with the history: at the larger size
// more than twice and more than a few above the smaller's (today's state differs a little between
// the histories: the reservations due, the open stays). One statement sent per row of a growing
// set (the guest's stays, the month's postings) fails it.
bool comandosCrescem(int menor, int maior);

// How much more the rest of an operation may take on the larger history for laying out the rows
// its screen asks for: in proportion to them (the month's birthdays, 10 times as many guests at ten
// years), never faster; 1 when the operation has no such statement or they give as many rows.
double escalaDasLinhasPedidas(const MedidaJulgada &menor, const MedidaJulgada &maior);

// What is wrong with the operation, in the table's words; empty when nothing is. It grows when its
// rest (its time less the own time of its statements whose screen asks for all, both taken in the
// same runs) takes at the larger history more than twice the smaller's, scaled by the rows those
// statements give, and a millisecond more (below that, a wake-up of the server's thread is most of
// it): such a statement excuses its own time and a layout of its rows that grows as they do, not
// the rest of the operation nor a layout that grows faster (a search per row through the others).
// It also fails when its statements read more rows of a table at the larger history (cresce), as in
// the statement run: a plan that walks each room's past grows there though the time may not double.
QStringList julgaOperacao(const Julgada &j);

} // namespace MedicaoBench
