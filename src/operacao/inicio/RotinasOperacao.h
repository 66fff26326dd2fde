#pragma once

#include "Money.h"
#include "Sql.h"
#include "inicio/Rotinas.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The front desk's own routines, beside the ones every program shares (Rotinas.h: the stock
// movement among them). Those that write stays or advances run inside the caller's Transaction and refuse to run
// outside one: they never start or commit a transaction of their own.
namespace Rotinas {

// The title of the lookups the front desk's windows open: its main window's header.
QString TituloPesquisa();

// The next receipt number: config.recibonumero raised by one in one statement and read back
// on the same connection, so two workstations never get the same number.
// erro (when given) holds the server's error when a statement failed.
std::optional<int> ProximoReciboNumero(DatabaseError *erro = nullptr);
std::optional<int> ProximoReciboNumero(QSqlDatabase db, DatabaseError *erro = nullptr);

// Opens a stay ("A", entering now) and returns its key. The room row is locked first; the
// room must be free ("D"), or reserved ("R") by idReserva when a reservation is checked in,
// and have no open stay. Otherwise a box says why and nothing is written. erro (when given) holds
// the server's error when a statement failed (no box: the caller's transaction reports it).
std::optional<int> AbreHospedagem(const QString &desconto, int reciboNumero, int idQuarto, int idHospede, int acompanhantes,
                                  const QDateTime &prevSaida, Money vlDiaria, const QString &observacao, int idReserva = 0,
                                  DatabaseError *erro = nullptr);

// One advance of a stay, received now by the current login, without a payment form; its key.
std::optional<int> LancaAdiantamento(const QString &observacoes, int idQuarto, int idHospede, const QDateTime &dataAdiantamento,
                                     Money valor, int cntHospedagem);

// The room's state with its period: dataini now, datafim as given. erro (when given) says why it failed.
bool AtualizaSituacaoQuarto(const QString &situacao, int idQuarto, const QDateTime &dataFim, DatabaseError *erro = nullptr);

// How long a room stays unavailable ("A") once a guest has left it: 0.04 day, 57 min 36 s.
constexpr qint64 SegundosIndisponivel = 3456;
// A room a guest has left: unavailable from `agora` for SegundosIndisponivel. `agora` is the
// moment of the write that leaves it, read after every question the operation asks.
bool IndisponibilizaQuarto(int idQuarto, const QDateTime &agora, DatabaseError *erro = nullptr);

// Inside the caller's transaction: locks the room and moves it from the state `de` to `para`
// (dataini now, datafim as given). false when the room is no longer in `de` (another desk
// occupied, reserved or freed it meanwhile): nothing is written. erro on a database error.
bool MudaSituacaoQuarto(int idQuarto, const QString &de, const QString &para, const QDateTime &dataFim, DatabaseError *erro);

// Deletes the stay's consumption and companions. Refuses (false, nothing deleted) while the
// stay still has advances: they are reversed first (AdiantamentoHospedagem::EstornaDaHospedagem).
// erro (when given) holds the server's error when one stopped it.
bool ExcluiMovimentoHospedagem(int cntHospedagem, DatabaseError *erro = nullptr);

// The reservation's guest. erro (when given) says why it failed.
bool AlteraHospedeReserva(int idReserva, int idHospede, DatabaseError *erro = nullptr);

} // namespace Rotinas
