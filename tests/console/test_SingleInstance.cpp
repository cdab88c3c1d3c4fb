/*
 * Checks the lock and the wake-up call that keep a second console from running beside the first,
 * first with objects inside this process and then with two started programs. Each function sets up
 * its own data folder before any instance exists, so a lock held in one does not disturb the next.
 */
#include "console/ConsoleTexts.h"
#include "console/SingleInstance.h"

#include "tests/support/DataFolderGuard.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <future>

// One console per machine: the lock, the wake-up of the first instance,
// and two real console programs.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void aSecondHolderFindsTheLockAndWakesTheFirst()
    {
        DataFolderGuard data;
        SingleInstance first;
        // The call both asks and takes: false means that this object now holds the lock.
        QVERIFY(!first.InstanceAlreadyRunning("Probe"));
        SingleInstance second;
        QVERIFY(second.InstanceAlreadyRunning("Probe"));
        QSignalSpy woken(&first, &SingleInstance::activationRequested);
        // The asking side waits for the answer, which this thread gives.
        auto asked = std::async(std::launch::async, [] { return SingleInstance::ActivatePreviousInstance("Probe"); });
        QTRY_COMPARE(woken.count(), 1);
        // Calling get() straight away would block this thread, and with it the event loop that has
        // to send the answer.
        while (asked.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QVERIFY(asked.get());
    }

    void noOneToWake()
    {
        DataFolderGuard data;
        QVERIFY(!SingleInstance::ActivatePreviousInstance("Nobody"));
    }

    void theLockOfAFinishedHolderIsFree()
    {
        DataFolderGuard data;
        {
            // The inner block destroys the holder, which must release the lock.
            SingleInstance first;
            QVERIFY(!first.InstanceAlreadyRunning("Probe"));
        }
        SingleInstance again;
        QVERIFY(!again.InstanceAlreadyRunning("Probe"));
    }

    void twoConsolePrograms()
    {
        DataFolderGuard data;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both programs get the same private folder, so they compete for one lock.
        environment.insert("BRIMVALE_DATA", data.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The second program's message goes to its error output, where the test can read it.
        environment.insert("BRIMVALE_MESSAGES_TO_STDERR", "1");

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(BRIMVALE_CONSOLE_EXE, {});
        QVERIFY(first.waitForStarted());
        // The first is ready once it listens for a second.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(SingleInstance::SocketName(ConsoleTexts::InstanceName)), 60000);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(BRIMVALE_CONSOLE_EXE, {});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(second.readAllStandardError().contains("Brim Vale Console is already running."),
                 "the second start says why it ends");
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(60000));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_SingleInstance.moc"
