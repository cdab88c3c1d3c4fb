/*
 * Answers queries on spreadsheet and Access files from a copy of their tables in an in-memory SQL
 * database. OpenHandle loads the copy, NewQuery, GetFields and Handle work on it, and CloseHandle
 * drops it, so a file changed in the meantime is read again only by the next open. Statements pass
 * through TopAsLimit on their way to the engine, while the calls that would change data raise
 * whether the connection is open or not.
 */
#include "connections/TConnectionMDBXLS.h"

#include "connections/ConnectionTexts.h"
#include "connections/IConnectionFrame.h"
#include "connections/FileTables.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/LocalSqlQuery.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

const QString settingFileName = QStringLiteral("FileName");
const QString settingReadOnly = QStringLiteral("ReadOnly");

QString extensionOf(const QString &file)
{
    // Only the last suffix counts, in lower case: "Sales.2.XLSX" gives "xlsx".
    return QFileInfo(file).suffix().toLower();
}

} // namespace

TConnectionMDBXLS::TConnectionMDBXLS(QObject *parent)
    : TCustomConnectionADO(parent)
{
}

TConnectionMDBXLS::~TConnectionMDBXLS() = default;

QString TConnectionMDBXLS::ConnectionName() const
{
    return ConnectionTexts::MdbXlsKindName;
}

void TConnectionMDBXLS::Assign(const TConnection *Source)
{
    CheckSameClass(Source);
    const auto *source = static_cast<const TConnectionMDBXLS *>(Source);
    m_fileName = source->m_fileName;
    m_readOnly = source->m_readOnly;
}

QString TConnectionMDBXLS::GetConnectionString()
{
    const QString file = ModifyConnectionString(m_fileName);
    // The piece ends in a semicolon because "Persist Security Info" is joined directly to it. It
    // is used for the two spreadsheet kinds only; the string for "mdb" is the same with and
    // without ReadOnly.
    const QString readOnly = m_readOnly ? QStringLiteral(";Mode=Read;") : QString();
    const QString extension = extensionOf(file);
    if (extension == u"xls")
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file
               + QStringLiteral(";Extended Properties=\"Excel 8.0;HDR=Yes\";") + readOnly
               + QStringLiteral("Persist Security Info=true");
    if (extension == u"xlsx")
        return QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=") + file
               + QStringLiteral(";Extended Properties=\"Excel 12.0;HDR=Yes\";") + readOnly
               + QStringLiteral("Persist Security Info=true");
    if (extension == u"mdb")
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=") + file
               + QStringLiteral(";Persist Security Info=True");
    // For any other extension, or none, the result is the bare file name and not a provider
    // string.
    return file;
}

QString TConnectionMDBXLS::FilePath() const
{
    // GetConnectionString shows the name as the hook returns it; this path has gone through
    // StoredPath as well and is the one OpenHandle loads from.
    return StoredPath(ModifyConnectionString(m_fileName));
}

void TConnectionMDBXLS::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(settingFileName, m_fileName);
    Frame->SetControlValue(settingReadOnly, m_readOnly);
}

void TConnectionMDBXLS::SetValues(IConnectionFrame *Frame)
{
    m_fileName = Frame->ControlValue(settingFileName).toString();
    m_readOnly = Frame->ControlValue(settingReadOnly).toBool();
}

void TConnectionMDBXLS::OpenHandle(const QString &ConnectionString, bool)
{
    m_engine.Open();
    try {
        LoadFileTables(m_engine, FilePath(), ConnectionString);
    } catch (...) {
        // Tables loaded before the failure are dropped with the engine, so Handle() gives null
        // again and no half-read file can be queried.
        m_engine.Close();
        throw;
    }
}

void TConnectionMDBXLS::CloseHandle()
{
    m_engine.Close();
}

const SqlDatabaseHandle *TConnectionMDBXLS::Handle() const
{
    // Null while closed, so callers have to test it. The handle belongs to m_engine and must not
    // be deleted by them.
    return m_engine.IsOpen() ? &m_engine.Handle() : nullptr;
}

void TConnectionMDBXLS::GetFields(const QString &TableName, QStringList &sl, bool)
{
    if (!m_engine.IsOpen())
        throw Exception(ConnectionTexts::NotConnected);
    // An unknown table adds nothing and raises nothing, unlike a closed connection. Names are
    // given without brackets.
    if (const TFieldDefs *defs = m_engine.TableFieldDefs(TableName))
        for (const TFieldDef &def : *defs)
            sl.append(def.Name);
}

QString TConnectionMDBXLS::TopAsLimit(const QString &sql)
{
    // The third group is lazy, so blanks and semicolons at the end fall to the last part and are
    // dropped; otherwise LIMIT would land behind a ";". The dot also matches line breaks, which
    // lets the statement span several lines. "SELECT TOP 5 * FROM [Data$];" becomes "SELECT * FROM
    // [Data$]", a line break and "LIMIT 5".
    static const QRegularExpression top(
        QStringLiteral("^(\\s*SELECT\\s+)TOP\\s+(\\d+)\\s+(.*?)[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = top.match(sql);
    // TOP is recognized only directly after the leading SELECT; one that stands inside a subquery
    // is left in place.
    if (!match.hasMatch())
        return sql;
    return match.captured(1) + match.captured(3) + QStringLiteral("\r\nLIMIT ") + match.captured(2);
}

TQueryDataSet *TConnectionMDBXLS::NewQuery(const QString &sql, QObject *Owner) const
{
    if (!m_engine.IsOpen())
        throw Exception(ConnectionTexts::NotConnected);
    return m_engine.NewQuery(TopAsLimit(sql), Owner);
}

int TConnectionMDBXLS::ExecuteQuery(const QString &, const TPrettyParams &)
{
    throw Exception(ConnectionTexts::MdbXlsReadOnly);
}

int TConnectionMDBXLS::ExecuteQuery(TDataSet *, const TPrettyParams &)
{
    throw Exception(ConnectionTexts::MdbXlsReadOnly);
}

TImportResult TConnectionMDBXLS::Import(TDataSet *, const QString &, const QString &, const QString &,
                                        const QString &)
{
    throw Exception(ConnectionTexts::MdbXlsReadOnly);
}

QString TConnectionMDBXLS::GetSelectSQL(const QString &TableName, int Top, bool)
{
    // The TOP form is understood because NewQuery rewrites it for SQLite, and the brackets are
    // needed for sheet names with "$": Top 100 on "Data$" gives "SELECT TOP 100 * FROM [Data$]".
    return QStringLiteral("SELECT TOP ") + QString::number(Top) + QStringLiteral(" * FROM [") + TableName
           + u']';
}
