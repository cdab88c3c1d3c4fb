#pragma once

#include "platform/data/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class QThread;

// One Qt SQL connection that belongs to one connection object. It gets a
// name no other connection uses, is added to Qt's list on the thread that
// opens it, and is removed again when it closes. Using it from any other
// thread raises, because a database connection is opened, used and closed on
// one thread. Datasets made on it must be freed before it closes.
class SqlDatabaseHandle
{
public:
    explicit SqlDatabaseHandle(QString driverName);
    ~SqlDatabaseHandle();
    SqlDatabaseHandle(const SqlDatabaseHandle &) = delete;
    SqlDatabaseHandle &operator=(const SqlDatabaseHandle &) = delete;

    using Configure = std::function<void(QSqlDatabase &database)>;
    // Adds the connection, lets configure set its options and opens it;
    // raises with the driver's message when it cannot open (and leaves the
    // handle closed). Opening an open handle does nothing.
    void open(const Configure &configure);
    void close();
    bool isOpen() const;

    // The open connection; raises when it is closed or on another thread.
    QSqlDatabase database() const;
    const QString &connectionName() const { return m_connectionName; }
    TSqlDialect dialect() const { return SqlDialectForDriver(m_driverName); }

private:
    QString m_driverName;
    QString m_connectionName;
    QThread *m_thread = nullptr;
};
