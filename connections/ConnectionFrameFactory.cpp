/*
 * Keeps one mutex-guarded table from class name to frame maker, which registerFrame fills and
 * create searches by the connection's runtime class name.
 */
#include "connections/ConnectionFrameFactory.h"

#include "connections/TConnection.h"

#include <QHash>
#include <QMutex>

namespace {

struct Makers
{
    QMutex mutex;
    QHash<QString, ConnectionFrameFactory::Maker> byClass;
};

Makers &makers()
{
    static Makers instance;
    return instance;
}

} // namespace

void ConnectionFrameFactory::registerFrame(const QString &className, Maker maker)
{
    QMutexLocker lock(&makers().mutex);
    makers().byClass.insert(className, std::move(maker));
}

IConnectionFrame *ConnectionFrameFactory::create(TConnection *connection)
{
    // Copied under the lock but called after its release, so a maker may use the factory itself
    // without deadlock.
    Maker maker;
    {
        QMutexLocker lock(&makers().mutex);
        maker = makers().byClass.value(QString::fromLatin1(connection->metaObject()->className()));
    }
    return maker ? maker(connection) : nullptr;
}
