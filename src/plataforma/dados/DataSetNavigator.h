#pragma once

#include <QWidget>
#include <functional>

class DataSet;
class QToolButton;

// The navigator of a registry: previous, next, insert, delete, post and cancel over one
// data set, enabled by its state; an edit button (hidden unless a registry shows it) starts
// editing the current row. It asks nothing itself; forms hook the data set's events,
// beforeClick runs before a button acts (a grid finishes the cell being typed into) and
// afterClick after it did its work (forms react to "after post" and the like).
class DataSetNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { Prior, Next, Insert, Delete, Post, Cancel, Edit };

    explicit DataSetNavigator(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_ds; }
    QToolButton *button(Button which) const;
    // Does what the button does, as a click would.
    void click(Button which);
    void setEditVisible(bool visible);

    std::function<void(Button)> beforeClick;
    std::function<void(Button)> afterClick;
    // When set, previous and next call it with -1 and +1 instead of moving the data set's
    // cursor: a data set that holds only a window of its table moves the window (KeysetWindow).
    std::function<void(int)> step;

private:
    void updateButtons();

    DataSet *m_ds = nullptr;
    QToolButton *m_buttons[7];
};
