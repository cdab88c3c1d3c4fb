/*
 * Exercises the settings dialog both directly, through LoadFrom, SaveTo and TestDatabase, and
 * through the main window's acSettings action, then compares the widgets or a freshly loaded
 * trigger file with the expected values. Every test function starts with its own data folder,
 * notifier and trigger file, so settings do not carry over from one to the next. Messages are read
 * back from the recording notifier, and service calls from a string list that a recording
 * controller fills. The MariaDB check takes its server from environment variables and is skipped
 * when no host is given.
 */
#include "ConsoleTestSupport.h"
#include "RecordingServiceController.h"

#include "console/ConsoleTexts.h"
#include "console/ServerStatusPanel.h"
#include "console/TJuxScriptConfigureMainForm.h"
#include "console/TSettingsForm.h"
#include "core/support/Exception.h"
#include "server/HistorySettings.h"
#include "server/THistoryDatabase.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <optional>

namespace {

// Gives no settings when the host variable is unset, which lets the caller skip. The other
// variables are not checked here: one that is unset reads as an empty string and shows up later as
// a failed connection test.
std::optional<HistorySettings> MariaDb()
{
    if (!qEnvironmentVariableIsSet("BRIMVALE_TEST_MYSQL_HOST"))
        return std::nullopt;
    HistorySettings settings;
    settings.Provider = QStringLiteral("MySQL");
    // Host and port travel as one string, the same form as the dialog's host field, for example
    // "db.local:3307".
    settings.Server =
        qEnvironmentVariable("BRIMVALE_TEST_MYSQL_HOST") + u':' + qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PORT");
    settings.UserName = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_USER");
    settings.Password = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PASSWORD");
    settings.Database = qEnvironmentVariable("BRIMVALE_TEST_MYSQL_DATABASE");
    return settings;
}

} // namespace

// The server settings dialog over real trigger files and real history
// databases (SQLite files, and MariaDB when the test servers run).
class TestServerSettings : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    // Kept here as well as in the scoped notifier, so that the tests can read Messages while it is
    // installed.
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;

    QString TriggerFile() const { return TJuxtornServerFile::DefaultFileName(); }

    // Reads the file from disk into a new object, so a comparison shows what was really saved and
    // not what a window or an older object still holds in memory.
    std::unique_ptr<TJuxtornServerFile> SavedFile() const
    {
        auto file = std::make_unique<TJuxtornServerFile>();
        file->SetFileName(TriggerFile());
        file->LoadFromFile();
        return file;
    }

    // Runs the main window's Settings command, changing the dialog's fields
    // by Change before OK.
    static void RunSettings(TJuxScriptConfigureMainForm &window, const std::function<void(QWidget *)> &Change)
    {
        // Registered before the action is triggered, because the trigger call does not come back
        // here while the modal dialog is open.
        WhenModalShows([Change](QWidget *dialog) {
            Change(dialog);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        window.Action("acSettings")->trigger();
    }

    // The message the dialog's test gives for these settings.
    QString TestMessage(const HistorySettings &Settings)
    {
        // The settings reach the dialog through a file object that lives only in memory; the
        // trigger file on disk is not touched.
        TJuxtornServerFile file;
        file.SetHistoryProvider(Settings.Provider);
        file.SetHistoryServer(Settings.Server);
        file.SetHistoryUserName(Settings.UserName);
        file.SetHistoryPassword(Settings.Password);
        file.SetHistoryDatabase(Settings.Database);
        TSettingsForm dialog;
        dialog.LoadFrom(file);
        // Some tests call this function several times on one notifier, so older messages must go
        // before index 0 can mean this test's answer.
        m_notifier->Messages.clear();
        dialog.TestDatabase();
        // With no message at all, value(0) gives an empty string, so the caller's comparison fails
        // cleanly instead of reading past the end of the list.
        return m_notifier->Messages.value(0);
    }

private slots:
    void initTestCase() { PrepareConsoleTests(); }

    // Qt Test calls this before each test function. The data folder is set up first and the
    // trigger file written last, so every function starts from the same small file.
    void init()
    {
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>();
        m_scopedNotifier.emplace(m_notifier);
        WriteTriggerFile(TriggerFile(), {{"Orders", {"T:Nightly"}}});
    }

    // Also runs after a failed test. It undoes init in reverse: the notifier is uninstalled before
    // the data folder goes.
    void cleanup()
    {
        m_scopedNotifier.reset();
        m_data.reset();
    }

    // The values are set on the object in memory and never saved; only the way from file object to
    // widgets is checked here.
    void theDialogShowsTheFilesSettings()
    {
        std::unique_ptr<TJuxtornServerFile> saved = SavedFile();
        TJuxtornServerFile &file = *saved;
        file.SetPort(8123);
        file.SetImagesFolder("/srv/images");
        file.SetTriggersHistory(true);
        file.SetHistoryProvider("MySQL");
        file.SetHistoryServer("db.local:3307");
        file.SetHistoryUserName("brim");
        file.SetHistoryPassword("secret");
        file.SetHistoryDatabase("history");
        TSettingsForm dialog;
        dialog.LoadFrom(file);
        QCOMPARE(FindNamed<QLineEdit>(&dialog, "ePort")->text(), QString("8123"));
        QCOMPARE(FindNamed<QLineEdit>(&dialog, "eImagesFolder")->text(), QString("/srv/images"));
        QCOMPARE(FindNamed<QComboBox>(&dialog, "eConnectionType")->currentText(), QString("MySQL"));
        QCOMPARE(FindNamed<QLineEdit>(&dialog, "eHost")->text(), QString("db.local:3307"));
        QCOMPARE(FindNamed<QComboBox>(&dialog, "eDatabase")->currentText(), QString("history"));
        // The field must mask what it holds, so its echo mode is checked.
        QCOMPARE(FindNamed<QLineEdit>(&dialog, "ePassword")->echoMode(), QLineEdit::Password);
        dialog.show();
        // isHidden reports the field's own state, not that of its parents.
        QVERIFY(!FindNamed<QLineEdit>(&dialog, "eHost")->isHidden());
        // The providers are those the server's history takes.
        QComboBox *types = FindNamed<QComboBox>(&dialog, "eConnectionType");
        QStringList offered;
        for (int i = 0; i < types->count(); ++i)
            offered += types->itemText(i);
        // The order counts too: the default entry has to be at index 0, since this test and the
        // next one select it by that index.
        QCOMPARE(offered, QStringList({ConsoleTexts::DefaultConnectionType, "SQLite", "PostgreSQL", "MySQL"}));
        // Choosing the default entry must hide the host field at once, without loading the dialog
        // again.
        types->setCurrentIndex(0);
        QVERIFY(FindNamed<QLineEdit>(&dialog, "eHost")->isHidden());
    }

    void theDefaultEntryEmptiesTheFiveHistorySettings()
    {
        std::unique_ptr<TJuxtornServerFile> stored = SavedFile();
        TJuxtornServerFile &file = *stored;
        // All five settings start out filled, so that finding them empty afterwards proves that
        // the dialog emptied them.
        file.SetHistoryProvider("SQLite");
        file.SetHistoryServer("host");
        file.SetHistoryUserName("user");
        file.SetHistoryPassword("password");
        file.SetHistoryDatabase(m_data->path() + "outside.s3db");
        // Saved before the window is made, so the values are already on disk when the dialog
        // opens.
        file.SaveToFile();

        TJuxScriptConfigureMainForm window;
        RunSettings(window,
                    [](QWidget *dialog) { FindNamed<QComboBox>(dialog, "eConnectionType")->setCurrentIndex(0); });
        // Loaded anew, because the object used above still holds the old values.
        const std::unique_ptr<TJuxtornServerFile> saved = SavedFile();
        QCOMPARE(saved->HistoryProvider(), QString());
        QCOMPARE(saved->HistoryServer(), QString());
        QCOMPARE(saved->HistoryUserName(), QString());
        QCOMPARE(saved->HistoryPassword(), QString());
        QCOMPARE(saved->HistoryDatabase(), QString());
    }

    void theImagesFolderAloneNeedsNoRestart()
    {
        TJuxScriptConfigureMainForm window;
        QStringList calls;
        window.StatusPanel()->SetController(std::make_unique<RecordingServiceController>(&calls));
        // Accounts for the single "find" expected below; a settings change that touched the
        // service would add more calls to the list.
        window.StatusPanel()->ShowServerStatus();
        RunSettings(window,
                    [](QWidget *dialog) { FindNamed<QLineEdit>(dialog, "eImagesFolder")->setText("/srv/pictures"); });
        QCOMPARE(SavedFile()->ImagesFolder(), QString("/srv/pictures"));
        QVERIFY(window.StatusPanel()->InfoText() != ConsoleTexts::ConfigurationChanged);
        QCOMPARE(calls, QStringList({"find"}));
    }

    void aPortChangeOffersARestart()
    {
        TJuxScriptConfigureMainForm window;
        QStringList calls;
        window.StatusPanel()->SetController(std::make_unique<RecordingServiceController>(&calls));
        RunSettings(window, [](QWidget *dialog) { FindNamed<QLineEdit>(dialog, "ePort")->setText("8099"); });
        QCOMPARE(SavedFile()->Port(), 8099);
        QCOMPARE(window.StatusPanel()->InfoText(), ConsoleTexts::ConfigurationChanged);
        QCOMPARE(window.StatusPanel()->ActionText(), ConsoleTexts::RestartServer);
        // Saving a new port only offers the restart. The controller is not called until the link
        // is run.
        QVERIFY(calls.isEmpty());

        window.StatusPanel()->RunAction();
        // The restart looks the service up, stops it, starts it and looks it up again, in exactly
        // this order.
        QCOMPARE(calls, QStringList({"find", "stop", "start", "find"}));
        QCOMPARE(window.StatusPanel()->ServiceStatus(), ServerStatusPanel::ssRunning);
    }

    void aPortThatIsNoNumberChangesNothing()
    {
        std::unique_ptr<TJuxtornServerFile> stored = SavedFile();
        TJuxtornServerFile &file = *stored;
        TSettingsForm dialog;
        dialog.LoadFrom(file);
        FindNamed<QLineEdit>(&dialog, "ePort")->setText("80a");
        // A valid change next to the bad port: if SaveTo wrote the folder before refusing the
        // port, the last comparison would catch it.
        FindNamed<QLineEdit>(&dialog, "eImagesFolder")->setText("/changed");
        bool refused = false;
        try {
            dialog.SaveTo(file);
        } catch (const EConvertError &error) {
            // The whole message is compared, so it must quote the text as typed, "80a". An
            // exception of another type is not caught here and fails the test.
            refused = error.message() == ConsoleTexts::NotAValidInteger.arg("80a");
        }
        QVERIFY(refused);
        // The file on disk was never saved over, so it still has the folder that the object
        // started with.
        QCOMPARE(file.ImagesFolder(), SavedFile()->ImagesFolder());
    }

    void theTestChecksTheHistoryTable()
    {
        // The embedded file, made as the server makes it.
        QCOMPARE(TestMessage({}), ConsoleTexts::HistoryDatabaseOk);

        HistorySettings complete;
        complete.Provider = "SQLite";
        // The test does not create this file. A database that is missing from an existing folder
        // is expected to pass, while a missing folder, as in the last case, is a connection error.
        complete.Database = m_data->path() + "complete.s3db";
        QCOMPARE(TestMessage(complete), ConsoleTexts::HistoryDatabaseOk);

        // A table made by an older program, without TriggerNote.
        HistorySettings older = complete;
        older.Database = m_data->path() + "older.s3db";
        // Needs the sqlite3 command-line program. execute returns a negative number when it cannot
        // be started, so a machine without it fails here instead of skipping.
        QCOMPARE(QProcess::execute("sqlite3", {older.Database, "CREATE TABLE History (TriggerName VARCHAR(255), "
                                                               "Started VARCHAR(23), Finished VARCHAR(23), "
                                                               "Status INTEGER, Log TEXT, LogCount INTEGER)"}),
                 0);
        QCOMPARE(TestMessage(older), ConsoleTexts::BadHistoryTable);

        HistorySettings unreachable = complete;
        unreachable.Database = m_data->path() + "no/such/folder/history.s3db";
        // Only the beginning is compared, as the rest of the message may vary.
        QVERIFY(TestMessage(unreachable).startsWith(ConsoleTexts::ErrorConnecting));
    }

    void theTestChecksAMariaDbTable()
    {
        const std::optional<HistorySettings> mariaDb = MariaDb();
        if (!mariaDb)
            QSKIP("no MariaDB test server");
        QCOMPARE(TestMessage(*mariaDb), ConsoleTexts::HistoryDatabaseOk);
        HistorySettings refused = *mariaDb;
        // Makes the login fail while host, user and database stay right.
        refused.Password += "-wrong";
        QVERIFY(TestMessage(refused).startsWith(ConsoleTexts::ErrorConnecting));

        // A database of its own whose table lacks TriggerNote.
        const QString name = QStringLiteral("brim_settings_%1").arg(QCoreApplication::applicationPid());
        {
            // The block ends the lives of admin and query before removeDatabase runs below; Qt
            // warns and leaves queries unusable when a connection is removed while still in use.
            QSqlDatabase admin = QSqlDatabase::addDatabase("QMYSQL", "admin");
            // Host and port are read again one by one, since the settings hold them joined in one
            // string.
            admin.setHostName(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_HOST"));
            admin.setPort(qEnvironmentVariableIntValue("BRIMVALE_TEST_MYSQL_PORT"));
            admin.setUserName(mariaDb->UserName);
            admin.setPassword(mariaDb->Password);
            QVERIFY2(admin.open(), qPrintable(admin.lastError().text()));
            QSqlQuery query(admin);
            // An interrupted run with the same process id could have left a database of this name.
            // The test user needs the right to create and drop databases.
            QVERIFY(query.exec("DROP DATABASE IF EXISTS " + name));
            QVERIFY(query.exec("CREATE DATABASE " + name));
            QVERIFY(query.exec("CREATE TABLE " + name + ".History (TriggerName VARCHAR(255), Started DATETIME, "
                               "Finished DATETIME, Status INTEGER, Log LONGTEXT, LogCount INTEGER)"));
            HistorySettings older = *mariaDb;
            older.Database = name;
            // The answer is kept and the database dropped before the comparison, because a failing
            // QCOMPARE returns at once and would leave the database behind.
            const QString message = TestMessage(older);
            query.exec("DROP DATABASE " + name);
            QCOMPARE(message, ConsoleTexts::BadHistoryTable);
        }
        QSqlDatabase::removeDatabase("admin");
    }
};

QTEST_MAIN(TestServerSettings)
#include "test_ServerSettings.moc"
