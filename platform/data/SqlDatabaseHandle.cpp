/*
 * Owns one named Qt connection from open to close, together with the statements prepared on it.
 * The thread pointer serves as the open flag as well: it is set while the connection is open and
 * null otherwise, and database() checks it before handing the connection out. Kept statements
 * depend on the connection, so they are destroyed before it is removed and travel with it in a
 * swap. Notes and dialect describe the open session and end with it.
 */
#include "platform/data/SqlDatabaseHandle.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"

#include <QSqlError>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

QString uniqueConnectionName()
{
    // Atomic, so handles constructed on different threads at the same time still get different
    // numbers.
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
        // This local object lives in an inner scope because Qt expects no QSqlDatabase copy to
        // remain when a connection is removed.
        QSqlDatabase database = QSqlDatabase::addDatabase(m_driverName, m_connectionName);
        if (configure)
            configure(database);
        if (!database.open()) {
            // The message is taken before the object is reset, since the error is lost with it.
            // The reset must in turn come before removeDatabase.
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
    // Queries must go first, as a QSqlQuery cannot be used once its connection is removed.
    m_statements.clear();
    {
        // The false argument fetches the connection without trying to open it.
        QSqlDatabase database = QSqlDatabase::database(m_connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_thread = nullptr;
    m_sessionNotes.clear();
    m_hasDialect = false;
}

bool SqlDatabaseHandle::isOpen() const
{
    return m_thread != nullptr;
}

bool SqlDatabaseHandle::isOpenOnThisThread() const
{
    return m_thread != nullptr && m_thread == QThread::currentThread();
}

// The connection name moves along with the thread and the statements, because the kept queries
// belong to the connection registered under that name.
void SqlDatabaseHandle::swap(SqlDatabaseHandle &other) noexcept
{
    std::swap(m_driverName, other.m_driverName);
    std::swap(m_connectionName, other.m_connectionName);
    std::swap(m_thread, other.m_thread);
    m_sessionNotes.swap(other.m_sessionNotes);
    std::swap(m_dialect, other.m_dialect);
    std::swap(m_hasDialect, other.m_hasDialect);
    m_statements.swap(other.m_statements);
}

bool SqlDatabaseHandle::KeepsStatement(const QString &text) const
{
    // A "*" anywhere in the text counts, even as a multiplication sign, so SELECT a*2 is not kept
    // either.
    return m_driverName == QLatin1String("QSQLITE") && !text.contains(u'*');
}

QSqlQuery &SqlDatabaseHandle::KeptStatement(const QString &text) const
{
    for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
        if (it->first == text) {
            // Moves the statement found to the end and keeps the order of the rest: using A in A,
            // B, C gives B, C, A.
            std::rotate(it, it + 1, m_statements.end());
            return *m_statements.back().second;
        }
    }
    auto query = std::make_unique<QSqlQuery>(database());
    // Qt needs the forward-only mode set before the statement is prepared or executed.
    query->setForwardOnly(true);
    if (!query->prepare(text))
        throw Exception(query->lastError().text());
    // Room is made only after prepare has succeeded, so a faulty text pushes no good statement
    // out.
    if (int(m_statements.size()) >= KeptStatementLimit)
        m_statements.erase(m_statements.begin());
    m_statements.emplace_back(text, std::move(query));
    // The query is held by pointer, so this reference survives changes to the vector, but not the
    // statement's own removal or close().
    return *m_statements.back().second;
}

QSqlDatabase SqlDatabaseHandle::database() const
{
    if (!m_thread)
        throw Exception(DataTexts::ConnectionClosed);
    if (m_thread != QThread::currentThread())
        throw Exception(DataTexts::OtherThread.arg(m_connectionName));
    return QSqlDatabase::database(m_connectionName, false);
}
