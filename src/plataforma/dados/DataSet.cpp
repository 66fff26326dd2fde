#include "DataSet.h"
#include "Refusal.h"
#include "ServerFailureWords.h"

#include "UndecidedOperation.h"
#include "Messages.h"

#include <QRegularExpression>
#include <QSqlField>
#include <utility>

// ---------------------------------------------------------------- Field

QString Field::name() const { return isValid() ? m_ds->m_record.fieldName(m_index) : QString(); }

QVariant Field::value() const
{
    if (!isValid() || m_ds->m_row < 0)
        return {};
    return m_ds->m_rows.at(m_ds->m_row).at(m_index);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int Field::asInteger() const { return value().toInt(); }
qint64 Field::asLargeInt() const { return value().toLongLong(); }
double Field::asFloat() const { return value().toDouble(); }
Money Field::asMoney() const { return Money::fromVariant(value()); }

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString Field::displayText() const
{
    const ColumnInfo *c = column();
    const QVariant v = value();
    if (v.isNull())
        return {};
    const bool decimal = (c && (c->dataType == QLatin1String("decimal") || c->dataType == QLatin1String("double")
                                || c->dataType == QLatin1String("float")))
        || v.typeId() == QMetaType::Double;
    if (decimal)
        return v.toString().replace(u'.', u',');
    return asString();
}

void Field::setValue(const QVariant &v)
{
    if (isValid())
        m_ds->setFieldValue(m_index, v);
}

const ColumnInfo *Field::column() const { return isValid() ? m_ds->columnFor(m_index) : nullptr; }
int Field::size() const
{
    const ColumnInfo *c = column();
    return c ? c->maxLength : 0;
}
bool Field::required() const
{
    const ColumnInfo *c = column();
    return c && !c->nullable && !c->hasDefault && !c->autoIncrement;
}

// ---------------------------------------------------------------- DataSet

namespace {
// The answer to a save left without the server's answer, once the server gives it.
QString savedAfterAllText() { return QStringLiteral("A gravação que ficou sem resposta do servidor foi feita: o registro já está gravado."); }
QString notSavedText() { return QStringLiteral("A gravação que ficou sem resposta do servidor não foi feita: nada foi gravado."); }

// An insert cancelled while its save was undecided keeps its question in the data set's
// unsettled write, without the row as typed (it left the list).
template <typename Unsettled> bool isCancelledInsert(const std::optional<Unsettled> &unsettled)
{
    return unsettled && unsettled->typed.isEmpty();
}

QHash<QString, QVector<ColumnInfo>> &descriptionCache()
{
    static QHash<QString, QVector<ColumnInfo>> cache;
    return cache;
}

bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}
}

DataSet::DataSet(QSqlDatabase db, const QString &sql, QObject *parent) : QObject(parent), m_db(db)
{
    setSql(sql);
}

void DataSet::setSql(const QString &sql)
{
    m_sql = sql;
    m_tableReadFrom.clear();
    if (m_tableFromSql)
        m_table.clear();
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    QString key = name.toLower();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    m_params.insert(key, value);
}

QVariant DataSet::param(const QString &name) const { return m_params.value(name.toLower()); }

void DataSet::setUpdateTable(const QString &table, const QStringList &keyFields)
{
    m_table = table.toLower();
    m_keyFields = keyFields;
    m_tableFromSql = table.isEmpty();
    m_tableReadFrom.clear();
}

void DataSet::detectUpdateTable()
{
    // A polled list opens every few seconds on the same statement: it is read once.
    if (!m_tableFromSql || (!m_tableReadFrom.isNull() && m_tableReadFrom == m_sql))
        return;
    m_tableReadFrom = m_sql;
    // "select ... from <one table> [where|order|group|limit ...]": anything with a join or a
    // second table is read-only unless the form names its update table.
    static const QRegularExpression single(
        QStringLiteral("^\\s*select\\s.+?\\sfrom\\s+`?([A-Za-z_][A-Za-z0-9_]*)`?(?:\\s+(?!where\\b|order\\b|group\\b|limit\\b|for\\b)[A-Za-z_][A-Za-z0-9_]*)?\\s*(?:(?:where|order|group|limit|for)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Compiled once: a data set opens on every poll.
    static const QRegularExpression join(QStringLiteral("\\bjoin\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = single.match(m_sql);
    m_table = (m.hasMatch() && !m_sql.contains(join)) ? m.captured(1).toLower() : QString();
}

QVector<ColumnInfo> DataSet::describeTable(QSqlDatabase db, const QString &table)
{
    const QString cacheKey = db.connectionName() + u'/' + db.databaseName() + u'/' + table.toLower();
    auto it = descriptionCache().constFind(cacheKey);
    if (it != descriptionCache().constEnd())
        return *it;
    QVector<ColumnInfo> columns;
    SqlQuery q(db, QStringLiteral(
                       "select column_name, data_type, character_maximum_length, is_nullable, column_default, extra, column_key, "
                       "numeric_precision, numeric_scale "
                       "from information_schema.columns where table_schema = database() and table_name = :table "
                       "order by ordinal_position"));
    q.bind(QStringLiteral("table"), table.toLower());
    if (!q.exec())
        return columns;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString();
        c.dataType = q.value(1).toString().toLower();
        c.maxLength = (c.dataType == QLatin1String("varchar") || c.dataType == QLatin1String("char")) ? q.value(2).toInt() : 0;
        c.nullable = q.value(3).toString() == QLatin1String("YES");
        c.hasDefault = !q.value(4).isNull() && q.value(4).toString() != QLatin1String("NULL");
        c.autoIncrement = q.value(5).toString().contains(QLatin1String("auto_increment"));
        c.primaryKey = q.value(6).toString() == QLatin1String("PRI");
        if (c.dataType == QLatin1String("decimal")) {
            c.precision = q.value(7).toInt();
            c.scale = q.value(8).toInt();
        }
        columns.append(c);
    }
    descriptionCache().insert(cacheKey, columns);
    return columns;
}

void DataSet::forgetTableDescriptions() { descriptionCache().clear(); }

QString DataSet::errorText(const DatabaseError &e)
{
    if (Sql::isToldInUsersWords(e))
        return e.message;
    return ServerFailureWords::of(e);
}

QString DataSet::rolledBackText(const DatabaseError &e) { return errorText(e); }

bool DataSet::runHook(const Event &hook)
{
    if (!hook)
        return true;
    try {
        hook(*this);
    } catch (const Abort &) {
        return false;
    }
    return true;
}

void DataSet::commitBeforePost(QObject *box, std::function<bool()> commit)
{
    m_boxCommits.append({box, std::move(commit)});
}

bool DataSet::commitBoxes()
{
    m_boxCommits.removeIf([](const BoxCommit &c) { return c.box.isNull(); });
    // A copy: a refusal's message box runs events, and a box may be bound meanwhile.
    const QVector<BoxCommit> commits = m_boxCommits;
    for (const BoxCommit &c : commits)
        if (c.box && !c.commit())
            return false;
    return true;
}

bool DataSet::handleError(const ErrorEvent &handler, const DatabaseError &error)
{
    m_error = error;
    ErrorAction action = ErrorAction::Fail;
    if (handler) {
        try {
            handler(*this, error, action);
        } catch (const Abort &) {
            action = ErrorAction::Abort;
        }
    }
    if (action == ErrorAction::Fail)
        Messages::error(error.requiredField ? error.message : errorText(error));
    return false;
}

void DataSet::rowsReplaced()
{
    ++m_rowsVersion;
    emit rowsReset();
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void DataSet::scrolled()
{
    emit currentChanged();
    runHook(afterScroll);
}

namespace {
bool sameFieldNames(const QSqlRecord &a, const QSqlRecord &b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (a.fieldName(i) != b.fieldName(i))
            return false;
    return true;
}

} // namespace

bool DataSet::open() { return isOpen() || openAt({}); }

bool DataSet::openAt(const std::function<int(const DataSet &)> &startRow)
{
    // An open data set reads its statement again in place: its widgets see the new rows once,
    // never an empty closed state in between.
    if (isEditing())
        return false;
    if (!runHook(beforeOpen))
        return false;
    // An insert cancelled while its save was undecided: the rows read show it when it was written.
    if (isCancelledInsert(m_unsettled)) {
        switch (LostCommit::settle(m_db, m_unsettled->operation)) {
        case LostCommit::Outcome::Written:
            m_unsettled.reset();
            Messages::information(savedAfterAllText());
            break;
        case LostCommit::Outcome::NotWritten:
            m_unsettled.reset();
            Messages::information(notSavedText());
            break;
        case LostCommit::Outcome::Unknown:
            break;
        }
    }
    detectUpdateTable();
    SqlQuery q(m_db, m_sql);
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        m_error = q.error();
        Messages::error(errorText(m_error));
        return false;
    }
    m_error = {};
    const QSqlRecord record = q.record();
    const int n = record.count();
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        rows.append(std::move(row));
    }
    const bool sameRows = isOpen() && sameFieldNames(record, m_record) && rows == m_rows;
    m_record = record;
    m_rows = std::move(rows);
    m_columns = m_table.isEmpty() ? QVector<ColumnInfo>() : describeTable(m_db, m_table);
    m_columnOfField.fill(-1, n);
    for (int i = 0; i < n; ++i) {
        const QString name = m_record.fieldName(i);
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
                m_columnOfField[i] = c;
    }
    m_row = m_rows.isEmpty() ? NoRow : (startRow ? qBound(NoRow, startRow(*this), int(m_rows.size()) - 1) : 0);
    m_bof = m_row <= 0;
    m_eof = m_rows.isEmpty();
    m_state = DataSetState::Browse;
    emit stateChanged();
    if (!sameRows)
        ++m_rowsVersion;
    emit rowsReset();
    scrolled();
    runHook(afterOpen);
    return true;
}

namespace {
int rowOfKey(const DataSet &read, const QString &keyField, const QVariant &key, DataSet::WhenAbsent whenAbsent)
{
    const bool noKey = !key.isValid() || key.isNull();
    const int column = read.fieldIndex(keyField);
    // Keys compare as text: the same number read as int or as bigint is the same row.
    for (int row = 0; !noKey && column >= 0 && row < read.recordCount(); ++row)
        if (read.valueAt(row, column).toString() == key.toString())
            return row;
    if (whenAbsent == DataSet::WhenAbsent::LastRow)
        return read.recordCount() - 1;
    return whenAbsent == DataSet::WhenAbsent::NoRow && !noKey ? DataSet::NoRow : 0;
}
} // namespace

bool DataSet::openAtKey(const QString &keyField, const QVariant &key, WhenAbsent whenAbsent)
{
    return openAt([&](const DataSet &read) { return rowOfKey(read, keyField, key, whenAbsent); });
}

std::function<int(const DataSet &)> DataSet::keptRow(const QString &keyField, WhenAbsent whenAbsent) const
{
    if (whenAbsent == WhenAbsent::NoRow && !m_rows.isEmpty() && m_row < 0)
        return [](const DataSet &) { return NoRow; };
    return [keyField, key = currentKey(keyField), whenAbsent](const DataSet &read) { return rowOfKey(read, keyField, key, whenAbsent); };
}

QVariant DataSet::currentKey(const QString &keyField) const
{
    if (!isOpen() || m_row < 0)
        return {};
    return value(keyField);
}

void DataSet::close()
{
    if (!isOpen())
        return;
    m_rows.clear();
    m_record.clear();
    m_row = -1;
    m_eof = m_bof = true;
    setState(DataSetState::Inactive);
    rowsReplaced();
    runHook(afterClose);
}

QStringList DataSet::keyColumns() const
{
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    QStringList keys;
    for (const ColumnInfo &c : m_columns)
        if (c.primaryKey)
            keys << c.name;
    return keys;
}

bool DataSet::refresh()
{
    if (!isOpen())
        return open();
    if (!checkBrowseMode())
        return false;
    QVector<QPair<QString, QVariant>> key;
    if (m_row >= 0)
        for (const QString &k : keyColumns())
            key.append({k, value(k)});
    const int oldRow = m_row;
    m_state = DataSetState::Inactive;
    m_rows.clear();
    if (!open())
        return false;
    if (!key.isEmpty()) {
        for (int r = 0; r < m_rows.size(); ++r) {
            bool same = true;
            for (const auto &[name, v] : key)
                same = same && valueAt(r, fieldIndex(name)) == v;
            if (same) {
                moveTo(r);
                return true;
            }
        }
    }
    if (oldRow >= 0 && !m_rows.isEmpty())
        moveTo(qMin(oldRow, int(m_rows.size()) - 1));
    return true;
}

void DataSet::first() { moveTo(0); m_bof = true; }
void DataSet::last() { moveTo(int(m_rows.size()) - 1); m_eof = true; }

void DataSet::next()
{
    if (!checkBrowseMode())
        return;
    if (m_row + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    moveTo(m_row + 1);
}

void DataSet::prior()
{
    if (!checkBrowseMode())
        return;
    if (m_row <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_row - 1);
}

bool DataSet::moveTo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (!checkBrowseMode())
        return false;
    m_eof = m_bof = false;
    if (row == m_row)
        return true;
    m_row = row;
    scrolled();
    return true;
}

bool DataSet::locate(const QString &fieldName, const QVariant &value, Qt::CaseSensitivity cs)
{
    const int f = fieldIndex(fieldName);
    if (f < 0)
        return false;
    const QString wanted = value.toString();
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant &v = m_rows[r][f];
        if (!v.isNull() && v.toString().compare(wanted, cs) == 0)
            return moveTo(r);
    }
    return false;
}

int DataSet::fieldIndex(const QString &name) const
{
    // Looked up for every cell a grid draws: QSqlRecord::fieldName(i) builds a spare empty field
    // on each call, indexOf reads the fields in place (and knows no other rule for a plain name).
    if (!name.contains(u'.'))
        return m_record.indexOf(name);
    for (int i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_record.count(); ++i)
        names << m_record.fieldName(i);
    return names;
}

Field DataSet::field(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0 && isOpen())
        qWarning("DataSet: no field %s in \"%s\"", qPrintable(name), qPrintable(m_sql.simplified().left(80)));
    return Field(this, i);
}

QVariant DataSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_record.count())
        return {};
    return m_rows[row][column];
}

QVariant DataSet::value(const QString &name) const { return valueAt(m_row, fieldIndex(name)); }

const ColumnInfo *DataSet::columnFor(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= m_columnOfField.size() || m_columnOfField[fieldIndex] < 0)
        return nullptr;
    return &m_columns[m_columnOfField[fieldIndex]];
}

QString DataSet::columnNameInTable(int fieldIndex) const
{
    const ColumnInfo *c = columnFor(fieldIndex);
    return c ? c->name : QString();
}

void DataSet::setFieldValue(int index, const QVariant &value)
{
    if (m_state == DataSetState::Browse && !edit())
        return;
    if (!isEditing() || m_row < 0)
        return;
    QVariant v = value;
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        v = QVariant();
    QVariant &slot = m_rows[m_row][index];
    if (slot == v && slot.isNull() == v.isNull())
        return;
    slot = v;
    m_changed[index] = true;
    emit rowChanged(m_row);
    emit fieldChanged(index);
}

bool DataSet::append()
{
    if (!isOpen() || m_readOnly)
        return false;
    if (!checkBrowseMode())
        return false;
    if (!runHook(beforeInsert))
        return false;
    m_saved.clear();
    m_rows.append(QVector<QVariant>(m_record.count()));
    m_changed.fill(false, m_record.count());
    m_row = int(m_rows.size()) - 1;
    m_eof = m_bof = false;
    m_state = DataSetState::Insert;
    rowsReplaced();
    emit stateChanged();
    emit currentChanged();
    runHook(afterInsert);
    return true;
}

bool DataSet::edit()
{
    if (isEditing())
        return true;
    if (!isOpen() || m_readOnly || m_row < 0)
        return false;
    if (!runHook(beforeEdit))
        return false;
    m_saved = m_rows[m_row];
    m_changed.fill(false, m_record.count());
    setState(DataSetState::Edit);
    runHook(afterEdit);
    return true;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (!runHook(beforeCancel))
        return;
    // A save whose outcome is not known is not forgotten by cancelling it: written, the row stays
    // as that save left it; not written, the person hears so; still unknown, an insert's question
    // is kept and asked at the next read or save.
    if (m_unsettled && !isCancelledInsert(m_unsettled)) {
        m_rows[m_row] = m_unsettled->typed;  // what was typed since goes with the cancel
        switch (LostCommit::settle(m_db, m_unsettled->operation)) {
        case LostCommit::Outcome::Written:
            settleUnsettledWrite();
            return;
        case LostCommit::Outcome::NotWritten:
            m_unsettled.reset();
            Messages::information(notSavedText());
            break;
        case LostCommit::Outcome::Unknown:
            if (m_state == DataSetState::Insert)
                m_unsettled->typed.clear();
            else
                m_unsettled.reset();
            break;
        }
        emit stateChanged();
    }
    if (m_state == DataSetState::Insert) {
        m_rows.removeAt(m_row);
        m_row = qMin(m_row, int(m_rows.size()) - 1);
        m_eof = m_bof = m_rows.isEmpty();
        m_state = DataSetState::Browse;
        rowsReplaced();
        emit stateChanged();
        emit currentChanged();
    } else {
        m_rows[m_row] = m_saved;
        m_state = DataSetState::Browse;
        emit rowChanged(m_row);
        emit stateChanged();
        emit currentChanged();
    }
    runHook(afterCancel);
}

std::optional<DatabaseError> DataSet::missingRequiredValue() const
{
    for (int i = 0; i < m_record.count(); ++i) {
        const ColumnInfo *c = columnFor(i);
        if (c && !c->nullable && !c->hasDefault && !c->autoIncrement && isEmptyValue(m_rows[m_row][i])
            && !(c->dataType == QLatin1String("varchar") && m_rows[m_row][i].typeId() == QMetaType::QString
                 && !m_rows[m_row][i].isNull()))
            return DatabaseError::missingValue(m_record.fieldName(i));
    }
    return std::nullopt;
}

namespace {
// The code of a save or delete a step stopped after telling the user: nothing more is shown.
const QString toldAlready = QStringLiteral("abort");

// A post or delete that reached no row: another workstation deleted the row (or changed its key).
DatabaseError rowGone()
{
    return Refusal::of(QStringLiteral("O registro não existe mais: foi excluído ou alterado por outra estação."));
}

// Why a write whose lost reply could not be asked about stays undecided: the server out of reach
// has its own words; anything else that kept the answer away reads as the uncertain loss.
DatabaseError stillUndecided(const DatabaseError &failure)
{
    if (Sql::isConnectionLost(failure) || failure.message == Sql::serverUnreachableText())
        return failure;
    return DatabaseError{QStringLiteral("2013"), Sql::connectionLostUncertainText(), failure.message};
}
}

bool DataSet::post()
{
    if (!isEditing())
        return m_state == DataSetState::Browse;
    // The row takes what its boxes show now, before the form's own checks read it.
    if (!commitBoxes())
        return false;
    // A save whose outcome was not known is asked about before anything else: written, it is not
    // written again (nor asked about again by the form's checks).
    if (m_unsettled) {
        switch (settleUnsettledWrite()) {
        case LostCommit::Outcome::Unknown: return false;
        case LostCommit::Outcome::Written: return true;
        case LostCommit::Outcome::NotWritten: break;  // written now (an update when the row was written before)
        }
    }
    if (!runHook(beforePost))
        return false;
    if (m_table.isEmpty()) {
        return handleError(onPostError, Refusal::of(QStringLiteral("Este conjunto de dados não pode ser gravado.")));
    }
    const DatabaseError error = writeWithSteps();
    if (error.isValid())
        return error.code == toldAlready ? false : handleError(onPostError, error);
    finishPost();
    return true;
}

void DataSet::finishPost()
{
    m_error = {};
    m_saved.clear();
    m_state = DataSetState::Browse;
    emit rowChanged(m_row);
    emit stateChanged();
    emit currentChanged();
    runHook(afterPost);
}

LostCommit::Outcome DataSet::settleUnsettledWrite()
{
    DatabaseError failure;
    const LostCommit::Outcome outcome = LostCommit::settle(m_db, m_unsettled->operation, &failure);
    if (outcome == LostCommit::Outcome::Unknown) {
        // Still out of reach (its own box), or the server would not tell: the save stays undecided.
        handleError(onPostError, stillUndecided(failure));
        return outcome;
    }
    const bool cancelled = isCancelledInsert(m_unsettled);
    const UnsettledWrite unsettled = *std::exchange(m_unsettled, std::nullopt);
    if (outcome == LostCommit::Outcome::NotWritten) {
        emit stateChanged();
        return outcome;
    }
    if (cancelled) {
        // An insert cancelled while undecided was written: shown before the row being saved now,
        // which waits (told as Unknown: the post stops) until the person, knowing, saves it again.
        const int at = m_row;
        m_rows.insert(at, unsettled.written);
        ++m_row;
        refetchRow(at);
        rowsReplaced();
        emit currentChanged();
        Messages::information(savedAfterAllText());
        return LostCommit::Outcome::Unknown;
    }
    // Written: the row is the one the save left (its key, the columns its steps set), as after
    // that save.
    const QVector<QVariant> typedSince = std::exchange(m_rows[m_row], unsettled.written);
    refetchRow(m_row);
    Messages::information(savedAfterAllText());
    if (typedSince == unsettled.typed) {
        finishPost();
        return outcome;
    }
    // What was typed after that save is a change of the saved row, which this post writes.
    m_saved = m_rows[m_row];
    m_changed.fill(false, m_record.count());
    for (int i = 0; i < typedSince.size(); ++i)
        if (typedSince[i] != unsettled.typed[i] || typedSince[i].isNull() != unsettled.typed[i].isNull()) {
            m_rows[m_row][i] = typedSince[i];
            m_changed[i] = true;
        }
    m_state = DataSetState::Edit;
    emit rowChanged(m_row);
    emit stateChanged();
    return LostCommit::Outcome::NotWritten;
}

DatabaseError DataSet::writeRow()
{
    if (const auto missing = missingRequiredValue())
        return *missing;

    const QVector<QVariant> &row = m_rows[m_row];
    const bool inserting = m_state == DataSetState::Insert;
    QStringList assignments, columnsList, placeholders;
    QVector<QPair<QString, QVariant>> values;
    for (int i = 0; i < m_record.count(); ++i) {
        const QString column = columnNameInTable(i);
        if (column.isEmpty())
            continue;
        if (inserting ? isEmptyValue(row[i]) : !m_changed[i])
            continue;
        const QString ph = QStringLiteral("v%1").arg(i);
        values.append({ph, row[i]});
        if (inserting) {
            columnsList << u'`' + column + u'`';
            placeholders << u':' + ph;
        } else {
            assignments << u'`' + column + QStringLiteral("` = :") + ph;
        }
    }
    const QStringList keys = keyColumns();
    QString statement;
    if (inserting) {
        statement = QStringLiteral("insert into `%1` (%2) values (%3)").arg(m_table, columnsList.join(QStringLiteral(", ")),
                                                                         placeholders.join(QStringLiteral(", ")));
        if (columnsList.isEmpty())
            statement = QStringLiteral("insert into `%1` () values ()").arg(m_table);
    } else if (!assignments.isEmpty()) {
        if (keys.isEmpty())
            return Refusal::of(QStringLiteral("Tabela sem chave: ") + m_table);
        QStringList where;
        for (int k = 0; k < keys.size(); ++k) {
            where << QStringLiteral("`%1` <=> :k%2").arg(keys[k]).arg(k);
            values.append({QStringLiteral("k%1").arg(k), m_saved.value(fieldIndex(keys[k]))});
        }
        statement = QStringLiteral("update `%1` set %2 where %3").arg(m_table, assignments.join(QStringLiteral(", ")),
                                                                    where.join(QStringLiteral(" and ")));
    }
    if (!statement.isEmpty()) {
        SqlQuery q(m_db, statement);
        for (const auto &[name, v] : values)
            q.bind(name, v);
        if (!q.exec())
            return q.error();
        if (!inserting && q.numRowsAffected() == 0)
            return rowGone();
        if (inserting) {
            for (int i = 0; i < m_record.count(); ++i) {
                const ColumnInfo *c = columnFor(i);
                if (c && c->autoIncrement && isEmptyValue(m_rows[m_row][i]))
                    m_rows[m_row][i] = q.lastInsertId();
            }
            // Inside the save's transaction: a read-back cut off takes the insert back with it.
            if (const DatabaseError e = refetchRow(m_row); e.isValid())
                return e;
        }
    }
    return {};
}

DatabaseError DataSet::writeWithSteps()
{
    // The row's write and its steps are one transaction, so a reply lost on the way is settled
    // by its commit: a dropped connection before the commit wrote nothing.
    // Every attempt starts from the row as it was typed: what an attempt rolled back (a key the
    // server gave, a column a step set) is not carried into the next one, nor left on screen.
    const QVector<QVariant> typed = m_rows[m_row];
    const QVector<bool> changed = m_changed;
    const auto backToTyped = [&] {
        const QVector<QVariant> written = std::exchange(m_rows[m_row], typed);
        m_changed = changed;
        for (int i = 0; i < typed.size(); ++i)
            if (written[i] != typed[i] || written[i].isNull() != typed[i].isNull())
                emit fieldChanged(i);
        emit rowChanged(m_row);
    };
    // A registry's save not named by its window belongs to this list, named by its table.
    std::optional<LostCommit::MadeIn> feito;
    if (!LostCommit::MadeIn::isActive())
        feito.emplace(this, QStringLiteral("A gravação do registro em %1").arg(m_table));
    const DatabaseError error = runWithSteps(
        [&](DataSet &ds) {
            backToTyped();
            return beforeWrite ? beforeWrite(ds) : DatabaseError();
        },
        [this] { return writeRow(); }, afterWrite);
    if (error.isValid()) {
        // A commit whose outcome is not known: the row as that attempt left it is kept, to be
        // shown as saved if the server says it was written.
        if (const quint64 operation = LostCommit::undecidedBy(error, m_db)) {
            m_unsettled = UnsettledWrite{operation, m_rows[m_row], typed};
            emit stateChanged();
        }
        backToTyped();
    }
    return error;
}

DatabaseError DataSet::runWithSteps(const WriteStep &before, const std::function<DatabaseError()> &statement, const WriteStep &after)
{
    return Transaction::run(m_db, [&]() -> DatabaseError {
        try {
            DatabaseError e = before ? before(*this) : DatabaseError();
            if (!e.isValid())
                e = statement();
            if (!e.isValid() && after)
                e = after(*this);
            return e;
        } catch (const Abort &) {
            return DatabaseError{toldAlready, {}, {}};  // rolled back, never retried
        }
    });
}

DatabaseError DataSet::refetchRow(int row)
{
    // Reads back what the server stored (defaults, timestamps), for the columns of the table.
    const QStringList keys = keyColumns();
    if (keys.isEmpty())
        return {};
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << QStringLiteral("`%1` = :k%2").arg(keys[k]).arg(k);
    SqlQuery q(m_db, QStringLiteral("select * from `%1` where %2").arg(m_table, where.join(QStringLiteral(" and "))));
    for (int k = 0; k < keys.size(); ++k)
        q.bind(QStringLiteral("k%1").arg(k), valueAt(row, fieldIndex(keys[k])));
    if (!q.exec())
        return q.error();
    if (!q.next())
        return {};
    const QSqlRecord rec = q.record();
    for (int i = 0; i < m_record.count(); ++i) {
        const QString column = columnNameInTable(i);
        if (column.isEmpty())
            continue;
        const int at = rec.indexOf(column);
        if (at >= 0)
            m_rows[row][i] = q.value(at);
    }
    return {};
}

bool DataSet::remove()
{
    if (!isOpen() || m_readOnly || m_row < 0)
        return false;
    if (m_state == DataSetState::Insert) {
        cancel();
        return true;
    }
    if (m_state == DataSetState::Edit)
        cancel();
    if (!runHook(beforeDelete))
        return false;
    const QStringList keys = keyColumns();
    if (m_table.isEmpty() || keys.isEmpty())
        return handleError(onDeleteError, Refusal::of(QStringLiteral("Este registro não pode ser excluído.")));
    // The same row's earlier deletion, left undecided by a lost reply: done, the row goes from
    // the list as after it; not done, it is deleted now.
    if (m_unsettledDelete && m_unsettledDelete->keys == currentKeyValues(keys)) {
        DatabaseError failure;
        switch (LostCommit::settle(m_db, m_unsettledDelete->operation, &failure)) {
        case LostCommit::Outcome::Unknown:
            return handleError(onDeleteError, stillUndecided(failure));
        case LostCommit::Outcome::Written:
            m_unsettledDelete.reset();
            Messages::information(QStringLiteral("A exclusão que ficou sem resposta do servidor foi feita: o registro já está excluído."));
            dropCurrentRow();
            return true;
        case LostCommit::Outcome::NotWritten:
            m_unsettledDelete.reset();
            break;
        }
    }
    // One retried operation with steps or without: a row another desk holds is waited for under
    // the busy cursor and tried again, as a save is.
    std::optional<LostCommit::MadeIn> feito;
    if (!LostCommit::MadeIn::isActive())
        feito.emplace(this, QStringLiteral("A exclusão do registro em %1").arg(m_table));
    const DatabaseError error = runWithSteps(beforeRemove, [&] { return deleteRow(keys); }, afterRemove);
    if (error.isValid()) {
        if (const quint64 operation = LostCommit::undecidedBy(error, m_db))
            m_unsettledDelete = UnsettledDelete{operation, currentKeyValues(keys)};
        return error.code == toldAlready ? false : handleError(onDeleteError, error);
    }
    dropCurrentRow();
    return true;
}

QVector<QVariant> DataSet::currentKeyValues(const QStringList &keys) const
{
    QVector<QVariant> values;
    for (const QString &key : keys)
        values << value(key);
    return values;
}

void DataSet::dropCurrentRow()
{
    m_error = {};
    m_rows.removeAt(m_row);
    m_row = qMin(m_row, int(m_rows.size()) - 1);
    m_eof = m_bof = m_rows.isEmpty();
    rowsReplaced();
    scrolled();
    runHook(afterDelete);
}

DatabaseError DataSet::deleteRow(const QStringList &keys)
{
    QStringList where;
    for (int k = 0; k < keys.size(); ++k)
        where << QStringLiteral("`%1` <=> :k%2").arg(keys[k]).arg(k);
    SqlQuery q(m_db, QStringLiteral("delete from `%1` where %2").arg(m_table, where.join(QStringLiteral(" and "))));
    for (int k = 0; k < keys.size(); ++k)
        q.bind(QStringLiteral("k%1").arg(k), value(keys[k]));
    if (!q.exec())
        return q.error();
    if (q.numRowsAffected() == 0)
        return rowGone();
    return {};
}

bool DataSet::checkBrowseMode()
{
    if (!isEditing())
        return true;
    return post();
}
