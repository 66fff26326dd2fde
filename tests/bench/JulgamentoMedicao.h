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
    double instrucoes = 0;      // instructions the program executed in one run of the step (callgrind)
    double linhasEnviadas = 0;  // rows the server sent the program in that run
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

// Rows read by an operation's statements: statement (semValores) -> table -> rows, the sends of one
// statement in the step added up.
using LidasPorComando = QMap<QString, QMap<QString, double>>;

// An operation's figures that the judgement reads.
struct Julgada {
    MedidaJulgada menor, maior;     // smaller and larger history
    QStringList inteirasSemMotivo;  // tables a statement read whole for no such reason
    // Rows its statements read on each history (those whose screen asks for all left out): each
    // statement sent on both is judged against itself, as the statement run judges it, so that
    // another statement's reads of the same table hide nothing; a table's rows over the step catch
    // what statements sent on one history only add (today's state differs between the histories).
    LidasPorComando lidasMenor, lidasMaior;
    // The same of its statements whose screen asks for all, by statement, with the rows each asks for.
    QMap<QString, LidasDoPedido> pedidasMenor, pedidasMaior;
};

// Whether the statements an operation or a step sends grow with the history: at the larger size
// more than twice and more than a few above the smaller's (today's state differs a little between
// the histories: the reservations due, the open stays). One statement sent per row of a growing
// set (the guest's stays, the month's postings) fails it.
bool comandosCrescem(int menor, int maior);

// The same at twice the rooms (the smaller history against itself with half its rooms): a month's
// rows and today's lists double, an operation's statements do not. One sent per row of a month's
// set doubles with them (a room looked up per advance of the month's report, 141 → 265): more than
// one and a half times and a few above fails it.
bool comandosCrescemComOsQuartos(int metade, int todos);

// Whether a table's rows read grow faster than the rooms at twice the rooms: a month's rows read
// double, a plan that reads the month's rows once per room quadruples them (by cresce's rule, from
// one and a half times the half's).
bool lidasCrescemMaisQueOsQuartos(double metade, double todos);

// How many more instructions the program may execute in an operation's step on the larger history:
// its work on the rows the server sends it grows as they do (every guest born in the month laid out,
// ten times as many at ten years) and no faster, with a quarter more and 0.1 M instructions besides
// for what else differs between the runs (today's state, the values' lengths, and what the load
// moves in a small step's count: up to 23,000 instructions seen). The rows sent grow only as the
// statement run's rules let them (a statement's rows read, the rows its screen asks for), so work
// that grows faster than them is the program's: a search per row through the others is quadratic
// in them, four times the instructions for twice the rows.
double instrucoesPermitidas(const MedidaJulgada &menor, const MedidaJulgada &maior);

// The larger history's count as a share of instrucoesPermitidas: above 1 fails. The table shows it
// for every step, so that a step near its limit is seen before a run fails it.
double margemInstrucoes(const MedidaJulgada &menor, const MedidaJulgada &maior);

// "instruções <smaller> → <larger> M (...)" when the larger history's count is above
// instrucoesPermitidas; empty when it is not.
QString julgaInstrucoes(const MedidaJulgada &menor, const MedidaJulgada &maior);

// What is wrong with the operation, in the table's words; empty when nothing is. It grows when the
// program's own instructions in its step grow faster than the rows the server sends it (above
// instrucoesPermitidas): counted, not timed, so no load of the machine moves the verdict, and its
// statements' time on the server is judged by the rows they read. It also fails when its
// statements read more rows of a table at the larger history (cresce), as in the statement run: a
// plan that walks each room's past grows there though the time may not double.
QStringList julgaOperacao(const Julgada &j);

// The same operation at half the rooms (j.menor) and at all of them (j.maior): its instructions by
// julgaInstrucoes, its statements by comandosCrescemComOsQuartos, its rows read by
// lidasCrescemMaisQueOsQuartos (and a listed statement's by leAlemDoPedido). No table read whole
// is judged here: the two histories' own comparison names it. A step whose work follows today's
// rooms (segueOsQuartosDeHoje: the reservations due, the room lists) is not judged by its statements.
QStringList julgaComODobroDosQuartos(const Julgada &j, bool segueOsQuartosDeHoje);

} // namespace MedicaoBench
