#include "actions/TLogAction.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

// The main window drives the registered editor: a save before the selection
// moves renames through the script, and a save that fails keeps the frame.
class TestEditorInMainWindow : public QObject
{
    Q_OBJECT

private:
    static TActionEditFrame *frameOf(TMainDesignerForm &form)
    {
        return form.findChild<TActionEditFrame *>();
    }

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    void movingOnSavesTheEditor()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        form.show();
        QCoreApplication::processEvents();
        bed.dialogs->NextAnswer = bed.Fixture("editors.juxscript");
        form.Command(DesignerCommandId::Open)->trigger();
        form.GoToAction("Abc", false);
        TActionEditFrame *frame = frameOf(form);
        QVERIFY(frame);
        QCOMPARE(frame->eName->text(), QStringLiteral("Abc"));
        QVERIFY(!form.FProject()->Changed); // opening an editor changes nothing

        frame->eName->setText("ABC");
        form.GoToAction("Log2", false);
        auto *user = qobject_cast<TLogAction *>(form.FProject()->ActionByName("Log2"));
        QCOMPARE(user->Value, QStringLiteral("%ABC.Value%"));
        QVERIFY(form.FProject()->Changed);
        QCOMPARE(frameOf(form)->Action, user);
    }

    void aFailedSaveKeepsTheFrame()
    {
        DesignerTestBed bed;
        TMainDesignerForm form;
        form.show();
        QCoreApplication::processEvents();
        const QString file = bed.Fixture("editors.juxscript");
        const QByteArray stored = ReadBytes(file);
        bed.dialogs->NextAnswer = file;
        form.Command(DesignerCommandId::Open)->trigger();
        form.GoToAction("Abc", false);
        TActionEditFrame *frame = frameOf(form);
        frame->eName->setText("Log2"); // taken: the name setter refuses it
        form.Command(DesignerCommandId::Save)->trigger(); // saves the editor first
        QCOMPARE(frameOf(form), frame);
        QCOMPARE(frame->eName->text(), QStringLiteral("Log2"));
        QCOMPARE(frame->Action->objectName(), QStringLiteral("Abc"));
        QVERIFY(!bed.notifier->Messages().isEmpty());
        QCOMPARE(bed.notifier->Messages().last().Caption, QStringLiteral("Error"));
        QCOMPARE(ReadBytes(file), stored); // the file save did not go on
    }
};

QTEST_MAIN(TestEditorInMainWindow)
#include "test_EditorInMainWindow.moc"
