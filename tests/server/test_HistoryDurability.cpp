/*
 * Brings about each failure for real and then reads the history back with SQLite to see which rows
 * are there. The first test runs triggers in the test's own process against a table that refuses
 * one trigger name. The other two start the real server and post searches to it through
 * Answered(), which is true only for a complete reply. The last test depends on that strictness,
 * as it takes each such reply as a promise that the row will be found after the kill.
 */
#include "ExampleServer.h"
#include "HistoryKinds.h"

#include "core/script/SpawnedRunThreads.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTriggerThread.h"

#include "tests/support/DataFolderGuard.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// What a run's history row survives: a row the database refuses, the file
// deleted while the server runs, and the server killed under load.

namespace {

// Mobile-app triggers of the example's script, one block each.
QString RequestTriggers(const ExampleServer &server, const QStringList &names)
{
    QString blocks;
    for (const QString &name : names) {
        blocks += QStringLiteral("    object %1: TMobileAppTrigger\n"
                                 "      Enabled = True\n"
                                 "      ScriptFileName = '%2'\n"
                                 "      WaitForResult = True\n"
                                 "    end\n")
                      .arg(name, server.Path(QStringLiteral("Customers.juxscript")));
    }
    return blocks;
}

// The search of every customer through the trigger.
QByteArray Search(const QString &trigger)
{
    return QStringLiteral(R"({"cmd":"Search","table":"%1","search1":""})").arg(trigger).toUtf8();
}

// One POST on a connection of its own; true when the whole reply arrived:
// status 200 and every byte of its body.
bool Answered(quint16 port, const QByteArray &body)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(30000))
        return false;
    socket.write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
                 "Content-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // A reply can come in pieces, so the loop tests what it has before it waits for more; the
    // first pass has nothing and goes straight to the wait.
    QByteArray reply;
    for (;;) {
        const qsizetype headerEnd = reply.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            const QByteArray header = reply.left(headerEnd).toLower();
            const QRegularExpressionMatch length =
                QRegularExpression(QStringLiteral("\r\ncontent-length: *(\\d+)")).match(QString::fromLatin1(header));
            // The 4 skips the blank line that ends the header. With the header ending at 80 and a
            // length of 20, at least 104 bytes must be there. A reply without a length never
            // passes and ends as false when the connection closes.
            if (length.hasMatch() && reply.size() - headerEnd - 4 >= length.captured(1).toLongLong())
                return header.startsWith("http/1.1 200");
        }
        // This fails too when the server closes the connection, so a reply cut short by a kill
        // does not count as answered.
        if (!socket.waitForReadyRead(60000))
            return false;
        reply += socket.readAll();
    }
}

} // namespace

TEST(HistoryDurability, ARowTheDatabaseRefusesGetsItsErrorLineAndNoteFileWhileTheOthersAreWritten)
{
    DataFolderGuard data;
    RegisterRunTestClasses();
    TRunTestSleep::Reset();
    const QString history = data.path() + "checked.s3db";
    // The table exists before the writer opens the file, so its CHECK applies to the rows of the
    // runs and turns down only the name 'Refused'.
    ProgramOutput("sqlite3", {history, "CREATE TABLE History (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "TriggerName VARCHAR(255) CHECK (TriggerName <> 'Refused'), "
                                       "Started VARCHAR(23), Finished VARCHAR(23), Status INTEGER, Log TEXT, "
                                       "LogCount INTEGER, TriggerNote TEXT)"});
    const QString script = WriteScript(data.path() + "gate.jux", [](TJuxtornScript &s) {
        AddAction<TRunTestSleep>(s, s, "Wait");
    });
    TJuxtornServerFile serverFile;
    serverFile.SetHistoryProvider("SQLite");
    serverFile.SetHistoryDatabase(history);
    auto kept = MakeTrigger<TMobileAppTrigger>("Kept");
    auto refused = MakeTrigger<TMobileAppTrigger>("Refused");
    for (const auto &trigger : {kept, refused}) {
        trigger->SetScriptFileName(script);
        serverFile.DefaultGroup()->Add(trigger);
    }
    // The runs end together, so their rows meet in the writer's queue.
    for (int i = 0; i < 8; ++i)
        kept->Run(kept->PrepareThread());
    refused->Run(refused->PrepareThread());
    TRunTestSleep::WaitUntilSleeping();
    TRunTestSleep::Open();
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(120000));

    EXPECT_EQ(SqliteCount(history, "TriggerName = 'Kept'"), 8);
    EXPECT_EQ(SqliteCount(history, "TriggerName = 'Refused'"), 0);
    const QStringList errors = FileLines(data.path() + "errors.log");
    // One line in all means that the eight good rows logged nothing. The assertion must stop the
    // test here, since first() needs a list that is not empty.
    ASSERT_EQ(errors.size(), 1) << errors.join("\n").toStdString();
    EXPECT_TRUE(errors.first().contains(": Error writing history for trigger Refused: ")) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains("CHECK constraint failed")) << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QRegularExpression(" \\(log size \\d+\\)$"))) << errors.first().toStdString();
    const QStringList notes = QDir(data.path()).entryList({"Refused ???? ?? ?? ?? ?? ??.log"});
    EXPECT_EQ(notes.size(), 1) << QDir(data.path()).entryList().join(", ").toStdString();
}

TEST(HistoryDurability, HistoryFileDeletedWhileTheServerRunsIsMadeAgainWithTheNextRow)
{
    ExampleServer server;
    ASSERT_TRUE(server.Installed());
    const QString history = server.Path("Brimvale.abs");
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(Answered(server.Port(), Search("Customers")));
    EXPECT_EQ(SqliteCount(history), 1);

    const std::pair<const char *, QStringList> deletions[] = {
        {"the file alone", {""}},
        {"the file with its WAL and index", {"", "-wal", "-shm"}},
    };
    for (const auto &[name, suffixes] : deletions) {
        SCOPED_TRACE(name);
        // On Unix an open file can be deleted and stays usable to the process that holds it, so
        // the deletion itself gives the server no error.
        for (const QString &suffix : suffixes)
            ASSERT_TRUE(QFile::remove(history + suffix));
        ASSERT_TRUE(Answered(server.Port(), Search("Customers")));
        // One row and not two or three: the new file starts empty and holds just the search made
        // after the deletion.
        EXPECT_EQ(SqliteCount(history, "TriggerName = 'Customers' AND Status = 0"), 1);
    }
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_EQ(SqliteCount(history), 1);
    EXPECT_TRUE(FileLines(server.Path("errors.log")).isEmpty());
}

// Killed while requests come in from several clients at once, the server
// leaves a history that holds the row of every request it answered: a reply
// goes out only after its row was committed.
TEST(HistoryDurability, EveryAnsweredRequestHasItsRowAfterTheServerIsKilledUnderLoad)
{
    // One trigger per request, so that each row names its request.
    constexpr int Requests = 3000;
    QStringList names;
    for (int i = 0; i < Requests; ++i)
        names += QStringLiteral("Request%1").arg(i);
    ExampleServer server;
    ASSERT_TRUE(server.Installed());
    server.AddTriggers(RequestTriggers(server, names));
    ASSERT_TRUE(server.Start());

    // Each client takes the next number for itself, so no request is sent twice; the counter may
    // run past 3000, where the loops end.
    std::atomic<int> next{0};
    std::atomic<bool> killed{false};
    std::mutex answeredMutex;
    QStringList answered;
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c) {
        clients.emplace_back([&] {
            for (int i = next++; i < Requests && !killed; i = next++) {
                if (Answered(server.Port(), Search(names[i]))) {
                    std::lock_guard lock(answeredMutex);
                    answered += names[i];
                }
            }
        });
    }
    const auto answeredCount = [&] {
        std::lock_guard lock(answeredMutex);
        return answered.size();
    };
    const bool loaded = WaitFor([&] { return answeredCount() >= 300; }, 300000);
    // The kill comes before the flag, so that clients are still sending when the server dies.
    // SIGKILL cannot be caught, which leaves the server no chance to write out anything it still
    // holds.
    server.Process().Stop(SIGKILL);
    killed = true;
    // Joined before the assertions: one that failed would leave the test, and destroying a thread
    // that was not joined ends the program.
    for (std::thread &client : clients)
        client.join();
    ASSERT_TRUE(loaded) << "answered " << answeredCount();
    // With all 3000 answered the server would have been killed idle, and the test would show
    // nothing.
    ASSERT_LT(answered.size(), Requests) << "every request was answered before the kill";

    QSet<QString> written;
    for (const QJsonValue &row : SqliteRows(server.Path("Brimvale.abs"), "SELECT TriggerName FROM History"))
        written.insert(row.toObject()["TriggerName"].toString());
    QStringList missing;
    // Checked in one direction only. A row without a recorded answer is fine, as the kill can fall
    // between the commit and the end of the reply.
    for (const QString &name : answered) {
        if (!written.contains(name))
            missing += name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << answered.size()
                                   << " answered requests have no row: " << missing.join(", ").toStdString();
}
