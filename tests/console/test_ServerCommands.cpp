#include "ConsoleTestSupport.h"
#include "RecordingServiceController.h"

#include "console/ConsoleTexts.h"
#include "console/ServerStatusPanel.h"
#include "console/TJuxScriptConfigureMainForm.h"
#include "console/TRunningThreadsForm.h"

#include "tests/support/DataFolderGuard.h"

#include <QAction>
#include <QTcpServer>
#include <QTest>
#include <QTreeView>

#include <optional>

// The main window's server commands: F5 reads the server's status again,
// "Running threads" keeps one window.
class TestServerCommands : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    // Replaced before each test, so the message counts start from zero.
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;

private slots:
    void initTestCase() { PrepareConsoleTests(); }

    void init()
    {
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>();
        m_scopedNotifier.emplace(m_notifier);
        WriteTriggerFile(TJuxtornServerFile::DefaultFileName(), {{"Orders", {"T:Nightly"}}});
    }

    void cleanup()
    {
        // Taken down in the reverse of the order in init.
        m_scopedNotifier.reset();
        m_data.reset();
    }

    void f5ReadsTheServersStatusAgain()
    {
        TJuxScriptConfigureMainForm window;
        QStringList calls;
        auto controller = std::make_unique<RecordingServiceController>(&calls, false);
        // The panel takes over the controller below, so this plain pointer is the test's only way
        // to change the service's state afterwards.
        RecordingServiceController *service = controller.get();
        window.StatusPanel()->SetController(std::move(controller));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.StatusPanel()->isVisible());
        QCOMPARE(window.StatusPanel()->InfoText(), ConsoleTexts::ServerNotRunning);

        service->SetRunning(true);
        // F5 is sent to the trigger tree, not to the status panel, so it has to work from there.
        window.TreeTriggers()->setFocus();
        QTest::keyClick(window.TreeTriggers(), Qt::Key_F5);
        QCOMPARE(window.StatusPanel()->InfoText(), ConsoleTexts::ServerRunning);
        // One look-up came before the key press and one from it; a third entry would fail here.
        QCOMPARE(calls, QStringList({"find", "find"}));
        window.close();
    }

    void runningThreadsKeepsOneWindow()
    {
        // A port nobody answers on: each refresh fails and says so.
        QTcpServer holder;
        // Port 0 lets the system pick a free port; closing the holder then leaves it without a
        // listener.
        holder.listen(QHostAddress::LocalHost, 0);
        const int port = holder.serverPort();
        holder.close();
        TJuxScriptConfigureMainForm window;
        window.ActiveServerFile()->SetPort(port);
        window.Action("acThreads")->trigger();
        // QPointer turns null when the form is destroyed, which the wait after close() relies on:
        // hiding the form would not be enough.
        QPointer<TRunningThreadsForm> first = window.RunningThreadsWindow();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), ConsoleTexts::RunningThreads);
        QCOMPARE(m_notifier->Messages.size(), 1); // the refresh on showing failed

        window.Action("acThreads")->trigger();
        QCOMPARE(window.RunningThreadsWindow(), first.data());

        first->close();
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }, 10000));
        QVERIFY(!window.RunningThreadsWindow());
    }
};

QTEST_MAIN(TestServerCommands)
#include "test_ServerCommands.moc"
