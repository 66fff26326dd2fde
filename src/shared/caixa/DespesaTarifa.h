#pragma once

#include "Money.h"
#include "Sql.h"

#include <QDateTime>
#include <QString>

// A card operator's fee as an expense row, for any program's operation that takes a card.
// Inside the caller's transaction; the row is known by its own key (idDespesa), so several
// fees written in one second stay apart. The description is cut to its column.
DatabaseError LancaDespesaTarifa(const QString &descricao, Money tarifa, const QDateTime &datagravacao, bool pagamentoRealizado,
                                 int *idDespesa = nullptr);
