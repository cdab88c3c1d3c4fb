#include "HistoryKinds.h"

#include "core/support/Exception.h"
#include "server/THistoryDatabase.h"
#include "server/WalFileSync.h"

#include "tests/support/DataFolderGuard.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include <unistd.h>

namespace {

// A database file's WAL, as an open SQLite connection keeps it.
QString WithWal(const DataFolderGuard &data, const char *name)
{
    const QString file = data.path() + name;
    QFile wal(file + "-wal");
    EXPECT_TRUE(wal.open(QIODevice::WriteOnly));
    EXPECT_EQ(wal.write("frames"), 6);
    return file;
}

THistoryRow RowNamed(const QString &name)
{
    THistoryRow row;
    row.TriggerName = name;
    row.Log = QStringLiteral("[Started]  10:00:00\r\n");
    row.LogCount = 1;
    return row;
}

} // namespace

// A sync covers every commit counted before it began, so whoever waits for
// an earlier commit afterwards does not sync again.
TEST(WalFileSync, OneSyncCoversEveryCommitCountedBeforeIt)
{
    DataFolderGuard data;
    const auto sync = WalFileSync::Open(QFile::encodeName(WithWal(data, "covered.s3db")));
    ASSERT_TRUE(sync);
    const quint64 first = sync->Committed();
    const quint64 second = sync->Committed();
    sync->SyncThrough(first);
    EXPECT_EQ(sync->Syncs(), 1u);
    sync->SyncThrough(second);
    EXPECT_EQ(sync->Syncs(), 1u);
    const quint64 third = sync->Committed();
    sync->SyncThrough(third);
    EXPECT_EQ(sync->Syncs(), 2u);
}

// Many runs waiting at once share syncs, and every one of them returns.
TEST(WalFileSync, RunsWaitingAtOnceShareSyncs)
{
    DataFolderGuard data;
    const auto sync = WalFileSync::Open(QFile::encodeName(WithWal(data, "shared.s3db")));
    ASSERT_TRUE(sync);
    constexpr int Runs = 32;
    constexpr int CommitsEach = 50;
    std::vector<std::future<void>> runs;
    for (int run = 0; run < Runs; ++run) {
        runs.push_back(std::async(std::launch::async, [&sync] {
            for (int i = 0; i < CommitsEach; ++i)
                sync->SyncThrough(sync->Committed());
        }));
    }
    for (std::future<void> &run : runs)
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_GE(sync->Syncs(), 1u);
    EXPECT_LE(sync->Syncs(), quint64(Runs * CommitsEach));
}

// A file whose sync fails leaves no commit durable: the wait fails with the
// system's reason, and so does every later one.
TEST(WalFileSync, FailedSyncFailsThatWaitAndEveryLaterOne)
{
    DataFolderGuard data;
    const QString file = data.path() + "unsyncable.s3db";
    // A device that cannot be synced stands in for a disk that fails.
    ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(file + "-wal").constData()), 0);
    const auto sync = WalFileSync::Open(QFile::encodeName(file));
    ASSERT_TRUE(sync);
    try {
        sync->SyncThrough(sync->Committed());
        ADD_FAILURE() << "the sync did not fail";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().startsWith("The history file could not be synced to disk: ")) << e.message().toStdString();
    }
    EXPECT_TRUE(sync->Failed());
    EXPECT_THROW(sync->SyncThrough(sync->Committed()), Exception);
}

TEST(WalFileSync, NoWalFileNoSync)
{
    DataFolderGuard data;
    EXPECT_FALSE(WalFileSync::Open(QFile::encodeName(data.path() + "missing.s3db")));
}

// The history writer's SQLite connection commits without a sync of its own
// and hands out what makes a commit durable; other connections, and a
// server database's, commit durably.
TEST(WalFileSync, HistoryCommitsAreSyncedFromOutsideOnSqliteOnly)
{
    DataFolderGuard data;
    {
        THistoryDatabase database(SqliteFileHistory(data.path() + "history.s3db"));
        database.Open();
        const auto synchronous = [&database] {
            QSqlQuery query(database.Database());
            return query.exec("PRAGMA synchronous") && query.next() ? query.value(0).toInt() : -1;
        };
        // As the console opens it: every commit syncs.
        EXPECT_EQ(synchronous(), 2);
        database.Insert(RowNamed("Synced"));
        EXPECT_FALSE(database.LastCommit().Sync);
        database.SyncCommitsOutside();
        EXPECT_EQ(synchronous(), 1);
        database.Insert(RowNamed("Synced"));
        const HistoryCommit commit = database.LastCommit();
        ASSERT_TRUE(commit.Sync);
        const quint64 before = commit.Sync->Syncs();
        commit.MakeDurable();
        EXPECT_EQ(commit.Sync->Syncs(), before + 1);
    }
    if (const std::optional<HistorySettings> server = MariaDbHistory()) {
        const QString name = "Synced" + QString::number(QCoreApplication::applicationPid());
        THistoryDatabase database(*server);
        database.Open();
        database.SyncCommitsOutside();
        database.Insert(RowNamed(name));
        EXPECT_FALSE(database.LastCommit().Sync);
        database.DeleteOlder(name, DateTimeCodec::encodeDate(2100, 1, 1));
    }
}
