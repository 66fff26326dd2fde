#pragma once

#include "Money.h"
#include "Sql.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QLabel;
class QTableView;
class QWidget;

// How the money forms write amounts and dates and colour their totals.
namespace TextoFinanceiro {

// "R$ 1234,50": two decimals with the comma, no grouping.
QString reais(Money valor);
// A total as reais, or that it could not be read (nullopt): never 0,00 in its place.
QString total(const std::optional<Money> &valor);
QString reaisDe(const QVariant &valor);
QString data(const QVariant &valor);            // dd/MM/yyyy
QString dataHora(const QVariant &valor);        // dd/MM/yyyy hh:mm:ss

QColor navy();
QColor vermelho();
QColor verde();
// The label's text colour.
void pinta(QLabel *rotulo, const QColor &cor);
// A large bold total in the colour given.
void destaca(QLabel *rotulo, const QColor &cor);

// A refusal of the operation in its own words, a server's error with its details.
void mostraFalha(const DatabaseError &erro);

// The date of a typed dd/mm/yyyy text; otherwise the conversion error is shown and nothing comes back.
std::optional<QDate> leData(const QString &texto);

} // namespace TextoFinanceiro
