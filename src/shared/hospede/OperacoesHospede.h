#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// What the guest registry does to the database, apart from its forms: the city texts, the
// checks and the transaction of a guest's deletion, the count of unpaid stays and the payment
// of one of them. Everything runs on the program's connection (ModuloDados::atual()).
namespace OperacoesHospede {

// City, state code and country of a city; empty texts when there is no such city.
struct TextosCidade {
    QString cidade;
    QString uf;
    QString pais;
};
TextosCidade BuscaCidade(const QVariant &idCidade);

// Why a guest may not be deleted: a reservation not cancelled arriving today or later, or an
// open stay. nullopt: a read failed (erro says why), which clears nothing.
enum class Impedimento { Nenhum, Reservas, HospedagemAtiva };
std::optional<Impedimento> impedimentoExclusao(int idHospede, const QDate &hoje, DatabaseError *erro);

// Deletes the guest with its incidents, photos and fingerprints and writes the audit row of the
// deletion (code 25, with the guest's name), all in one transaction. The guest's row is locked
// first and the reservations and open stays are checked again inside it, so a reservation or a
// stay that another workstation wrote after the form's own check stops the deletion
// (impedimento). On any failure (1451: stays or receivables refer to the guest) nothing is
// deleted and erro says why; neither set means the guest is gone.
struct ResultadoExclusao {
    Impedimento impedimento = Impedimento::Nenhum;
    DatabaseError erro;
};
ResultadoExclusao excluiHospede(int idHospede, const QDate &hoje);

// What a closed stay owes, received and still has to receive: vw_quitacao_hospedagem, the one
// rule of the reports, the previous-debt warning and payment and the companies' accounts.
// The guest's stays in debt; nullopt: the read failed (erro says why), which is no "no debt".
std::optional<int> debitosAnteriores(int idHospede, DatabaseError *erro = nullptr);

// The payment of an unpaid stay (a guest's previous debt or a stay a company pays), in one
// transaction on the stay's locked row: refused when the stay is settled ("Hospedagem Ja
// Quitada") or the amount exceeds what is due; the cash box's opening row when it is still
// closed (abertura holds the amount; none given and closed: refused); then the entry row with
// the memo and the amount added to the stay's vlpago. A lock conflict with another workstation
// runs it again. The data module's cash balance is read again afterwards.
DatabaseError quitaDebito(int cntHospedagem, Money valor, const QString &memorando, std::optional<Money> abertura,
                          const QDateTime &agora);

// The memo of money received on a stay after its closing: "Valor recebido do " + the house's word
// for a room in lower case + the room's name.
QString memorandoRecebimento(const QString &quarto);

// What is still to receive of a receivable, as an SQL expression over the table or alias named
// receber in the caller's statement. A company's open receivable gives what its closed stay still
// owes (vw_quitacao_hospedagem), never more than its own amount; the stay's open company
// receivables share that balance in key order, so together they never exceed it. Any other
// receivable, and one whose stay is not found, gives its amount. The receivables list, its total,
// the receivables report and the receipt of a company's receivable all read this one figure.
QString sqlValorAReceber(const QString &receber);

// A company's receivable ("CONVENIO": the check-out left it open and booked no cash for it) as
// "Contas a receber" receives it: what it books now is sqlValorAReceber's figure (what the company
// already paid through "Quitar" is not booked again). Nothing when the receivable is not an open
// company receivable of a closed stay.
struct RecebimentoConvenio {
    int cntHospedagem = 0;
    QString quarto;
    Money valor;
};
// nullopt when there is none, or when the read failed (erro says why).
std::optional<RecebimentoConvenio> leRecebimentoConvenio(int idReceber, DatabaseError *erro);
// Receives it as quitaDebito receives a payment of its stay, in one transaction on the stay's
// locked row and then the receivable's: the cash entry (memorandoRecebimento) and the stay's
// vlpago raised by valor, the receivable received (a settled stay's other company receivables
// too). Refused when the receivable was received meanwhile ("Esta conta já foi recebida.") or
// what it would book is no longer valor; abertura as in quitaDebito.
DatabaseError recebeConvenio(int idReceber, Money valor, std::optional<Money> abertura, const QDateTime &agora);

} // namespace OperacoesHospede
