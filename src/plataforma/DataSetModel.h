#pragma once

#include <QAbstractTableModel>
#include <functional>

class DataSet;
class QTableView;

// A grid over a data set: chosen columns with their titles, the current row kept in step
// with the view's selection in both directions.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        std::function<QString(const QVariant &)> format;  // empty: the field's display text
    };

    DataSetModel(DataSet *dataSet, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    DataSet *dataSet() const { return m_ds; }
    void setColumns(QList<Column> columns);
    const QList<Column> &columns() const { return m_columns; }

    // Shows the data set in the view and keeps cursor and selection together.
    static DataSetModel *attach(QTableView *view, DataSet *dataSet, QList<Column> columns);

private:
    DataSet *m_ds;
    QList<Column> m_columns;
};
