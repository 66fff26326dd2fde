#pragma once

#include <QString>

class QTableView;
class QWidget;

// A read-only grid of whole rows, one chosen at a time, without row numbers, its last column
// taking the room left: how the forms list what they only show.
QTableView *novaGradeSomenteLeitura(QWidget *pai, const QString &nome);
