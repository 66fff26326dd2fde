/*
 * Adds to the table view a way to commit the open editor, and makes Tab and Shift+Tab stop at the
 * grid's first and last cells.
 */
#include "EditableGrid.h"

#include <QHeaderView>

EditableGrid::EditableGrid(QWidget *parent) : QTableView(parent) {}

void EditableGrid::finishEditing()
{
    if (state() != EditingState)
        return;
    // Only an editor open on the current cell is committed, and the commit comes before closing so
    // its text reaches the model.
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
        const int lastColumn = columns->logicalIndex(columns->count() - columns->hiddenSectionCount() - 1);
        const int firstColumn = columns->logicalIndex(0);
        // No wrapping around: the end of the grid is where Tab lets the focus go on.
        if (cursorAction == MoveNext && current.row() == lastRow && current.column() == lastColumn)
            return {};
        if (cursorAction == MovePrevious && current.row() == 0 && current.column() == firstColumn)
            return {};
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}
