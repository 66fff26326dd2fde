#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class ModeloMapa;
class QStyledItemDelegate;
class QTableView;
class QWidget;

// What the two maps' grids and legends share.
namespace GradeMapa {

// A read-only grid of a map, drawn by desenho (which it takes), without row titles.
QTableView *cria(const QString &nome, ModeloMapa *modelo, QStyledItemDelegate *desenho, QWidget *pai);
// One entry of a legend: a sample and its text.
QWidget *itemLegenda(const QPixmap &amostra, const QString &texto);
QPixmap amostraCor(const QColor &cor);

} // namespace GradeMapa
