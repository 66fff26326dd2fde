#pragma once

#include "checkout/FechamentoConta.h"
#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// Advances paid on an open stay and their reversal, each in one transaction.
namespace AdiantamentoHospedagem {

// A cheque advance: only the whole description in upper or in lower case ("CHEQUE"/"cheque").
// Cards are told by the suite's one rule, EhFormaCartao.
bool FormaCheque(const QString &forma);

struct Lancamento {
    int cntHospedagem = 0;
    QString descricaoQuarto;   // the house's word for a room
    QString quarto;            // the room's name
    int reciboNumero = 0;
    QDate data;                // the advance is dated this day at the time of writing
    Money valor;
    QString observacoes;
    QString forma;             // formapagamento.descricao as chosen
    int idFormaPag = 0;
    QString cartao;            // brand of a card advance
    int idCartao = 0;
    Percentual percCartao;
    std::optional<FechamentoConta::Cheque> cheque;  // required for a cheque advance
    // The opening amount PerguntaAberturaCaixa asked, when the cash box looked closed.
    std::optional<Money> abertura;
};

// Locks the stay and requires it open, opens the cash box when needed, and writes the cash
// entry, a card advance's fee expense and cash exit, a cheque advance's receivable and the
// advance row. Nothing is written when it fails; the error says why.
DatabaseError Lanca(const Lancamento &l, const QDateTime &agora, int *idAdiantamento = nullptr);

// Inside the caller's transaction: the card fee the advance keeps (its iddespesa) is booked back
// in the cash ("Extorno da tarifa do cartão <brand> <quarto 101>") and its expense deleted;
// devolvida gets the fee (zero when the advance keeps none).
DatabaseError EstornaTarifa(int idAdiantamento, const QDateTime &agora, Money *devolvida = nullptr);

// Reverses the one advance: requires its stay open and the cash box open, books the
// "Extorno De Adiantamento" exit, gives back the card fee (removes its open expense and books
// the fee back in the cash) and removes a cheque receivable not yet cashed, deletes the advance
// and writes the audit row. Nothing is written when it fails.
DatabaseError Estorna(int idAdiantamento, const QDateTime &agora);

// Inside the caller's transaction, on the stay still open: reverses every advance of the stay,
// each exactly as Estorna does (so a cancelled stay gives its money back); devolvido gets the
// sum of the advances reversed. The first refusal stops it and the caller rolls back.
DatabaseError EstornaDaHospedagem(int cntHospedagem, const QDateTime &agora, Money *devolvido = nullptr);

} // namespace AdiantamentoHospedagem
