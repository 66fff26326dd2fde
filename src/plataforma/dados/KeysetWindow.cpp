#include "KeysetWindow.h"

#include "DataSet.h"
#include "DataSetNavigator.h"
#include "Sql.h"

KeysetWindow::KeysetWindow(DataSet *dataSet, const QString &table, const QString &sortColumn, const QString &keyColumn)
    : m_ds(dataSet), m_table(table), m_sort(sortColumn), m_key(keyColumn)
{
    m_ds->setUpdateTable(m_table);
}

void KeysetWindow::attach(DataSetNavigator *navigator)
{
    navigator->step = [this](int delta) { step(delta); };
}

// The window's rows come ordered; janela_lado is 0 for the row before the place asked for and
// 1 for the rows at or after it, so the cursor goes to the first 1 (or the last row).
bool KeysetWindow::openWindow(const QString &sql, const QVariant &sortValue, const QVariant &key)
{
    if (m_ds->isEditing())
        return false;
    m_ds->setSql(sql);
    m_ds->setParam(QStringLiteral("pordem"), sortValue);
    m_ds->setParam(QStringLiteral("pchave"), key);
    return m_ds->openAt([](const DataSet &ds) {
        const int lado = ds.fieldIndex(QStringLiteral("janela_lado"));
        for (int row = 0; row < ds.recordCount(); ++row)
            if (ds.valueAt(row, lado).toInt() == 1)
                return row;
        return ds.recordCount() - 1;
    });
}

bool KeysetWindow::openFirst()
{
    return openWindow(QStringLiteral("select *, 1 as janela_lado from %1 order by %2, %3 limit 2").arg(m_table, m_sort, m_key), {}, {});
}

bool KeysetWindow::openAround(const QVariant &sortValue, const QVariant &key)
{
    // Two ranges of the index, each read from the place outwards and stopped by its limit.
    const QString sql = QStringLiteral(
        "(select *, 0 as janela_lado from %1 where %2 < :pordem or (%2 = :pordem and %3 < :pchave) order by %2 desc, %3 desc limit 1) "
        "union all "
        "(select *, 1 from %1 where %2 > :pordem or (%2 = :pordem and %3 >= :pchave) order by %2, %3 limit 2) "
        "order by %2, %3").arg(m_table, m_sort, m_key);
    return openWindow(sql, sortValue, key);
}

bool KeysetWindow::openAtKey(const QVariant &key)
{
    SqlQuery q(m_ds->database(), QStringLiteral("select %1 from %2 where %3 = :pchave").arg(m_sort, m_table, m_key));
    q.bind(QStringLiteral("pchave"), key);
    if (q.exec() && q.next())
        return openAround(q.value(0), key);
    return m_ds->isOpen() && !m_ds->isEmpty() ? reopenHere() : openFirst();
}

bool KeysetWindow::reopenHere()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return openFirst();
    return openAround(m_ds->value(m_sort), m_ds->value(m_key));
}

bool KeysetWindow::step(int delta)
{
    const int row = m_ds->recNo() + delta;
    if (!m_ds->isOpen() || m_ds->isEditing() || row < 0 || row >= m_ds->recordCount())
        return false;
    return openAround(m_ds->valueAt(row, m_ds->fieldIndex(m_sort)), m_ds->valueAt(row, m_ds->fieldIndex(m_key)));
}
