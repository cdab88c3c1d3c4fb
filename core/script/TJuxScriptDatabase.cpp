#include "core/script/TJuxScriptDatabase.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/PublishedProperties.h"

namespace {

// Copies the connection's published settings that are plain values.
void copySettings(const TCustomConnection &source, TCustomConnection &target)
{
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
    const auto *databases = qobject_cast<const TJuxScriptDatabases *>(collection());
    return databases ? databases->Script() : nullptr;
}

void TJuxScriptDatabase::SetConnectionType(const QString &Value)
{
    if (Value == m_connectionType)
        return;
    m_connectionType = Value;
    m_connection.reset();
    if (Value.isEmpty())
        return;
    std::unique_ptr<QObject> created(ClassRegistry::create(Value));
    auto *connection = qobject_cast<TCustomConnection *>(created.get());
    if (!connection)
        throw Exception(QStringLiteral("Class %1 is not a connection").arg(Value));
    created.release();
    m_connection.reset(connection);
    if (TJuxtornScript *script = Script())
        m_connection->OnModifyString = [script](QString &text) { script->ModifyString(text); };
}

void TJuxScriptDatabase::Open()
{
    if (!m_connection)
        throw Exception(CoreTexts::DatabaseHasNoConnection.arg(m_databaseName));
    if (!m_connection->Connected())
        m_connection->Open();
}

void TJuxScriptDatabase::Close()
{
    if (m_connection)
        m_connection->Close();
}

TJuxScriptDatabases::TJuxScriptDatabases(TJuxtornScript *script, QObject *owner)
    : TCollection([] { return new TJuxScriptDatabase; }, owner)
    , m_script(script)
{
}

TJuxScriptDatabase *TJuxScriptDatabases::Add()
{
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
    target->SetConnectionType(Value->ConnectionType());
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
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i) {
        Add();
        SetItem(i, Source.GetItem(i));
    }
}
