#pragma once

#include "platform/data/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
    // True when the connection is open and was opened on the calling thread.
    bool isOpenOnThisThread() const;
    // Exchanges the connections of two handles of the same driver, so that an
    // open connection can pass from one owner to another (a connection kept
    // for a later run) while datasets keep pointing at their own handle.
    void swap(SqlDatabaseHandle &other) noexcept;

    // The open connection; raises when it is closed or on another thread.
    QSqlDatabase database() const;
    // SQLite statements with parameters stay prepared with the connection
    // (they go along with swap), so that a statement a later run on a kept
    // session repeats is not parsed again. KeptStatement answers the prepared
    // query of that text, made at its first use; the caller finishes it
    // (query.finish()) when done, as a kept statement must hold no read
    // open. At most KeptStatementLimit are kept, the least recently used
    // going first; closing frees them first. A text that does not prepare
    // raises with the driver's message.
    // Only texts without "*": Qt's SQLite driver sizes a result row by the
    // columns a statement had before SQLite prepares it again after a change
    // of the tables, so a statement whose columns follow the tables ("*")
    // must be prepared anew; a list of result columns fixes their number.
    bool KeepsStatement(const QString &text) const;
    QSqlQuery &KeptStatement(const QString &text) const;
    int KeptStatementCount() const { return int(m_statements.size()); }
    static constexpr int KeptStatementLimit = 16;

    const QString &connectionName() const { return m_connectionName; }
    const QString &driverName() const { return m_driverName; }
    // What a connection kind notes about the open session (PostgreSQL: the
    // settings the driver gave it), passed on with the connection by swap
    // and forgotten when it closes.
    const QStringList &sessionNotes() const { return m_sessionNotes; }
    void setSessionNotes(const QStringList &notes) { m_sessionNotes = notes; }
    // The driver's dialect, unless the connection said which server it
    // reached (an ODBC source), forgotten when it closes.
    TSqlDialect dialect() const { return m_hasDialect ? m_dialect : SqlDialectForDriver(m_driverName); }
    void setDialect(TSqlDialect dialect)
    {
        m_dialect = dialect;
        m_hasDialect = true;
    }

private:
    QString m_driverName;
    QString m_connectionName;
    QThread *m_thread = nullptr;
    QStringList m_sessionNotes;
    TSqlDialect m_dialect = sdStandard;
    bool m_hasDialect = false;
    // Most recently used last.
    mutable std::vector<std::pair<QString, std::unique_ptr<QSqlQuery>>> m_statements;
};
