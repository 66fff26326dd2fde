#pragma once

#include "JulgamentoMedicao.h"
#include "Sql.h"

#include <QSqlDatabase>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

class ModuloDados;
class QWidget;
typedef struct st_mysql MYSQL;
typedef struct st_mysql_stmt MYSQL_STMT;

// What the benchmark programs share: the bare client of the floor, the run that times each
// operation on two databases through the project's code and through that client, and the table
// they print (docs/desempenho.md explains its columns).
namespace MedicaoBench {

// Ends the program with the text (and the step under way, when a run is in one).
[[noreturn]] void falha(const QString &texto);
// The step a run is going through, named by falha; nullptr when none.
void emPasso(const char *nome);

// A connection of the bare client library: statements run as text, every row fetched.
class ClienteNu {
public:
    explicit ClienteNu(const ConnectionParameters &p);
    ~ClienteNu();
    ClienteNu(const ClienteNu &) = delete;
    ClienteNu &operator=(const ClienteNu &) = delete;

    // Runs one statement and reads all its rows; returns the first column of each row.
    QList<QByteArray> executa(const QByteArray &sql);
    QList<QList<QByteArray>> linhas(const QByteArray &sql);
    // The rows, or nothing with the server's message when the statement fails.
    std::optional<QList<QList<QByteArray>>> tenta(const QByteArray &sql, QString *erro);
    // Runs the statement as a prepared one kept by its text (prepared on first use, then only
    // executed, as the programs' connections do) and reads its rows without converting them.
    void executaPreparado(const QByteArray &sql);
    // The database's views, by name in lower case, with their definitions (read once).
    const QHash<QString, QString> &visoes();

private:
    MYSQL *m_mysql;
    QHash<QByteArray, MYSQL_STMT *> m_preparados;
    std::optional<QHash<QString, QString>> m_visoes;
};

// What the operations need to know of one database.
struct Ambiente {
    QString rotulo;            // "1 ano", "10 anos"
    int idHospedeFrequente = 0;
    int estadiasDoFrequente = 0;
};

// The history's size and its most frequent guest (the steps that read a guest's or a company's
// sets read his: a regular since the first year, whose stays grow with the history).
Ambiente ambienteDe(ClienteNu &piso);

// An operation: a name and a function that builds what it needs (not timed) and returns the
// step that is timed. The floor replays the statements the step sent, so a step must not write.
// A poll gives its interval: the simulated workstations (--estacoes) send it at that rate.
struct Operacao {
    const char *nome;
    std::function<std::function<void()>(const Ambiente &)> monta;
    int intervaloMs = 0;
    // Its work follows today's rooms (the reservations due, the lists of rooms): at twice the rooms
    // its statements may double as the rooms do. A step over a period's rows leaves it false, so
    // that a statement sent per row of the month is caught there.
    bool segueOsQuartosDeHoje = false;
};

// A program's script made of its areas' steps, in the order given (each area's steps live in a
// file of their own: Roteiro<Programa><Area>.cpp).
std::vector<Operacao> juntos(std::initializer_list<std::vector<Operacao>> partes);

// What a build function committed to reach its state (the floor needs it visible to the bare
// client): undone when the program ends, on the database that was in use when it was registered.
// Every run leaves the histories as it found them: the program compares each table's checksum
// at its end with its start and fails naming the tables that changed.
void desfazAoFim(const QString &sql, const QVariantList &valores);

// Every program run leaves a lost-answer mark of its own (gravacaoconfirmada) on each history it
// commits on: the build functions' writes and the windows' audit rows commit, and the floor replays
// the mark's statement as any other. Keeps the client's database's marks as they are now (a
// temporary table of its connection) and puts them back when the program ends, as desfazAoFim's
// statements are undone: the marks the run made go, those it found stay as they were.
void guardaMarcasDeGravacao(ClienteNu &piso);
// Puts back now the marks guardaMarcasDeGravacao kept (the program's end does it); returns the
// first error.
QString restauraMarcasDeGravacao();

// What a run must leave on each history as it found it, kept when the runner opens the history (in
// the order of the clients it is given at the end): each table's sum and the lost-answer marks
// (guardaMarcasDeGravacao).
void guardaHistorico(ClienteNu &piso);
// The run's end on those histories: the marks put back, then each history's tables that changed
// since guardaHistorico ("<table>", with the database's position when there are several); empty
// when none did.
QStringList historicosMudados(const std::vector<ClienteNu *> &pisos);

// A program has one main window; the bench keeps one per database, all showing the one data
// module's lists. While a step of one of them runs, the others' grids do not follow (their
// models' signals are held), so that no step pays for a window the program would not have.
void soEstaJanela(QWidget *janela);

// The login with the longest open cash book: the workstation whose cash work is the largest.
QString loginDoMaiorLivro(QSqlDatabase banco);

// The statements the project's connection (banco, its id in the server's log) sent while passo
// ran once, with their values, from the server's general log that admin switches on and off.
// The server writes a prepared statement's values into its log only when the log was on as it
// was prepared: the connection's kept statements are dropped when the log goes on, and again
// when it goes off (so that timed runs do not pay for writing those texts).
QList<QByteArray> comandosDe(const std::function<void()> &passo, ClienteNu &admin, QSqlDatabase banco, const QByteArray &conexao);

// The table a statement's alias stands for ("from hospede c" gives hospede for c): ANALYZE names
// each step of a plan by its alias. A view the server merges into the statement is named by its
// tables' own aliases: they are looked for in the definitions (view name in lower case -> its
// select) of the views the statement names. The alias itself when no such table is named.
QString tabelaDoApelido(const QString &comando, const QString &apelido, const QHash<QString, QString> &visoes = {});

// What the timed run learns of an operation's step on one history before timing it (not timed):
// the statements it sent (comandosDe), those of them whose screen asks for all (motivoDeLerTudo)
// with the rows they give, and the tables a statement read whole, by name (ANALYZE on the bare
// client piso, statements that are no reads run in order for the reads after them).
struct AnalisePasso {
    QList<QByteArray> comandos;
    QList<QByteArray> pedemTudo;
    int linhasPedidas = 0;
    QStringList inteiras;           // tables the statements read whole
    QStringList inteirasSemMotivo;  // of those, read by a statement whose screen does not ask for all
    LidasPorComando linhasLidas;  // rows read per statement and table (linhasLidas) by those whose screen does not ask for all
    // Rows read by each of those whose screen asks for all (lidasJulgadas), with the rows it asks for
    QMap<QString, LidasDoPedido> lidasDosPedidos;
};
AnalisePasso analisaPasso(const std::function<void()> &passo, ClienteNu &admin, ClienteNu &piso, QSqlDatabase banco,
                          const QByteArray &conexao);

// One run of an operation's step: its whole time and the own time (sent, run, rows brought over)
// of the statements given (those whose screen asks for all, as the general log showed them with
// their values), taken inside that same run. Fails when the step did not send each of them once.
struct TempoDoPasso {
    qint64 total = 0;         // ns
    qint64 pedeTudo = 0;      // ns
    int comandosPedidos = 0;  // statements whose own time is in pedeTudo
};
TempoDoPasso cronometra(const std::function<void()> &passo, const QList<QByteArray> &pedemTudo);

struct Rodada;

// An operation's figures on one history in the timed run (medians, ms).
struct Medida {
    double projeto = 0, piso = 0;
    double pedeTudo = 0;  // own time of the statements whose screen asks for all inside the project's runs
    double resto = 0;     // the rest of those runs
    // The client's own work in one run, counted under callgrind (contaInstrucoes), and the rows the
    // server sent it then.
    qint64 instrucoes = 0;
    qint64 linhasEnviadas = 0;
    AnalisePasso analise;
};

// The instructions of each operation's step on one history of the round, as this program counts
// them when run again under callgrind (rodaSobCallgrind with --instrucoes <arquivo> --tamanho <n>,
// a process a history, the histories counted side by side: each step built, run once for the
// caches and the prepared statements, then counted once: its count then differs from one after two
// runs as two counts of a step do, by 0.01 M or 3 % at most), with the rows the server sent the
// step; the round holds that history alone, written as the n-th. Counting the whole program would
// slow it fifty times: only the steps are counted.
void contaInstrucoes(const Rodada &rodada, const std::vector<Operacao> &operacoes, const QString &arquivo, size_t tamanho);
// The counts of the files those processes wrote, put into medidas (per history, per operation):
// every history's step counted once, or the run fails naming what is missing.
void leInstrucoes(const QStringList &arquivos, std::vector<std::vector<Medida>> &medidas);

// Times each operation on every history of the round (smallest first) in turns, so that a change of
// the machine's load reaches them alike: through the project's code and its statements replayed on
// the bare client. Per history, per operation.
std::vector<std::vector<Medida>> medeOperacoes(const Rodada &rodada, const std::vector<Operacao> &operacoes, int repeticoes);

// The timed run's verdict (julgaOperacao), the smallest history against the largest: a line
// "<operation>: <what it did>" for each operation that grows in time or in statements, or reads a
// table whole with no reason; empty when the run passes.
QStringList julgaMedidas(const std::vector<Operacao> &operacoes, const std::vector<std::vector<Medida>> &medidas);

// Every table of the databases analysed, and the server's recalculation of statistics off until the
// program ends (put back then, also when it stops on an error): each statement of a run is
// explained and timed on the statistics of the histories as they are when it starts.
void fixaEstatisticas(ClienteNu &admin, const QStringList &bancos);

// Parses "--socket <mysql.sock> [--usuario <conta>] [--so <part of a name>] --metade <banco> [--repeticoes 15]
// [--comandos [--com-valores <arquivo>]] <banco menor> <banco maior>",
// opens the program's connection for the data module given, times every operation on the three
// databases in turns and prints the table. Returns the program's exit code; without --metade
// (the smaller history at half its rooms) it fails.
// With --comandos nothing is timed: the statement run (docs/desempenho.md) goes through the
// operations and then the program's script (roteiro: its start, every tab, every poll, its main
// actions) once on each database, each inside a transaction that is rolled back, lists every
// distinct statement sent with the rows it read per table at both sizes, and fails (exit code 1)
// when a statement reads more rows on the larger database, or a step sends more statements there,
// or at twice the rooms either grows faster than the rooms.
// With --estacoes 0,10,50,100 [--segundos 20]: the polls' statements (operations with an interval),
// as one run of each sent them on the larger database, sent by that many bare clients at their
// rates; prints the server's CPU (0: the idle server over the same period).
int executa(const char *programa, QStringList argumentos, ModuloDados &dados, const std::vector<Operacao> &operacoes,
            const std::vector<Operacao> &roteiro = {});

} // namespace MedicaoBench
