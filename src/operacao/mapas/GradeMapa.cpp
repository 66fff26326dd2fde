/*
 * Builds the parts both maps share: a read-only grid bound to a map model and painted by a given
 * delegate, and legend entries that set a small bordered colour sample beside its text.
 */
#include "mapas/GradeMapa.h"

#include "mapas/ModeloMapa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace GradeMapa {

QTableView *cria(const QString &nome, ModeloMapa *modelo, QStyledItemDelegate *desenho, QWidget *pai)
{
    auto *grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    // The grid becomes the delegate's parent, so the delegate is deleted with the grid and the
    // caller can pass a bare new.
    desenho->setParent(grade);
    grade->setItemDelegate(desenho);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setDefaultSectionSize(38);
    return grade;
}

QWidget *itemLegenda(const QPixmap &amostra, const QString &texto)
{
    auto *item = new QWidget;
    auto *linha = new QHBoxLayout(item);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *figura = new QLabel;
    figura->setPixmap(amostra);
    figura->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
    linha->addWidget(figura);
    linha->addWidget(new QLabel(texto));
    return item;
}

QPixmap amostraCor(const QColor &cor)
{
    // A 14-by-14-pixel square filled with the one colour, framed by the legend entry's gray
    // border.
    QPixmap p(14, 14);
    p.fill(cor);
    return p;
}

} // namespace GradeMapa
