#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QString>

// A card operator's fee as an expense row, for any program's operation that takes a card.
// Inside the caller's transaction; the row is known by its own key (idDespesa), so several
// fees written in one second stay apart. The operation books the fee's cash exit with it, so
// the expense is written paid: "Contas a pagar" never takes it out of the cash again. The
// description is cut to its column.
DatabaseError LancaDespesaTarifa(const QString &descricao, Money tarifa, const QDateTime &datagravacao, int *idDespesa = nullptr);
