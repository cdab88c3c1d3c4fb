/*
 * Keeps a script's named data sources and creates the connection of each from the class registry.
 * The type has to be set before the settings, since the connection object exists only afterwards.
 * Opening goes through RequireConnection, which turns a missing connection into an error, while
 * closing accepts that there is none. Copies are made through the same setters, so each copy gets
 * a connection object of its own.
 */
#include "core/script/TJuxScriptDatabase.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ERefusedValue.h"
#include "platform/streaming/PublishedProperties.h"

namespace {

// Copies the connection's published settings that are plain values.
void copySettings(const TCustomConnection &source, TCustomConnection &target)
{
    // The properties come from the source's class, so they are written only to an object of
    // exactly that class.
    if (source.metaObject() != target.metaObject())
        return;
    for (const QMetaProperty &property : PublishedProperties::of(source.metaObject())) {
        if (property.isWritable() && property.isStored())
            property.write(&target, property.read(&source));
    }
}

} // namespace

TJuxScriptDatabase::TJuxScriptDatabase(QObject *parent)
    : TCollectionItem(parent)
{
}

TJuxScriptDatabase::~TJuxScriptDatabase() = default;

TJuxtornScript *TJuxScriptDatabase::Script() const
{
    // An item outside a script's collection has no script, and its connection then gets no
    // template expansion.
    const auto *databases = qobject_cast<const TJuxScriptDatabases *>(collection());
    return databases ? databases->Script() : nullptr;
}

void TJuxScriptDatabase::SetConnectionType(const QString &Value)
{
    // Recreating the connection for the same name would lose its settings. An unknown name set
    // twice raises only the first time.
    if (Value == m_connectionType)
        return;
    // The name is kept and the old connection freed before anything can fail, so a refused type
    // never leaves the former kind's connection under the new name.
    m_connectionType = Value;
    m_connection.reset();
    if (Value.isEmpty())
        return;
    // A kind this program does not know leaves the item without a
    // connection: the rest of the script still reads, and the run fails only
    // when it opens this database.
    const ClassRegistry::Entry *entry = nullptr;
    try {
        entry = &ClassRegistry::findClass(Value);
    } catch (const Exception &error) {
        // Raised as ERefusedValue so that callers such as SetItem can tell a refused type from
        // other errors.
        throw ERefusedValue(error.message());
    }
    // Owns the object until the cast has succeeded, so one that is not a connection is freed when
    // the error is raised.
    std::unique_ptr<QObject> created(entry->create());
    auto *connection = qobject_cast<TCustomConnection *>(created.get());
    if (!connection)
        throw ERefusedValue(CoreTexts::ClassIsNotAConnection.arg(Value));
    created.release();
    m_connection.reset(connection);
    // The hook holds a plain pointer, so the script has to outlive any use of this connection.
    if (TJuxtornScript *script = Script())
        m_connection->OnModifyString = [script](QString &text) { script->ModifyString(text); };
}

TCustomConnection *TJuxScriptDatabase::RequireConnection() const
{
    if (m_connection)
        return m_connection.get();
    // Without a type nothing was chosen; with one, the name was refused earlier and the message
    // can tell which.
    if (m_connectionType.isEmpty())
        throw Exception(CoreTexts::DatabaseHasNoConnection.arg(m_databaseName));
    throw Exception(CoreTexts::DatabaseKindUnknown.arg(m_databaseName, m_connectionType));
}

void TJuxScriptDatabase::Open()
{
    TCustomConnection *connection = RequireConnection();
    if (!connection->Connected())
        connection->Open();
}

void TJuxScriptDatabase::Close()
{
    if (m_connection)
        m_connection->Close();
}

void TJuxScriptDatabase::CloseAfterRun(bool RunSucceeded)
{
    if (!m_connection)
        return;
    if (RunSucceeded)
        m_connection->CloseAfterRun();
    else
        m_connection->Close();
}

TJuxScriptDatabases::TJuxScriptDatabases(TJuxtornScript *script, QObject *owner)
    : TCollection([] { return new TJuxScriptDatabase; }, owner)
    , m_script(script)
{
}

TJuxScriptDatabase *TJuxScriptDatabases::Add()
{
    // The cast holds because the factory given to TCollection creates only TJuxScriptDatabase
    // items.
    return static_cast<TJuxScriptDatabase *>(add());
}

TJuxScriptDatabase *TJuxScriptDatabases::GetItem(int index) const
{
    return static_cast<TJuxScriptDatabase *>(item(index));
}

void TJuxScriptDatabases::SetItem(int index, const TJuxScriptDatabase *Value)
{
    TJuxScriptDatabase *target = GetItem(index);
    target->SetDatabaseName(Value->DatabaseName());
    try {
        target->SetConnectionType(Value->ConnectionType());
    } catch (const ERefusedValue &) {
        // An unknown kind: the copy, like its source, has no connection and
        // names the kind when it is opened.
    }
    // Either side may lack a connection after a refused type. A target that already had this type
    // keeps its object and only has the settings overwritten.
    if (Value->Connection() && target->Connection())
        copySettings(*Value->Connection(), *target->Connection());
    target->SetComment(Value->Comment());
}

TJuxScriptDatabase *TJuxScriptDatabases::FindDatabase(const QString &Name, bool error) const
{
    for (int i = 0; i < count(); ++i) {
        if (GetItem(i)->DatabaseName().compare(Name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    }
    if (error)
        throw Exception(CoreTexts::CantFindDatabase.arg(Name));
    return nullptr;
}

void TJuxScriptDatabases::Assign(const TJuxScriptDatabases &Source)
{
    // Clearing first would empty the source when a collection is assigned to itself.
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i) {
        // The list was cleared, so the new item lands at index i, where SetItem fills it.
        Add();
        SetItem(i, Source.GetItem(i));
    }
}
