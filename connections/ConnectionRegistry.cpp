/*
 * Connects class names to connection objects. The kinds table drives both RegisterConnections,
 * which enters each class in ClassRegistry and the name list, and ConnectionKindOrder.
 * CreateConnection builds objects through ClassRegistry, so registration has to come first. The
 * name list has no lock of its own.
 */
#include "connections/ConnectionRegistry.h"

#include "connections/TConnection.h"
#include "connections/TConnectionABS.h"
#include "connections/TConnectionADO.h"
#include "connections/TConnectionDBF.h"
#include "connections/TConnectionInterbase.h"
#include "connections/TConnectionLocal.h"
#include "connections/TConnectionMDBXLS.h"
#include "connections/TConnectionMSSQL.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionOracle.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "connections/TConnectionTXT.h"
#include "connections/TConnectionXML.h"
#include "core/support/Exception.h"

#include <memory>
#include <mutex>

namespace {

// Built on the first call, so a class may register even during static initialisation.
QStringList &classNames()
{
    static QStringList names;
    return names;
}

using Registrar = void (*)();

// The kinds in the order users know them. A kind that this build does not
// carry yet has no registrar; it keeps its place in the order.
struct Kind
{
    const char *className;
    Registrar registrar;
};

// Each name must equal the one in the class's meta-object: ConnectionKindOrder takes it from here,
// ConnectionClassNames from the meta-object.
const Kind kinds[] = {
    {"TConnectionMDBXLS", &RegisterConnectionClass<TConnectionMDBXLS>},
    {"TConnectionADO", &RegisterConnectionClass<TConnectionADO>},
    {"TConnectionDBF", &RegisterConnectionClass<TConnectionDBF>},
    {"TConnectionTXT", &RegisterConnectionClass<TConnectionTXT>},
    {"TConnectionMySQL", &RegisterConnectionClass<TConnectionMySQL>},
    {"TConnectionSQLite", &RegisterConnectionClass<TConnectionSQLite>},
    {"TConnectionInterbase", &RegisterConnectionClass<TConnectionInterbase>},
    {"TConnectionXML", &RegisterConnectionClass<TConnectionXML>},
    {"TConnectionABS", &RegisterConnectionClass<TConnectionABS>},
    {"TConnectionMSSQL", &RegisterConnectionClass<TConnectionMSSQL>},
    {"TConnectionOracle", &RegisterConnectionClass<TConnectionOracle>},
    {"TConnectionPostgre", &RegisterConnectionClass<TConnectionPostgre>},
    {"TConnectionLocal", &RegisterConnectionClass<TConnectionLocal>},
};

} // namespace

void RegisterConnectionClass(const QMetaObject *metaObject, ClassRegistry::Factory create)
{
    ClassRegistry::registerClass(metaObject, create);
    classNames().append(QString::fromLatin1(metaObject->className()));
}

const QStringList &ConnectionClassNames()
{
    return classNames();
}

const QStringList &ConnectionKindOrder()
{
    static const QStringList order = [] {
        QStringList names;
        for (const Kind &kind : kinds)
            names.append(QString::fromLatin1(kind.className));
        return names;
    }();
    return order;
}

void RegisterConnections()
{
    static std::once_flag once;
    // Callers on other threads wait until the first has finished. A registrar that throws leaves
    // the flag unset, and the next call starts again at the first kind.
    std::call_once(once, [] {
        for (const Kind &kind : kinds) {
            if (kind.registrar)
                kind.registrar();
        }
    });
}

TConnection *CreateConnection(const QString &ClassName, TCustomConnection::ModifyStringEvent Hook)
{
    // Held here until the cast has succeeded, so an object that is no connection is destroyed when
    // the exception leaves.
    std::unique_ptr<QObject> object(ClassRegistry::create(ClassName));
    auto *connection = qobject_cast<TConnection *>(object.get());
    if (!connection)
        throw Exception(QStringLiteral("Class %1 is not a connection").arg(ClassName));
    // From here on the caller owns the connection.
    object.release();
    connection->OnModifyString = std::move(Hook);
    return connection;
}

QString ConnectionNameOf(const QString &ClassName)
{
    // A temporary connection is made just to ask for its name; an unknown class raises as in
    // CreateConnection.
    std::unique_ptr<TConnection> connection(CreateConnection(ClassName));
    return connection->ConnectionName();
}
