/*
 * Builds small scripts in memory, opens an action's editor on them, changes its widgets as a user
 * would, saves, and then compares the action's stored settings. Loading happens when the editor is
 * opened, so each test sets up its actions first and edits afterwards. Saving writes back to the
 * edited action, and for a function it also rewrites references to renamed parameters in other
 * actions of the script. File choices are answered by a scripted dialog object, which is installed
 * for a stretch of a test and then exchanged for the previous one.
 */
#include "actions/TCallFunctionAction.h"
#include "actions/TCallScriptAction.h"
#include "actions/TFunctionAction.h"
#include "actions/TJavaScriptAction.h"
#include "actions/TLogAction.h"
#include "core/gui/CodeEditor.h"
#include "core/gui/FileDialogs.h"
#include "designer/AppendingStringGrid.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/TEditorFormCallFunction.h"
#include "designer/editors/TEditorFormCallScript.h"
#include "designer/editors/TEditorFormFunction.h"
#include "designer/editors/TEditorFormJavaScript.h"

#include "tests/designer/editors/EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// The function, call-function, call-script and JavaScript editors.
class TestFunctionEditors : public QObject
{
    Q_OBJECT

    static TFunctionAction *addFunction(TJuxtornScript &script, const QString &name, const QStringList &parameters)
    {
        // The cast is unchecked, so the type name passed here must belong to the class being cast
        // to.
        auto *function = static_cast<TFunctionAction *>(AddAction(script, QStringLiteral("TFunctionAction"), name));
        function->SetParameters(parameters);
        return function;
    }

    // The value is where a test puts references such as %Calc.Qty%, to see later whether a rename
    // reached them.
    static TLogAction *addLog(TJuxtornScript &script, const QString &name, const QString &value)
    {
        auto *log = static_cast<TLogAction *>(AddAction(script, QStringLiteral("TLogAction"), name));
        log->Value = value;
        return log;
    }

    // Writing past the end grows the grid first, since an item set outside the row count would not
    // be kept: row 2 in a grid of two rows makes it three. The grid owns the new item and deletes
    // the one it replaces.
    static void setCell(QTableWidget *grid, int row, const QString &text)
    {
        if (row >= grid->rowCount())
            grid->setRowCount(row + 1);
        grid->setItem(row, 0, new QTableWidgetItem(text));
    }

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    void functionLoadsOneRowPerParameter()
    {
        TJuxtornScript script;
        TFunctionAction *calc = addFunction(script, QStringLiteral("Calc"), {"Qty", "Price"});
        auto frame = OpenEditor(calc);
        auto *grid = static_cast<TEditorFormFunction *>(frame.get())->eParameters;
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter name"));
        QCOMPARE(grid->Rows(), (QList<QStringList>{{"Qty"}, {"Price"}}));

        // A function without parameters still shows one blank row to type in. Saving must drop
        // that row, or the function would gain a parameter with an empty name.
        TFunctionAction *empty = addFunction(script, QStringLiteral("Empty"), {});
        auto emptyFrame = OpenEditor(empty);
        QCOMPARE(static_cast<TEditorFormFunction *>(emptyFrame.get())->eParameters->rowCount(), 1);
        emptyFrame->Save();
        QVERIFY(empty->Parameters().isEmpty());
    }

    // Each case: the function's parameters, the cells as edited, then the
    // parameters saved and the reference texts of two actions afterwards.
    void parameterRenames_data()
    {
        // The first column is what gets typed into the grid. The other three are expected results,
        // and the data rows below must give their values in this order.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("unchanged") << QStringList{"Qty", "Price"} << QStringList{"Qty", "Price"}
                                   << "%Calc.Qty% * %Calc.Price%" << "%Calc.Qty%";
        QTest::newRow("Qty to Quantity") << QStringList{"Quantity", "Price"} << QStringList{"Quantity", "Price"}
                                         << "%Calc.Quantity% * %Calc.Price%" << "%Calc.Quantity%";
        // The blank name is dropped from the parameters, but the references to Qty stay as they
        // were, since there is no new name to give them.
        QTest::newRow("cleared cell renames nothing") << QStringList{"", "Price"} << QStringList{"Price"}
                                                      << "%Calc.Qty% * %Calc.Price%" << "%Calc.Qty%";
        // Both renames have to be applied at once. One after the other, Qty to Price and then
        // Price to Qty would leave both references at Qty.
        QTest::newRow("swap") << QStringList{"Price", "Qty"} << QStringList{"Price", "Qty"}
                              << "%Calc.Price% * %Calc.Qty%" << "%Calc.Price%";
        // The new name of the first row is the old name of the second. Replacing step by step
        // would carry Qty through Price on to Cost and give "%Calc.Cost% * %Calc.Cost%".
        QTest::newRow("shift along") << QStringList{"Price", "Cost"} << QStringList{"Price", "Cost"}
                                     << "%Calc.Price% * %Calc.Cost%" << "%Calc.Price%";
        // A change of case alone is a rename too, so the references must take the new spelling.
        QTest::newRow("letter case counts") << QStringList{"qty", "Price"} << QStringList{"qty", "Price"}
                                            << "%Calc.qty% * %Calc.Price%" << "%Calc.qty%";
        // The third row has no loaded name to be paired with, so it adds a parameter and touches
        // no reference.
        QTest::newRow("added row renames nothing") << QStringList{"Qty", "Price", "Tax"}
                                                   << QStringList{"Qty", "Price", "Tax"}
                                                   << "%Calc.Qty% * %Calc.Price%" << "%Calc.Qty%";
    }

    // Old and new names are paired by row. Log1 holds both references, Log2 one of them, and Log3
    // names the same parameter of another function, so it must come through unchanged.
    void parameterRenames()
    {
        TJuxtornScript script;
        TFunctionAction *calc = addFunction(script, QStringLiteral("Calc"), {"Qty", "Price"});
        TLogAction *first = addLog(script, QStringLiteral("Log1"), QStringLiteral("%Calc.Qty% * %Calc.Price%"));
        TLogAction *second = addLog(script, QStringLiteral("Log2"), QStringLiteral("%Calc.Qty%"));
        TLogAction *otherFunction = addLog(script, QStringLiteral("Log3"), QStringLiteral("%Other.Qty%"));

        // The editor has to be open before the cells change, because the names it loads are the
        // ones the save compares with.
        auto frame = OpenEditor(calc);
        auto *grid = static_cast<TEditorFormFunction *>(frame.get())->eParameters;
        QFETCH(QStringList, cells);
        for (int row = 0; row < cells.size(); ++row)
            setCell(grid, row, cells.at(row));
        frame->Save();

        QTEST(calc->Parameters(), "parameters");
        QTEST(first->Value, "first");
        QTEST(second->Value, "second");
        QCOMPARE(otherFunction->Value, QStringLiteral("%Other.Qty%"));
    }

    // A second save in the same editor compares with the names as loaded
    // again: the references already follow, nothing moves twice.
    void secondSaveComparesWithTheLoadedNames()
    {
        TJuxtornScript script;
        TFunctionAction *calc = addFunction(script, QStringLiteral("Calc"), {"Qty"});
        TLogAction *log = addLog(script, QStringLiteral("Log1"), QStringLiteral("%Calc.Qty%"));
        auto frame = OpenEditor(calc);
        setCell(static_cast<TEditorFormFunction *>(frame.get())->eParameters, 0, QStringLiteral("Quantity"));
        // The first save turns Qty into Quantity. For the second, the loaded name and the cell are
        // both Quantity, so there is nothing to rename.
        frame->Save();
        frame->Save();
        QCOMPARE(log->Value, QStringLiteral("%Calc.Quantity%"));
    }

    void callFunctionRowsFollowTheFunction()
    {
        TJuxtornScript script;
        TFunctionAction *calc = addFunction(script, QStringLiteral("Calc"), {"Qty", "Price"});
        addFunction(script, QStringLiteral("Tax"), {"Price", "Rate"});
        auto *call = static_cast<TCallFunctionAction *>(
            AddAction(script, QStringLiteral("TCallFunctionAction"), QStringLiteral("Call1")));
        call->SetFunctionAction(calc);
        // The stored list is out of order and holds a name that the function doesn't have, to show
        // what loading does with both.
        call->Parameters = QStringList{"Price=10", "Qty=2", "Gone=1"};

        auto frame = OpenEditor(call);
        auto *editor = static_cast<TEditorFormCallFunction *>(frame.get());
        QCOMPARE(editor->eFunction->currentText(), QStringLiteral("Calc"));
        // The rows take the function's order and find their values by name. "Gone" has no matching
        // parameter and disappears.
        QCOMPARE(editor->eParameters->Strings(), QStringList({"Qty=2", "Price=10"}));

        // Choosing another function rebuilds the rows at once. Price exists in both functions and
        // keeps its 10, Rate is new and starts empty, and Qty is dropped.
        editor->eFunction->setCurrentText(QStringLiteral("Tax"));
        QCOMPARE(editor->eParameters->Strings(), QStringList({"Price=10", "Rate="}));
        frame->Save();
        QCOMPARE(call->FunctionAction()->objectName(), QStringLiteral("Tax"));
        QCOMPARE(call->Parameters, QStringList({"Price=10", "Rate="}));
    }

    // The rows hold expressions: their in-place editor offers the popup
    // without "Values" (Tag 100); each row has its own "...".
    void callRowsEditExpressions()
    {
        TJuxtornScript script;
        TFunctionAction *calc = addFunction(script, QStringLiteral("Calc"), {"Qty", "Price"});
        auto *call = static_cast<TCallFunctionAction *>(
            AddAction(script, QStringLiteral("TCallFunctionAction"), QStringLiteral("Call1")));
        call->SetFunctionAction(calc);
        auto frame = OpenEditor(call);
        // The grid is brought on screen with its page in front before a cell is put into editing.
        frame->show();
        frame->PageControl1->setCurrentIndex(1);
        auto *grid = static_cast<TEditorFormCallFunction *>(frame.get())->eParameters;
        // Column 2 holds a widget of its own in each row, beside the name and the expression.
        QVERIFY(grid->cellWidget(0, 2) && grid->cellWidget(1, 2));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Expression"));
        grid->editItem(grid->item(1, 1));
        // Checked first because the next lines use the pointer, which is expected only while a
        // cell is being edited.
        QVERIFY(grid->EditList());
        QCOMPARE(grid->EditList()->property("Tag").toInt(), 100);
        // With this policy Qt emits a signal on a right click instead of showing the line edit's
        // standard menu, which leaves room for the editor's own popup.
        QCOMPARE(grid->EditList()->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // A call that names no function is shown with the first one in the script. Saving then stores
    // that function and its parameters, even though nobody picked it.
    void callWithoutFunctionTakesTheFirst()
    {
        TJuxtornScript script;
        TFunctionAction *first = addFunction(script, QStringLiteral("First"), {"A"});
        addFunction(script, QStringLiteral("Second"), {"B"});
        auto *call = static_cast<TCallFunctionAction *>(
            AddAction(script, QStringLiteral("TCallFunctionAction"), QStringLiteral("Call1")));
        auto frame = OpenEditor(call);
        auto *editor = static_cast<TEditorFormCallFunction *>(frame.get());
        QCOMPARE(editor->eFunction->currentText(), QStringLiteral("First"));
        QCOMPARE(editor->eParameters->Strings(), QStringList({"A="}));
        frame->Save();
        QCOMPARE(call->FunctionAction(), first);
        QCOMPARE(call->Parameters, QStringList({"A="}));
    }

    void callScriptShowsTheControlsOfItsCallType()
    {
        TJuxtornScript script;
        auto *call = static_cast<TCallScriptAction *>(
            AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call1")));
        call->CallType = TCallScriptAction::cstSearch;
        auto frame = OpenEditor(call);
        // isVisible() is true only when the parents are visible as well. Without showing the frame
        // and bringing this page forward, the checks for hidden controls would pass for the wrong
        // reason.
        frame->show();
        frame->PageControl1->setCurrentIndex(1);
        auto *editor = static_cast<TEditorFormCallScript *>(frame.get());
        QVERIFY(editor->eParamsSearch->isVisible() && editor->eResultFields->isVisible()
                && editor->lblResultFields->isVisible());
        QVERIFY(!editor->eParamsSave->isVisible());
        // The enum value serves as the combo box index, so the entries must stay in the order of
        // the enum.
        editor->eCallType->setCurrentIndex(TCallScriptAction::cstSave);
        QVERIFY(!editor->eParamsSearch->isVisible() && !editor->eResultFields->isVisible()
                && !editor->lblResultFields->isVisible());
        QVERIFY(editor->eParamsSave->isVisible());
        // With no call type selected, neither kind of parameter control may remain on screen.
        editor->eCallType->setCurrentIndex(-1);
        QVERIFY(!editor->eParamsSearch->isVisible() && !editor->eParamsSave->isVisible());
    }

    void searchCallStoresEveryResultRow()
    {
        TJuxtornScript script;
        auto *call = static_cast<TCallScriptAction *>(
            AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call1")));
        call->CallType = TCallScriptAction::cstSearch;
        call->Parameters = QStringList{"Id=%Request.Id%", "Name=x"};
        call->ResultFields = QStringList{"Id", "Name"};
        // Set to false so that the unchecked box below shows the value was loaded from the action.
        call->WaitToExecute = false;
        auto frame = OpenEditor(call);
        auto *editor = static_cast<TEditorFormCallScript *>(frame.get());
        QCOMPARE(editor->eParamsSearch->toPlainText(), QStringLiteral("Id=%Request.Id%\nName=x"));
        QVERIFY(!editor->cbWait->isChecked());
        // The appended row stays blank and is still saved: two fields become three, the last one
        // empty. Function parameters and JavaScript includes drop their blank rows instead.
        editor->eResultFields->AppendRow();
        frame->Save();
        QCOMPARE(call->ResultFields, QStringList({"Id", "Name", ""}));
        QCOMPARE(call->Parameters, QStringList({"Id=%Request.Id%", "Name=x"}));
    }

    void saveCallStoresTheValueList()
    {
        TJuxtornScript script;
        auto *call = static_cast<TCallScriptAction *>(
            AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call1")));
        call->CallType = TCallScriptAction::cstSave;
        call->Parameters = QStringList{"Qty=1"};
        auto frame = OpenEditor(call);
        auto *editor = static_cast<TEditorFormCallScript *>(frame.get());
        // A name that isn't in the list yet is added at the end, so Qty=1 keeps its place. The
        // text between percent signs is stored as typed, not evaluated.
        editor->eParamsSave->SetValue(QStringLiteral("Price"), QStringLiteral("%Price%"));
        editor->eSource->setText(QStringLiteral("/scripts/save.juxscript"));
        frame->Save();
        QCOMPARE(call->Parameters, QStringList({"Qty=1", "Price=%Price%"}));
        QCOMPARE(call->FileName, QStringLiteral("/scripts/save.juxscript"));
        QCOMPARE(call->CallType, TCallScriptAction::cstSave);
    }

    // The save call's value list takes new fields, keeps names unique and
    // drops rows.
    void saveCallFieldsAreAddedAndUnique()
    {
        TJuxtornScript script;
        auto *call = static_cast<TCallScriptAction *>(
            AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call1")));
        call->CallType = TCallScriptAction::cstSave;
        call->Parameters = QStringList{"Qty=1", "Price=2"};
        auto frame = OpenEditor(call);
        auto *list = static_cast<TEditorFormCallScript *>(frame.get())->eParamsSave;
        // Insert adds a blank row after the two loaded ones, at index 2.
        QTest::keyClick(list, Qt::Key_Insert);
        QCOMPARE(list->rowCount(), 3);
        // Names in this list are compared without regard to case, so "qty" clashes with "Qty" in
        // row 0 and the cell goes back to empty. This has to happen before row 0 is renamed below.
        // Function parameters differ here, as their case counts.
        list->item(2, 0)->setText(QStringLiteral("qty"));
        QCOMPARE(list->item(2, 0)->text(), QString());
        list->item(2, 0)->setText(QStringLiteral("Tax"));
        list->item(2, 1)->setText(QStringLiteral("0.25"));
        list->item(0, 0)->setText(QStringLiteral("Quantity"));
        // Ctrl+Delete removes the current row, here Price. Row 0 keeps its value 1 under the new
        // name, and Tax moves up behind it.
        list->setCurrentCell(1, 0);
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
        frame->Save();
        QCOMPARE(call->Parameters, QStringList({"Quantity=1", "Tax=0.25"}));
    }

    void callScriptBrowsesForScriptFiles()
    {
        TJuxtornScript script;
        auto *call = AddAction(script, QStringLiteral("TCallScriptAction"), QStringLiteral("Call1"));
        auto frame = OpenEditor(call);
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // The plain pointer is taken before ownership moves into the installation, so that the
        // test can still change the answers.
        ScriptedFileDialogs *answers = dialogs.get();
        auto previous = InstallFileDialogs(std::move(dialogs));
        answers->NextAnswer = QStringLiteral("/data/other.juxscript");
        static_cast<TEditorFormCallScript *>(frame.get())->btnBrowseFileClick();
        QCOMPARE(static_cast<TEditorFormCallScript *>(frame.get())->eSource->text(),
                 QStringLiteral("/data/other.juxscript"));
        // An empty answer stands for a cancelled dialog, which must leave the path chosen before
        // in place.
        answers->NextAnswer.clear();
        static_cast<TEditorFormCallScript *>(frame.get())->btnBrowseFileClick();
        QCOMPARE(static_cast<TEditorFormCallScript *>(frame.get())->eSource->text(),
                 QStringLiteral("/data/other.juxscript"));
        // Putting the previous dialogs back releases the scripted ones, so the answers pointer
        // must not be used after this.
        InstallFileDialogs(std::move(previous));
    }

    void javaScriptKeepsTheNonEmptyIncludes()
    {
        TJuxtornScript script;
        auto *js = static_cast<TJavaScriptAction *>(
            AddAction(script, QStringLiteral("TJavaScriptAction"), QStringLiteral("Js1")));
        // The lines are joined with line breaks for the code editor and split again on saving, so
        // the same list is expected at the end.
        js->Script = QStringList{"var a = 1;", "a + 1;"};
        auto frame = OpenEditor(js);
        auto *editor = static_cast<TEditorFormJavaScript *>(frame.get());
        QCOMPARE(editor->eScript->Text(), QStringLiteral("var a = 1;\na + 1;"));
        QCOMPARE(editor->eScript->Highlighting(), CodeEditor::JavaScript);
        // No includes still means one blank row, which the first browse click fills.
        QCOMPARE(editor->eInclude->rowCount(), 1);

        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        ScriptedFileDialogs *answers = dialogs.get();
        auto previous = InstallFileDialogs(std::move(dialogs));
        answers->NextAnswer = QStringLiteral("/lib/first.js");
        editor->eIncludeEditButtonClick(0);
        // Two more rows give indexes 1 and 2, and only the last gets a file. The blank one between
        // them is left out when saving, so three rows store two paths.
        editor->eInclude->AppendRow();
        editor->eInclude->AppendRow();
        answers->NextAnswer = QStringLiteral("/lib/third.js");
        editor->eIncludeEditButtonClick(2);
        InstallFileDialogs(std::move(previous));

        frame->Save();
        QCOMPARE(js->Include, QStringList({"/lib/first.js", "/lib/third.js"}));
        QCOMPARE(js->Script, QStringList({"var a = 1;", "a + 1;"}));
    }
};

QTEST_MAIN(TestFunctionEditors)
#include "test_FunctionEditors.moc"
