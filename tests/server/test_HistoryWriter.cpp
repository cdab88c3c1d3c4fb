/*
 * Puts rows into a HistoryWriter and then counts them in the database itself. A row goes in by
 * Write(), which throws when it could not be written, or by HandOver(), which gives back a receipt
 * at once; the receipt's Wait() reports the outcome later. SqliteWriteLock keeps the writer stuck
 * on a file while rows pile up, so the tests that use it must release the lock before they wait
 * for accepted rows or for Stop() to end. Groups() shows how many transactions the rows took.
 */
#include "HistoryKinds.h"
#include "TcpRelay.h"

#include "core/support/Exception.h"
#include "server/HistoryWriter.h"

#include "tests/support/DataFolderGuard.h"

#include <QDir>
#include <QSqlError>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <future>
#include <thread>
#include <vector>

// The history writer on real databases: an SQLite file always, the test
// servers of PostgreSQL and MariaDB when they run.

namespace {

// Holds the write lock of an SQLite file, as another program writing to it
// does, until it goes out of scope: the writer waits meanwhile, and what is
// handed over to it queues up.
class SqliteWriteLock
{
public:
    explicit SqliteWriteLock(const QString &fileName)
        : m_name(QStringLiteral("Lock") + QUuid::createUuid().toString())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(fileName);
        QSqlQuery begin(database);
        // IMMEDIATE takes the write lock at once, where a plain BEGIN would put it off until the
        // first write. A failure is only noted in m_held, so callers check Held().
        m_held = database.open() && begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~SqliteWriteLock()
    {
        {
            // The inner block destroys the handle and the query before removeDatabase(), which Qt
            // requires of a connection that is to be removed.
            QSqlDatabase database = QSqlDatabase::database(m_name);
            QSqlQuery(database).exec(QStringLiteral("COMMIT"));
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    SqliteWriteLock(const SqliteWriteLock &) = delete;
    SqliteWriteLock &operator=(const SqliteWriteLock &) = delete;

    bool Held() const { return m_held; }

private:
    QString m_name;
    bool m_held = false;
};

HistoryTarget TargetOf(const HistorySettings &settings)
{
    return THistoryDatabase::TargetOf(settings);
}

} // namespace

TEST(HistoryWriter, RowsWrittenFromManyThreadsAtOnceAreAllThereOnEveryKind)
{
    DataFolderGuard data;
    for (const HistoryKind &kind : HistoryKinds(data.path())) {
        SCOPED_TRACE(kind.Name);
        const QString name = UniqueTriggerName("Many");
        HistoryWriter writer(TargetOf(kind.Settings));
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&writer, &failures, &name, t] {
                for (int i = 0; i < 25; ++i) {
                    // The thread number becomes the Status, so each pair of Status and LogCount
                    // occurs once: 8 threads times 25 rows make 200, and the last pair is 7 and
                    // 24.
                    THistoryRow row = HistoryRowOf(name, t);
                    row.LogCount = i;
                    // An exception that left a thread would end the whole program, so it is
                    // counted instead.
                    try {
                        writer.Write(row);
                    } catch (const std::exception &) {
                        ++failures;
                    }
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(CountHistoryRows(kind.Settings, name), 200);
        EXPECT_EQ(CountHistoryRows(kind.Settings, name, "Status = 7 AND LogCount = 24"), 1);
        EXPECT_LE(writer.Groups(), 200);
        writer.DeleteOlder(name, DateTimeCodec::now());
    }
}

// What arrives while the file is busy waits and goes in one transaction
// after; a row the database refuses fails alone in it.
TEST(HistoryWriter, RowsHandedOverWhileTheFileIsBusyAreCommittedTogether)
{
    DataFolderGuard data;
    const HistorySettings settings = CheckedSqliteHistory(data.path() + "busy.s3db");
    HistoryWriter writer(TargetOf(settings));
    // This row has the database opened before the lock is taken, and its group stays out of the
    // difference taken below.
    writer.Write(HistoryRowOf("First"));
    const int groupsBefore = writer.Groups();
    std::vector<HistoryReceipt> written;
    HistoryReceipt refused;
    {
        SqliteWriteLock lock(settings.Database);
        ASSERT_TRUE(lock.Held());
        for (int i = 0; i < 200; ++i) {
            // HandOver() must return before the row is written: this same thread holds the lock,
            // so waiting here would be in vain.
            written.push_back(writer.HandOver(HistoryRowOf("Busy", i)));
            // The refused row goes into the middle, after 101 good rows and before 99, so rows on
            // both sides of it have to survive.
            if (i == 100)
                refused = writer.HandOver(HistoryRowOf(RefusedTriggerName("Busy")));
        }
    }
    for (HistoryReceipt &row : written)
        EXPECT_NO_THROW(row.Wait());
    EXPECT_THROW(refused.Wait(), Exception);
    EXPECT_EQ(SqliteCount(settings.Database, "TriggerName = 'Busy'"), 200);
    EXPECT_EQ(SqliteCount(settings.Database, "TriggerName LIKE 'Busyxxx%'"), 0);
    // The group that waited for the lock, and the one of everything handed
    // over meanwhile.
    EXPECT_LE(writer.Groups() - groupsBefore, 2);
}

TEST(HistoryWriter, StopWritesWhatWasHandedOverAndRefusesWhatComesLater)
{
    DataFolderGuard data;
    const QString file = data.path() + "stop.s3db";
    HistoryWriter writer(TargetOf(SqliteFileHistory(file)));
    writer.Write(HistoryRowOf("Stop"));
    std::vector<HistoryReceipt> accepted;
    // Declared outside the block because it can be joined only after the lock is gone: Stop() has
    // rows to write that wait for it.
    std::thread stopper;
    {
        // The writer waits for the lock while the stop begins.
        SqliteWriteLock lock(file);
        ASSERT_TRUE(lock.Held());
        for (int i = 0; i < 100; ++i)
            accepted.push_back(writer.HandOver(HistoryRowOf("Stop")));
        stopper = std::thread([&writer] { writer.Stop(); });
        // Nothing tells when the stop has taken hold, so rows are handed over until one comes back
        // settled. While the file is locked none can be settled by being written, so a settled one
        // was refused; the others were accepted and must be in the file later.
        for (;;) {
            HistoryReceipt row = writer.HandOver(HistoryRowOf("Stop"));
            if (row.Settled()) {
                try {
                    row.Wait();
                    ADD_FAILURE() << "a row was written while the file was locked";
                } catch (const Exception &e) {
                    EXPECT_EQ(e.message(), "The history writer has stopped.");
                }
                break;
            }
            accepted.push_back(std::move(row));
            std::this_thread::yield();
        }
    }
    stopper.join();
    for (HistoryReceipt &row : accepted)
        EXPECT_NO_THROW(row.Wait());
    // The 1 is the row written before the lock. If 3 more rows were accepted during the stop, the
    // list holds 103 and the file 104.
    EXPECT_EQ(SqliteCount(file, "TriggerName = 'Stop'"), int(accepted.size()) + 1);
    EXPECT_THROW(writer.Write(HistoryRowOf("Stop")), Exception);
}

TEST(HistoryWriter, DeletedOrReplacedFileIsMadeAgainForTheNextRow)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &file)> change;
        int others; // rows the file holds that the writer did not write
    };
    const Case cases[] = {
        {"the file deleted", [](const QString &file) { QFile::remove(file); }, 0},
        {"the file deleted with its WAL and index",
         [](const QString &file) {
             QFile::remove(file);
             QFile::remove(file + "-wal");
             QFile::remove(file + "-shm");
         },
         0},
        {"the table dropped", [](const QString &file) { ProgramOutput("sqlite3", {file, "DROP TABLE History"}); }, 0},
        {"another file moved over it",
         [](const QString &file) {
             const QString other = file + ".other";
             ProgramOutput("sqlite3", {other, "CREATE TABLE History (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                              "TriggerName TEXT, Started TEXT, Finished TEXT, Status INTEGER, "
                                              "Log TEXT, LogCount INTEGER, TriggerNote TEXT); "
                                              "INSERT INTO History (TriggerName) VALUES ('Other')"});
             // On Unix std::rename replaces a file that is already there, where QFile::rename
             // would refuse to.
             std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData());
         },
         1},
    };
    DataFolderGuard data;
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = data.path() + QString::number(++number) + ".s3db";
        HistoryWriter writer(TargetOf(SqliteFileHistory(file)));
        writer.Write(HistoryRowOf("Before"));
        ASSERT_EQ(SqliteCount(file, "TriggerName = 'Before'"), 1);
        c.change(file);
        // The first write has to notice the change; the second shows that the writer then stays
        // with the new file.
        EXPECT_NO_THROW(writer.Write(HistoryRowOf("After")));
        EXPECT_NO_THROW(writer.Write(HistoryRowOf("After")));
        EXPECT_EQ(SqliteCount(file, "TriggerName = 'After'"), 2);
        // The row 'Before' went with the old file or table, so the count is 2, or 3 where the
        // moved file brought a row of its own.
        EXPECT_EQ(SqliteCount(file), 2 + c.others);
    }
}

TEST(HistoryWriter, FileThatCannotBeOpenedFailsItsRowsUntilItCan)
{
    DataFolderGuard data;
    const QString folder = data.path() + "later/";
    HistoryWriter writer(TargetOf(SqliteFileHistory(folder + "history.s3db")));
    // SQLite makes a missing file but not a missing folder, so opening fails until mkpath() has
    // run.
    EXPECT_THROW(writer.Write(HistoryRowOf("Early")), Exception);
    EXPECT_THROW(writer.Connect(), Exception);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_NO_THROW(writer.Write(HistoryRowOf("Later")));
    // A failed row is not kept for later: only 'Later' is there.
    EXPECT_EQ(SqliteCount(folder + "history.s3db"), 1);
}

// A server that closed the connection (restarted, or ended idle
// connections) costs no row: the writer connects again.
TEST(HistoryWriter, ConnectsAgainWhenTheServerDroppedTheConnection)
{
    DataFolderGuard data;
    bool anyServer = false;
    for (const HistoryKind &kind : HistoryKinds(data.path())) {
        if (kind.Settings.Provider == u"SQLite")
            continue;
        anyServer = true;
        SCOPED_TRACE(kind.Name);
        const QString server = kind.Settings.Server;
        const qsizetype colon = server.lastIndexOf(u':');
        TcpRelay relay(server.left(colon), quint16(server.mid(colon + 1).toUInt()));
        // Only the writer goes through the relay; the counts use the direct address and are not
        // touched by DropAll().
        HistorySettings relayed = kind.Settings;
        relayed.Server = QStringLiteral("127.0.0.1:%1").arg(relay.Port());
        const QString name = UniqueTriggerName("Dropped");
        HistoryWriter writer(TargetOf(relayed));
        writer.Write(HistoryRowOf(name));
        relay.DropAll();
        EXPECT_NO_THROW(writer.Write(HistoryRowOf(name)));
        // Two rows mean that the second was neither lost nor written twice.
        EXPECT_EQ(CountHistoryRows(kind.Settings, name), 2);
        writer.DeleteOlder(name, DateTimeCodec::now());
    }
    if (!anyServer)
        GTEST_SKIP() << "no PostgreSQL or MariaDB test server (scripts/test starts them)";
}
