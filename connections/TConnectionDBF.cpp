/*
 * Presents a folder of .dbf files as a database without holding anything open between calls. The
 * only state is the stored folder string; opening, the active test, listing and building table
 * paths each resolve it anew through ModifyConnectionString and StoredPath. TDBFTable then reads
 * single files, either briefly for the field names or as an unopened table handed to the caller.
 */
#include "connections/TConnectionDBF.h"

#include "connections/ConnectionTexts.h"
#include "connections/IConnectionFrame.h"
#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "platform/data/TDBFTable.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString settingDatabase = QStringLiteral("Database");

} // namespace

QString WithTrailingPathDelimiter(const QString &Folder)
{
    // An empty folder stays empty, because adding "/" would turn an unset setting into the root of
    // the file system. "data" becomes "data/", while "C:\db\" is left as it is.
    if (Folder.isEmpty() || Folder.endsWith(u'/') || Folder.endsWith(u'\\'))
        return Folder;
    return Folder + u'/';
}

TConnectionDBF::TConnectionDBF(QObject *parent)
    : TConnection(parent)
{
}

QString TConnectionDBF::ConnectionName() const
{
    return ConnectionTexts::DbfKindName;
}

QString TConnectionDBF::Folder() const
{
    return WithTrailingPathDelimiter(StoredPath(ModifyConnectionString(m_database)));
}

QString TConnectionDBF::TablePath(const QString &TableName) const
{
    return Folder() + TableName + QStringLiteral(".dbf");
}

void TConnectionDBF::Assign(const TConnection *Source)
{
    // The cast gives null both for a null Source and for another class, so one test covers both;
    // the message then shows "nil" or the class name.
    const auto *source = qobject_cast<const TConnectionDBF *>(Source);
    if (!source) {
        throw Exception(ConnectionTexts::CannotAssign.arg(
            Source ? QString::fromLatin1(Source->metaObject()->className()) : QStringLiteral("nil"),
            QString::fromLatin1(metaObject()->className())));
    }
    m_database = WithTrailingPathDelimiter(source->m_database);
}

void TConnectionDBF::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(settingDatabase, m_database);
}

void TConnectionDBF::SetValues(IConnectionFrame *Frame)
{
    m_database = WithTrailingPathDelimiter(Frame->ControlValue(settingDatabase).toString());
}

void TConnectionDBF::Open()
{
    const QString folder = StoredPath(ModifyConnectionString(m_database));
    if (!DirExists(folder))
        throw Exception(ConnectionTexts::DbfFolderMissing.arg(folder));
}

// Active means that the folder exists at this moment: it can be true before Open was called and
// turns false once the folder is gone.
bool TConnectionDBF::GetActive() const
{
    return DirExists(StoredPath(ModifyConnectionString(m_database)));
}

void TConnectionDBF::GetTables(QStringList &sl, bool)
{
    QStringList files;
    FindFiles(QStringLiteral("*.dbf"), Folder(), false, false, files);
    // completeBaseName cuts off just the last extension, so "a.b.dbf" is listed as "a.b" and
    // TablePath can add ".dbf" again.
    for (const QString &file : std::as_const(files))
        sl.append(QFileInfo(file).completeBaseName());
}

void TConnectionDBF::GetFields(const QString &TableName, QStringList &sl, bool)
{
    TDBFTable table;
    table.SetReadOnly(true);
    table.SetTableName(TablePath(TableName));
    table.Open();
    for (int i = 0; i < table.FieldCount(); ++i)
        sl.append(table.Fields(i)->FieldName());
}

TDataSet *TConnectionDBF::OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter)
{
    // The unique_ptr deletes the table if a setter throws; after release AOwner alone is
    // responsible for it.
    auto table = std::make_unique<TDBFTable>(AOwner);
    table->SetReadOnly(true);
    table->SetTableName(TablePath(TableName));
    table->SetFilter(Filter);
    table->SetFiltered(!Filter.isEmpty());
    return table.release();
}

void TConnectionDBF::GetInfo(QStringList &sl)
{
    sl.append(ConnectionTexts::DbfDatabaseInfo + Folder());
}
