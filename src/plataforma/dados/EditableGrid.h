#pragma once

#include <QTableView>

// A grid the user types rows into (a DataSetModel made editable). Tab and Shift+Tab go through
// the cells row by row, and leaving a row saves it, as moving to another row does. At the
// grid's ends Tab stops instead of wrapping around: Tab out of the last cell of the last row (a
// new row being typed) saves that row and stays on it, where the first row's cells would take
// the next keys.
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
