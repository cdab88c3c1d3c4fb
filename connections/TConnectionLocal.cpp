/*
 * Turns a list of table definitions into an in-memory SQL database for as long as the connection
 * is open. Assign and the settings frame exchange just the definitions; Open creates the tables
 * from them, and queries and statements then run on the engine. Table and column names are
 * answered from the definitions, so they are available while closed, and a definition changed
 * while open reaches the engine only after a Close and a new Open.
 */
#include "connections/TConnectionLocal.h"

#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "connections/IConnectionFrame.h"
#include "connections/ILocalTablesFrame.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlQuery.h"

#include <memory>

namespace {

ILocalTablesFrame *tablesFrame(IConnectionFrame *Frame)
{
    // The table list is exchanged through a second interface that the frame must also implement. A
    // null frame gives null here as well and raises.
    auto *frame = dynamic_cast<ILocalTablesFrame *>(Frame);
    if (!frame)
        throw EAbstractError();
    return frame;
}

} // namespace

TConnectionLocal::TConnectionLocal(QObject *parent)
    : TConnection(parent)
    , m_tables(new TLocalTables(this))
{
}

TConnectionLocal::~TConnectionLocal() = default;

void TConnectionLocal::Assign(const TConnection *Source)
{
    // Must come before the static_cast, which checks nothing itself.
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionLocal *>(Source);
    m_tables->Assign(*source->m_tables);
}

void TConnectionLocal::SetValues(IConnectionFrame *Frame)
{
    m_tables->Assign(*tablesFrame(Frame)->EditedTables());
}

void TConnectionLocal::GetValues(IConnectionFrame *Frame)
{
    ILocalTablesFrame *frame = tablesFrame(Frame);
    frame->EditedTables()->Assign(*m_tables);
    // Called after the copy, so that the frame is told of the tables when they are already in
    // place.
    frame->TablesChanged();
}

void TConnectionLocal::Open()
{
    // A second Open keeps the existing tables and their rows.
    if (m_engine.IsOpen())
        return;
    m_engine.Open();
    try {
        for (int i = 0; i < m_tables->count(); ++i) {
            const TLocalTable *table = m_tables->GetItem(i);
            m_engine.CreateTable(table->TableName, table->FieldDefs()->ToFieldDefs());
        }
    } catch (...) {
        // If one table cannot be created, the engine is closed again, so GetActive does not report
        // a database with part of its tables.
        m_engine.Close();
        throw;
    }
}

void TConnectionLocal::Close()
{
    m_engine.Close();
}

void TConnectionLocal::GetTables(QStringList &sl, bool)
{
    for (int i = 0; i < m_tables->count(); ++i)
        sl.append(m_tables->GetItem(i)->TableName);
}

void TConnectionLocal::GetFields(const QString &TableName, QStringList &sl, bool withQuote)
{
    const TLocalTable *table = m_tables->FindTable(TableName);
    if (!table)
        return;
    const TFieldDefCollection *defs = table->FieldDefs();
    for (int i = 0; i < defs->count(); ++i) {
        const QString &name = defs->GetItem(i)->Name;
        sl.append(withQuote ? u'[' + name + u']' : name);
    }
}

TDataSet *TConnectionLocal::OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                                      bool)
{
    CheckSelect(sql);
    // The unique_ptr frees the query if applying the parameters throws.
    std::unique_ptr<LocalSqlQuery> query(m_engine.NewQuery(sql, AOwner));
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

int TConnectionLocal::ExecuteQuery(const QString &sql, const TPrettyParams &ParamList)
{
    LocalSqlQuery query(&m_engine.Handle());
    query.SetSQL(sql);
    ApplyParameters(&query, ParamList);
    return query.ExecSQL();
}

int TConnectionLocal::ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList)
{
    // A null dataset or one that is no query, such as a plain table, ends in the exception.
    auto *query = qobject_cast<TQueryDataSet *>(q);
    if (!query)
        throw Exception(ConnectionTexts::NotAQuery);
    ApplyParameters(query, ParamList);
    return query->ExecSQL();
}

TDataSet *TConnectionLocal::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    // Only the table name goes through SafeIdentifier; Filter is added as it stands and so has to
    // be a condition in SQLite's SQL.
    QString sql = QStringLiteral("SELECT * FROM ") + SafeIdentifier(sdSQLite, TableName);
    if (!Filter.isEmpty())
        sql += QStringLiteral("\r\nWHERE ") + Filter;
    return m_engine.NewQuery(sql, AOwner);
}
