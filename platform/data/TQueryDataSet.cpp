/*
 * Runs one SQL statement on a Qt SQL connection and serves its result as dataset records. SetSQL
 * parses the text and sets up the parameters, SetParamValue fills them, and InternalOpen or
 * ExecSQL then calls Run, which leaves the executed statement in m_query. A cached open copies the
 * rows into m_cells and lets the statement go at once; a one-way open keeps m_query and holds just
 * the latest row in m_row. ReleaseQuery ends the reading in both cases.
 */
#include "platform/data/TQueryDataSet.h"

#include "core/support/Exception.h"
#include "core/support/ThreadTextMemo.h"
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
    // Closing has to happen here: once the base destructor runs, virtual calls no longer reach
    // this class's InternalClose.
    Close();
}

void TQueryDataSet::SetSQL(const QString &SQL)
{
    Close();
    m_sql = SQL;
    // Runs of a script set the same statements again and again.
    struct Parsed
    {
        ParsedSql Sql;
        QStringList UniqueNames;
    };
    // One memo per thread needs no lock. The lambda captures nothing, so a parse depends on the
    // text alone and can be reused by other datasets of the thread.
    thread_local ThreadTextMemo<Parsed> memo;
    const Parsed parsed = memo.Get(SQL, [](const QString &text) {
        ParsedSql sql = ParseSqlParameters(text);
        QStringList unique = sql.UniqueNames();
        return Parsed{std::move(sql), std::move(unique)};
    });
    m_parsed = parsed.Sql;
    m_paramNames = parsed.UniqueNames;
    // Rebuilding the map drops names the new text lacks. Going from :id and :name to :ID and :city
    // keeps the value of id, forgets name and starts city as null.
    QHash<QString, Variant> kept;
    for (const QString &name : m_paramNames) {
        const QString key = name.toCaseFolded();
        kept.insert(key, m_params.value(key, Variant::null()));
    }
    m_params = std::move(kept);
}

void TQueryDataSet::SetUniDirectional(bool value)
{
    // The flag decides whether values are read from m_cells or m_row, so it must not change
    // between open and close.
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
    // Names come from SetSQL alone, so the statement has to be set before its values. ParamValue
    // is milder and answers null for an unknown name.
    if (!m_params.contains(key))
        throw Exception(DataTexts::ParamNotFound.arg(Name));
    m_params[key] = Value;
}

Variant TQueryDataSet::ParamValue(const QString &Name) const
{
    return m_params.value(Name.toCaseFolded(), Variant::null());
}

void TQueryDataSet::Run()
{
    if (m_sql.trimmed().isEmpty())
        throw Exception(DataTexts::NoStatement);
    ReleaseQuery();
    // A statement without parameters runs directly: some servers cannot
    // prepare every statement (PostgreSQL prepares no CREATE or DROP).
    if (m_parsed.Names.isEmpty()) {
        m_ownQuery.emplace(m_database->database());
        // Qt wants forward-only set before the statement is prepared or executed. Rows are read
        // once in order, so the driver need not cache them.
        m_ownQuery->setForwardOnly(true);
        if (!m_ownQuery->exec(m_parsed.Text)) {
            // The message is copied first, because ReleaseQuery destroys the query that holds the
            // error.
            const QString message = m_ownQuery->lastError().text();
            ReleaseQuery();
            throw Exception(message);
        }
        m_query = &*m_ownQuery;
        return;
    }
    // A cached reading is done with its statement when it opens, so the
    // statement can stay prepared for the next time; a one-way reading
    // holds its statement as long as it reads.
    if (!m_uniDirectional && m_database->KeepsStatement(m_parsed.Text)) {
        // This statement belongs to the connection: m_ownQuery stays empty, and ReleaseQuery
        // finishes the statement without destroying it.
        m_query = &m_database->KeptStatement(m_parsed.Text);
    } else {
        m_ownQuery.emplace(m_database->database());
        m_ownQuery->setForwardOnly(true);
        if (!m_ownQuery->prepare(m_parsed.Text)) {
            const QString message = m_ownQuery->lastError().text();
            ReleaseQuery();
            throw Exception(message);
        }
        m_query = &*m_ownQuery;
    }
    // Binding goes by position, so a name listed twice in m_parsed.Names gets the same value at
    // both places.
    for (int i = 0; i < m_parsed.Names.size(); ++i) {
        m_query->bindValue(i, SqlBindValue(m_params.value(m_parsed.Names[i].toCaseFolded()),
                                           m_database->dialect()));
    }
    if (!m_query->exec()) {
        const QString message = m_query->lastError().text();
        ReleaseQuery();
        throw Exception(message);
    }
}

void TQueryDataSet::ReleaseQuery()
{
    // finish() frees the result but leaves a kept statement prepared. m_query may point into
    // m_ownQuery, so it is cleared before the reset. Calling this again does no harm.
    if (m_query)
        m_query->finish();
    m_query = nullptr;
    m_ownQuery.reset();
}

int TQueryDataSet::ExecSQL()
{
    Close();
    Run();
    // The count must be read before the query is released. Qt answers -1 when the driver cannot
    // tell.
    const int rows = m_query->numRowsAffected();
    ReleaseQuery();
    return rows;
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
        // Only text columns carry a size. Qt reports an unknown length as -1, which becomes 0
        // here.
        FieldDefs().Add(field.name(), type,
                        IsTextFieldType(type) ? qMax(0, field.length()) : 0,
                        field.requiredStatus() == QSqlField::Required);
    }
}

void TQueryDataSet::InternalOpen()
{
    FieldDefs().Clear();
    // Run releases the query itself when the statement fails, so it can stand outside the try
    // block.
    Run();
    try {
        DescribeColumns(*m_query);
        // ReadRow loops up to this count, so it must be set before the first row is read.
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
            ReleaseQuery();
        }
    } catch (...) {
        ReleaseQuery();
        throw;
    }
}

void TQueryDataSet::InternalClose()
{
    m_dbFilter.ClearFilter(); // it points at the fields being freed
    m_filterCompiled = false;
    ReleaseQuery();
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
    // Rows cannot be skipped on the server: going from row 2 to row 5 fetches 3, 4 and 5, and
    // m_row ends up with the last.
    while (m_fetched < Index) {
        if (!m_query || !m_query->next()) {
            ReleaseQuery(); // the end: nothing more to fetch, the last row stays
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
    // With 3 columns, field 1 of row 2 is cell 2 * 3 + 1 = 7. The cast comes before the
    // multiplication so that large results do not overflow int.
    if (!m_uniDirectional)
        return m_current >= 0 ? m_cells.at(qsizetype(m_current) * m_columnCount + Field)
                              : Variant::null();
    return m_fetched >= 0 ? m_row.at(Field) : Variant::null();
}

int TQueryDataSet::InternalRecordCount() const
{
    // A one-way reading cannot know its count before the end, so it answers -1.
    return m_uniDirectional ? -1 : m_rowCount;
}

bool TQueryDataSet::FilterRecord()
{
    // Compiling waits until a record is tested, because the filter binds to the fields of the open
    // result. FilterChanged and InternalClose reset the flag.
    if (!m_filterCompiled) {
        m_dbFilter.SetOptions(FilterOptions());
        m_dbFilter.SetFilter(Filter());
        m_filterCompiled = true;
    }
    return m_dbFilter.Evaluate() && TDataSet::FilterRecord();
}
