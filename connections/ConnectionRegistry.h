#pragma once

#include "core/script/TCustomConnection.h"
#include "platform/streaming/ClassRegistry.h"

#include <QStringList>

class TConnection;

// The connection kinds a program knows, in the order the designer lists
// them. Filled once at program start, before any script is read; only read
// afterwards.

// Registers the class for the stored scripts (class registry) and appends
// its class name to ConnectionClassNames; a class registered twice is
// listed twice.
void RegisterConnectionClass(const QMetaObject *metaObject, ClassRegistry::Factory create);

template<class T>
void RegisterConnectionClass()
{
    RegisterConnectionClass(&T::staticMetaObject, []() -> QObject * { return new T; });
}

// The registered class names, in registration order.
const QStringList &ConnectionClassNames();

// The class names of the thirteen kinds in their fixed order.
const QStringList &ConnectionKindOrder();

// Registers every kind this build carries, in the fixed order; runs once
// however often it is called.
void RegisterConnections();

// A new connection of the registered class of that name (raising the class
// registry's error for an unknown one, or for a class that is no
// connection), with its settings passed through Hook before use.
TConnection *CreateConnection(const QString &ClassName,
                              TCustomConnection::ModifyStringEvent Hook = {});

// The display name of a registered kind ("SQLite", "MSSQL", ...).
QString ConnectionNameOf(const QString &ClassName);
