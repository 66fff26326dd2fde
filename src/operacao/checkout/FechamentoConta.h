#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The closing of a stay's account: everything the check-out writes, in one transaction.
namespace FechamentoConta {

// A guest's cheque as the cheque dialog collected it; its receivable is written by the
// operation that takes it (the closing), so an abandoned cheque leaves nothing behind.
struct Cheque {
    int idHospede = 0;
    int idBanco = 0;
    qint64 numero = 0;
    QString agencia;
    QString conta;
    QDate bomPara;
    Money valor;
};

// One of the (at most two) payments of a closing.
struct Pagamento {
    QString forma;            // formapagamento.descricao as chosen; empty: no payment
    int idFormaPag = 0;
    Money valor;
    QString cartao;           // brand of a card payment
    int idCartao = 0;
    Percentual percCartao;    // the card operator's fee %
    std::optional<Cheque> cheque;
};

// What the check-out window read of the stay's rows; the closing refuses when they changed.
struct Conferencia {
    int linhasConsumo = 0;
    Money somaConsumo;
    Money somaRestaurante;
    int adiantamentos = 0;
    Money somaAdiantamentos;
    bool operator==(const Conferencia &) const = default;
};
// The stay's rows now (inside a transaction: as they stand under its locks).
std::optional<Conferencia> LeConferencia(int cntHospedagem, DatabaseError *erro = nullptr);

// The stay's room, rate and closed periods as the window read them. The closing bills them
// and refuses when another desk changed them meanwhile (a transfer, a change of rate).
struct EstadaLida {
    int idQuarto = 0;
    Money vlDiaria;
    std::optional<Money> vlTransferencia;
    int diasTransferencia = 0;
    Money vlAltera;
    int diasAltera = 0;
    bool operator==(const EstadaLida &) const = default;
};
// The stay's row as it stands (trava: FOR UPDATE, inside the caller's transaction); nullopt
// with erro when the database refused, or with a reason when the stay is gone or closed.
std::optional<EstadaLida> LeEstada(int cntHospedagem, bool trava, DatabaseError *erro = nullptr);

struct Fechamento {
    int cntHospedagem = 0;
    int idHospede = 0;
    QString quarto;            // the room's name
    QString descricaoQuarto;   // the house's word for a room
    int reciboNumero = 0;
    Conferencia lido;
    Pagamento pagamento1, pagamento2;
    Money totalPagamentos;
    Money totalGeral;          // signed: negative when the advances exceed the bill
    EstadaLida estada;         // as the window read it
    // The stay's closing columns.
    int diarias = 0;           // days at the current rate
    Percentual taxaHospedagem;
    Percentual taxaGeral;
    Money vlDesconto;          // discounts in money, advances excluded
    QString obsDesconto;
    // Rates charged on the restaurant rows, kept with the amount due for the receipt's reprint.
    int percRestaurante = 0;
    Percentual comissaoGarcon;
    // The opening amount PerguntaAberturaCaixa asked, when the cash box looked closed.
    std::optional<Money> abertura;
};

// Inside the caller's transaction: locks the stay and requires it still open ("A"); another desk
// may have closed or cancelled it. Its room and guest as they stand.
DatabaseError TravaEstadaAberta(int cntHospedagem, int *idQuarto = nullptr, int *idHospede = nullptr);
// Inside the caller's transaction: the card fee as a paid expense dated datagravacao, described
// "Tarifa cartão de crédito <brand> <quarto 101>".
DatabaseError LancaDespesaTarifa(const QString &cartao, const QString &doQuarto, Money tarifa, const QDateTime &datagravacao,
                                 int *idDespesa = nullptr);
// Inside the caller's transaction: the cheque as a receivable still to be cashed, with its audit
// row; a number already registered for the receipt is refused, naming qual (the payment the
// cheque is for) when given.
DatabaseError RegistraChequeReceber(const Cheque &c, int reciboNumero, const QDateTime &agora, int *idReceber = nullptr,
                                    const QString &qual = {});

// Closes the stay in one transaction: locks it, requires it open and its rows as the window
// read them, opens the cash box when needed, books each payment (card fee expense and exit,
// cheque receivable and entry, cash or other entry and receivable; a company's receivable is
// left open and gets no entry, and a company paying 0,00 gets none), the change, the guest's last visit, the stay's closing columns
// (total: the current rate's days plus the periods closed by changes of rate; the restaurant
// rates and the amount due) and the room "A" for 3,456 seconds. It refuses when the stay's
// room, rate or periods are no longer those read. Nothing is written when it fails; the error
// says why.
DatabaseError FecharConta(const Fechamento &f, const QDateTime &agora);

// What the stay received at the closing (its vlpago): the payments handed over, change included;
// with a company paying ("CONVENIO"), only the money handed over and kept.
Money Recebido(const Fechamento &f);

// The change booked when the payments exceed what is due, never out of what a company pays
// (zero otherwise).
Money Troco(const Fechamento &f);

} // namespace FechamentoConta
