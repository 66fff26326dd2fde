#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

// What a benchmark run must leave as it found: each table of a history summed over its rows.
namespace MedicaoBench {

class ClienteNu;

// Each base table of the client's database ("banco.tabela") with its rows' count and the sum of a
// hash of each row's values, as a select reads them. The server's CHECKSUM TABLE is no such sum:
// on a table with a stored generated column (the invoices had one, for their supplier) it follows
// what the server last read from the table, so the same rows gave two figures before and after a
// run that only read them.
QMap<QByteArray, QByteArray> somasDasTabelas(ClienteNu &cliente);

// The tables whose sums differ between two readings.
QStringList tabelasMudadas(const QMap<QByteArray, QByteArray> &antes, const QMap<QByteArray, QByteArray> &depois);

} // namespace MedicaoBench
