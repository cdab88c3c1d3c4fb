/*
 * Writes imported rows into one SQL table through prepared statements that are kept for reuse.
 * With lookup on, an index in memory maps key texts to rows, so finding a row needs no query.
 * Begin must come first, as it reads the column names, may open the transaction and fills the
 * index. EditRow and DeleteRow act on the row that FindKey found last, while SetValue only
 * collects values until PostRow writes them. Successful writes update the index, so later rows see
 * earlier ones; CancelRow undoes a failed row and End commits.
 */
#include "connections/SqlImportTarget.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlValue.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>

namespace {
// One name serves every row, as rows are written one after another and are not nested.
const QString savepointName = QStringLiteral("brimvale_import_row");
}

// m_ownTransaction is only a wish at this point: Begin clears it when the driver has no
// transactions. The plain table name is kept for the primary key query, the quoted one goes into
// SQL text.
SqlImportTarget::SqlImportTarget(const SqlDatabaseHandle &Database, const QString &TableName,
                                 bool InTransaction)
    : m_database(Database.database())
    , m_dialect(Database.dialect())
    , m_tableName(TableName)
    , m_table(SafeQualifiedName(m_dialect, TableName))
    , m_ownTransaction(!InTransaction)
    , m_savepoints(FailedStatementAbortsTransaction(m_dialect))
{
}

SqlImportTarget::~SqlImportTarget() = default;

// Statements are kept by their exact SQL text. The map owns them through pointers, so a returned
// reference, and m_lastInsert with it, stays valid while others are added, until End empties the
// map.
QSqlQuery &SqlImportTarget::Prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_database);
        // A statement that cannot be prepared throws before it is stored, so the map holds only
        // usable ones.
        if (!query->prepare(sql))
            throw Exception(query->lastError().text());
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    return *it->second;
}

void SqlImportTarget::Exec(QSqlQuery &query)
{
    if (!query.exec())
        throw Exception(query.lastError().text());
}

// For commands without bound values, such as those for savepoints; they do not enter the statement
// map.
void SqlImportTarget::Run(const QString &sql)
{
    QSqlQuery query(m_database);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

// Takes the primary key as identity only as a whole: if one of its columns is not in m_columns,
// the list is emptied, since part of a key could match several rows. m_columns must be filled
// before.
void SqlImportTarget::ChooseIdentity(const QString &tableName)
{
    const QSqlIndex primary = m_database.primaryIndex(tableName);
    for (int i = 0; i < primary.count(); ++i) {
        const QString column = m_columns.value(primary.fieldName(i).toCaseFolded());
        if (column.isEmpty()) {
            m_idColumns.clear();
            break;
        }
        m_idColumns.append(column);
    }
    // Without a usable primary key SQLite falls back to the rowid; in other dialects the row is
    // then found by its key values.
    m_rowid = m_idColumns.isEmpty() && m_dialect == sdSQLite;
}

void SqlImportTarget::Begin(const QStringList &KeyFields, bool Lookup)
{
    m_lookup = Lookup;
    {
        // The condition is false for every row, so this fetches no data but still yields the
        // column names. The block ends the probe before the transaction starts.
        QSqlQuery probe(m_database);
        if (!probe.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_table)))
            throw Exception(probe.lastError().text());
        const QSqlRecord record = probe.record();
        for (int i = 0; i < record.count(); ++i)
            m_columns.insert(record.fieldName(i).toCaseFolded(), record.fieldName(i));
    }
    m_keyColumns.clear();
    if (Lookup) {
        for (const QString &key : KeyFields) {
            const QString column = m_columns.value(key.toCaseFolded());
            if (column.isEmpty())
                throw Exception(DataTexts::FieldNotFound.arg(key));
            m_keyColumns.append(column);
        }
        ChooseIdentity(m_tableName);
    }
    // The transaction starts before the index is read, so reading and writing happen in the same
    // one. In the other branch the flag ends up false and End commits nothing.
    if (m_ownTransaction && m_database.driver()->hasFeature(QSqlDriver::Transactions)) {
        if (!m_database.transaction())
            throw Exception(m_database.lastError().text());
    } else {
        m_ownTransaction = false;
    }
    if (!Lookup || m_keyColumns.isEmpty())
        return;
    // The key columns come first and the identity after them, as the reading loop tells them apart
    // by position alone. A column that is both is selected twice.
    QStringList selected;
    for (const QString &column : m_keyColumns)
        selected.append(Quoted(column));
    for (const QString &column : m_idColumns)
        selected.append(Quoted(column));
    if (m_rowid)
        selected.append(QStringLiteral("rowid"));
    QSqlQuery rows(m_database);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QLatin1String(", ")), m_table)))
        throw Exception(rows.lastError().text());
    // With two key columns and a one-column primary key, values 0 and 1 go to keys and value 2 to
    // identity.
    const int keyCount = int(m_keyColumns.size());
    while (rows.next()) {
        Entry row;
        for (int i = 0; i < selected.size(); ++i)
            (i < keyCount ? row.keys : row.identity).append(SqlResultValue(rows.value(i)));
        m_index[KeyText(row.keys)].append(row);
    }
}

bool SqlImportTarget::FindKey(const QList<Variant> &KeyValues)
{
    // The key text is kept even when nothing is found. The row itself is copied, so later changes
    // to the index do not alter it before it is edited or deleted.
    m_foundKey = KeyText(KeyValues);
    const auto it = m_index.constFind(m_foundKey);
    if (it == m_index.cend() || it->isEmpty()) {
        m_found = Entry();
        return false;
    }
    m_found = it->first();
    return true;
}

void SqlImportTarget::StartRow(RowMode mode)
{
    m_mode = mode;
    m_setColumns.clear();
    m_setValues.clear();
    // A row started while another is still open goes on in the savepoint already set.
    if (m_savepoints && !m_inSavepoint) {
        Run(QStringLiteral("SAVEPOINT ") + savepointName);
        m_inSavepoint = true;
    }
}

void SqlImportTarget::FinishRow()
{
    m_mode = RowMode::None;
    // Releasing the savepoint keeps the row's changes as part of the surrounding transaction; it
    // does not commit them.
    if (m_inSavepoint) {
        m_inSavepoint = false;
        Run(QStringLiteral("RELEASE SAVEPOINT ") + savepointName);
    }
}

void SqlImportTarget::AppendRow()
{
    StartRow(RowMode::Append);
}

void SqlImportTarget::EditRow()
{
    StartRow(RowMode::Edit);
}

// The WHERE condition that finds one row: by its identity, or by its key
// values when it has none. A Null value is matched with IS NULL.
QString SqlImportTarget::Condition(const Entry &row, QList<Variant> &binds) const
{
    QStringList columns;
    QList<Variant> values;
    if (row.identity.isEmpty()) {
        for (const QString &column : m_keyColumns)
            columns.append(Quoted(column));
        values = row.keys;
    } else if (m_rowid) {
        columns.append(QStringLiteral("rowid"));
        values = row.identity;
    } else {
        for (const QString &column : m_idColumns)
            columns.append(Quoted(column));
        values = row.identity;
    }
    QStringList conditions;
    // Only values that are compared get a placeholder and a bind, so the two stay in step: a key
    // of 5 and Null gives "a = ? AND b IS NULL" with 5 as the single bind. Binds are added behind
    // those already in the list.
    for (int i = 0; i < columns.size(); ++i) {
        const Variant &value = values.at(i);
        if (value.isNull() || value.isEmpty()) {
            conditions.append(columns[i] + QLatin1String(" IS NULL"));
        } else {
            conditions.append(columns[i] + QLatin1String(" = ?"));
            binds.append(value);
        }
    }
    return conditions.join(QLatin1String(" AND "));
}

// Takes out one matching entry, so other rows with the same key stay, and removes a key text that
// has no rows left.
void SqlImportTarget::Forget(const QString &keyText, const Entry &row)
{
    auto it = m_index.find(keyText);
    if (it == m_index.end())
        return;
    it->removeOne(row);
    if (it->isEmpty())
        m_index.erase(it);
}

// Needs a row found by FindKey, as the condition is built from its values. The index entry goes
// last, so a DELETE that fails leaves it in place.
void SqlImportTarget::DeleteRow()
{
    StartRow(RowMode::None);
    QList<Variant> binds;
    const QString condition = Condition(m_found, binds);
    QSqlQuery &query = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, condition));
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, SqlBindValue(binds[i], m_dialect));
    Exec(query);
    FinishRow();
    Forget(m_foundKey, m_found);
}

void SqlImportTarget::SetValue(const QString &Column, const Variant &Value)
{
    const QString column = m_columns.value(Column.toCaseFolded());
    if (column.isEmpty())
        throw Exception(DataTexts::FieldNotFound.arg(Column));
    // A column set twice keeps its first place and takes the last value: a=1, b=2, a=3 posts a=3,
    // b=2. So no column is named twice in a statement.
    const int existing = int(m_setColumns.indexOf(column));
    if (existing >= 0) {
        m_setValues[existing] = Value;
        return;
    }
    m_setColumns.append(column);
    m_setValues.append(Value);
}

// The identity of a row just inserted: its primary key values when they
// were written, else the id the driver reports (the rowid in SQLite); empty
// (found by key values) when neither is known.
QList<Variant> SqlImportTarget::NewIdentity(const QSqlQuery &insert) const
{
    if (m_idColumns.isEmpty() && !m_rowid)
        return {};
    QList<Variant> identity;
    for (const QString &column : m_idColumns) {
        const int set = int(m_setColumns.indexOf(column));
        if (set < 0)
            break;
        identity.append(m_setValues[set]);
    }
    // A key of several columns counts only when all of them were written; the driver reports a
    // single id, which can stand for a rowid or a one-column key but not for more.
    if (!m_idColumns.isEmpty() && identity.size() == m_idColumns.size())
        return identity;
    const QVariant id = insert.lastInsertId();
    if ((m_rowid || m_idColumns.size() == 1) && id.isValid())
        return {SqlResultValue(id)};
    return {};
}

// The identity of the found row after its update: primary key columns that
// were written take their new values.
QList<Variant> SqlImportTarget::EditedIdentity() const
{
    QList<Variant> identity = m_found.identity;
    if (identity.isEmpty() || m_rowid)
        return identity;
    // Identity values stand in the order of m_idColumns, so the same position serves both lists.
    for (int i = 0; i < m_idColumns.size(); ++i) {
        const int set = int(m_setColumns.indexOf(m_idColumns[i]));
        if (set >= 0)
            identity[i] = m_setValues[set];
    }
    return identity;
}

void SqlImportTarget::PostRow()
{
    // Rows of an import mostly write the same columns: the last INSERT is
    // reused without building its text again.
    if (m_mode == RowMode::Append && m_lastInsert && m_setColumns == m_lastInsertColumns) {
        // The column lists are equal in order too, so the values fit the placeholders by position.
        for (int i = 0; i < m_setValues.size(); ++i)
            m_lastInsert->bindValue(i, SqlBindValue(m_setValues[i], m_dialect));
        Exec(*m_lastInsert);
        Remember(RowMode::Append, m_lookup ? NewIdentity(*m_lastInsert) : QList<Variant>());
        return;
    }
    QStringList quoted;
    for (const QString &column : m_setColumns)
        quoted.append(Quoted(column));
    // The written values come first and Condition adds those of the WHERE part, in the order of
    // the placeholders: SET a = ?, b = ? WHERE id = ? takes a, b, id.
    QList<Variant> binds = m_setValues;
    QString sql;
    if (m_mode == RowMode::Append) {
        // A row without any value still has to be inserted; MySQL has no DEFAULT VALUES and takes
        // empty lists instead.
        if (quoted.isEmpty()) {
            sql = m_dialect == sdMySQL ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(m_table)
                                       : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, quoted.join(QLatin1String(", ")),
                           QStringList(quoted.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        }
    } else if (!quoted.isEmpty()) {
        // The separator supplies all but the last " = ?": a and b become "a = ?, b", and the
        // template adds the rest. The condition is appended after arg(), so a percent sign in it
        // is not taken for a place marker.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ")
                  .arg(m_table, quoted.join(QLatin1String(" = ?, ")));
        sql += Condition(m_found, binds);
    }
    QList<Variant> identity;
    // An edit that set no values has no SQL to run, but Remember must still finish the row.
    if (!sql.isEmpty()) {
        QSqlQuery &query = Prepared(sql);
        for (int i = 0; i < binds.size(); ++i)
            query.bindValue(i, SqlBindValue(binds[i], m_dialect));
        Exec(query);
        if (m_mode == RowMode::Append) {
            // Noted only after the INSERT succeeded. The pointer refers to a statement owned by
            // the map.
            m_lastInsert = &query;
            m_lastInsertColumns = m_setColumns;
            if (m_lookup)
                identity = NewIdentity(query);
        }
    }
    Remember(m_mode, identity);
}

// Finishes the posted row and enters it in the key index.
void SqlImportTarget::Remember(RowMode mode, const QList<Variant> &identity)
{
    // This resets m_mode, which is why the mode comes in as an argument.
    FinishRow();
    if (!m_lookup)
        return;
    Entry row;
    for (int i = 0; i < m_keyColumns.size(); ++i) {
        // A key column that was not written keeps its old value in an edited row and is Null in a
        // new one.
        const int set = int(m_setColumns.indexOf(m_keyColumns[i]));
        row.keys.append(set >= 0 ? m_setValues[set]
                        : mode == RowMode::Edit ? m_found.keys.at(i)
                                                : Variant::null());
    }
    row.identity = mode == RowMode::Edit ? EditedIdentity() : identity;
    const QString keyText = KeyText(row.keys);
    if (mode == RowMode::Edit) {
        // With an unchanged key the entry is replaced where it stands, so the order among rows of
        // equal key holds and FindKey still returns the same one first. With a changed key it
        // leaves the old list and joins the end of the new one.
        auto it = m_index.find(m_foundKey);
        if (keyText == m_foundKey && it != m_index.end()) {
            const qsizetype place = it->indexOf(m_found);
            if (place >= 0) {
                (*it)[place] = row; // same key: the row keeps its place
                return;
            }
        }
        Forget(m_foundKey, m_found);
    }
    m_index[keyText].append(row);
}

// The index needs no repair here, as it is changed only after a statement succeeded. Without an
// open savepoint this only clears the collected values.
void SqlImportTarget::CancelRow()
{
    m_mode = RowMode::None;
    m_setColumns.clear();
    m_setValues.clear();
    if (m_inSavepoint) {
        m_inSavepoint = false;
        Run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName);
    }
}

void SqlImportTarget::End()
{
    // The pointer goes before the map that owns its statement, and the statements go before the
    // commit, so none is still open on the connection then.
    m_lastInsert = nullptr;
    m_statements.clear();
    if (m_ownTransaction) {
        // Cleared before the commit, so a second call does not commit again even when the first
        // one failed.
        m_ownTransaction = false;
        if (!m_database.commit())
            throw Exception(m_database.lastError().text());
    }
}
