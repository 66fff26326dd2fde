#pragma once

#include "Report.h"

#include <QVector>
#include <functional>

class LayoutLista;

// What the restaurant's account reports share: how a quantity prints, the lines of an
// account's items under its group header with their sums in the group footer, and the totals
// line of the summary.
namespace ContasRestaurante {

// A whole quantity as two digits ("03"), a fraction (a self-service's kilos) with its decimals.
QString TextoQuantidade(qint64 milesimos);
ReportFormat::Function quantidade();

// Where the item columns print: the description from the group's left, the unit price, " X ",
// the quantity, " = " and the item's total; each value right-aligned in its box.
struct ColunasItem {
    QString descricao, unitario, quantidade, total;
    double xUnitario, xQuantidade, xTotal;
};
// The detail band prints one item (none for an account without items); the group footer the
// sums of the group's quantities and totals, under their columns.
void LinhasDeItens(LayoutLista &layout, const ColunasItem &colunas);

// One value of a totals line: its box and how it reads the report's rows.
struct Total {
    double x;
    double largura;
    std::function<QString(const ReportDataSource &)> texto;
};
// The summary's line: the caption at the left and each total in its box, right-aligned.
void LinhaDeTotais(ReportBand &resumo, const QString &legenda, const QVector<Total> &totais);

} // namespace ContasRestaurante
