/*
 * Shows a DataSet's rows in a Qt table view, one model column per Column entry naming a field of
 * the data set. Cells are read straight from the data set by row and field name. The model resets
 * only when rowsVersion has moved past the version last shown, and it repaints a single row on
 * rowChanged. attach links the view's current row and the data set's cursor in both directions.
 * When editing is on, setData turns typed text into a value for the column's type and writes it to
 * the field under the cursor.
 */
#include "DataSetModel.h"

#include "DataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

DataSetModel::DataSetModel(DataSet *dataSet, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_ds(dataSet), m_columns(std::move(columns)), m_rowsShown(dataSet->rowsVersion())
{
    // A poll that read the same rows again leaves the grid alone: a reset would measure every
    // cell of a column sized to its contents again and scroll the grid back to its current row.
    connect(m_ds, &DataSet::rowsReset, this, [this] {
        if (m_ds->rowsVersion() == m_rowsShown)
            return;
        beginResetModel();
        m_rowsShown = m_ds->rowsVersion();
        endResetModel();
    });
    connect(m_ds, &DataSet::rowChanged, this, [this](int row) {
        // Every model column of that row is repainted, since any of them may read the field that
        // changed.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetModel::setColumns(QList<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_ds->recordCount(); }
int DataSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column &c = m_columns.at(index.column());
    // Alignment is answered before the role filter, so it also applies to columns that have their
    // own format.
    if (role == Qt::TextAlignmentRole && c.alignment)
        return int(c.alignment.toInt());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int f = m_ds->fieldIndex(c.field);
    const QVariant v = m_ds->valueAt(index.row(), f);
    // A column's format gets the raw value, null included, and its result is shown as it is.
    if (c.format)
        return c.format(v);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: break;
    }
    const ColumnInfo *info = m_ds->columnFor(f);
    // Numbers with decimals read with the Brazilian comma, computed columns of a join too.
    if ((info && info->dataType == QLatin1String("decimal")) || m_ds->fieldType(f).id() == QMetaType::Double)
        return v.toString().replace(u'.', u',');
    return v.toString();
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    return {};
}

DataSetModel *DataSetModel::attach(QTableView *view, DataSet *dataSet, QList<Column> columns)
{
    auto *model = new DataSetModel(dataSet, std::move(columns), view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Every title reads whole; a form may still set its own widths afterwards.
    QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column)
        header->resizeSection(column, qMax(header->defaultSectionSize(), header->sectionSizeHint(column)));
    // The view follows only when the cursor is on a row the model has; the current column is kept,
    // or column 0 when none is current.
    auto syncView = [view, model, dataSet] {
        const int row = dataSet->recNo();
        if (row < 0 || row >= model->rowCount())
            return;
        const QModelIndex current = view->currentIndex();
        if (current.row() != row)
            view->setCurrentIndex(model->index(row, qMax(0, current.column())));
    };
    QObject::connect(dataSet, &DataSet::currentChanged, view, syncView);
    // A reset clears the view's current index, so the cursor's row is set again after each one.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, syncView);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [view, dataSet, syncView](const QModelIndex &current) {
                         // When syncView itself moves the view, the row already matches recNo, so
                         // this returns early and no loop starts.
                         if (!current.isValid() || current.row() == dataSet->recNo())
                             return;
                         dataSet->moveTo(current.row());
                         // A move refused (the row being edited could not be saved) leaves the
                         // highlight on that row, once the click or key has done its selecting.
                         if (current.row() != dataSet->recNo())
                             QMetaObject::invokeMethod(view, syncView, Qt::QueuedConnection);
                     });
    syncView();
    return model;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid() && !m_ds->isReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

std::optional<QVariant> DataSetModel::typedValue(const QString &text, const QString &dataType)
{
    const QString trimmed = text.trimmed();
    // Empty or blank text becomes a null value, which is accepted, not rejected; nullopt means the
    // text could not be read.
    if (trimmed.isEmpty())
        return QVariant();
    static const QStringList integers{"int", "tinyint", "smallint", "mediumint", "bigint"};
    static const QStringList decimals{"decimal", "double", "float"};
    if (integers.contains(dataType)) {
        bool ok = false;
        const qlonglong n = trimmed.toLongLong(&ok);
        // "12a" or "1.5" in an integer column gives nullopt, and setData then refuses the edit.
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    if (decimals.contains(dataType)) {
        QString number = trimmed;
        number.replace(u',', u'.');
        bool ok = false;
        number.toDouble(&ok);
        // The text itself goes on, so a DECIMAL keeps exactly what was typed.
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    // Other types, and a field with no column in the update table (empty type), keep the trimmed
    // text.
    return QVariant(trimmed);
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || role != Qt::EditRole || !index.isValid() || index.column() >= m_columns.size())
        return false;
    const int f = m_ds->fieldIndex(m_columns.at(index.column()).field);
    if (f < 0)
        return false;
    const ColumnInfo *info = m_ds->columnFor(f);
    const std::optional<QVariant> stored = typedValue(value.toString(), info ? info->dataType : QString());
    if (!stored)
        return false;
    // The cursor moves first; if the move is refused, nothing is written.
    if (index.row() != m_ds->recNo() && !m_ds->moveTo(index.row()))
        return false;
    // setValue puts a browsing data set into edit mode before storing the value.
    m_ds->field(f).setValue(*stored);
    return true;
}
