/*
 * Adapts a DataSet and an in-memory list of rows to the report's row interface. DataSetSource
 * reports no rows and no columns while its data set is missing or closed, and it moves the data
 * set's cursor only when the row actually changes. ReportTable keeps its rows together with a
 * current-row index.
 */
#include "ReportDataSource.h"

#include "DataSet.h"

int DataSetSource::rowCount() const { return m_dataSet && m_dataSet->isOpen() ? m_dataSet->recordCount() : 0; }

int DataSetSource::columnIndex(const QString &name) const
{
    return m_dataSet && m_dataSet->isOpen() ? m_dataSet->fieldIndex(name) : -1;
}

QVariant DataSetSource::value(int row, int column) const
{
    // rowCount() is checked first, which guarantees that the data set exists and is open before
    // fieldCount is read.
    if (row < 0 || column < 0 || row >= rowCount() || column >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->valueAt(row, column);
}

int DataSetSource::currentRow() const { return rowCount() > 0 ? m_dataSet->recNo() : -1; }

void DataSetSource::setCurrentRow(int row)
{
    if (row >= 0 && row < rowCount() && row != m_dataSet->recNo())
        m_dataSet->moveTo(row);
}

void ReportTable::addRow(const QVariantList &values)
{
    m_rows.append(values);
    if (m_current < 0)
        m_current = 0;
}

int ReportTable::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}
