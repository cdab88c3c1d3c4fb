/*
 * Listens to SQLite's update hook on the engine's connection and queues each reported row change
 * in m_changes. The constructor attaches the hook with this object as its argument, Record appends
 * to the queue, and Take empties it. ReadRow fetches the current values of a row by its rowid,
 * through one prepared query per table kept in m_readers.
 */
#include "platform/data/LocalSqlRowChanges.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/data/LocalSqlTypes.h"
#include "platform/data/SqlDialect.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

sqlite3 *sqliteOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Exception(QStringLiteral("The in-memory database gives no SQLite handle"));
    // The QVariant holds the connection pointer itself, so its data is a pointer to that pointer.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

LocalSqlRowChanges::LocalSqlRowChanges(const LocalSqlEngine &Engine)
    : m_engine(Engine)
{
    sqlite3 *db = sqliteOf(Engine.Handle().database());
    m_sqlite = db;
    // A SQLite connection has a single update hook, and setting one replaces the one before. It
    // keeps the address of this object, so the object must stay in place until the destructor
    // detaches it.
    sqlite3_update_hook(db, &LocalSqlRowChanges::Record, this);
}

LocalSqlRowChanges::~LocalSqlRowChanges()
{
    m_readers.clear();
    // Without this, the next change on the connection would call Record with a destroyed object.
    sqlite3_update_hook(static_cast<sqlite3 *>(m_sqlite), nullptr, nullptr);
}

void LocalSqlRowChanges::Record(void *Self, int Operation, const char *, const char *Table,
                                long long RowId)
{
    auto *self = static_cast<LocalSqlRowChanges *>(Self);
    const TChangeKind kind = Operation == SQLITE_INSERT   ? ckInserted
                             : Operation == SQLITE_DELETE ? ckDeleted
                                                          : ckUpdated;
    // SQLite forbids the hook to modify the connection, so the change is only queued. The table
    // name is copied, as SQLite's text need not outlive the call.
    self->m_changes.append({kind, QString::fromUtf8(Table), RowId});
}

QList<LocalSqlRowChanges::TRowChange> LocalSqlRowChanges::Take()
{
    return std::exchange(m_changes, {});
}

bool LocalSqlRowChanges::ReadRow(const QString &Table, qint64 RowId, QList<Variant> &Row)
{
    const TFieldDefs *defs = m_engine.TableFieldDefs(Table);
    if (!defs)
        throw Exception(DataTexts::LocalTableNotFound.arg(Table));
    // The query is prepared at the first read of a table and afterwards only bound anew.
    std::shared_ptr<QSqlQuery> &reader = m_readers[Table.toCaseFolded()];
    if (!reader) {
        reader = std::make_shared<QSqlQuery>(m_engine.Handle().database());
        reader->setForwardOnly(true);
        if (!reader->prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?")
                                 .arg(QuoteIdentifier(sdSQLite, Table))))
            throw Exception(reader->lastError().text());
    }
    reader->bindValue(0, RowId);
    if (!reader->exec())
        throw Exception(reader->lastError().text());
    const bool found = reader->next();
    // Cleared in either case, so a row that is gone, for example after a delete, gives an empty
    // list and false.
    Row.clear();
    if (found) {
        // SELECT * gives the columns in the order they were created, which is the order of the
        // definitions, so index i fits both.
        for (int i = 0; i < defs->Count(); ++i)
            Row.append(LocalSqlResultValue(defs->Items(i).DataType, reader->value(i)));
    }
    // Resets the statement once the values are taken, so that it does not stay active on the
    // connection between calls.
    reader->finish();
    return found;
}
