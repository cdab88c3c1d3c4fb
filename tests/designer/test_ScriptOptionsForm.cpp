/*
 * Checks that the script options dialog shows what a script and the designer's settings hold, and
 * that Apply writes edited values back to both. The tests that open it directly prepare the script
 * first, then call Form(), which builds and fills the dialog once, and then compare or edit
 * widgets before calling Apply. Values set on the script after that first call are not filled in
 * again by the bed. The last two tests go through the main window's commands instead, with a
 * callback that works the modal dialog while it is open.
 */
#include "core/files/IniUtils.h"
#include "core/script/TJuxtornScript.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TRequest.h"
#include "core/support/Exception.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/RecordingNotifier.h"
#include "designer/AppendingStringGrid.h"
#include "designer/DesignerSettings.h"
#include "designer/TDatabasesForm.h"
#include "designer/TJuxscriptOptionsForm.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Holds the script, settings and dialog for one test. Members are destroyed in reverse order of
// declaration, so the dialog, which was given a pointer to script, goes before the script does.
class OptionsBed
{
public:
    // The members are built in the order they are declared, so notifier must stay above m_scoped,
    // which is constructed from it.
    OptionsBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , m_scoped(notifier)
    {
    }

    TJuxscriptOptionsForm &Form()
    {
        // Building is put off to the first call so that a test can set the script before Fill
        // reads it. Later calls, including those made by Cell, return the same dialog with its
        // edits intact.
        if (!m_form) {
            m_form = std::make_unique<TJuxscriptOptionsForm>(&script, settings.FileName());
            m_form->Fill();
        }
        return *m_form;
    }

    QString Cell(int row, int column)
    {
        // A table returns null for a cell that never got an item. Such a cell and one with empty
        // text both come back as an empty string, so comparisons cannot tell them apart.
        const QTableWidgetItem *cell = Form().eColumns->item(row, column);
        return cell ? cell->text() : QString();
    }

    DataFolderGuard data;
    DesignerSettings settings;
    std::shared_ptr<RecordingNotifier> notifier;
    TJuxtornScript script;

private:
    ScopedNotifier m_scoped;
    std::unique_ptr<TJuxscriptOptionsForm> m_form;
};

} // namespace

class TestScriptOptionsForm : public QObject
{
    Q_OBJECT

private slots:
    void theTimeoutShowsInWholeSecondsAndIsStoredBack()
    {
        OptionsBed bed;
        // The division drops the remainder: 45500 gives 45, not 46. Apply multiplies back to
        // 45000, so the half second is lost even though nobody edited the box.
        bed.script.HttpTimeout = 45500;
        TJuxscriptOptionsForm &form = bed.Form();
        QCOMPARE(form.eHttpTimeout->text(), QStringLiteral("45"));
        form.OkClick();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        form.Apply();
        QCOMPARE(bed.script.HttpTimeout, 45000);
        QVERIFY(bed.script.Changed);
    }

    void everySettingIsShownAndApplied()
    {
        OptionsBed bed;
        bed.script.DaysToKeepLog = 3;
        bed.script.FilePassword = "secret";
        bed.script.Version = "1.2";
        bed.script.SetLogActions(true);
        bed.script.DesignTimeRequest()->DatabaseId = "17";
        bed.script.DesignTimeRequest()->SearchScript = "line 1\nline 2";
        TJuxscriptOptionsForm &form = bed.Form();
        QCOMPARE(form.eDaysToKeepLog->text(), QStringLiteral("3"));
        QCOMPARE(form.ePassword->text(), QStringLiteral("secret"));
        QCOMPARE(form.ePassword->echoMode(), QLineEdit::Password);
        // No port has been stored at this point, so 8091 is the default.
        QCOMPARE(form.eDebugPort->text(), QStringLiteral("8091"));
        QCOMPARE(form.eVersion->text(), QStringLiteral("1.2"));
        QVERIFY(form.cbLog->isChecked());
        QVERIFY(!form.cbMockup->isChecked());
        QCOMPARE(form.eDatabaseId->text(), QStringLiteral("17"));
        QCOMPARE(form.eSearchScript->toPlainText(), QStringLiteral("line 1\nline 2"));

        form.eDaysToKeepLog->setText("9");
        form.eDebugPort->setText("9100");
        form.ePassword->setText("other");
        form.cbLog->setChecked(false);
        form.cbMockup->setChecked(true);
        form.cbLogTimes->setChecked(true);
        form.eSearchPhrase->setText("milk");
        form.Apply();
        QCOMPARE(bed.script.DaysToKeepLog, 9);
        QCOMPARE(bed.script.FilePassword, QStringLiteral("other"));
        QVERIFY(!bed.script.LogActions());
        QVERIFY(bed.script.Mockup());
        QVERIFY(bed.script.LogTimes());
        QCOMPARE(bed.script.DesignTimeRequest()->SearchPhrase, QStringLiteral("milk"));
        // The port goes to the designer's own settings file as typed.
        QCOMPARE(IniReadString(bed.settings.FileName(), "Settings", "DebugPort", ""), QStringLiteral("9100"));
        // The settings object was created before the dialog wrote the file, so this also shows
        // that it does not hold on to an older port.
        QCOMPARE(bed.settings.DebugPort(), 9100);
    }

    void theTypeBoxMatchesIgnoringCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedBack");
        // The match ignores case, but Apply stores the spelling of the list entry, so
        // "multiSEARCH" becomes "Multisearch".
        QTest::newRow("other case") << "multiSEARCH" << "Multisearch" << "Multisearch";
        // A type that is not in the list leaves the box empty, and Apply then replaces the stored
        // "Lookup" with an empty string.
        QTest::newRow("unknown") << "Lookup" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void theTypeBoxMatchesIgnoringCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, storedBack);
        OptionsBed bed;
        bed.script.DesignTimeRequest()->RequestType = stored;
        TJuxscriptOptionsForm &form = bed.Form();
        QCOMPARE(form.eType->currentText(), shown);
        form.Apply();
        QCOMPARE(bed.script.DesignTimeRequest()->RequestType, storedBack);
    }

    void gridRowsAreNameValueLines()
    {
        OptionsBed bed;
        // Three shapes of line: a plain pair, a name without an equals sign, and a value that
        // contains one. The split is at the first sign, so "Sum=a=b" gives "Sum" and "a=b".
        bed.script.DesignTimeRequest()->Fields = {"Id=5", "Note", "Sum=a=b"};
        TJuxscriptOptionsForm &form = bed.Form();
        QCOMPARE(form.eColumns->rowCount(), 3);
        QCOMPARE(bed.Cell(0, 0), QStringLiteral("Id"));
        QCOMPARE(bed.Cell(0, 1), QStringLiteral("5"));
        QCOMPARE(bed.Cell(1, 0), QStringLiteral("Note"));
        QCOMPARE(bed.Cell(1, 1), QString());
        QCOMPARE(bed.Cell(2, 1), QStringLiteral("a=b"));
        form.eColumns->AppendRow();
        form.Apply();
        // Each row is written as name, equals sign, value, whether or not the value is empty.
        // "Note" therefore gains a sign, and the untouched appended row becomes "=".
        QCOMPARE(bed.script.DesignTimeRequest()->Fields,
                 QStringList({"Id=5", "Note=", "Sum=a=b", "="}));
    }

    void anEmptyFieldListShowsOneEmptyRowStoredAsEquals()
    {
        OptionsBed bed;
        TJuxscriptOptionsForm &form = bed.Form();
        // The grid keeps one row even for no fields, so applying the dialog unedited turns an
        // empty list into a list of one entry.
        QCOMPARE(form.eColumns->rowCount(), 1);
        form.Apply();
        QCOMPARE(bed.script.DesignTimeRequest()->Fields, QStringList{"="});
    }

    void pasteFromDesignerFillsTheFirstColumnOnly()
    {
        OptionsBed bed;
        bed.script.DesignTimeRequest()->Fields = {"Old=1", "Gone=2", "Also=3"};
        TJuxscriptOptionsForm &form = bed.Form();
        // Mixed line ends are split alike, and the final line break adds no third row.
        QGuiApplication::clipboard()->setText("Id\r\nName\n");
        form.PasteFromDesigner();
        // The row count follows the pasted lines, so the third row goes. Values stay by position,
        // not by name: "Id" takes the 1 that belonged to "Old".
        QCOMPARE(form.eColumns->rowCount(), 2);
        QCOMPARE(bed.Cell(0, 0), QStringLiteral("Id"));
        QCOMPARE(bed.Cell(0, 1), QStringLiteral("1"));
        QCOMPARE(bed.Cell(1, 0), QStringLiteral("Name"));
        QCOMPARE(bed.Cell(1, 1), QStringLiteral("2"));
    }

    void aBadIntegerIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("timeout") << "eHttpTimeout";
        QTest::newRow("days") << "eDaysToKeepLog";
    }

    void aBadIntegerIsRefusedAndChangesNothing()
    {
        QFETCH(QString, box);
        OptionsBed bed;
        TJuxscriptOptionsForm &form = bed.Form();
        form.show();
        // These two edits are valid on their own. They are here to reveal a partial apply, which
        // would leave version 9.9 or port 9200 behind.
        form.eVersion->setText("9.9");
        form.eDebugPort->setText("9200");
        form.findChild<QLineEdit *>(box)->setText("12s");
        form.findChild<QPushButton *>("btnOK")->click();
        QVERIFY(form.isVisible());
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(bed.notifier->Messages().first().Text, QStringLiteral("'12s' is not a valid integer value"));
        QCOMPARE(bed.notifier->Messages().first().Image, TMsgBoxImages::mbiError);
        // Applying it anyway changes nothing either.
        QVERIFY_THROWS_EXCEPTION(EAbort, form.Apply());
        QCOMPARE(bed.script.Version, QString());
        QCOMPARE(bed.script.HttpTimeout, 30000);
        // The fallback "none" differs from any port, so getting it back proves that no value was
        // written.
        QCOMPARE(IniReadString(bed.settings.FileName(), "Settings", "DebugPort", "none"), QStringLiteral("none"));
        QVERIFY(!bed.script.Changed);
    }

    void theOptionsCommandAppliesTheDialogOnOk()
    {
        DesignerTestBed bed;
        TMainDesignerForm window;
        window.FProject()->HttpTimeout = 45500;
        // The callback has to be set up before trigger(), because the command does not return
        // until the modal dialog is closed.
        WhenModalShows([](QWidget *modal) {
            auto *form = qobject_cast<TJuxscriptOptionsForm *>(modal);
            QVERIFY(form);
            QCOMPARE(form->eHttpTimeout->text(), QStringLiteral("45"));
            form->eDebugPort->setText("9300");
            form->findChild<QPushButton *>("btnOK")->click();
        });
        window.Command(DesignerCommandId::Options)->trigger();
        QCOMPARE(window.FProject()->HttpTimeout, 45000);
        QVERIFY(window.FProject()->Changed);
        QCOMPARE(IniReadString(window.SettingsFileName(), "Settings", "DebugPort", ""), QStringLiteral("9300"));
    }

    void theDatabasesCommandShowsTheScriptsDatabases()
    {
        DesignerTestBed bed;
        TMainDesignerForm window;
        TJuxScriptDatabase *database = window.FProject()->Databases()->Add();
        database->SetDatabaseName("Orders");
        // Tells failures apart: -1 means that the callback never ran, -2 that another kind of
        // window opened.
        int rows = -1;
        WhenModalShows([&](QWidget *modal) {
            auto *form = qobject_cast<TDatabasesForm *>(modal);
            rows = form ? form->eList->topLevelItemCount() : -2;
            // Closes whatever window appeared, so that the command can return even when the cast
            // failed.
            modal->close();
        });
        window.Command(DesignerCommandId::Databases)->trigger();
        QCOMPARE(rows, 1);
    }
};

QTEST_MAIN(TestScriptOptionsForm)
#include "test_ScriptOptionsForm.moc"
