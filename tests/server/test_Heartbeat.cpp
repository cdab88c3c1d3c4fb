#include "server/module/Heartbeat.h"

#include "tests/support/DataFolderGuard.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>


TEST(Heartbeat, SendsOneByteToTheConsolesPipeAndTakesItsAnswer)
{
    DataFolderGuard data;
    QByteArray received;
    std::atomic<int> state{0}; // 1 listening, 2 done
    // A QThread, not a foreign thread: Qt keeps per-thread data for threads
    // it did not start, which the leak checker reports.
    std::unique_ptr<QThread> console(QThread::create([&] {
        QLocalServer server;
        state = server.listen(data.path() + QStringLiteral("BrimvalePipe")) ? 1 : 2;
        if (state == 2 || !server.waitForNewConnection(30000)) {
            state = 2;
            return;
        }
        QLocalSocket *socket = server.nextPendingConnection();
        if (socket->waitForReadyRead(30000))
            received = socket->read(1);
        state = 2;
        socket->write("1", 1);
        socket->waitForBytesWritten(1000);
        socket->waitForDisconnected(1000);
        delete socket;
    }));
    console->start();
    while (state == 0)
        std::this_thread::yield();
    // The console's thread may still be on its way to accept: try again.
    for (int i = 0; i < 3000 && state != 2; ++i)
        SendHeartbeat(2);
    console->wait();
    EXPECT_EQ(received, QByteArray(1, '\2'));
}

TEST(Heartbeat, NobodyListeningIsNoError)
{
    DataFolderGuard data;
    EXPECT_NO_THROW(SendHeartbeat(2));
}
