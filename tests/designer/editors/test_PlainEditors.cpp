/*
 * Checks that the editors show an action's properties, refuse malformed numbers and write the
 * controls back on Save. A test adds an action to a script of its own, opens the editor frame
 * directly and reaches the controls by object name, so renaming a control breaks the lookup at run
 * time and not at compile time. Properties must be set before the frame is opened, and results are
 * read from the action after Save. List boxes are mostly saved by position, which is why several
 * tests fix the order of their entries.
 */
#include "actions/TOperationAction.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "designer/editors/TDetailsEditFrame.h"

#include "tests/designer/editors/EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The editors of the actions with a few fields: the operation editor in
// depth, the others by a table of control, property and value.
class TestPlainEditors : public QObject
{
    Q_OBJECT

    static QStringList itemsOf(const QComboBox *list)
    {
        // Keeps the entries in list order, so comparing the result checks positions as well as
        // texts.
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items;
    }

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // The position in this list is the stored value: fromAndToGreyedButSaved uses TOperationAction
    // constants as indexes and gets the same constant back from Save. An entry inserted in the
    // middle would shift the meaning of those after it.
    void operatorListInOrder()
    {
        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, QStringLiteral("TOperationAction"), QStringLiteral("Op")));
        QCOMPARE(itemsOf(frame->findChild<QComboBox *>(QStringLiteral("eOperator"))),
                 QStringList({"None", "+", "-", "*", "/", "div", "mod", "Text length", "Concatenate text",
                              "Delete text", "Copy text", "Add day(s)", "Add month(s)", "Add year(s)"}));
    }

    // The From and To boxes are enabled for copying and deleting text and disabled for addition.
    // Disabling does not clear them, so the 2 and 5 loaded for the copy are still on the action
    // after it was saved as an addition.
    void fromAndToGreyedButSaved()
    {
        TJuxtornScript script;
        // The cast is unchecked, so the class name passed here has to be the one registered for
        // TOperationAction.
        auto *op = static_cast<TOperationAction *>(
            AddAction(script, QStringLiteral("TOperationAction"), QStringLiteral("Op")));
        op->Operation = TOperationAction::opTextCopy;
        op->CopyStart = 2;
        op->CopyEnd = 5;
        auto frame = OpenEditor(op);
        // LabelOf is needed from TDetailsEditFrame. This cast is unchecked too and relies on the
        // operation editor being derived from that class.
        auto *editor = static_cast<TDetailsEditFrame *>(frame.get());
        auto *from = frame->findChild<QLineEdit *>(QStringLiteral("eFrom"));
        auto *to = frame->findChild<QLineEdit *>(QStringLiteral("eTo"));
        QVERIFY(from->isEnabled() && to->isEnabled() && editor->LabelOf(from)->isEnabled());
        QCOMPARE(editor->LabelOf(from)->text(), QStringLiteral("From:"));

        // QComboBox emits currentIndexChanged for changes made in code as well, so the frame
        // reacts as it would to a user's choice.
        frame->findChild<QComboBox *>(QStringLiteral("eOperator"))->setCurrentIndex(TOperationAction::opMathPlus);
        QVERIFY(!from->isEnabled() && !to->isEnabled());
        QVERIFY(!editor->LabelOf(from)->isEnabled() && !editor->LabelOf(to)->isEnabled());
        frame->Save();
        QCOMPARE(op->Operation, TOperationAction::opMathPlus);
        QCOMPARE(op->CopyStart, 2);
        QCOMPARE(op->CopyEnd, 5);

        // The same frame is used again after its Save, which shows that the boxes follow the
        // operator in both directions.
        frame->findChild<QComboBox *>(QStringLiteral("eOperator"))->setCurrentIndex(TOperationAction::opTextDelete);
        QVERIFY(from->isEnabled() && to->isEnabled());
    }

    // The list offers "this" and then the names of possible targets in script order. Total and Op2
    // are included, even though Op2 comes after the edited action, while Op itself and the If
    // action are left out. A stored name that is not in the list falls back to "this", and Save
    // writes that back.
    void operationResultTargets()
    {
        TJuxtornScript script;
        AddAction(script, QStringLiteral("TVariableAction"), QStringLiteral("Total"));
        auto *op = static_cast<TOperationAction *>(
            AddAction(script, QStringLiteral("TOperationAction"), QStringLiteral("Op")));
        AddAction(script, QStringLiteral("TOperationAction"), QStringLiteral("Op2"));
        AddAction(script, QStringLiteral("TIfAction"), QStringLiteral("If1"));
        op->AssignResultTo = QStringLiteral("RemovedAction");
        auto frame = OpenEditor(op);
        auto *targets = frame->findChild<QComboBox *>(QStringLiteral("eResultTo"));
        QCOMPARE(itemsOf(targets), QStringList({"this", "Total", "Op2"}));
        QCOMPARE(targets->currentText(), QStringLiteral("this"));
        frame->Save();
        QCOMPARE(op->AssignResultTo, QStringLiteral("this"));

        // A second frame is opened because the property is read on opening. This time the name is
        // in the list and gets selected.
        op->AssignResultTo = QStringLiteral("Op2");
        auto again = OpenEditor(op);
        QCOMPARE(again->findChild<QComboBox *>(QStringLiteral("eResultTo"))->currentText(), QStringLiteral("Op2"));
    }

    // A box of a whole number that holds anything else fails the save and
    // keeps what was typed.
    void integerBoxes_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        // The text itself must be a whole number. "12.0" is refused although its value is whole,
        // and so are an empty box and digits followed by a letter, as in "2x".
        QTest::newRow("sleep 1.5") << "TSleepAction" << "eInterval" << "1.5";
        QTest::newRow("sleep empty") << "TSleepAction" << "eInterval" << "";
        QTest::newRow("sleep word") << "TSleepAction" << "eInterval" << "ten";
        QTest::newRow("operation from") << "TOperationAction" << "eFrom" << "2x";
        QTest::newRow("image width") << "TResizeImageAction" << "eNewWidth" << "12.0";
        QTest::newRow("image height") << "TResizeImageAction" << "eNewHeight" << "";
    }

    void integerBoxes()
    {
        QFETCH(QString, className);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Act"));
        auto frame = OpenEditor(action);
        auto *box = frame->findChild<QLineEdit *>(control);
        box->setText(typed);
        // Passes only if Save throws EConvertError; returning normally or throwing another type
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(EConvertError, frame->Save());
        QCOMPARE(box->text(), typed);
        // The same frame can be saved again once the text is corrected, and spaces around the
        // number are accepted. An exception from this second Save would fail the test.
        box->setText(QStringLiteral(" 250 "));
        frame->Save();
    }

    // Each editor's controls and the property each shows and saves.
    void boundControls_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // The row is named after class and control, such as "TLockAction eLock", so a failure
        // points to the pair. QVariant lets one column carry texts, numbers and booleans.
        const auto row = [](const char *cls, const char *control, const char *property, const QVariant &value) {
            QTest::addRow("%s %s", cls, control) << QString::fromLatin1(cls) << QString::fromLatin1(control)
                                                 << QString::fromLatin1(property) << value;
        };
        // Choose a value that differs from the default of a new action. The test resets the
        // property to that default before saving, so an equal value would pass even if Save wrote
        // nothing.
        row("TCompareAction", "eValue1", "Value1", "%A%");
        row("TCompareAction", "eValue2", "Value2", "%B%");
        // For a list box the value is the index: 5 stands for the sixth entry, which listEntries
        // gives as "<=".
        row("TCompareAction", "eOperator", "Operation", 5);
        row("TReadIniAction", "eFileName", "FileName", "/etc/app.ini");
        row("TReadIniAction", "eSection", "Section", "Main");
        row("TReadIniAction", "eKey", "Key", "Port");
        row("TReadIniAction", "eReadMode", "ReadMode", 4);
        row("TWriteIniAction", "eWriteMode", "WriteMode", 2);
        row("TWriteIniAction", "eValue", "Value", "%Port%");
        row("TLockAction", "eLock", "Lock", 3);
        row("TLockAction", "eLockId", "LockId", "orders");
        row("TSwitchAction", "eExpression", "Expression", "Order.Kind");
        row("TCaseAction", "eExpression", "Expression", "'A'");
        row("TTokenizeAction", "eInput", "Input", "a;b");
        row("TTokenizeAction", "eToken", "Token", ";");
        row("TSettingsFileAction", "eFileName", "FileName", "/etc/settings.txt");
        row("TCreateFolderAction", "eFolder", "Folder", "/tmp/out");
        row("TBase64EncodeAction", "eFileName", "FileName", "/tmp/a.bin");
        row("TSleepAction", "eInterval", "Interval", 1500);
        row("TKillTaskAction", "eTaskName", "TaskName", "worker");
        row("TOpenDialogAction", "eFilter", "Filter", "Text|*.txt");
        row("TQRCodeAction", "eCode", "Code", "%Id%");
        row("TQRCodeAction", "eFileName", "FileName", "/tmp/code.jpg");
        row("TCmdAction", "eCommand", "Command", "ls -l");
        row("TCmdAction", "cbWait", "Wait", false);
        row("TResizeImageAction", "eNewWidth", "NewWidth", 640);
        row("TResizeImageAction", "eNewHeight", "NewHeight", 480);
        row("TResizeImageAction", "cbKeepAspectRatio", "KeepAspectRatio", false);
        row("TReadFromFileAction", "cbIterateLines", "IterateLines", true);
        row("TReadFromFileAction", "cbUtf8", "Utf8", true);
        row("TLogAction", "eValue", "Value", "Total %Total%");
        row("TLogAction", "cbIsNote", "IsNote", true);
        row("TStopAction", "eMessage", "Message", "Stopped");
        row("TAbortAction", "eMessage", "Message", "Aborted");
        row("TRegExAction", "ePattern", "Pattern", "[0-9]+");
        row("TRegExAction", "eInput", "Input", "%Line%");
        row("TIsNullAction", "eVariable", "Variable", "Order.Id");
        row("TReadKeyAction", "eValues", "Values", "a=1;b=2");
        row("TReadKeyAction", "eKey", "Key", "b");
        row("TReadKeyAction", "cbSemicolonDelimiter", "SemicolonDelimiter", true);
        row("TOperationAction", "eValue1", "Value1", "%X%");
        // Control and property names need not match: eFrom and eTo are saved as CopyStart and
        // CopyEnd.
        row("TOperationAction", "eFrom", "CopyStart", 3);
        row("TOperationAction", "eTo", "CopyEnd", 9);
        row("TIfAction", "eExpression", "Expression", "a > 1");
        row("TWhileLoopAction", "eExpression", "Expression", "i < 10");
    }

    void boundControls()
    {
        QFETCH(QString, className);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Act"));
        // setProperty returns true only for a property the class declares. A misspelt name would
        // create a dynamic property and return false, so the row fails here.
        QVERIFY(action->setProperty(property.toLatin1().constData(), value));
        auto frame = OpenEditor(action);
        QWidget *widget = frame->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        // The details page must be the second tab. indexOf returns -1 for a widget that is not one
        // of the pages, which fails as well.
        QVERIFY(frame->PageControl1->indexOf(frame->findChild<QWidget *>(QStringLiteral("tbDetails"))) == 1);

        // Shown as loaded ...
        QString shown;
        // Reduces each kind of control to the text QVariant::toString gives for its value: an
        // index becomes "5", a check box "true" or "false". Another kind of control leaves the
        // text empty and fails the comparison, since no row expects an empty value.
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            shown = line->text();
        else if (auto *list = qobject_cast<QComboBox *>(widget))
            shown = QString::number(list->currentIndex());
        else if (auto *check = qobject_cast<QCheckBox *>(widget))
            shown = check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
        else if (auto *code = qobject_cast<CodeEditor *>(widget))
            shown = code->Text();
        QCOMPARE(shown, value.toString());

        // ... and written back over the value of a fresh action.
        const std::unique_ptr<QObject> fresh(ClassRegistry::create(className));
        const QByteArray name = property.toLatin1();
        // Puts the default back on the action, so the control is the only place the expected value
        // can still come from. For TSleepAction the box shows 1500, the property is reset, and
        // Save has to bring 1500 back.
        action->setProperty(name.constData(), fresh->property(name.constData()));
        frame->Save();
        const QVariant saved = action->property(name.constData());
        // Numbers are compared as integers because a property may have an enum type, whose text
        // form can be the name of the enumerator instead of its number.
        if (value.typeId() == QMetaType::Int)
            QCOMPARE(saved.toInt(), value.toInt());
        else
            QCOMPARE(saved.toString(), value.toString());
    }

    // Lists, their entries as users know them.
    void listEntries_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("compare") << "TCompareAction" << "eOperator" << QStringList{"=", "<>", ">", ">=", "<", "<="};
        QTest::newRow("read ini") << "TReadIniAction" << "eReadMode"
                                  << QStringList{"String", "Number", "Boolean", "Date", "Time"};
        QTest::newRow("write ini") << "TWriteIniAction" << "eWriteMode"
                                   << QStringList{"String", "Number", "Boolean", "Date", "Time"};
        // The custom entry comes first, at index 0, so "Lock 1" to "Lock 5" sit at the indexes 1
        // to 5. The value 3 in boundControls therefore means "Lock 3".
        QTest::newRow("lock") << "TLockAction" << "eLock"
                              << QStringList{"Custom lock id", "Lock 1", "Lock 2", "Lock 3", "Lock 4", "Lock 5"};
    }

    void listEntries()
    {
        QFETCH(QString, className);
        QFETCH(QString, control);
        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, className, QStringLiteral("Act")));
        // QTEST reads the expected list from the "entries" column of the current row, so that
        // column is not fetched above.
        QTEST(itemsOf(frame->findChild<QComboBox *>(control)), "entries");
    }

    void fileBoxesBrowse_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("button");
        QTest::newRow("read ini") << "TReadIniAction" << "btnBrowseFile";
        QTest::newRow("write ini") << "TWriteIniAction" << "btnBrowseFile";
        QTest::newRow("settings") << "TSettingsFileAction" << "btnBrowseFile";
        QTest::newRow("base64") << "TBase64EncodeAction" << "btnBrowseFile";
        // The button has another name here, but the chosen path must still end up in FileName.
        QTest::newRow("qr code") << "TQRCodeAction" << "btnBrowseDest";
        QTest::newRow("resize") << "TResizeImageAction" << "btnBrowseFile";
        QTest::newRow("read file") << "TReadFromFileAction" << "btnBrowseFile";
    }

    void fileBoxesBrowse()
    {
        QFETCH(QString, className);
        QFETCH(QString, button);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Act"));
        auto frame = OpenEditor(action);
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It is
        // valid only as long as the scripted dialogs stay installed.
        ScriptedFileDialogs *answers = dialogs.get();
        auto previous = InstallFileDialogs(std::move(dialogs));
        answers->NextAnswer = QStringLiteral("/data/chosen.file");
        frame->findChild<QPushButton *>(button)->click();
        answers->NextAnswer.clear();
        // Puts the earlier dialogs back before anything is checked. A failing QCOMPARE returns
        // from the function at once, so a check placed above this line could leave the scripted
        // dialogs installed for later tests.
        InstallFileDialogs(std::move(previous));
        frame->Save();
        QCOMPARE(action->property("FileName").toString(), QStringLiteral("/data/chosen.file"));
    }

    // The new-action defaults survive a load and save.
    void newActionDefaultsSurvive()
    {
        TJuxtornScript script;
        TJuxScriptAction *call = AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call"));
        auto frame = OpenEditor(call);
        frame->Save();
        // The test never sets this property, so the value comes from the newly added action. A
        // control that was not loaded from it could overwrite it in Save.
        QVERIFY(call->property("WaitToExecute").toBool());
    }

    // Read-only stops typing but not setText, so the frame can still fill the box itself. The row
    // for eVariable in boundControls depends on that.
    void isNullVariableCannotBeTyped()
    {
        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, QStringLiteral("TIsNullAction"), QStringLiteral("Test")));
        QVERIFY(frame->findChild<QLineEdit *>(QStringLiteral("eVariable"))->isReadOnly());
        QVERIFY(frame->findChild<QPushButton *>(QStringLiteral("btnDefine")));
    }
};

// The private slots run in the order they are declared. A slot ending in _data is not a test of
// its own: it is called first to supply the rows for the slot of the same name.
QTEST_MAIN(TestPlainEditors)
#include "test_PlainEditors.moc"
