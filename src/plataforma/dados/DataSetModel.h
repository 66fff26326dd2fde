#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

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
        Qt::Alignment alignment = {};                     // empty: the view's default
    };

    DataSetModel(DataSet *dataSet, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A grid the user types into (off by default): a typed cell goes into its field, moving the
    // data set to that row first (which saves a pending edit of another row, as a grid does).
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // What a typed text stores in a column of the given type: empty is NULL, numbers are read
    // with the comma or the point; nullopt when a numeric column gets something else.
    static std::optional<QVariant> typedValue(const QString &text, const QString &dataType);

    DataSet *dataSet() const { return m_ds; }
    void setColumns(QList<Column> columns);
    const QList<Column> &columns() const { return m_columns; }

    // Shows the data set in the view and keeps cursor and selection together.
    static DataSetModel *attach(QTableView *view, DataSet *dataSet, QList<Column> columns);

private:
    DataSet *m_ds;
    QList<Column> m_columns;
    quint64 m_rowsShown;  // the data set's rowsVersion the view was last reset to
    bool m_editable = false;
};
