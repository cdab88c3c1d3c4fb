/*
 * Drives the PostgreSQL, SQL Server and SQLite edit frames through their child widgets, without
 * showing them. A test makes a connection and gets its frame from CreateEditFrame; GetValues
 * copies the connection's properties into the boxes, and SetValues copies the edited boxes back.
 * The frames are registered in initTestCase, ahead of the first CreateEditFrame. File dialog and
 * notifier are replaced by test doubles, so nothing waits for a user.
 */
#include "connections/ConnectionRegistry.h"
#include "connections/TConnectionMSSQL.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "connections/frames/TConnectionUniFrame.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Searches the whole child tree; the result is null unless both object name and type match. A box
// that gets another name or class in a frame has to be changed here too.
template<class T>
T *Named(QWidget *frame, const char *name)
{
    return frame->findChild<T *>(QLatin1String(name));
}

// Takes ownership of the raw pointer from CreateEditFrame. The frame is then destroyed at the end
// of the test, ahead of the connection declared before it.
std::unique_ptr<IConnectionFrame> FrameOf(TConnection &connection)
{
    return std::unique_ptr<IConnectionFrame>(connection.CreateEditFrame());
}

} // namespace

class TestServerKindFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterServerKindFrames(); }

    void settingsGoIntoTheBoxesAndBack()
    {
        TConnectionPostgre pg;
        auto frame = FrameOf(pg);
        QWidget *w = frame->Widget();
        // The port stands in the box as soon as the frame exists, before any GetValues.
        QCOMPARE(Named<QLineEdit>(w, "ePort")->text(), QString("5432"));
        pg.SetServer("db1");
        pg.SetPort(5433);
        pg.SetDatabase("shop");
        pg.SetSchema("sales");
        pg.SetUserName("ann");
        pg.SetPassword("pw");
        pg.GetValues(frame.get());
        QCOMPARE(Named<QLineEdit>(w, "eHost")->text(), QString("db1"));
        QCOMPARE(Named<QComboBox>(w, "cbDatabase")->currentText(), QString("shop"));
        QCOMPARE(Named<QLineEdit>(w, "ePassword")->text(), QString("pw"));
        QCOMPARE(Named<QLineEdit>(w, "ePassword")->echoMode(), QLineEdit::Password);

        Named<QLineEdit>(w, "eSchema")->setText("stock");
        Named<QCheckBox>(w, "cbSavePassword")->setChecked(true);
        pg.SetValues(frame.get());
        QCOMPARE(pg.Schema(), QString("stock"));
        QCOMPARE(pg.Port(), 5433);
        QVERIFY(pg.SavePassword());

        // A port that is no number is the conversion error; nothing changes.
        Named<QLineEdit>(w, "ePort")->setText("54x");
        // The host is edited too so that a partial store would show: SetValues has to convert the
        // port before it stores the host, or Server would already be "other" when the exception
        // leaves.
        Named<QLineEdit>(w, "eHost")->setText("other");
        QVERIFY_THROWS_EXCEPTION(EConvertError, pg.SetValues(frame.get()));
        QCOMPARE(pg.Server(), QString("db1"));
    }

    void windowsSignInDisablesTheUserBoxes()
    {
        TConnectionMSSQL ms;
        ms.SetAuthentication(TConnectionMSSQL::auWindows);
        auto frame = FrameOf(ms);
        QWidget *w = frame->Widget();
        ms.GetValues(frame.get());
        // Entry 0 stands for auWindows and entry 1 for auServer, as the check after SetValues
        // confirms.
        QCOMPARE(Named<QComboBox>(w, "cbAuthentication")->currentIndex(), 0);
        QVERIFY(!Named<QLineEdit>(w, "eUserName")->isEnabled());
        QVERIFY(!Named<QCheckBox>(w, "cbSavePassword")->isEnabled());

        // The new index alone enables the user boxes again; there is no GetValues in between.
        Named<QComboBox>(w, "cbAuthentication")->setCurrentIndex(1);
        QVERIFY(Named<QLineEdit>(w, "eUserName")->isEnabled());
        Named<QLineEdit>(w, "eUserName")->setText("sa");
        ms.SetValues(frame.get());
        QCOMPARE(ms.Authentication(), TConnectionMSSQL::auServer);
        QCOMPARE(ms.UserName(), QString("sa"));
    }

    void hiddenWindowsSignInAndAlwaysSavedPassword()
    {
        TConnectionMSSQL ms;
        ms.HideWindowsAuthentication = true;
        ms.AlwaysSavePassword = true;
        // The connection asks for the sign-in that is hidden here. GetValues therefore selects
        // entry 1 and locks the box, and SetValues turns the connection itself to auServer.
        ms.SetAuthentication(TConnectionMSSQL::auWindows);
        auto frame = FrameOf(ms);
        QWidget *w = frame->Widget();
        ms.GetValues(frame.get());
        QCOMPARE(Named<QComboBox>(w, "cbAuthentication")->currentIndex(), 1);
        QVERIFY(!Named<QComboBox>(w, "cbAuthentication")->isEnabled());
        QVERIFY(Named<QCheckBox>(w, "cbSavePassword")->isChecked());
        // isHidden is asked because the frame is never shown: isVisible would be false for every
        // box, hidden on purpose or not.
        QVERIFY(Named<QCheckBox>(w, "cbSavePassword")->isHidden());
        ms.SetValues(frame.get());
        QCOMPARE(ms.Authentication(), TConnectionMSSQL::auServer);
        QVERIFY(ms.SavePassword());
    }

    void sqliteFileComesFromTheFileDialog()
    {
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        ScriptedFileDialogs *scripted = dialogs.get();
        // The installed dialogs own the object from here on; the raw pointer stays good for
        // scripting until old is put back.
        auto old = InstallFileDialogs(std::move(dialogs));
        scripted->NextAnswer = "/data/picked.db";
        TConnectionSQLite lite;
        lite.SetDatabase("/data/old.db");
        auto frame = FrameOf(lite);
        QWidget *w = frame->Widget();
        lite.GetValues(frame.get());
        QVERIFY(Named<QCheckBox>(w, "cbForceCreate"));
        QCOMPARE(Named<QCheckBox>(w, "cbForceCreate")->text(),
                 QString("Create database file if it does not exists"));
        Named<QToolButton>(w, "bBrowse")->click();
        // The dialog starts from the full path in the box, file name included.
        QCOMPARE(scripted->LastFolder, QString("/data/old.db"));
        Named<QCheckBox>(w, "cbForceCreate")->setChecked(true);
        lite.SetValues(frame.get());
        QCOMPARE(lite.Database(), QString("/data/picked.db"));
        QVERIFY(lite.ForceCreate());
        InstallFileDialogs(std::move(old));
    }

    void databaseListFromTheServerOrAMessage()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionPostgre pg;
        auto frame = FrameOf(pg);
        QWidget *w = frame->Widget();
        auto *list = Named<QComboBox>(w, "cbDatabase");
        if (!qEnvironmentVariableIsEmpty("BRIMVALE_TEST_PG_HOST")) {
            pg.SetServer(qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
            pg.SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
            pg.SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
            pg.SetSavePassword(true);
            pg.SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
            pg.GetValues(frame.get());
            static_cast<TConnectionUniFrame *>(w)->FillDatabaseList();
            QVERIFY(list->findText(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE")) >= 0);
            // Filling the list must not leave the connection itself open.
            QVERIFY(!pg.Active());
            QVERIFY(notifier->Messages().isEmpty());
        }
        // No server there: the driver's message, and an empty list.
        Named<QLineEdit>(w, "eHost")->setText("127.0.0.1");
        // Only the boxes are changed and SetValues is not called, so FillDatabaseList has to read
        // host and port from the frame.
        Named<QLineEdit>(w, "ePort")->setText("1");
        Named<QCheckBox>(w, "cbSavePassword")->setChecked(true);
        static_cast<TConnectionUniFrame *>(w)->FillDatabaseList();
        // Names listed by the branch above have to be cleared as well when the second attempt
        // fails.
        QCOMPARE(list->count(), 0);
        QCOMPARE(notifier->Messages().size(), 1);
        QVERIFY(!notifier->Messages().first().Text.isEmpty());
    }
};

QTEST_MAIN(TestServerKindFrames)
#include "test_ServerKindFrames.moc"
