#pragma once

#include "Sql.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The restaurant's own routines, beside the ones every program shares (Rotinas.h). Those that
// write run inside the caller's Transaction and refuse to run outside one.
namespace Rotinas {

// The database server's clock: occupations, lines, payments and orders take their time from
// it, so workstations with different clocks agree.
QDateTime DataHoraServidor();

// The table of that name becomes the current one (IdMesaAtual, MesaAtual); 0 when there is none.
int BuscaIdMesa(const QString &nome);

// Opens a new occupation ("A", now by the server's clock) of a free table and returns its key.
// The table's row is locked and its state read again on it, so two workstations occupying one
// free table make one occupation: the second is refused ("A mesa já está ocupada.").
std::optional<int> OcupaMesa(int idMesa, DatabaseError *erro = nullptr);

} // namespace Rotinas
