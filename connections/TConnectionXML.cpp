/*
 * Loads the XML file of each configured table into an in-memory SQL engine and answers queries
 * from there. Open checks the folder, starts the engine and fills one engine table per entry of
 * m_tables; the query methods then work on that engine alone, so later changes to the files show
 * only after closing and opening again. The settings frame edits a connection of its own, and
 * Assign carries the settings both ways.
 */
#include "connections/TConnectionXML.h"

#include "connections/ConnectionTexts.h"
#include "connections/EAbstractError.h"
#include "connections/IConnectionFrame.h"
#include "connections/IXmlTablesFrame.h"
#include "connections/TConnectionDBF.h"
#include "connections/XmlTableReader.h"
#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlQuery.h"
#include "platform/xml/XmlDocument.h"

#include <memory>

TConnectionXML::TConnectionXML(QObject *parent)
    : TConnection(parent)
    , m_tables(new TXmlTables(this))
{
}

TConnectionXML::~TConnectionXML() = default;

QString TConnectionXML::ConnectionName() const
{
    return ConnectionTexts::XmlKindName;
}

QString TConnectionXML::Folder() const
{
    return WithTrailingPathDelimiter(StoredPath(ModifyConnectionString(m_database)));
}

void TConnectionXML::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionXML *>(Source);
    // Assigning a connection to itself stops here, before the table list would be asked to copy
    // from itself.
    if (source == this)
        return;
    m_database = source->m_database;
    m_tables->Assign(*source->m_tables);
}

namespace {

// A null frame fails the cast just as a frame of another kind does, and both raise EAbstractError.
IXmlTablesFrame *XmlFrame(IConnectionFrame *Frame)
{
    auto *frame = dynamic_cast<IXmlTablesFrame *>(Frame);
    if (!frame)
        throw EAbstractError();
    return frame;
}

} // namespace

void TConnectionXML::SetValues(IConnectionFrame *Frame)
{
    Assign(XmlFrame(Frame)->EditedConnection());
}

void TConnectionXML::GetValues(IConnectionFrame *Frame)
{
    IXmlTablesFrame *frame = XmlFrame(Frame);
    frame->EditedConnection()->Assign(this);
    // Called after the copy, so that the frame reacts to the new settings and not to the previous
    // ones.
    frame->ConnectionChanged();
}

void TConnectionXML::Open()
{
    if (GetActive())
        return;
    const QString folder = StoredPath(ModifyConnectionString(m_database));
    // Checked before the engine opens, so a missing folder raises while GetActive still answers
    // false.
    if (!DirExists(folder))
        throw Exception(ConnectionTexts::XmlFolderMissing.arg(folder));
    m_engine.Open();
    try {
        for (int i = 0; i < m_tables->count(); ++i)
            LoadTable(*m_tables->GetItem(i));
    } catch (...) {
        // If one table fails to load, the tables filled before it are dropped too. Otherwise
        // GetActive would report an open connection with part of its tables, and the next Open
        // would return at once.
        Close();
        throw;
    }
}

// The engine table must exist before rows can be appended. The reader works on both Table and the
// document, so the document is declared first and outlives it.
void TConnectionXML::LoadTable(const TXmlTable &Table)
{
    m_engine.CreateTable(Table.SqlName(), Table.Fields()->ToFieldDefs());
    XmlDocument document;
    document.LoadFromFile(Folder() + Table.FileName);
    XmlTableReader reader(Table, document);
    m_engine.AppendRows(Table.SqlName(), [&reader](QList<Variant> &Row) { return reader.NextRow(Row); });
}

void TConnectionXML::Close()
{
    m_engine.Close();
}

void TConnectionXML::GetTables(QStringList &sl, bool)
{
    for (int i = 0; i < m_tables->count(); ++i)
        sl.append(m_tables->GetItem(i)->ShortName());
}

// The condition 1=0 yields the columns without rows. OpenQuery returns an unopened dataset, hence
// the explicit Open, and with no owner given the unique_ptr alone frees it. Names are added
// unquoted whatever the caller asks.
void TConnectionXML::GetFields(const QString &TableName, QStringList &sl, bool)
{
    std::unique_ptr<TDataSet> query(OpenQuery(nullptr,
                                              QStringLiteral("SELECT * FROM ") + SafeIdentifier(sdSQLite, TableName)
                                                  + QStringLiteral(" WHERE 1=0"),
                                              TPrettyParams(), true));
    query->Open();
    for (int i = 0; i < query->FieldCount(); ++i)
        sl.append(query->Fields(i)->FieldName());
}

void TConnectionXML::GetInfo(QStringList &sl)
{
    sl.append(ConnectionTexts::XmlDatabaseInfo + m_database);
}

TDataSet *TConnectionXML::OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList, bool)
{
    CheckSelect(sql);
    std::unique_ptr<LocalSqlQuery> query(m_engine.NewQuery(sql, AOwner));
    ApplyParameters(query.get(), ParamList);
    return query.release();
}

TDataSet *TConnectionXML::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    QString sql = QStringLiteral("SELECT * FROM ") + SafeIdentifier(sdSQLite, TableName);
    if (!Filter.isEmpty())
        sql += QStringLiteral("\r\nWHERE ") + Filter;
    return m_engine.NewQuery(sql, AOwner);
}

// The row limit and the field option are ignored: for a table books the text is "SELECT * FROM
// [books]" in each case.
QString TConnectionXML::GetSelectSQL(const QString &TableName, int, bool)
{
    return QStringLiteral("SELECT * FROM [") + TableName + u']';
}

// For a Like filter "abc" becomes "abc%", which matches texts beginning with abc; otherwise the
// text is compared as it is.
Variant TConnectionXML::FilterTextValue(const Variant &Value, bool Like) const
{
    const QString text = Value.toText();
    return Variant(Like ? text + u'%' : text);
}
