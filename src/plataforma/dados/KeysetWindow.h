#pragma once

#include <QString>
#include <QVariant>

class DataSet;
class DataSetNavigator;

// Shows a growing table one row at a time in a data set: the data set holds only the current
// row and its neighbours in the order (sort column, key) of an index, and previous/next read
// the next window. Opening and moving cost the same at any size of the table.
//
// The table and columns come from the code, never from typed text; the sort column must be NOT
// NULL and indexed (InnoDB adds the key to the index, which gives the order of equal names).
// The data set gets the window's statement and writes to the table by its key; its rows carry
// one more column, janela_lado, which is not written.
class KeysetWindow {
public:
    KeysetWindow(DataSet *dataSet, const QString &table, const QString &sortColumn, const QString &keyColumn);

    // Makes the navigator's previous and next move the window.
    void attach(DataSetNavigator *navigator);

    // The first row in the order.
    bool openFirst();
    // The row with this key; when it is gone, the one that follows its place (else the last).
    bool openAtKey(const QVariant &key);
    // The first row at or after these values in the order; the one before when none follows.
    bool openAround(const QVariant &sortValue, const QVariant &key);
    // Again around the current row's place: the row itself, or its follower once it is gone
    // (after a deletion done outside the data set); a new row gets its neighbours.
    bool reopenHere();
    // The neighbour (delta -1 or +1) becomes the current row.
    bool step(int delta);

private:
    bool openWindow(const QString &sql, const QVariant &sortValue, const QVariant &key);

    DataSet *m_ds;
    QString m_table, m_sort, m_key;
};
