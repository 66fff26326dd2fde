#pragma once

#include "Sql.h"

#include <QDate>
#include <QString>
#include <QVector>

// The purge of old movements, up to a limit day, in one transaction. Only what no longer moves
// goes: closed stays (with their consumption, advances and companions), paid expenses not tied
// to an invoice, cancelled or past reservations, the general cash (never an open box), and the
// audit log older than 90 days whatever the limit. Each kind purged leaves an audit row.
namespace ExclusaoMovimentos {

enum class Tipo { Anormalidades, Caixa, Reservas, Chamadas, Despesas, ReservasCanceladas, Ocorrencias, Hospedagens };

// The kinds in the order the window lists them and the purge runs them.
const QVector<Tipo> &tipos();
QString legenda(Tipo tipo);

// Days of the audit log the purge always keeps.
inline constexpr int diasAuditoriaGuardados = 90;

struct Excluidos {
    Tipo tipo;
    QString descricao;  // what the rows are, for the result
    int linhas = 0;
};

struct Resultado {
    DatabaseError erro;         // the transaction rolled back
    QString recusa;             // refused before anything ran
    QVector<Excluidos> excluidos;
};

// Purges the kinds asked for, with rows dated on or before limite; today is the workstation's
// day. A limit after today is refused.
Resultado exclui(QSqlDatabase db, const QDate &limite, const QVector<Tipo> &escolhidos, const QDate &hoje);

} // namespace ExclusaoMovimentos
