#pragma once

#include "LostCommit.h"
#include "Money.h"
#include "Sql.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class DataSet;

// Thrown by an event handler to stop the operation under way without a message
// (the handler has already told the user, or nothing needs telling).
struct Abort {};

enum class DataSetState { Inactive, Browse, Edit, Insert };
// What a post or delete error handler decides: Fail shows the error, Abort drops it silently.
enum class ErrorAction { Fail, Abort };

// What the data set knows of a column of its update table.
struct ColumnInfo {
    QString name;
    QString dataType;      // "varchar", "decimal", "date", ...
    int maxLength = 0;     // characters of a text column, 0 otherwise
    int precision = 0;     // digits of a DECIMAL column, 0 otherwise
    int scale = 0;         // of those, the decimals
    bool nullable = true;
    bool hasDefault = false;
    bool autoIncrement = false;
    bool primaryKey = false;
};

// A handle on one column of the current row.
class Field {
public:
    Field(DataSet *dataSet, int index) : m_ds(dataSet), m_index(index) {}

    bool isValid() const { return m_index >= 0; }
    int index() const { return m_index; }
    QString name() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Money asMoney() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    // Text for a grid or a label: dates as dd/mm/yyyy, decimals with a comma.
    QString displayText() const;

    // Puts the data set in edit mode first when it is browsing. An empty text is stored as NULL.
    void setValue(const QVariant &value);
    void setMoney(Money value) { setValue(value.toVariant()); }
    void clear() { setValue(QVariant()); }

    int size() const;        // characters a text column holds; 0 when unknown or not text
    bool required() const;   // NOT NULL without a default in the update table
    const ColumnInfo *column() const;

private:
    DataSet *m_ds;
    int m_index;
};

// Rows of one statement held in memory with a cursor, in the states browse / edit / insert,
// writing back to one table by its key (found from the statement or set with setUpdateTable).
// Forms hook the events below; a hook may throw Abort to stop the operation.
class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet &)>;
    using ErrorEvent = std::function<void(DataSet &, const DatabaseError &, ErrorAction &)>;

    explicit DataSet(QSqlDatabase db, const QString &sql = {}, QObject *parent = nullptr);

    QSqlDatabase database() const { return m_db; }
    void setDatabase(QSqlDatabase db) { m_db = db; }
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    // The table that post and delete write to, and its key columns (empty: the table's primary key).
    void setUpdateTable(const QString &table, const QStringList &keyFields = {});
    QString updateTable() const { return m_table; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    bool open();
    // Opens, or reads again when it is open and browsing, with the cursor on the row startRow
    // picks from the rows read (clamped to them; NoRow leaves rows shown and none current), before
    // any signal: the form shows that row once.
    static constexpr int NoRow = -1;
    bool openAt(const std::function<int(const DataSet &)> &startRow);
    // Where openAtKey puts the cursor when the key asked for is not among the rows read.
    enum class WhenAbsent { FirstRow, LastRow, NoRow };
    // Opens, or reads again in place, with the cursor on the row whose keyField holds key: a list
    // read again keeps the row the user is on, whatever rows came or went around it. A key no
    // longer read goes where whenAbsent says; no key at all (nothing was current) goes to the
    // first row, or to the last with LastRow.
    bool openAtKey(const QString &keyField, const QVariant &key, WhenAbsent whenAbsent = WhenAbsent::FirstRow);
    // For openAt: the current row found again by its key among the rows read then, also after
    // other reads in between. With NoRow a data set whose rows have none current stays on none.
    std::function<int(const DataSet &)> keptRow(const QString &keyField, WhenAbsent whenAbsent = WhenAbsent::FirstRow) const;
    bool reopenKeepingRow(const QString &keyField, WhenAbsent whenAbsent = WhenAbsent::FirstRow)
    {
        return openAt(keptRow(keyField, whenAbsent));
    }
    // keyField of the current row; invalid when the data set is closed, empty or on no row.
    QVariant currentKey(const QString &keyField) const;
    bool openSql(const QString &sql) { close(); setSql(sql); return open(); }
    void close();
    bool isOpen() const { return m_state != DataSetState::Inactive; }
    // Runs the statement again, keeping the cursor on the same key when it still exists.
    bool refresh();

    DataSetState state() const { return m_state; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    int recordCount() const { return int(m_rows.size()); }
    // Goes up whenever the rows are replaced, added or taken away. A poll that reads the very
    // rows the data set holds leaves it as it is, so a grid showing them keeps its layout,
    // scroll and selection instead of being rebuilt.
    quint64 rowsVersion() const { return m_rowsVersion; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recNo() const { return m_row; }  // 0-based; -1 when empty or no row is current
    bool hasCurrentRow() const { return m_row >= 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);
    bool locate(const QString &fieldName, const QVariant &value, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

    int fieldCount() const { return m_record.count(); }
    // The driver's type of a field of the result (DECIMAL columns report Double).
    QMetaType fieldType(int index) const { return m_record.field(index).metaType(); }
    int fieldIndex(const QString &name) const;
    QStringList fieldNames() const;
    Field field(const QString &name);
    Field field(int index) { return Field(this, index); }
    QVariant valueAt(int row, int column) const;
    QVariant value(const QString &name) const;

    bool append();
    bool insert() { return append(); }
    bool edit();
    bool post();
    void cancel();
    bool remove();
    // Posts a pending edit or insert; true when the data set is browsing afterwards.
    bool checkBrowseMode();
    // A save whose COMMIT reply was lost while the server could not be asked whether it was
    // written: the row stays as typed, and the next post asks first (written, it is shown as
    // saved and not written again).
    bool hasUnsettledWrite() const { return m_unsettled.has_value(); }

    // What a box bound to a field does before every post, whichever way the post is asked for:
    // it writes the value the box shows to its field, or tells the user why it cannot (a date
    // half typed) and returns false, which stops the post with nothing written and the row
    // still being edited. The step goes with the box.
    void commitBeforePost(QObject *box, std::function<bool()> commit);

    DatabaseError lastError() const { return m_error; }
    const QVector<ColumnInfo> &columns() const { return m_columns; }
    const ColumnInfo *columnFor(int fieldIndex) const;

    Event beforeOpen, afterOpen, afterClose, beforeInsert, afterInsert, beforeEdit, afterEdit,
        beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete, afterScroll;
    ErrorEvent onPostError, onEditError, onDeleteError;
    // A row saved with the rows that go with it (an expense and its payment, an invoice and its
    // payable): the steps (when set) and the row's write are one operation of Transaction::run,
    // run again whole after a deadlock or lock wait, each attempt from the row as typed. The row is browsed, and afterPost runs, only when the operation committed; otherwise
    // it stays in its edit exactly as typed. A step returns an error, or throws Abort after telling
    // the user; the error goes to onPostError after the rollback.
    using WriteStep = std::function<DatabaseError(DataSet &)>;
    WriteStep beforeWrite, afterWrite;
    // The same for a row deleted with the rows that go with it: the steps and the row's delete
    // are one operation of Transaction::run. The row leaves the list, and afterDelete runs, only
    // when it committed; otherwise the row stays shown. Runs after beforeDelete (confirmation).
    WriteStep beforeRemove, afterRemove;

    // The columns of a table as the server describes them (cached per connection and table).
    static QVector<ColumnInfo> describeTable(QSqlDatabase db, const QString &table);
    static void forgetTableDescriptions();
    // The text the suite shows for a database error nobody handled, in the user's words alone:
    // what happened and what the server kept of the operation (ServerFailureWords).
    static QString errorText(const DatabaseError &error);
    // The error of an operation that was rolled back: the same words.
    static QString rolledBackText(const DatabaseError &error);

signals:
    void stateChanged();
    void currentChanged();
    void rowsReset();
    void rowChanged(int row);
    void fieldChanged(int fieldIndex);

private:
    friend class Field;
    void setFieldValue(int index, const QVariant &value);
    DatabaseError writeRow();
    DatabaseError writeWithSteps();
    void finishPost();
    LostCommit::Outcome settleUnsettledWrite();
    DatabaseError deleteRow(const QStringList &keys);
    DatabaseError runWithSteps(const WriteStep &before, const std::function<DatabaseError()> &statement, const WriteStep &after);
    bool runHook(const Event &hook);
    void rowsReplaced();
    bool commitBoxes();
    bool handleError(const ErrorEvent &handler, const DatabaseError &error);
    void setState(DataSetState state);
    void scrolled();
    QStringList keyColumns() const;
    DatabaseError refetchRow(int row);
    std::optional<DatabaseError> missingRequiredValue() const;
    QString columnNameInTable(int fieldIndex) const;
    void detectUpdateTable();

    QSqlDatabase m_db;
    QString m_sql;
    QHash<QString, QVariant> m_params;  // lower-case names
    QString m_table;
    QStringList m_keyFields;
    bool m_readOnly = false;
    bool m_tableFromSql = true;
    QString m_tableReadFrom;  // the statement m_table was last found in

    QSqlRecord m_record;
    QVector<ColumnInfo> m_columns;       // of the update table
    QVector<int> m_columnOfField;        // field index -> index in m_columns, -1 when not a table column
    QVector<QVector<QVariant>> m_rows;
    quint64 m_rowsVersion = 0;
    QVector<QVariant> m_saved;           // the row as it was before edit
    QVector<bool> m_changed;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    DatabaseError m_error;
    struct BoxCommit {
        QPointer<QObject> box;
        std::function<bool()> commit;
    };
    QVector<BoxCommit> m_boxCommits;
    struct UnsettledWrite {
        quint64 operation;
        QVector<QVariant> written;  // the row as the save left it
        QVector<QVariant> typed;    // as it was typed for that save
    };
    std::optional<UnsettledWrite> m_unsettled;
    // A deletion whose COMMIT got no reply while the server stayed out of reach: deleting the
    // same row again asks the server first.
    struct UnsettledDelete {
        quint64 operation;
        QVector<QVariant> keys;  // the deleted row's key values
    };
    std::optional<UnsettledDelete> m_unsettledDelete;
    QVector<QVariant> currentKeyValues(const QStringList &keys) const;
    void dropCurrentRow();
};
