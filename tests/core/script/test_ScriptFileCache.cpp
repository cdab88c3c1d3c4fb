/*
 * Checks a cache of read script files that lets several scripts be filled from one parse. The
 * tests save files, load them through the cache into fresh scripts, and watch Parses, which rises
 * with each successful parse, and Count, the number of files held. An entry is reused while the
 * file's inode, size and modification time stay the same, so the tests set these with care. The
 * passphrase in force matters as well: an entry made under one is not handed out under another.
 */
#include "core/script/ScriptFileCache.h"

#include "core/script/ScriptCipher.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/FileMD5.h"
#include "core/support/RecordingNotifier.h"
#include "platform/streaming/ComponentText.h"
#include "tests/support/ScriptTestActions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct stat statOf(const QString &path)
{
    // The braces zero the structure, so the fields are defined even if the call below fails.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Sets the file's modification time to the one status holds, to the
// nanosecond.
void setModified(const QString &path, const struct stat &status)
{
    // The order is fixed by utimensat: access time first, modification time second.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    // An ASSERT needs a function that returns void, and on failure it leaves only this helper, not
    // the test that called it.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Writes into the existing file and so keeps its inode, which saving a script does not.
void overwriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The text form takes in all streamed properties, so two scripts can be compared in one step.
QStringList textOf(const TJuxtornScript &script)
{
    QStringList lines;
    WriteComponentToText(&script, lines);
    return lines;
}

// The members are public because a lambda in AChangedFileIsReadAgain calls save through a
// reference to this class. Protected access from the derived test class does not reach through a
// reference to the base.
class ScriptFileCacheTest : public ::testing::Test
{
public:
    void SetUp() override { RegisterScriptTestActions(); }

    // Saves a script with a group, a log action and a database; the version
    // text tells one save from another at the same size.
    QString save(const QString &name, const QString &version, const QString &password = {})
    {
        TJuxtornScript script;
        script.Version = version;
        script.FilePassword = password;
        auto *group = AddAction<TRunTestGroup>(script, script, "Orders");
        AddAction<TRunTestLog>(script, *group, "LogStart")->Text = "Start";
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName("Sales");
        database->SetConnectionType("TRunTestConnection");
        script.FileName = folder.filePath(name);
        script.SaveToFile();
        return script.FileName;
    }

    // Makes a new script for each call, so anything two loads have in common went through the
    // cache.
    std::unique_ptr<TJuxtornScript> load(ScriptFileCache &cache, const QString &path)
    {
        auto script = std::make_unique<TJuxtornScript>();
        script->FileName = path;
        script->LoadFromFile(cache);
        return script;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ScriptFileCacheTest, SameFileTwiceIsParsedOnceIntoScriptsOfTheirOwn)
{
    const QString path = save("orders.juxscript", "1.0");
    ScriptFileCache cache;
    const auto first = load(cache, path);
    const auto second = load(cache, path);
    EXPECT_EQ(cache.Parses(), 1u);
    EXPECT_EQ(cache.Count(), 1);

    // Read without the cache, as the measure for both cached loads.
    TJuxtornScript read;
    read.FileName = path;
    read.LoadFromFile();
    for (const TJuxtornScript *script : {first.get(), second.get()}) {
        EXPECT_EQ(textOf(*script), textOf(read));
        EXPECT_EQ(script->Crc(), FileMD5(path));
        ASSERT_NE(script->Databases()->FindDatabase("Sales", false), nullptr);
        EXPECT_NE(script->Databases()->FindDatabase("Sales", false)->Connection(), nullptr);
    }
    // Different objects, so each script owns its actions and can change, run or delete them
    // without touching the other.
    EXPECT_NE(first->ActionByName("LogStart"), second->ActionByName("LogStart"));
}

// Each case changes the file after a first read and says whether the next
// read sees the change.
TEST_F(ScriptFileCacheTest, AChangedFileIsReadAgain)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptFileCacheTest &test, const QString &path)> change;
        bool seen;
    };
    const std::vector<Case> cases = {
        // Saving goes through a temporary file and a rename: a new inode,
        // seen even with the same size and the modification time set back.
        {"saved again, same size and time",
         [](ScriptFileCacheTest &test, const QString &path) {
             const struct stat before = statOf(path);
             test.save("case.juxscript", "2.0");
             // These two checks guard the case itself: with the inode kept or the size changed,
             // the next read would prove something else.
             ASSERT_NE(statOf(path).st_ino, before.st_ino);
             ASSERT_EQ(statOf(path).st_size, before.st_size);
             setModified(path, before);
         },
         true},
        {"written in place, other size",
         [](ScriptFileCacheTest &, const QString &path) {
             // The new text is two characters longer, so the size alone gives the change away. The
             // argument is evaluated before the call, so the file is read before it is emptied.
             overwriteInPlace(path, readAll(path).replace("'1.0'", "'1.0.1'"));
         },
         true},
        {"written in place, same size, later time",
         [](ScriptFileCacheTest &, const QString &path) {
             struct stat before = statOf(path);
             overwriteInPlace(path, readAll(path).replace("'1.0'", "'2.0'"));
             // One second is added to the old time instead of trusting the clock, which may not
             // have moved on between two quick writes.
             before.st_mtim.tv_sec += 1;
             setModified(path, before);
         },
         true},
        // The documented limit: size, time and inode all as they were.
        {"written in place, same size, time set back",
         [](ScriptFileCacheTest &, const QString &path) {
             const struct stat before = statOf(path);
             overwriteInPlace(path, readAll(path).replace("'1.0'", "'2.0'"));
             setModified(path, before);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = save("case.juxscript", "1.0");
        // A new cache for each case starts Parses at zero: the first load makes it 1, and only a
        // second parse makes it 2.
        ScriptFileCache cache;
        EXPECT_EQ(load(cache, path)->Version, "1.0");
        c.change(*this, path);
        const auto after = load(cache, path);
        EXPECT_EQ(cache.Parses(), c.seen ? 2u : 1u);
        EXPECT_EQ(after->Version != "1.0", c.seen);
        if (c.seen) {
            EXPECT_EQ(after->Crc(), FileMD5(path));
        }
    }
}

TEST_F(ScriptFileCacheTest, EncipheredFileIsKeptPerPassphrase)
{
    const QString path = save("secret.juxscript", "1.0", "open sesame");
    ScriptFileCache cache;
    EXPECT_EQ(load(cache, path)->FilePassword, "open sesame");
    EXPECT_EQ(load(cache, path)->Version, "1.0");
    EXPECT_EQ(cache.Parses(), 1u);

    const CipherPassphrases original = CipherPassphrases::program();
    CipherPassphrases other = original;
    other.ScriptFilePassphrase = "else";
    CipherPassphrases::setProgram(other);
    try {
        // The file is unchanged, so only the passphrase can keep the cache from handing out the
        // script it holds.
        load(cache, path);
        ADD_FAILURE() << "read under another passphrase";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), CoreTexts::InvalidFileFormat);
    }
    CipherPassphrases::setProgram(original);
    // The failed load also dropped the entry made before. The next load has to parse again and
    // brings Parses to 2, as the failed attempt did not count.
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(load(cache, path)->FilePassword, "open sesame");
    EXPECT_EQ(cache.Parses(), 2u);
}

TEST_F(ScriptFileCacheTest, MissingAndDamagedFilesRaiseAndAreNotKept)
{
    const QString path = save("gone.juxscript", "1.0");
    ScriptFileCache cache;
    // Fills the cache first, so that the removal below meets an entry and not an empty cache.
    load(cache, path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(load(cache, path), Exception);
    EXPECT_EQ(cache.Count(), 0);

    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("EncJux!!not base64\r\n");
    // Closed before loading, so that the bytes have left the buffer and are in the file.
    damaged.close();
    // Loaded twice, since a failure must raise again and not be kept as a result.
    for (int i = 0; i < 2; ++i) {
        try {
            load(cache, path);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), CoreTexts::InvalidFileFormat);
        }
    }
    EXPECT_EQ(cache.Count(), 0);
    // Still the one parse from before the file was removed.
    EXPECT_EQ(cache.Parses(), 1u);
}

TEST_F(ScriptFileCacheTest, TheLeastRecentlyUsedFileGoesWhenTheCacheIsFull)
{
    const QString a = save("a.juxscript", "a");
    const QString b = save("b.juxscript", "b");
    const QString c = save("c.juxscript", "c");
    ScriptFileCache cache(2);
    load(cache, a);
    load(cache, b);
    // Using a once more makes b the entry unused for longest, although a was loaded first.
    load(cache, a);
    load(cache, c); // b goes
    EXPECT_EQ(cache.Count(), 2);
    // One parse each for a, b and c; the repeated load of a came from the cache.
    EXPECT_EQ(cache.Parses(), 3u);
    // Loading a adds no parse, which shows that it was kept; b was dropped, so the load after it
    // makes the fourth.
    load(cache, a);
    EXPECT_EQ(cache.Parses(), 3u);
    EXPECT_EQ(load(cache, b)->Version, "b");
    EXPECT_EQ(cache.Parses(), 4u);
}

TEST_F(ScriptFileCacheTest, RunsOnManyThreadsAtOnceShareOneParse)
{
    const QString path = save("busy.juxscript", "1.0");
    ScriptFileCache cache;
    constexpr int threadCount = 8;
    // Holds the threads until all eight have arrived, so that they meet the empty cache together.
    std::latch start(threadCount);
    // Sized before the threads start. Each thread writes its own slot and the vector does not
    // move, so no lock is needed.
    std::vector<QString> versions(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // The index is captured by value, as the loop goes on changing i while the threads run.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            TJuxtornScript script;
            script.FileName = path;
            script.LoadFromFile(cache);
            versions[i] = script.Version + u'/' + script.ActionByName("LogStart")->objectName();
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &version : versions)
        EXPECT_EQ(version, "1.0/LogStart");
    EXPECT_EQ(cache.Parses(), 1u);
}

TEST_F(ScriptFileCacheTest, PropertyErrorsAreReportedAtEveryLoad)
{
    const QString path = folder.filePath("newer.juxscript");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("object TJuxtornScript\r\n"
               "  object First: TRunTestLog\r\n"
               "    ColourOfTheDay = 'blue'\r\n"
               "    Text = 'kept'\r\n"
               "  end\r\n"
               "end\r\n");
    file.close();
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(notifier);
    ScriptFileCache cache;
    for (int i = 0; i < 2; ++i) {
        const auto script = load(cache, path);
        auto *first = dynamic_cast<TRunTestLog *>(script->ActionByName("First"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Text, "kept");
    }
    // One report for each load although the file was parsed once: property errors are repeated for
    // every script filled from the cache.
    ASSERT_EQ(notifier->Messages().size(), 2);
    EXPECT_TRUE(notifier->Messages()[1].Text.contains("ColourOfTheDay"));
    EXPECT_EQ(cache.Parses(), 1u);
}
