/*
 * Creates a named, read-only table view where one whole row is chosen at a time.
 */
#include "GradeSomenteLeitura.h"

#include <QHeaderView>
#include <QTableView>

QTableView *novaGradeSomenteLeitura(QWidget *pai, const QString &nome)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit trigger, neither double-clicking nor typing opens an editor on a cell.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}
