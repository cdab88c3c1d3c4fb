/*
 * Follows one jump through the whole application: a script with two functions and a call is
 * written to disk, opened through the window's own Open command and edited in the frame the window
 * shows. The results are read from the window's project, not from the objects that were written,
 * so they show what the click stored.
 */
#include "actions/TCallFunctionAction.h"
#include "actions/TFunctionAction.h"
#include "designer/TMainDesignerForm.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/TEditorFormCallFunction.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// The ">" of the call-function editor in the main window: it saves the call
// and moves the selection to the function chosen.
class TestCallFunctionJump : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    void jumpSavesAndSelectsTheFunction()
    {
        DesignerTestBed bed;
        const QString file = bed.folder.path() + QStringLiteral("/functions.juxscript");
        {
            // This script only serves to write the file and ends with the block; the window works
            // on objects of its own.
            TJuxtornScript script;
            auto *calc = static_cast<TFunctionAction *>(AddAction(script, "TFunctionAction", "Calc"));
            calc->SetParameters({"Qty"});
            auto *tax = static_cast<TFunctionAction *>(AddAction(script, "TFunctionAction", "Tax"));
            tax->SetParameters({"Rate"});
            auto *call = static_cast<TCallFunctionAction *>(AddAction(script, "TCallFunctionAction", "Call1"));
            call->SetFunctionAction(calc);
            call->Parameters = {"Qty=1"};
            script.FileName = file;
            script.SaveToFile();
        }
        TMainDesignerForm form;
        form.show();
        QCoreApplication::processEvents();
        // Set before the trigger, because the Open command asks for its file while it runs.
        bed.dialogs->NextAnswer = file;
        form.Command(DesignerCommandId::Open)->trigger();
        form.GoToAction("Call1", false);
        auto *editor = form.findChild<TEditorFormCallFunction *>();
        QVERIFY(editor);
        QCOMPARE(editor->SpeedButton1->text(), QStringLiteral(">"));
        QCOMPARE(editor->SpeedButton1->toolTip(), QStringLiteral("Save and jump to that function"));

        // The function is chosen before the value is set, since Tax brings the Rate row in place
        // of Qty.
        editor->eFunction->setCurrentText("Tax");
        editor->eParameters->SetValue("Rate", "0.25");
        editor->SpeedButton1->click();
        QCoreApplication::processEvents();

        QCOMPARE(form.SelectedAction()->objectName(), QStringLiteral("Tax"));
        // The call is looked up by name in the loaded project. Its list must hold Rate alone, with
        // nothing left of Qty=1.
        auto *call = qobject_cast<TCallFunctionAction *>(form.FProject()->ActionByName("Call1"));
        QCOMPARE(call->FunctionAction()->objectName(), QStringLiteral("Tax"));
        QCOMPARE(call->Parameters, QStringList({"Rate=0.25"}));
    }
};

QTEST_MAIN(TestCallFunctionJump)
#include "test_CallFunctionJump.moc"
