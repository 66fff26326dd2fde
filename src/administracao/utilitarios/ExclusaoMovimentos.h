#pragma once

#include "Sql.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

// The purge of old movements, up to a limit day. Only what no longer moves goes: closed stays
// (with their consumption, advances and companions) that have no money still to come in, paid
// expenses not tied to an invoice, cancelled or past reservations, the general cash (never an
// open box), and the audit log older than 90 days whatever the limit. A stay still owing, or
// whose company has not paid its receivable, stays with all its rows.
//
// The rows go in short batches, each one transaction reached through the date's index (a closed
// stay with its rows in the same batch) that also writes the audit row of what it deleted: the
// desks' own writes wait at most one batch, the cost follows the rows purged, not the years of
// history kept, and a purge stopped anywhere leaves every deleted row accounted for. A kind with
// nothing to purge still leaves its audit row.
namespace ExclusaoMovimentos {

enum class Tipo { Anormalidades, Caixa, Reservas, Chamadas, Despesas, ReservasCanceladas, Ocorrencias, Hospedagens };

// The kinds in the order the window lists them and the purge runs them.
const QVector<Tipo> &tipos();
QString legenda(Tipo tipo);

// Days of the audit log the purge always keeps.
inline constexpr int diasAuditoriaGuardados = 90;
// Rows a batch takes, about; a stay counts with the rows it brings along (its postings,
// companions and advances), so a batch of stays takes a quarter as many stays.
inline constexpr int linhasPorLote = 500;

struct Excluidos {
    Tipo tipo;
    QString descricao;  // what the rows are, for the result
    int linhas = 0;
};

struct Resultado {
    DatabaseError erro;         // the batch that failed rolled back; the batches before it stay purged
    QString recusa;             // refused before anything ran
    QVector<Excluidos> excluidos;
    QVector<Excluidos> mantidos;  // old rows kept, by the reason that keeps them
};

// The refusal of a login without the right to purge; empty when it has it.
QString recusaDireito(const QString &login);

// The refusal of a limit date that is no date or falls after today; empty when it may be used.
QString recusaLimite(const QDate &limite, const QDate &hoje);

// Called after each committed batch with the rows of that step purged so far.
using AoAvancar = std::function<void(const Excluidos &ateAgora)>;

// Purges, for login (who must have the right), the kinds asked for with rows dated on or
// before limite; today is the workstation's day. A limit after today is refused.
Resultado exclui(QSqlDatabase db, const QString &login, const QDate &limite, const QVector<Tipo> &escolhidos,
                 const QDate &hoje, const AoAvancar &aoAvancar = {}, int lote = linhasPorLote);

} // namespace ExclusaoMovimentos
