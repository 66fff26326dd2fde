#pragma once

#include "conta/CalculoConta.h"
#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the closing of a restaurant account writes: its payments and advances, their removal
// and the finalizing (the cancellation is LancamentoRestaurante::CancelaConta, as the panels').  Each operation is one transaction on the account's
// locked row, which must still be open; a refusal comes back as the error's message and
// nothing is written.
namespace OperacoesConta {

using CalculoConta::TipoConta;

struct Conta {
    TipoConta tipo = TipoConta::Mesa;
    int idConta = 0;
    QString mesa;  // the table's name (tables only)

    // "5" (the table), "Pedido nº 12", "Self-Service nº 3": how memos and expenses name it.
    QString rotulo() const;
    // How words name it after "conta": "da mesa 5", "do pedido nº 3", "do self-service nº 4".
    QString nomeada() const;
};

// One payment or advance with its form and card as they stand.
struct Lancamento {
    int id = 0;
    QDateTime dataHora;
    QString forma;            // formapagamento.descricao
    Money valor;
    int idCartao = 0;         // 0: no card chosen
    Percentual percentualCartao;
};

// The account's rows the closing works on.
struct Movimentos {
    Money consumo;
    QList<Lancamento> pagamentos;
    QList<Lancamento> adiantamentos;
    Money somaPagamentos() const;
    Money somaAdiantamentos() const;
};
std::optional<Movimentos> LeMovimentos(const Conta &conta, DatabaseError *erro = nullptr);

enum class Tipo { Pagamento, Adiantamento };
// A payment (pagrefeicao) or an advance (adiantamento) of the account, dated by the server.
// The card is kept only when the form is a card. Refused: an amount of 0 or below, no form,
// an account no longer open, and an amount the cash could not take at the finalizing: the
// account's payments and advances with it, on top of the login's cash balance, the other
// logins' open books and the general cash's, must fit in the cash columns (LimiteValor::ConfereCaixa).
DatabaseError Adiciona(const Conta &conta, Tipo tipo, int idFormaPag, int idCartao, Money valor, int *id = nullptr);
// Removes one payment or advance of the account, with the DescontoP right and its audit row.
DatabaseError Exclui(const Conta &conta, Tipo tipo, int id, const QDateTime &agora);

// The discount the finalizing takes, on the account's totals: not negative, not above what the
// account costs (consumption + fees), so the change never exceeds the money received, and above
// zero only with the DescontoP right.
DatabaseError ConfereDesconto(const CalculoConta::Totais &totais);

struct Finalizacao {
    Conta conta;
    // What the window showed; the finalizing is refused when the rows say otherwise.
    Money consumo;
    Money pagamentos;
    Money adiantamentos;
    Money txEntrega;
    Percentual percentualGarcon;
    Money desconto;           // needs the DescontoP right and leaves an audit row
    // The opening amount asked when the cash box looked closed.
    std::optional<Money> abertura;
};
// Finalizes the account ("F") where it is still open, then writes each card's fee (expense and
// cash exit), the money received as one cash entry, the change as a cash exit and the
// account's totals. agora is the server's time. totais gets what was written. Refused, with
// nothing written: the discount ConfereDesconto refuses, an account whose rows changed since
// the window read them, fees the account's total cannot store and money received the cash
// cannot store on top of its balance (the opening included), the other open books and the
// general cash's.
DatabaseError Finaliza(const Finalizacao &f, const QDateTime &agora, CalculoConta::Totais *totais = nullptr);

// The box for a failed operation (FailureBox::showUndone): a refusal in its own words, a
// server's error as such; nothing was written either way.
void MostraFalha(const DatabaseError &erro);

// The server's clock.
QDateTime DataHoraServidor();

} // namespace OperacoesConta
