#include "platform/data/SqlDatabaseHandle.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"

#include <QSqlError>
#include <QThread>

#include <atomic>

namespace {

QString uniqueConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("brimvale-connection-%1").arg(++counter);
}

} // namespace

SqlDatabaseHandle::SqlDatabaseHandle(QString driverName)
    : m_driverName(std::move(driverName))
    , m_connectionName(uniqueConnectionName())
{
}

SqlDatabaseHandle::~SqlDatabaseHandle()
{
    close();
}

void SqlDatabaseHandle::open(const Configure &configure)
{
    if (isOpen())
        return;
    if (!QSqlDatabase::isDriverAvailable(m_driverName))
        throw Exception(DataTexts::DriverNotLoaded.arg(m_driverName));
    m_thread = QThread::currentThread();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(m_driverName, m_connectionName);
        if (configure)
            configure(database);
        if (!database.open()) {
            const QString message = database.lastError().text();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            m_thread = nullptr;
            throw Exception(message);
        }
    }
}

void SqlDatabaseHandle::close()
{
    if (!m_thread)
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_thread = nullptr;
}

bool SqlDatabaseHandle::isOpen() const
{
    return m_thread != nullptr;
}

QSqlDatabase SqlDatabaseHandle::database() const
{
    if (!m_thread)
        throw Exception(DataTexts::ConnectionClosed);
    if (m_thread != QThread::currentThread())
        throw Exception(DataTexts::OtherThread.arg(m_connectionName));
    return QSqlDatabase::database(m_connectionName, false);
}
