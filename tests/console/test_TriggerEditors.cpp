/*
 * Drives the trigger editors, the group form and the trigger chooser against a small server file
 * and checks what they accept, refuse and write. Before each test init() sets up a data folder, a
 * recording notifier and a file with one group and two triggers. Most editor tests then go through
 * Edit(), which registers a callback, runs the real modal dialog and lets the callback change
 * controls and press OK. Results are read afterwards from the trigger objects, from the recorded
 * messages or from files on disk.
 */
#include "ConsoleTestSupport.h"

#include "console/TMobileAppTriggerEditor.h"
#include "console/TNewTriggerForm.h"
#include "console/TTimerTriggerEditor.h"
#include "console/TTriggerGroupEditForm.h"
#include "core/files/IniFile.h"
#include "core/values/DateTimeCodec.h"
#include "server/ErrorLog.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/RegionalScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <optional>

// The trigger editors: their checks, what they write into the trigger, the
// reset marker and the test mail.
class TestTriggerEditors : public QObject
{
    Q_OBJECT

    std::optional<DataFolderGuard> m_data;
    // Shared with m_scopedNotifier, so a test can still read Messages and Captions while the
    // notifier is installed.
    std::shared_ptr<RecordingNotifier> m_notifier;
    std::optional<ScopedNotifier> m_scopedNotifier;
    // Holds the group and the triggers for one test. The editors and the group form get a raw
    // pointer to it, so it has to outlive them.
    std::unique_ptr<TJuxtornServerFile> m_file;

    // A trigger file object with a group "Jobs" holding time trigger
    // "Nightly" and mobile-app trigger "Shop".
    TJuxtornTriggerGroup *MakeFile()
    {
        m_file = std::make_unique<TJuxtornServerFile>();
        // init() sets m_data before it calls MakeFile(), so the default name is taken while the
        // data folder guard is in place.
        m_file->SetFileName(TJuxtornServerFile::DefaultFileName());
        auto *group = new TJuxtornTriggerGroup(m_file.get());
        group->setObjectName("Jobs");
        m_file->Add(group);
        auto nightly = std::make_shared<TTimeTrigger>();
        nightly->setObjectName("Nightly");
        nightly->SetScriptFileName("/srv/night.juxscript");
        // Two tests rely on this 15: one expects it to survive refused input, the other expects
        // the editor to show it. Port and Description are left alone, and the refused input test
        // expects 25 and an empty text for them.
        nightly->Interval = 15;
        group->Add(nightly);
        auto shop = std::make_shared<TMobileAppTrigger>();
        shop->setObjectName("Shop");
        shop->SetScriptFileName("/srv/shop.juxscript");
        group->Add(shop);
        return group;
    }

    // Shows the editor for the trigger, lets Fill change its controls, then
    // presses OK; the result and whether the editor was still open after OK.
    struct Outcome
    {
        // Zero equals QDialog::Rejected, so an outcome that was never filled in reads as a
        // cancelled dialog.
        int result = 0;
        // True when accept() left the dialog on screen, which is how an editor refuses its input.
        bool stayedOpen = false;
    };

    // The callback must be registered before Execute(), because Execute() returns only once the
    // dialog has closed.
    Outcome Edit(TTriggerEditForm &editor, TJuxtornTrigger *trigger, const std::function<void(QWidget *)> &Fill)
    {
        editor.Trigger = trigger;
        // The unchanged name passes because it equals OldName exactly. "NIGHTLY" does not equal
        // "Nightly" and is therefore treated as a name already taken.
        editor.OldName = trigger->Name();
        editor.ActiveServerFile = m_file.get();
        Outcome outcome;
        WhenModalShows([&](QWidget *dialog) {
            Fill(dialog);
            static_cast<QDialog *>(dialog)->accept();
            outcome.stayedOpen = dialog->isVisible();
            // A refused dialog is still in its modal loop. Without this reject() Execute() would
            // not return and the test would hang. It also means a refused edit ends as Rejected.
            if (outcome.stayedOpen)
                static_cast<QDialog *>(dialog)->reject();
        });
        outcome.result = editor.Execute();
        return outcome;
    }

    // Finds a control by its object name and type. A missing control ends the whole test program
    // through qFatal, since the callers use the pointer at once and a QVERIFY cannot return from a
    // function that has a value.
    template<class Widget>
    static Widget *Control(QWidget *dialog, const char *name)
    {
        auto *control = FindNamed<Widget>(dialog, QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

private slots:
    void initTestCase() { PrepareConsoleTests(); }

    // Qt Test calls this before every test function and every data row, so each row starts with an
    // untouched trigger.
    void init()
    {
        m_data.emplace();
        m_notifier = std::make_shared<RecordingNotifier>();
        m_scopedNotifier.emplace(m_notifier);
        MakeFile();
    }

    // Takes things down in the reverse order of init(), so the data folder guard goes last. It
    // runs after a failed test too.
    void cleanup()
    {
        m_file.reset();
        m_scopedNotifier.reset();
        m_data.reset();
    }

    void refusedInputLeavesTheTriggerUntouched_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "eName" << "" << "Enter name.";
        // Taken names are compared without regard to case, so a trigger cannot be renamed to its
        // own name in other letters.
        QTest::newRow("case-only rename") << "eName" << "NIGHTLY" << "Trigger with this name already exists.";
        QTest::newRow("name of another trigger") << "eName" << "shop" << "Trigger with this name already exists.";
        QTest::newRow("reserved word") << "eName" << "Request" << "This is not valid name because this is a reserved word.";
        QTest::newRow("reserved word script") << "eName" << "SCRIPT" << "This is not valid name because this is a reserved word.";
        QTest::newRow("leading digit") << "eName" << "7Nightly" << "This is not valid name.";
        QTest::newRow("blank inside") << "eName" << "Night ly" << "This is not valid name.";
        // Group names are taken for triggers as well, but with a different message, which quotes
        // the name as typed and not as "Jobs".
        QTest::newRow("name of a group") << "eName" << "jobs" << "A component named jobs already exists.";
        QTest::newRow("empty project") << "eProject" << "" << "Enter project.";
        QTest::newRow("port not a number") << "ePort" << "2x5" << "Enter number.";
        QTest::newRow("empty interval") << "eInterval" << "" << "Insert interval";
        QTest::newRow("interval not a number") << "eInterval" << "ten" << "Enter number.";
        // An empty message means that the wording is not compared. The row still requires exactly
        // one message with the caption "Error".
        QTest::newRow("time not a time") << "eTime" << "7 o'clock" << "";
    }

    void refusedInputLeavesTheTriggerUntouched()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto nightly = std::dynamic_pointer_cast<TTimeTrigger>(m_file->TriggerByName("Nightly"));
        TTimerTriggerEditor editor;
        const Outcome outcome = Edit(editor, nightly.get(), [&](QWidget *dialog) {
            // Fields before the refused one change too.
            Control<QLineEdit>(dialog, "eDescription")->setText("changed");
            Control<QCheckBox>(dialog, "cbMonday")->setChecked(true);
            // eTime is a combo box while the other refused controls are line edits, so it needs
            // its own lookup.
            if (control == "eTime")
                Control<QComboBox>(dialog, "eTime")->setCurrentText(text);
            else
                Control<QLineEdit>(dialog, control.toLatin1())->setText(text);
        });
        QVERIFY(outcome.stayedOpen);
        QCOMPARE(outcome.result, int(QDialog::Rejected));
        // Only the first failed check may speak up, so one bad field gives one message.
        QCOMPARE(m_notifier->Messages.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(m_notifier->Messages[0], message);
        QCOMPARE(m_notifier->Captions[0], QString("Error"));
        QCOMPARE(nightly->Name(), QString("Nightly"));
        // The description and Monday were valid changes made alongside the bad field. After the
        // refusal and the cancel neither may be left in the trigger.
        QVERIFY(nightly->Description.isEmpty());
        QCOMPARE(nightly->Days, TTimeTrigger::TDaysOfWeek());
        QCOMPARE(nightly->Port, 25);
        QCOMPARE(nightly->Interval, 15);
    }

    void anEveryDayScheduleIsWritten_data()
    {
        QTest::addColumn<bool>("dotSeparator");
        QTest::addColumn<QString>("seven");
        QTest::newRow("time separator colon") << false << "07:00";
        QTest::newRow("time separator dot") << true << "07.00";
    }

    // The time is read in the regional time format.
    void anEveryDayScheduleIsWritten()
    {
        QFETCH(bool, dotSeparator);
        QFETCH(QString, seven);
        // Has to exist before the editor opens and last until OK is pressed, because both the list
        // of times and the reading of the chosen text follow the regional format.
        RegionalScope regional(dotSeparator ? CommaRegionalSettings() : RegionalSettings());
        auto nightly = std::dynamic_pointer_cast<TTimeTrigger>(m_file->TriggerByName("Nightly"));
        TTimerTriggerEditor editor;
        // A failed QCOMPARE in here leaves only the lambda. Edit() still presses OK and the dialog
        // closes, while the test is already marked as failed.
        const Outcome outcome = Edit(editor, nightly.get(), [seven](QWidget *dialog) {
            // One entry per hour, so the index is the hour: entry 7 is "07:00" or "07.00".
            QCOMPARE(Control<QComboBox>(dialog, "eTime")->count(), 24);
            QCOMPARE(Control<QComboBox>(dialog, "eTime")->itemText(7), seven);
            Control<QRadioButton>(dialog, "rbEveryDay")->setChecked(true);
            Control<QComboBox>(dialog, "eTime")->setCurrentText(seven);
            for (const char *day : {"cbMonday", "cbWednesday", "cbFriday"})
                Control<QCheckBox>(dialog, day)->setChecked(true);
            Control<QLineEdit>(dialog, "ePort")->setText("587");
            Control<QComboBox>(dialog, "eTLS")->setCurrentIndex(3);
        });
        QCOMPARE(outcome.result, int(QDialog::Accepted));
        QCOMPARE(nightly->TimeType, TTimeTrigger::ttEveryDay);
        QCOMPARE(nightly->Time, DateTimeCodec::encodeTime(7, 0, 0, 0));
        // Each day is one bit with Monday lowest: Monday 0x01, Wednesday 0x04 and Friday 0x10 give
        // 0x15.
        QCOMPARE(int(nightly->Days), 0x01 | 0x04 | 0x10);
        QCOMPARE(nightly->Port, 587);
        QCOMPARE(nightly->TLS, TJuxtornTrigger::utUseExplicitTLS);
        // Changing the schedule alone does not leave a reset marker; cbReset has to be ticked for
        // that.
        QVERIFY(!QFile::exists(m_file->ResetFileName()));
    }

    void theEditorShowsWhatTheTriggerHolds()
    {
        auto nightly = std::dynamic_pointer_cast<TTimeTrigger>(m_file->TriggerByName("Nightly"));
        nightly->TimeType = TTimeTrigger::ttEveryDay;
        nightly->Time = DateTimeCodec::encodeTime(18, 30, 0, 0);
        nightly->Days = TTimeTrigger::dwTuesday | TTimeTrigger::dwSunday;
        TTimerTriggerEditor editor;
        QString caption;
        Edit(editor, nightly.get(), [&](QWidget *dialog) {
            caption = dialog->windowTitle();
            // Nothing in the test selects a page, so this is the page on which the editor opens
            // for this trigger.
            QCOMPARE(Control<QTabWidget>(dialog, "ePages")->currentIndex(), 1); // "Runtime"
            QVERIFY(Control<QRadioButton>(dialog, "rbEveryDay")->isChecked());
            // Half past is not a full hour, so the box has to show a time beyond its 24 hourly
            // entries.
            QCOMPARE(Control<QComboBox>(dialog, "eTime")->currentText(), QString("18:30"));
            QVERIFY(Control<QCheckBox>(dialog, "cbTuesday")->isChecked());
            QVERIFY(Control<QCheckBox>(dialog, "cbSunday")->isChecked());
            QVERIFY(!Control<QCheckBox>(dialog, "cbMonday")->isChecked());
            QCOMPARE(Control<QLineEdit>(dialog, "eInterval")->text(), QString("15"));
            QCOMPARE(Control<QLineEdit>(dialog, "ePassword")->echoMode(), QLineEdit::Password);
        });
        QCOMPARE(caption, QString("Edit Time trigger"));
    }

    void resetWritesTheMarkerEvenWithoutAChange()
    {
        auto nightly = m_file->TriggerByName("Nightly");
        TTimerTriggerEditor editor;
        const Outcome outcome = Edit(editor, nightly.get(), [](QWidget *dialog) {
            Control<QCheckBox>(dialog, "cbReset")->setChecked(true);
        });
        QCOMPARE(outcome.result, int(QDialog::Accepted));
        // The marker is an ini file with the trigger's name as key under "Reset". OK writes it
        // although no other field was touched.
        QCOMPARE(IniFile(m_file->ResetFileName()).readString("Reset", "Nightly"), QString("1"));
    }

    void theMobileAppEditorWritesWaitForResult()
    {
        auto shop = m_file->TriggerByName("Shop");
        TMobileAppTriggerEditor editor;
        const Outcome outcome = Edit(editor, shop.get(), [](QWidget *dialog) {
            // MakeFile() does not set WaitForResult, so the ticked box shows the trigger's default
            // of true.
            QVERIFY(Control<QCheckBox>(dialog, "cbWaitForResult")->isChecked());
            Control<QCheckBox>(dialog, "cbWaitForResult")->setChecked(false);
            Control<QLineEdit>(dialog, "eName")->setText("Shop2");
        });
        QCOMPARE(outcome.result, int(QDialog::Accepted));
        QVERIFY(!shop->WaitForResult);
        QCOMPARE(shop->Name(), QString("Shop2"));
    }

    void cancelTakesBackTheProjectALaterPageWrote()
    {
        auto shop = m_file->TriggerByName("Shop");
        TMobileAppTriggerEditor editor;
        // Set up by hand because Edit() presses OK after the callback, and this test needs a plain
        // cancel.
        editor.Trigger = shop.get();
        editor.OldName = "Shop";
        editor.ActiveServerFile = m_file.get();
        QString projectWhileOpen;
        WhenModalShows([&](QWidget *dialog) {
            Control<QLineEdit>(dialog, "eProject")->setText("/srv/other.juxscript");
            Control<QTabWidget>(dialog, "ePages")->setCurrentIndex(2); // "Error"
            // Read while the dialog is open: moving to another page has already written the
            // project into the trigger, and the cancel that follows puts the old one back.
            projectWhileOpen = shop->ScriptFileName();
            static_cast<QDialog *>(dialog)->reject();
        });
        // Execute() runs the callback, so projectWhileOpen has a value only after this line.
        QCOMPARE(editor.Execute(), int(QDialog::Rejected));
        QCOMPARE(projectWhileOpen, QString("/srv/other.juxscript"));
        QCOMPARE(shop->ScriptFileName(), QString("/srv/shop.juxscript"));
    }

    void testMailToAnUnreachableServerGoesToTheErrorLog()
    {
        // A port nothing listens on.
        QTcpServer probe;
        // Without a port argument the system picks a free one. Closing the probe gives it up
        // again, so a connection to it is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        auto nightly = m_file->TriggerByName("Nightly");
        TTimerTriggerEditor editor;
        Edit(editor, nightly.get(), [port](QWidget *dialog) {
            Control<QLineEdit>(dialog, "eHost")->setText("127.0.0.1");
            Control<QLineEdit>(dialog, "ePort")->setText(QString::number(port));
            Control<QLineEdit>(dialog, "eSendTo")->setText("ops@example.invalid");
            Control<QLineEdit>(dialog, "eUserName")->setText("console@example.invalid");
            Control<QPushButton>(dialog, "btnTest")->click();
            static_cast<QDialog *>(dialog)->reject();
        });
        // The failed test mail must not raise a message through the notifier; the error log is the
        // only place checked for it.
        QVERIFY(m_notifier->Messages.isEmpty());
        QFile log(ErrorLogFileName());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(": Error sending error mail: "));
    }

    // An empty oldName stands for a new group, an empty message for a name that is accepted.
    void groupNamesAreChecked_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("new") << "" << "Orders" << "";
        QTest::newRow("unchanged") << "Jobs" << "Jobs" << "";
        QTest::newRow("empty") << "" << "" << "Enter name.";
        QTest::newRow("reserved") << "" << "request" << "This is not valid name because this is a reserved word.";
        QTest::newRow("a group's name") << "" << "JOBS" << "Trigger or group with this name already exists.";
        // Groups and triggers share one set of names, so a group cannot take the name of a
        // trigger, again without regard to case.
        QTest::newRow("a trigger's name") << "Jobs" << "shop" << "Trigger or group with this name already exists.";
    }

    void groupNamesAreChecked()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TTriggerGroupEditForm dialog;
        dialog.OldName = oldName;
        dialog.ActiveServerFile = m_file.get();
        dialog.SetName(name);
        // Shown without a modal loop, so accept() can be called directly. After a refusal result()
        // is still 0, which is Rejected.
        dialog.show();
        dialog.accept();
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // value(0) gives an empty string when nothing was recorded, which matches the empty
        // message of the accepted rows.
        QCOMPARE(m_notifier->Messages.value(0), message);
    }

    void theChooserListsTheKindsByDescription()
    {
        TNewTriggerForm chooser;
        auto *list = chooser.findChild<QListWidget *>("lbTriggers");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("Mobile app trigger"));
        QCOMPARE(list->item(1)->text(), QString("Time trigger"));
        // The help text is there before any row is chosen by the test, so the first row is
        // selected from the start.
        QCOMPARE(chooser.findChild<QLabel *>("lblHelp")->text(), QString("This trigger can be executed by a mobile apps."));
        list->setCurrentRow(1);
        QCOMPARE(chooser.findChild<QLabel *>("lblHelp")->text(), QString("This trigger executes on time intervals."));
        // Each class has a single staticMetaObject, so comparing addresses is enough to tell which
        // trigger and editor were picked.
        QCOMPARE(chooser.Selected().TriggerClass, &TTimeTrigger::staticMetaObject);
        QCOMPARE(chooser.Selected().EditorClass, &TTimerTriggerEditor::staticMetaObject);
    }
};

QTEST_MAIN(TestTriggerEditors)
#include "test_TriggerEditors.moc"
