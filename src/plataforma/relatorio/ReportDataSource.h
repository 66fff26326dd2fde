#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataSet;

// The rows a report prints: a query of the program (DataSetSource) or rows held in memory
// (ReportTable). The report moves the current row as it prints; fields read the current row.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual int rowCount() const = 0;
    // -1 when the source has no such column (names match without regard to case).
    virtual int columnIndex(const QString &name) const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // -1 when there is no row.
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;

    QVariant value(int row, const QString &column) const { return value(row, columnIndex(column)); }
    QVariant current(const QString &column) const { return value(currentRow(), column); }
    QVariant current(int column) const { return value(currentRow(), column); }
};

// A DataSet as the rows of a report; printing moves the data set's cursor.
class DataSetSource final : public ReportDataSource {
public:
    explicit DataSetSource(DataSet *dataSet = nullptr) : m_dataSet(dataSet) {}
    void setDataSet(DataSet *dataSet) { m_dataSet = dataSet; }
    DataSet *dataSet() const { return m_dataSet; }

    int rowCount() const override;
    int columnIndex(const QString &name) const override;
    QVariant value(int row, int column) const override;
    int currentRow() const override;
    void setCurrentRow(int row) override;
    using ReportDataSource::value;

private:
    DataSet *m_dataSet;
};

// Rows held in memory: for reports over computed rows, and for samples without a database.
class ReportTable final : public ReportDataSource {
public:
    explicit ReportTable(QStringList columns = {}) : m_columns(std::move(columns)) {}
    void addRow(const QVariantList &values);
    void clear() { m_rows.clear(); m_current = -1; }
    const QStringList &columns() const { return m_columns; }

    int rowCount() const override { return int(m_rows.size()); }
    int columnIndex(const QString &name) const override;
    QVariant value(int row, int column) const override;
    int currentRow() const override { return m_current; }
    void setCurrentRow(int row) override { m_current = row; }
    using ReportDataSource::value;

private:
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    int m_current = -1;
};
