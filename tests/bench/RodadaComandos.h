#pragma once

#include "MedicaoBench.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <vector>

// The statement run of the benchmark programs (--comandos): what the programs really send,
// read back from the server's general log, each distinct statement explained with ANALYZE
// FORMAT=JSON on both databases and its rows read per table compared between the sizes.
namespace MedicaoBench {

struct Rodada {
    QSqlDatabase banco;                // the project's connection
    QByteArray idConexao;              // its id in the server's log
    std::function<void(size_t)> usa;   // moves the project's connection to database i
    std::vector<ClienteNu *> clientes; // the bare client on each database (ANALYZE)
    ClienteNu *admin = nullptr;        // switches the general log
    std::vector<Ambiente> ambientes;
    QString arquivoEnviados;           // when set: every distinct statement sent is appended to it (coverage)
    QString arquivoComValores;         // when set: each step's statements as sent, with their values ("<step>\t<statement>")
};

// Runs every step once per database, each inside a transaction rolled back at its end, prints
// the statements with their rows read and returns 1 when one of them grows with the history, or
// when a step sends more statements with it (comandosCrescem). A third database, the smaller
// history at half its rooms, is judged against the smaller as the timed run judges a step's
// statements: one whose statements double with the rooms (comandosCrescemComOsQuartos: a room
// looked up per row of the month) fails, unless its work follows today's rooms
// (segueOsQuartosDeHoje). The statements' rows read at twice the rooms are the timed run's to judge
// (a month's rows of the half history differ in kind too: a purge of its eleven months finds no
// cancelled reservation to delete where the year finds 500).
int rodaComandos(const Rodada &rodada, const std::vector<Operacao> &passos);

// A statement whose rows read grow: at the larger size more than twice those at the smaller
// one and more than `folga` rows above them (today's state differs a little between histories).
bool cresce(double menor, double maior, double folga = 100);

// The statement with its literal values replaced by "?": one text per statement the code sends.
QString semValores(const QString &sql);

// Why a statement (as semValores gives it) reads a table whole because its screen asks for all of
// it (a registry's size, every guest's address); empty for any other statement.
QString motivoDeLerTudo(const QString &comando);

// The statements listed as reading all at their screen's request (motivoDeLerTudo) that none of the
// statements sent (semValores, every program's statement run) is: the list is keyed by the exact
// text, so a statement the code changed falls off it and is judged as any other, and its stale
// entry stays behind. Sorted; empty when every listed text was sent.
QStringList listadosSemPasso(const QStringList &enviados);

// The rows such a statement (as sent, with its values) asks for on the bare client's database: those
// it gives, or those its count or search's page covers (every guest counted, every receipt searched,
// the guest's stays weighed). It is excused for reading as many as those, not more (leAlemDoPedido).
double linhasPedidasPor(ClienteNu &cliente, const QByteArray &comando);

// The most rows such a statement may read per row it asks for, on the larger history. Its own rows
// read through its index cost a few each (the regular's history: a stay, its advances and credits,
// 3.4 a stay); the month's birthdays read the registry's twelve months for one. A plan that lost its
// index reads the whole table for the rows asked, whatever it asks: when those grow as the table
// does (a restaurant client's orders, the regular's stays), the two sizes alone (leAlemDoPedido)
// cannot tell it, the rows read for each row asked can (185 for the regular's stays at ten years).
constexpr double lidasPorLinhaPedida = 20;
bool leDemaisPorLinhaPedida(const LidasDoPedido &maior);

} // namespace MedicaoBench
