/*
 * Checks the table that ties action classes to editor frames from three sides: by class name, by
 * walking the registered lines, and by finding the entry of a live action. The later tests put a
 * log action into an ActionEditorPanel and watch the frame it builds. Those tests make a script
 * and a panel of their own, so the state shared between tests is the registration done once in
 * initTestCase, which has to come before the lookups.
 */
#include "actions/RegisterActionClasses.h"
#include "core/support/Exception.h"
#include "designer/ActionEditorPanel.h"
#include "designer/editors/RegisterActionEditors.h"

#include "tests/designer/editors/EditorTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class TestActionEditorRegistration : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this name and runs it once, ahead of the first test.
    void initTestCase() { RegisterEditorsOnce(); }

    void editorClassNames_data()
    {
        // The values streamed into a row follow the order of these two columns, and QFETCH asks
        // for them by these names.
        QTest::addColumn<QString>("actionClass");
        QTest::addColumn<QString>("editorClass");
        QTest::newRow("by name") << "TLogAction" << "TEditorFormLog";
        QTest::newRow("database") << "TDbCloseDatabaseAction" << "TEditorFormDbCloseDatabase";
        // Else, try, catch and finally share one frame class, so an editor class does not lead
        // back to a single action class.
        QTest::newRow("else") << "TElseAction" << "TEditorFormElse";
        QTest::newRow("try") << "TTryAction" << "TEditorFormElse";
        QTest::newRow("catch") << "TCatchAction" << "TEditorFormElse";
        QTest::newRow("finally") << "TFinallyAction" << "TEditorFormElse";
        QTest::newRow("ftp files") << "TFTPFilesAction" << "TEditorFormFtpFiles";
        QTest::newRow("ftp upload") << "TFTPUploadAction" << "TEditorFormFtpUpload";
        QTest::newRow("ftp download") << "TFTPDownloadAction" << "TEditorFormFtpDownload";
        QTest::newRow("ftp delete") << "TFTPDeleteAction" << "TEditorFormFtpDelete";
        QTest::newRow("add to response") << "TAddToResponseAction" << "TEditorFormAddResponse";
        QTest::newRow("request lines") << "TRequestLinesAction" << "TEditorFormRequest";
        QTest::newRow("e-commerce") << "TECommerceObjectAction" << "TEditorFormECommerce";
        QTest::newRow("opencart object") << "TOpenCartObjectAction" << "TEditorFormOpencartObject";
        QTest::newRow("opencart save") << "TOpenCartSaveAction" << "TEditorFormOpencartSave";
        QTest::newRow("search for mobile app") << "TSearchForMobileAppAction" << "TEditorFormSearchForMobileApp";
    }

    void editorClassNames()
    {
        QFETCH(QString, actionClass);
        QFETCH(QString, editorClass);
        QCOMPARE(ActionEditorClassName(actionClass), editorClass);
    }

    // Walks the registered lines themselves, so a newly registered kind is covered without adding
    // a row to the table above.
    void everyRegisteredKindHasAnEditor()
    {
        const QList<RegisteredJuxScriptActionLine> &lines = RegisteredJuxScriptActions();
        // The lengths must agree, or a class name without a registered line would be left out of
        // the loop unnoticed.
        QCOMPARE(lines.size(), ActionClassNames().size());
        for (const RegisteredJuxScriptActionLine &line : lines) {
            const QMetaObject *editor = line.Entry->EditorClass;
            // The null test comes first because inherits() is called through the pointer. The
            // message is the action's class name, which tells the kinds apart within one loop.
            QVERIFY2(editor && editor->inherits(&TActionEditFrame::staticMetaObject),
                     line.Entry->ActionClass->className());
            // Meta-objects are compared by address, since a class has a single static one. The
            // lookup by name must end at the same editor as the entry.
            QCOMPARE(editor, ActionEditorClass(QString::fromLatin1(line.Entry->ActionClass->className())));
        }
    }

    // A class registered after its base finds its own entry, not the base's.
    void aDerivedKindFindsItsOwnEntry()
    {
        TJuxtornScript script;
        // The lookup gets an object here, not a name. A match that accepted any base class could
        // stop at an entry registered earlier.
        TJuxScriptAction *search = AddAction(script, QStringLiteral("TSearchForMobileAppAction"), QStringLiteral("S1"));
        QCOMPARE(QString::fromLatin1(FindRegisteredAction(search)->ActionClass->className()),
                 QStringLiteral("TSearchForMobileAppAction"));
        TJuxScriptAction *table = AddAction(script, QStringLiteral("TTableToMobileAppAction"), QStringLiteral("T1"));
        QCOMPARE(QString::fromLatin1(FindRegisteredAction(table)->ActionClass->className()),
                 QStringLiteral("TTableToMobileAppAction"));
    }

    // The outside-service kinds, most of them derived from the XML or JSON
    // object action, open their own editors.
    void serviceKindsOpenTheirOwnEditors()
    {
        const QList<QPair<QString, QString>> kinds = {
            {"TFortnoxObjectAction", "TEditorFormFortnoxObject"},
            {"TFortnoxSaveAction", "TEditorFormFortnoxSave"},
            {"TOpenSolutionObjectAction", "TEditorFormOpenSolutionObject"},
            {"TOpenSolutionSaveAction", "TEditorFormOpenSolutionSave"},
            {"TECommerceObjectAction", "TEditorFormECommerce"},
            {"TFerndalWebServiceAction", "TEditorFormFerndalWebService"},
            {"TOpenCartObjectAction", "TEditorFormOpencartObject"},
            {"TOpenCartSaveAction", "TEditorFormOpencartSave"},
            {"TSystembolagetObjectAction", "TEditorFormSystembolagetObject"},
            {"TFlexForceAction", "TEditorFormFlexForce"},
        };
        TJuxtornScript script;
        for (const auto &[actionClass, editorClass] : kinds) {
            // mid(1) drops the leading T to make the object name: TFlexForceAction is added as
            // FlexForceAction.
            TJuxScriptAction *action = AddAction(script, actionClass, actionClass.mid(1));
            QCOMPARE(QString::fromLatin1(FindRegisteredAction(action)->EditorClass->className()), editorClass);
        }
    }

    // The panel drives the registered frame; a save that fails keeps the
    // frame and what the user typed.
    void thePanelKeepsTheFrameWhenASaveFails()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        ActionEditorPanel panel;
        panel.ShowEditor(action, false);
        QVERIFY(panel.HasEditor());
        auto *frame = panel.findChild<TActionEditFrame *>();
        QVERIFY(frame);
        QCOMPARE(frame->Action, action);
        frame->eName->setText(QStringLiteral("1st"));
        // The exception has to come out of SaveEditor, not be swallowed by the panel. "1st" is
        // refused as a name and stays in the box; "First" then goes through the same frame.
        QVERIFY_THROWS_EXCEPTION(Exception, panel.SaveEditor());
        QVERIFY(panel.HasEditor());
        QCOMPARE(frame->eName->text(), QStringLiteral("1st"));
        frame->eName->setText(QStringLiteral("First"));
        QVERIFY(panel.SaveEditor());
        QCOMPARE(action->objectName(), QStringLiteral("First"));
    }

    // Toggling Enabled in the tree changes the action; the frame shows it.
    void reloadingShowsTheActionAgain()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        ActionEditorPanel panel;
        panel.ShowEditor(action, false);
        auto *frame = panel.findChild<TActionEditFrame *>();
        // This changes the action without going through the frame, so the check box is read only
        // after ReloadEditor.
        action->SetEnabled(false);
        panel.ReloadEditor();
        QVERIFY(!frame->eEnabled->isChecked());
    }

    void aNewActionOpensOnGeneralWithItsNameSelected()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        ActionEditorPanel panel;
        panel.show();
        // The true marks the action as newly added; the tests above pass false. The frame then
        // opens on page 0 with the whole name selected, so typing replaces Log1.
        panel.ShowEditor(action, true);
        auto *frame = panel.findChild<TActionEditFrame *>();
        QCOMPARE(frame->PageControl1->currentIndex(), 0);
        QCOMPARE(frame->eName->selectedText(), QStringLiteral("Log1"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestActionEditorRegistration)
#include "test_ActionEditorRegistration.moc"
