#pragma once

#include "Sql.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// A stock posting: an entry against a purchase invoice or an exit, its logestoque row, its
// audit row (code 16) and the product's quantity, moved by one relative update, all in one
// transaction, so a sale or a posting on another workstation at the same moment is never lost.
// Quantities keep their fractions (three decimals).
namespace LancamentoEstoque {

// A quantity typed with the comma ("2,5", "12") as the database's text ("2.5", "12"); nullopt
// for an empty text, a text that is not a number, more than three decimals, or zero.
std::optional<QString> QuantidadeDigitada(const QString &texto);

struct Lancamento {
    int idEstoque = 0;
    QString produto;          // the product's description, for the audit row
    bool entrada = true;
    int idNotaFiscal = 0;     // the invoice of an entry
    QDate data;
    QString observacao;
    QString quantidade;       // positive, as QuantidadeDigitada gives it
    QString textoQuantidade;  // as typed, for the audit row
    QDate vencimento;         // the expiry date of an entry's goods
};

// The audit text of the posting.
QString TextoAuditoria(const Lancamento &lancamento);
// Writes the posting in one transaction (joining the caller's) with the current login; on
// success novaQuantidade receives the product's quantity after it.
DatabaseError Lanca(QSqlDatabase db, const Lancamento &lancamento, QVariant *novaQuantidade);

} // namespace LancamentoEstoque
