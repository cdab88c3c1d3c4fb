#include "platform/data/TQueryDataSet.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/SqlValue.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

TQueryDataSet::TQueryDataSet(const SqlDatabaseHandle *Database, QObject *parent)
    : TDataSet(parent)
    , m_database(Database)
{
}

TQueryDataSet::~TQueryDataSet()
{
    Close();
}

void TQueryDataSet::SetSQL(const QString &SQL)
{
    Close();
    m_sql = SQL;
    m_parsed = ParseSqlParameters(SQL);
    m_paramNames = m_parsed.UniqueNames();
    QHash<QString, Variant> kept;
    for (const QString &name : m_paramNames) {
        const QString key = name.toCaseFolded();
        kept.insert(key, m_params.value(key, Variant::null()));
    }
    m_params = std::move(kept);
}

void TQueryDataSet::SetUniDirectional(bool value)
{
    if (Active())
        throw Exception(DataTexts::DataSetOpen);
    m_uniDirectional = value;
}

bool TQueryDataSet::HasParam(const QString &Name) const
{
    return m_params.contains(Name.toCaseFolded());
}

void TQueryDataSet::SetParamValue(const QString &Name, const Variant &Value)
{
    const QString key = Name.toCaseFolded();
    if (!m_params.contains(key))
        throw Exception(DataTexts::ParamNotFound.arg(Name));
    m_params[key] = Value;
}

Variant TQueryDataSet::ParamValue(const QString &Name) const
{
    return m_params.value(Name.toCaseFolded(), Variant::null());
}

QSqlQuery TQueryDataSet::Run(bool forwardOnly)
{
    if (m_sql.trimmed().isEmpty())
        throw Exception(DataTexts::NoStatement);
    QSqlQuery query(m_database->database());
    query.setForwardOnly(forwardOnly);
    // A statement without parameters runs directly: some servers cannot
    // prepare every statement (PostgreSQL prepares no CREATE or DROP).
    if (m_parsed.Names.isEmpty()) {
        if (!query.exec(m_parsed.Text))
            throw Exception(query.lastError().text());
        return query;
    }
    if (!query.prepare(m_parsed.Text))
        throw Exception(query.lastError().text());
    for (int i = 0; i < m_parsed.Names.size(); ++i) {
        query.bindValue(i, SqlBindValue(m_params.value(m_parsed.Names[i].toCaseFolded()),
                                        m_database->dialect()));
    }
    if (!query.exec())
        throw Exception(query.lastError().text());
    return query;
}

int TQueryDataSet::ExecSQL()
{
    Close();
    QSqlQuery query = Run(true);
    return query.numRowsAffected();
}

void TQueryDataSet::ReadRow(QList<Variant> &cells) const
{
    for (int i = 0; i < m_columnCount; ++i)
        cells.append(ColumnValue(i, m_query->value(i)));
}

Variant TQueryDataSet::ColumnValue(int, const QVariant &Value) const
{
    return SqlResultValue(Value);
}

void TQueryDataSet::DescribeColumns(const QSqlQuery &Query)
{
    const QSqlRecord record = Query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const TFieldType type = FieldTypeForMetaType(field.metaType());
        FieldDefs().Add(field.name(), type,
                        IsTextFieldType(type) ? qMax(0, field.length()) : 0,
                        field.requiredStatus() == QSqlField::Required);
    }
}

void TQueryDataSet::InternalOpen()
{
    FieldDefs().Clear();
    m_query.emplace(Run(true));
    DescribeColumns(*m_query);
    m_columnCount = FieldDefs().Count();
    m_fetched = -1;
    m_row.clear();
    m_cells.clear();
    m_rowCount = 0;
    m_current = -1;
    if (!m_uniDirectional) {
        // One list for all rows: no allocation per row.
        while (m_query->next()) {
            ReadRow(m_cells);
            ++m_rowCount;
        }
        m_query.reset();
    }
}

void TQueryDataSet::InternalClose()
{
    m_dbFilter.ClearFilter(); // it points at the fields being freed
    m_filterCompiled = false;
    m_query.reset();
    m_cells.clear();
    m_rowCount = 0;
    m_row.clear();
    m_fetched = -1;
    m_current = -1;
}

bool TQueryDataSet::InternalGetRecord(int Index)
{
    if (!m_uniDirectional) {
        if (Index < 0 || Index >= m_rowCount)
            return false;
        m_current = Index;
        return true;
    }
    if (Index == m_fetched)
        return true;
    if (Index < m_fetched)
        throw Exception(DataTexts::UniDirectional);
    while (m_fetched < Index) {
        if (!m_query || !m_query->next()) {
            m_query.reset(); // the end: nothing more to fetch, the last row stays
            return false;
        }
        ++m_fetched;
        m_row.clear(); // keeps its capacity
        ReadRow(m_row);
    }
    return true;
}

Variant TQueryDataSet::InternalGetFieldValue(int Field) const
{
    if (!m_uniDirectional)
        return m_current >= 0 ? m_cells.at(qsizetype(m_current) * m_columnCount + Field)
                              : Variant::null();
    return m_fetched >= 0 ? m_row.at(Field) : Variant::null();
}

int TQueryDataSet::InternalRecordCount() const
{
    return m_uniDirectional ? -1 : m_rowCount;
}

bool TQueryDataSet::FilterRecord()
{
    if (!m_filterCompiled) {
        m_dbFilter.SetOptions(FilterOptions());
        m_dbFilter.SetFilter(Filter());
        m_filterCompiled = true;
    }
    return m_dbFilter.Evaluate() && TDataSet::FilterRecord();
}
