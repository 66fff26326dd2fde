#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the reservation dialogs write. Every writer here runs inside the caller's Transaction
// (outside one it refuses) and locks the reservation or the room row before it checks: two
// desks working on the same room take turns and the second one sees what the first wrote.
// A refusal comes back as a DatabaseError made by Recusa: the caller rolls back and shows it
// with MostraFalha, so nothing of the operation stays written.
namespace Reservas {

// A refusal of the reservation's own the user reads (information box; aviso: box "AVISO" with the warning icon).
DatabaseError Recusa(const QString &texto, bool aviso = false);
// A refusal of the reservation's own as its box, any other failure as FailureBox::showUndone tells it.
void MostraFalha(const DatabaseError &erro);

// The house's word for a room ("Quarto" when the settings give none).
QString PalavraQuarto();

// Nights between arrival and departure; a same-day reservation counts one.
int Diarias(const QDate &chegada, const QDate &saida);

// The daily rate and the agreed total of a room for a period. With rates per weekday each
// night is priced by its weekday (or "8" on a holiday or season day) and the daily rate is the
// nights' average, rounded to the centavo; with the simple table the arrival day picks the
// season or the normal price. The total is daily × nights, what the stay will bill.
// nullopt: a price could not be read or does not exist (told); nothing is proposed. With
// semPreco a missing price is named there instead of told (Rotinas::DiariaTabela).
struct ValorReserva {
    Money diaria;
    Money total;
    int diarias = 1;
};
std::optional<ValorReserva> CalculaValorReserva(int idQuarto, const QDate &chegada, const QDate &saida,
                                                QString *semPreco = nullptr);

// The advance paid for a reservation.
struct Pagamento {
    Money valor;
    int idFormaPag = 0;
    QString formaPagamento;      // the payment form's description
    QString bandeira;            // card brand, for a card payment
    int idCartao = 0;            // its key (0: none)
    Percentual percentualCartao;
    // Only these two spellings are card payments that carry the card's fee.
    bool ehCartao() const;
};

// How a dialog words a room that is taken: by the guest of the reservation in the way ("Este
// quarto está reservado para ANA nesta data!"), or, in the transfer of a reservation to other
// dates, by that reservation's period ("QUARTO reservado no período" … "De 12/03/2027 a 15/03/2027").
enum class TextoConflito { Hospede, Periodo };

// The room is free for [chegada, saida) under the one availability rule (locks the room row);
// otherwise a refusal naming the reservation or the stay in the way, worded as texto says.
DatabaseError VerificaReservaQuarto(int idQuarto, const QDate &chegada, const QDate &saida, int ignoraReserva = 0,
                                    TextoConflito texto = TextoConflito::Hospede);

struct NovaReserva {
    int idQuarto = 0;
    int idHospede = 0;
    QDate chegada;
    QDate saida;
    Money diaria;
    Money total;
    QString obs;
    Pagamento adiantamento;  // valor 0: a pre-reservation ("P") without deposit
};
// A new reservation ("R" with a deposit, else "P"), its deposit and the room's state; its key.
std::optional<int> GravaReserva(const NovaReserva &reserva, const std::optional<Money> &abertura, const QDateTime &agora,
                                DatabaseError *erro);

// The reservation's deposit: one advance row per reservation, whose amount a second posting
// replaces; the cash book gets only the difference (an exit when the amount goes down), and
// a card payment adds the card's fee on what was received as an expense and a cash exit. The
// advance keeps its fee's expense and card, as a stay's card advance does: its reversal gives
// the fee back (AdiantamentoHospedagem::Estorna).
DatabaseError LancaAdiantamentoReserva(int idReserva, const Pagamento &pagamento, const std::optional<Money> &abertura,
                                       const QDateTime &agora);
// The amount of the reservation's advance now (0 without one): what a new posting moves.
// nullopt: the read failed (the error box was shown).
std::optional<Money> AdiantamentoAtual(int idReserva);

// Confirms a pre-reservation: its deposit (also of zero), "R" and the notes.
DatabaseError ConfirmaReserva(int idReserva, const QString &obs, const Pagamento &pagamento,
                              const std::optional<Money> &abertura, const QDateTime &agora);

// Cancels a live reservation (audit 14 too when it arrives after today, then 16); its advance stays.
DatabaseError CancelaReserva(int idReserva, const QDateTime &agora);

// Moves a live reservation to a room and dates (a new agreed total when given); its advance
// follows the room; audit code given (0: none); a taken room refused in the words texto says.
DatabaseError TransfereReserva(int idReserva, int idQuarto, const QDate &chegada, const QDate &saida,
                               const std::optional<Money> &vlCombinado, int codigoAuditoria,
                               TextoConflito texto = TextoConflito::Hospede);

// "R" while a reservation due within config.bloqueio days holds the room, "D" once none does;
// rooms in other states (occupied, unavailable) are left alone.
DatabaseError RecalculaSituacaoQuarto(int idQuarto, const QDateTime &agora);

// An amount split over n parts in centavos: equal shares, the remainder on the last one, so
// the parts add up to the amount exactly.
QList<Money> DivideEmParcelas(Money total, int partes);

struct QuartoEscolhido {
    int idQuarto = 0;
    QString nome;
};
struct ReservaMultipla {
    QList<QuartoEscolhido> quartos;
    int idHospede = 0;
    QDate chegada;
    QDate saida;
    Money diaria;
    Money totalPorQuarto;
    QString obs;
    Money adiantamento;  // for all the rooms together
    int idFormaPag = 0;
};
// One reservation per room, each with its share of the advance; all or nothing.
DatabaseError GravaReservaMultipla(const ReservaMultipla &reserva, const std::optional<Money> &abertura,
                                   const QDateTime &agora, QList<int> *chaves = nullptr);

} // namespace Reservas
