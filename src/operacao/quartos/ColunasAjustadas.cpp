#include "quartos/ColunasAjustadas.h"

#include <QHeaderView>
#include <QTableView>

ColunasAjustadas::ColunasAjustadas(QTableView *grade) : QObject(grade), grade(grade)
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    cabecalho->setStretchLastSection(true);
    // Any width set outside the sizing here is the person's, but the last column's, which the
    // header stretches over what is left whenever the grid changes its width.
    connect(cabecalho, &QHeaderView::sectionResized, this, [this, cabecalho](int coluna) {
        if (!ajustando && cabecalho->visualIndex(coluna) != cabecalho->count() - 1)
            arrastadas.insert(coluna);
    });
    if (QAbstractItemModel *modelo = grade->model())
        connect(modelo, &QAbstractItemModel::modelReset, this, &ColunasAjustadas::ajusta);
}

void ColunasAjustadas::ajusta()
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    if (cabecalho->count() == 0)
        return;
    ajustando = true;
    for (int coluna = 0; coluna < cabecalho->count(); ++coluna)
        if (!arrastadas.contains(coluna))
            grade->resizeColumnToContents(coluna);
    // Sizing the last column to its contents leaves it at that width: the header stretches it
    // again over the rest of the grid, never narrower than its contents.
    const int ultima = cabecalho->logicalIndex(cabecalho->count() - 1);
    const int conteudo = cabecalho->sectionSize(ultima);
    cabecalho->setStretchLastSection(false);
    cabecalho->setStretchLastSection(true);
    if (cabecalho->sectionSize(ultima) < conteudo)
        cabecalho->resizeSection(ultima, conteudo);
    ajustando = false;
}
