#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The back office's money operations, each one transaction: the cash box is opened on its locked
// rows when needed (abertura: the amount the opening question asked), the row that is settled is
// settled only while it is still open, and its cash row is written with the shared running
// balance. A refusal comes back as the error's message and nothing is written.
namespace MovimentoFinanceiro {

// Pays an open expense through the current login's cash box: "Pagamento " + its description in
// lower case, an exit dated agora. An expense paid meanwhile by another workstation is refused.
DatabaseError PagaDespesa(int idDespesa, const std::optional<Money> &abertura, const QDateTime &agora);

// Marks an open receivable received. Its money entered the cash book when it was taken (the
// cheque of a check-out or an advance), so nothing more is written there. A company's
// receivable ("CONVENIO") is refused: its money is booked with its stay
// (OperacoesHospede::recebeConvenio, or the companies' "Quitar débito anterior").
DatabaseError RecebeConta(int idReceber);

// A manual credit: the entry "CRÉDITO " + descricao and a received receivable "DINHEIRO".
DatabaseError LancaCredito(const QString &descricao, Money valor, const QDate &data, const std::optional<Money> &abertura,
                           const QDateTime &agora);
// A manual debit: the exit "DÉBITO " + descricao and a paid expense without subgroup.
DatabaseError LancaDebito(const QString &descricao, const QString &obs, Money valor, const QDate &data,
                          const std::optional<Money> &abertura, const QDateTime &agora);

// Inside the caller's transaction, on the expense's locked row: its amount or date (mudaValorOuData)
// may change only while it is unpaid and no invoice owns it (an invoice's payable follows the
// invoice). A refusal comes back in recusa.
DatabaseError TravaAlteracaoDeDespesa(QSqlDatabase db, int idDespesa, bool mudaValorOuData, QString *recusa);

// Inside the caller's transaction, on the expense's locked row: a paid expense may not be deleted
// (its payment left the cash box and its exit stays there). A refusal comes back in recusa.
DatabaseError TravaExclusaoDeDespesa(QSqlDatabase db, int idDespesa, QString *recusa);

// The refusal of an amount that is not above zero (empty when it is).
QString RecusaValor(Money valor);

// Sums over a period by the indexes of the dates (both days included). nullopt: the read failed
// (the error box was shown); a total that could not be read is never shown as 0,00.
std::optional<Money> SomaDespesas(const QDate &inicio, const QDate &fim);
std::optional<Money> SomaDespesasAbertas(const QDate &inicio, const QDate &fim);
// What is still to receive (OperacoesHospede::sqlValorAReceber); formaPagamento empty: every payment form.
std::optional<Money> SomaReceberAbertos(const QDate &inicio, const QDate &fim, const QString &formaPagamento);
// The result of a period of the cash books (login empty: every login): openings and entries add,
// exits take, each by its sign column (a reversed entry is an exit); closings are not counted.
std::optional<Money> ResultadoCaixa(const QDateTime &inicio, const QDateTime &fim, const QString &login);
// The general cash: its latest row's balance among the rows of the period, by key.
std::optional<Money> SaldoCaixaGeral(const QDateTime &inicio, const QDateTime &fim, const QString &login);
// The general cash's manual postings of the period whose memo begins exactly with prefixo.
std::optional<Money> SomaCaixaGeralPorMemorando(const QDateTime &inicio, const QDateTime &fim, const QString &login, const QString &prefixo);

} // namespace MovimentoFinanceiro
