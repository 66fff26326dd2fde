#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The front desk's own routines, beside the ones every program shares (Rotinas.h). Those
// that write stays, advances or stock run inside the caller's Transaction and refuse to run
// outside one: they never start or commit a transaction of their own.
namespace Rotinas {

// The next receipt number: config.recibonumero raised by one in one statement and read back
// on the same connection, so two workstations never get the same number.
std::optional<int> ProximoReciboNumero();
std::optional<int> ProximoReciboNumero(QSqlDatabase db);

// Opens a stay ("A", entering now) and returns its key. The room row is locked first; the
// room must be free ("D"), or reserved ("R") by idReserva when a reservation is checked in,
// and have no open stay. Otherwise a box says why and nothing is written.
std::optional<int> AbreHospedagem(const QString &desconto, int reciboNumero, int idQuarto, int idHospede, int acompanhantes,
                                  const QDateTime &prevSaida, Money vlDiaria, const QString &observacao, int idReserva = 0);

// One advance of a stay, received now by the current login, without a payment form; its key.
std::optional<int> LancaAdiantamento(const QString &observacoes, int idQuarto, int idHospede, const QDateTime &dataAdiantamento,
                                     Money valor, int cntHospedagem);

// Moves stock: "-" takes quantidade out, "+" gives it back. A product sold in fractions
// (frac_maxima above 0) counts fractions of its open unit in cont_frac; see MovimentoFracionado.
bool MovimentaEstoque(int quantidade, int idEstoque, const QString &sinal);

// A product of f fractions per unit with c fractions taken from its open unit, after n
// fractions are taken ("-") or given back ("+"): how many whole units leave the stock
// (negative: come back) and the open unit's new count. Exact across unit boundaries: the
// stock's fractions (units × f − c) change by exactly n, and 0 <= cont_frac < f afterwards.
struct MovimentoEstoque {
    int unidades = 0;
    int contFrac = 0;
    bool operator==(const MovimentoEstoque &) const = default;
};
MovimentoEstoque MovimentoFracionado(int fracMaxima, int contFrac, int quantidade, const QString &sinal);

// The room's state with its period: dataini now, datafim as given.
bool AtualizaSituacaoQuarto(const QString &situacao, int idQuarto, const QDateTime &dataFim);

// Inside the caller's transaction: locks the room and moves it from the state `de` to `para`
// (dataini now, datafim as given). false when the room is no longer in `de` (another desk
// occupied, reserved or freed it meanwhile): nothing is written. erro on a database error.
bool MudaSituacaoQuarto(int idQuarto, const QString &de, const QString &para, const QDateTime &dataFim, DatabaseError *erro);

// Deletes the stay's consumption, advances and companions, in that order.
bool ExcluiMovimentoHospedagem(int cntHospedagem);

// The reservation's guest.
bool AlteraHospedeReserva(int idReserva, int idHospede);

} // namespace Rotinas
