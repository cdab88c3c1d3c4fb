/*
 * Starts a server process, watches it through the status panel and sends it commands over a local
 * TCP port. initTestCase writes the settings, a looping script and a trigger file with two
 * triggers, then gives the shared panel a controller for the server's executable and pid file. The
 * server is started by running the panel's link in the second function, the error and thread
 * checks build on that, and the last function stops it. Windows that need no server get a port
 * where nothing answers or a listener of their own.
 */
#include "ConsoleTestSupport.h"

#include "console/ConsoleTexts.h"
#include "console/ServerCommandClient.h"
#include "console/ServerStatusPanel.h"
#include "console/TErrorsForm.h"
#include "console/TRunningThreadsForm.h"
#include "core/files/FileUtils.h"
#include "core/support/Exception.h"
#include "platform/service/ProcessServiceController.h"

#include "tests/support/DataFolderGuard.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

#include <signal.h>

// The server's status panel, the error-log window and the running-threads
// window against the real server program, run as a plain process with its
// pid file (as on a machine without systemd), in a private data folder. The
// functions run in order on one server.
class TestServerStatus : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    // Records every message and is built with mrYes, so a question such as the one before clearing
    // the log is agreed to.
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;
    // Optional, so that it can be made after the data folder is filled and destroyed before the
    // folder goes.
    std::optional<ServerStatusPanel> m_panel;
    // Zero until initTestCase picks a port. The trigger file, Post and the threads window all use
    // this one number.
    quint16 m_port = 0;

    // Adds no separator, so it relies on path() ending in one.
    QString DataFile(const QString &name) const { return m_data->path() + name; }

    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller goes on. An existing file is overwritten.
    static void Write(const QString &fileName, const QByteArray &text)
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // A mobile-app trigger whose script naps in a loop until it is stopped.
    QByteArray LoopTrigger(const QString &name) const
    {
        // The four-space indent places the object inside the DefaultGroup of the trigger file.
        // Name and path are filled in by one arg call, so a percent sign in the name is not taken
        // for a placeholder. The script does not end by itself, so nothing should wait for its
        // result.
        return QStringLiteral("    object %1: TMobileAppTrigger\n"
                              "      Enabled = True\n"
                              "      ScriptFileName = '%2'\n"
                              "      WaitForResult = False\n"
                              "    end\n")
            .arg(name, DataFile(QStringLiteral("loop.juxscript")))
            .toUtf8();
    }

    // Sends commands past the windows under test, to start runs or to end one without the window
    // knowing.
    QByteArray Post(const QByteArray &json) const { return PostServerCommand(m_port, json); }

    // First column of the top-level rows, in the order in which they are displayed.
    static QStringList Names(const QTreeWidget *tree)
    {
        QStringList names;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            names += tree->topLevelItem(i)->text(0);
        return names;
    }

    // Refreshes until the list holds Count rows.
    static bool RefreshUntil(TRunningThreadsForm &form, int Count)
    {
        // Each pass asks the server again and handles events in between. The count must match
        // exactly, so surplus rows keep it waiting as well as missing ones, until the timeout
        // makes it return false.
        return QTest::qWaitFor(
            [&] {
                form.RefreshThreads();
                return form.TreeThreads()->topLevelItemCount() == Count;
            },
            60000);
    }

private slots:
    void initTestCase()
    {
        PrepareConsoleTests();
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>(mrYes);
        m_scopedNotifier.emplace(m_notifier);
        QTcpServer holder;
        // Port 0 lets the system choose a free port. The holder is closed again so that the server
        // can listen on that number.
        holder.listen(QHostAddress::LocalHost, 0);
        m_port = holder.serverPort();
        holder.close();
        // A short timer, so heartbeats come often.
        Write(DataFile("Brimvale.ini"), "[Settings]\nTimerInterval=200\nListenAddress=127.0.0.1\n");
        // The condition is constantly true, so a run lasts until it is killed, which gives the
        // thread list something stable to show. The nap keeps the loop from spinning at full
        // speed.
        Write(DataFile("loop.juxscript"), "object TJuxtornScript\n"
                                          "  Version = '1.0'\n"
                                          "  object Loop: TWhileLoopAction\n"
                                          "    Expression = '1 = 1'\n"
                                          "    object Nap: TSleepAction\n"
                                          "      Interval = 20\n"
                                          "    end\n"
                                          "  end\n"
                                          "end\n");
        // Joined from three parts: the head with the port, the two triggers, and the two closing
        // lines that end the group and the file.
        Write(TJuxtornServerFile::DefaultFileName(),
              QStringLiteral("object TJuxtornServerFile\n"
                             "  Port = %1\n"
                             "  ImagesFolder = ''\n"
                             "  TriggersHistory = False\n"
                             "  object DefaultGroup: TJuxtornTriggerGroup\n")
                      .arg(m_port)
                      .toUtf8()
                  + LoopTrigger("LoopA") + LoopTrigger("LoopB") + "  end\nend\n");
        m_panel.emplace();
        auto controller = std::make_unique<ProcessServiceController>(QStringLiteral(BRIMVALE_SERVER_EXE),
                                                                     DataFile("Brimvale.pid"));
        // Must come before the move below, which leaves this pointer empty.
        controller->SetTimeouts(120000, 50);
        m_panel->SetController(std::move(controller));
    }

    void cleanupTestCase()
    {
        // Whatever happened, the server the tests started ends.
        if (m_panel && m_panel->Controller()->AcceptsStop())
            m_panel->Controller()->ServiceStop(true);
        // The panel goes before the data folder, which holds the pid file its controller was
        // given.
        m_panel.reset();
        m_scopedNotifier.reset();
        m_data.reset();
    }

    void aMissingServerProgramIsNotFound()
    {
        // A panel of its own, so the shared one keeps its controller. The link's text is read but
        // the link is not run.
        ServerStatusPanel panel;
        panel.SetController(std::make_unique<ProcessServiceController>(DataFile("NoSuchProgram"),
                                                                       DataFile("Brimvale.pid")));
        panel.ShowServerStatus();
        QCOMPARE(panel.ServiceStatus(), ServerStatusPanel::ssNotInstalled);
        QCOMPARE(panel.InfoText(), ConsoleTexts::ServerNotFound);
        QCOMPARE(panel.ActionText(), ConsoleTexts::InstallAndRun);
    }

    void theLinkRunsTheServerAndItsHeartbeatArrives()
    {
        m_panel->ShowServerStatus();
        // The program exists but no process runs, which the panel must tell apart from the missing
        // program above.
        QCOMPARE(m_panel->ServiceStatus(), ServerStatusPanel::ssNotRunning);
        QCOMPARE(m_panel->InfoText(), ConsoleTexts::ServerNotRunning);
        QCOMPARE(m_panel->ActionText(), ConsoleTexts::RunServer);

        m_panel->RunAction();
        // Checked without waiting, so RunAction may return only once the server is running.
        QCOMPARE(m_panel->ServiceStatus(), ServerStatusPanel::ssRunning);
        QCOMPARE(m_panel->InfoText(), ConsoleTexts::ServerRunning);
        QCOMPARE(m_panel->ActionText(), QString());

        // The channel was made just now; the server's timer sends its byte.
        const QDateTime made = m_panel->LastServerPing();
        QVERIFY(made.isValid());
        // LastServerPing already holds a valid time when the channel is made, so only a later time
        // proves that a heartbeat came. The wait handles events, which the panel needs to receive
        // it.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->LastServerPing() > made; }, 60000));
    }

    void loggedErrorsAreShownAndCleared()
    {
        // The test writes the log itself; the server need not fail for the panel to report errors.
        Write(DataFile("errors.log"), "12.03.2026 10:00:00 Something failed\n");
        m_panel->ShowServerStatus();
        QCOMPARE(m_panel->InfoText(), ConsoleTexts::ServerRunningWithErrors);
        QCOMPARE(m_panel->ActionText(), ConsoleTexts::CheckErrors);

        // The same link that started the server now opens the error window, since the action
        // follows the status last shown.
        m_panel->RunAction();
        auto *form = m_panel->findChild<TErrorsForm *>();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), ConsoleTexts::ErrorsCaption);
        QVERIFY(form->Text().contains("Something failed"));

        // Asks first, gets yes from the notifier, and then deletes the log file.
        QVERIFY(form->ClearErrors());
        QCOMPARE(m_notifier->Messages.last(), ConsoleTexts::ClearErrorsQuestion);
        QVERIFY(!QFile::exists(DataFile("errors.log")));
        // No ShowServerStatus call comes before this, so clearing the errors must refresh the
        // panel by itself.
        QCOMPARE(m_panel->InfoText(), ConsoleTexts::ServerRunning);
        QCOMPARE(m_panel->ActionText(), QString());
        // The window goes away on its own after clearing, but only while events are handled, hence
        // the wait.
        QVERIFY(QTest::qWaitFor([&] { return m_panel->findChild<TErrorsForm *>() == nullptr; }, 10000));
    }

    void aMissingLogFailsTheErrorWindow()
    {
        // The function before this one deleted the log, so there is nothing to load.
        TErrorsForm form(nullptr, {});
        bool failed = false;
        try {
            form.LoadErrors();
        } catch (const Exception &error) {
            failed = error.message().contains("errors.log");
        }
        QVERIFY(failed);
    }

    void runningThreadsFollowTheServersRuns()
    {
        // The window gets a function, not a number, for the port.
        TRunningThreadsForm form(nullptr, [this] { return int(m_port); });
        for (const char *name : {"LoopA", "LoopB"})
            Post(QStringLiteral(R"({"cmd":"Search","table":"%1"})").arg(name).toUtf8());
        QVERIFY(RefreshUntil(form, 2));
        QTreeWidget *tree = form.TreeThreads();
        QStringList names = Names(tree);
        // The two runs may be listed in either order, so the names are sorted before comparing.
        names.sort();
        QCOMPARE(names, QStringList({"LoopA", "LoopB"}));
        QVERIFY(!tree->topLevelItem(0)->text(1).isEmpty());

        // LoopB stays selected while LoopA ends.
        QTreeWidgetItem *loopA = tree->findItems("LoopA", Qt::MatchExactly).value(0);
        QTreeWidgetItem *loopB = tree->findItems("LoopB", Qt::MatchExactly).value(0);
        // Column 0 carries the thread id in its user role. The id is copied now, so the later
        // check does not need this item to outlive a refresh.
        const int idB = loopB->data(0, Qt::UserRole).toInt();
        tree->setCurrentItem(loopB);
        QCOMPARE(form.SelectedId(), idB);
        // Sent directly, so the window can learn that the run ended only by refreshing.
        Post(QStringLiteral(R"({"cmd":"KillThread","threadid":"%1"})")
                 .arg(loopA->data(0, Qt::UserRole).toInt())
                 .toUtf8());
        QVERIFY(RefreshUntil(form, 1));
        QCOMPARE(Names(tree), QStringList({"LoopB"}));
        // The selection must follow the thread id when the rows change, not the row's position.
        QCOMPARE(form.SelectedId(), idB);

        // Auto refresh off stops the timer; the refresh button still asks.
        QVERIFY(form.Timer()->isActive());
        form.findChild<QCheckBox *>("cbAutoRefresh")->setChecked(false);
        QVERIFY(!form.Timer()->isActive());
        // Emptied by hand, so the row found below can only come from the button's request.
        tree->clear();
        form.findChild<QToolButton *>("btnRefresh")->click();
        QCOMPARE(Names(tree), QStringList({"LoopB"}));

        // Stop with the row selected ends the run.
        tree->setCurrentItem(tree->topLevelItem(0));
        form.StopSelected();
        QVERIFY(RefreshUntil(form, 0));
    }

    void stopWithoutSelectionSendsNothing()
    {
        // Anything sent would reach this listener before the call returns.
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        TRunningThreadsForm form(nullptr, [&listener] { return int(listener.serverPort()); });
        // A timed refresh would also connect to the listener and be mistaken for a stop command.
        form.findChild<QCheckBox *>("cbAutoRefresh")->setChecked(false);
        form.StopSelected();
        // With a wait of 0 this only looks for a connection that is already pending.
        QVERIFY(!listener.waitForNewConnection(0));
        QCOMPARE(form.SelectedId(), -1);
    }

    void aFailedRequestIsAnError()
    {
        // Finds a port and lets it go again, so that nothing listens there and the request fails.
        QTcpServer holder;
        holder.listen(QHostAddress::LocalHost, 0);
        const int port = holder.serverPort();
        holder.close();
        TRunningThreadsForm form(nullptr, [port] { return port; });
        bool failed = false;
        try {
            form.RefreshThreads();
        } catch (const Exception &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void theControllerStopsTheServer()
    {
        // The pid file is checked right after the call, so stopping has to wait for the server's
        // end. This must stay the last function, as the earlier ones need the server.
        m_panel->Controller()->ServiceStop(true);
        QVERIFY(!QFile::exists(DataFile("Brimvale.pid")));
        m_panel->ShowServerStatus();
        QCOMPARE(m_panel->InfoText(), ConsoleTexts::ServerNotRunning);
    }
};

QTEST_MAIN(TestServerStatus)
#include "test_ServerStatus.moc"
