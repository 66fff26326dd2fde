/*
 * A table view whose Tab and Shift+Tab stop at the grid's first and last cells instead of
 * wrapping. Tabbing out of the last cell saves a row the data set is editing.
 */
#include "EditableGrid.h"

#include "DataSet.h"
#include "DataSetModel.h"

#include <QHeaderView>

EditableGrid::EditableGrid(QWidget *parent) : QTableView(parent) {}

void EditableGrid::finishEditing()
{
    // Only EditingState has an open editor to commit; in any other state this does nothing.
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex EditableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && model() && (cursorAction == MoveNext || cursorAction == MovePrevious)) {
        const QHeaderView *columns = horizontalHeader();
        const int lastRow = model()->rowCount() - 1;
        // Takes the last visible visual position and maps it to its logical column. For example, 5
        // sections with 1 hidden give position 3.
        const int lastColumn = columns->logicalIndex(columns->count() - columns->hiddenSectionCount() - 1);
        const int firstColumn = columns->logicalIndex(0);
        // No wrapping around: the row typed last is saved where it is.
        if (cursorAction == MoveNext && current.row() == lastRow && current.column() == lastColumn) {
            if (auto *rows = qobject_cast<DataSetModel *>(model()); rows && rows->dataSet()->isEditing())
                rows->dataSet()->post();
            // An invalid index leaves the current cell where it is.
            return {};
        }
        if (cursorAction == MovePrevious && current.row() == 0 && current.column() == firstColumn)
            return {};
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}
