#include "connections/SqlImportTarget.h"

#include "core/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlValue.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

namespace {
const QString savepointName = QStringLiteral("brimvale_import_row");
}

SqlImportTarget::SqlImportTarget(const SqlDatabaseHandle &Database, const QString &TableName,
                                 bool InTransaction)
    : m_database(Database.database())
    , m_dialect(Database.dialect())
    , m_table(QuoteQualifiedName(m_dialect, TableName))
    , m_ownTransaction(!InTransaction)
    , m_savepoints(FailedStatementAbortsTransaction(m_dialect))
{
}

SqlImportTarget::~SqlImportTarget() = default;

QSqlQuery &SqlImportTarget::Prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery query(m_database);
        if (!query.prepare(sql))
            throw Exception(query.lastError().text());
        it = m_statements.insert(sql, query);
    }
    return *it;
}

void SqlImportTarget::Exec(QSqlQuery &query)
{
    if (!query.exec())
        throw Exception(query.lastError().text());
}

void SqlImportTarget::Run(const QString &sql)
{
    QSqlQuery query(m_database);
    if (!query.exec(sql))
        throw Exception(query.lastError().text());
}

void SqlImportTarget::Begin(const QStringList &KeyFields, bool Lookup)
{
    m_lookup = Lookup;
    {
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
    }
    if (m_ownTransaction && m_database.driver()->hasFeature(QSqlDriver::Transactions)) {
        if (!m_database.transaction())
            throw Exception(m_database.lastError().text());
    } else {
        m_ownTransaction = false;
    }
    if (!Lookup || m_keyColumns.isEmpty())
        return;
    QStringList quoted;
    for (const QString &column : m_keyColumns)
        quoted.append(Quoted(column));
    QSqlQuery keys(m_database);
    keys.setForwardOnly(true);
    if (!keys.exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QLatin1String(", ")), m_table)))
        throw Exception(keys.lastError().text());
    while (keys.next()) {
        QList<Variant> values;
        for (int i = 0; i < m_keyColumns.size(); ++i)
            values.append(SqlResultValue(keys.value(i)));
        m_index[KeyText(values)].append(values);
    }
}

bool SqlImportTarget::FindKey(const QList<Variant> &KeyValues)
{
    m_foundKey = KeyText(KeyValues);
    const auto it = m_index.constFind(m_foundKey);
    if (it == m_index.cend() || it->isEmpty()) {
        m_found.clear();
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
    if (m_savepoints && !m_inSavepoint) {
        Run(QStringLiteral("SAVEPOINT ") + savepointName);
        m_inSavepoint = true;
    }
}

void SqlImportTarget::FinishRow()
{
    m_mode = RowMode::None;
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

QString SqlImportTarget::KeyCondition(const QList<Variant> &keyValues, QList<Variant> &binds) const
{
    QStringList conditions;
    for (int i = 0; i < m_keyColumns.size(); ++i) {
        const Variant &value = keyValues.at(i);
        if (value.isNull() || value.isEmpty()) {
            conditions.append(Quoted(m_keyColumns[i]) + QLatin1String(" IS NULL"));
        } else {
            conditions.append(Quoted(m_keyColumns[i]) + QLatin1String(" = ?"));
            binds.append(value);
        }
    }
    return conditions.join(QLatin1String(" AND "));
}

void SqlImportTarget::DeleteRow()
{
    StartRow(RowMode::None);
    QList<Variant> binds;
    const QString condition = KeyCondition(m_found, binds);
    QSqlQuery &query = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, condition));
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, SqlBindValue(binds[i], m_dialect));
    Exec(query);
    FinishRow();
    auto it = m_index.find(m_foundKey);
    if (it != m_index.end()) {
        it->removeIf([this](const QList<Variant> &stored) { return stored == m_found; });
        if (it->isEmpty())
            m_index.erase(it);
    }
}

void SqlImportTarget::SetValue(const QString &Column, const Variant &Value)
{
    const QString column = m_columns.value(Column.toCaseFolded());
    if (column.isEmpty())
        throw Exception(DataTexts::FieldNotFound.arg(Column));
    const int existing = int(m_setColumns.indexOf(column));
    if (existing >= 0) {
        m_setValues[existing] = Value;
        return;
    }
    m_setColumns.append(column);
    m_setValues.append(Value);
}

void SqlImportTarget::Remember(const QList<Variant> &keyValues)
{
    m_index[KeyText(keyValues)].append(keyValues);
}

void SqlImportTarget::PostRow()
{
    QStringList quoted;
    for (const QString &column : m_setColumns)
        quoted.append(Quoted(column));
    QList<Variant> binds = m_setValues;
    QString sql;
    if (m_mode == RowMode::Append) {
        if (quoted.isEmpty()) {
            sql = m_dialect == sdMySQL ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(m_table)
                                       : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table, quoted.join(QLatin1String(", ")),
                           QStringList(quoted.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        }
    } else if (!quoted.isEmpty()) {
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ")
                  .arg(m_table, quoted.join(QLatin1String(" = ?, ")));
        sql += KeyCondition(m_found, binds);
    }
    if (!sql.isEmpty()) {
        QSqlQuery &query = Prepared(sql);
        for (int i = 0; i < binds.size(); ++i)
            query.bindValue(i, SqlBindValue(binds[i], m_dialect));
        Exec(query);
    }
    const RowMode mode = m_mode;
    FinishRow();
    if (!m_lookup)
        return;
    QList<Variant> keyValues;
    for (const QString &column : m_keyColumns) {
        const int set = int(m_setColumns.indexOf(column));
        keyValues.append(set >= 0 ? m_setValues[set]
                         : mode == RowMode::Edit ? m_found.at(keyValues.size())
                                                 : Variant::null());
    }
    if (mode == RowMode::Edit) {
        if (KeyText(keyValues) == m_foundKey && keyValues == m_found)
            return;
        auto it = m_index.find(m_foundKey);
        if (it != m_index.end()) {
            it->removeIf([this](const QList<Variant> &stored) { return stored == m_found; });
            if (it->isEmpty())
                m_index.erase(it);
        }
    }
    Remember(keyValues);
}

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
    m_statements.clear();
    if (m_ownTransaction) {
        m_ownTransaction = false;
        if (!m_database.commit())
            throw Exception(m_database.lastError().text());
    }
}
