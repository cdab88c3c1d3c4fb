#pragma once

#include "core/script/TCustomConnection.h"
#include "platform/streaming/Collection.h"

#include <QString>

#include <memory>

class TJuxtornScript;

// One named data source of a script. The connection is an object of the
// registered connection class that ConnectionType names; its settings are
// stored nested ("Connection.Server = ..."), after ConnectionType, so the
// object exists by the time they are read.
class TJuxScriptDatabase : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString ConnectionType READ ConnectionType WRITE SetConnectionType)
    Q_PROPERTY(TCustomConnection *Connection READ Connection)
    Q_PROPERTY(QString Comment READ Comment WRITE SetComment)

public:
    explicit TJuxScriptDatabase(QObject *parent = nullptr);
    ~TJuxScriptDatabase() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &Value) { m_databaseName = Value; }
    QString ConnectionType() const { return m_connectionType; }
    // A new name frees the old connection and creates one of the class
    // registered under it, bound to the script's template expansion; the
    // same name again changes nothing. A name no connection class has keeps
    // the name, leaves the item without a connection and raises
    // ERefusedValue with the class registry's error, which the reader of a
    // stored script reports as a property error and reads on.
    void SetConnectionType(const QString &Value);
    TCustomConnection *Connection() const { return m_connection.get(); }
    QString Comment() const { return m_comment; }
    void SetComment(const QString &Value) { m_comment = Value; }

    bool UnableToOpen = false;

    // The connection; an item without one raises, naming the database and
    // the unknown kind when ConnectionType names one.
    TCustomConnection *RequireConnection() const;
    // Opens the connection unless it is open; an item without a connection
    // raises as RequireConnection does.
    void Open();
    // Closes the connection when there is one.
    void Close();
    // Closes the connection at the end of a run: after a run that went well
    // the kind may keep its session for the thread's next run (see
    // TCustomConnection::CloseAfterRun); after a failed one it is closed.
    void CloseAfterRun(bool RunSucceeded);

    TJuxtornScript *Script() const;

private:
    QString m_databaseName;
    QString m_connectionType;
    std::unique_ptr<TCustomConnection> m_connection;
    QString m_comment;
};

// The databases of a script, in their stored order.
class TJuxScriptDatabases : public TCollection
{
    Q_OBJECT

public:
    explicit TJuxScriptDatabases(TJuxtornScript *script, QObject *owner = nullptr);

    TJuxtornScript *Script() const { return m_script; }

    TJuxScriptDatabase *Add();
    TJuxScriptDatabase *GetItem(int index) const;
    // Replaces the settings of the item at index by Value's.
    void SetItem(int index, const TJuxScriptDatabase *Value);
    // The first database whose name equals Name without regard to case;
    // nullptr when none does and error is false, else raises.
    TJuxScriptDatabase *FindDatabase(const QString &Name, bool error) const;
    // Makes this collection a copy of Source, item by item.
    void Assign(const TJuxScriptDatabases &Source);

private:
    TJuxtornScript *m_script;
};
