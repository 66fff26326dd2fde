#pragma once

#include <QTableView>

// A grid the user types rows into (a DataSetModel made editable). Tab and Shift+Tab go through
// the cells row by row and stop at the grid's ends: Tab in the last cell of the last row (a new
// row being typed) leaves the cell there instead of wrapping to the first row, where the next
// keys would change another row.
class EditableGrid : public QTableView {
    Q_OBJECT
public:
    explicit EditableGrid(QWidget *parent = nullptr);

    // The cell being typed into gives its text to the row and closes, as leaving it would: run it
    // before a button that does not take the focus (the navigator's) acts on the rows.
    void finishEditing();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};
