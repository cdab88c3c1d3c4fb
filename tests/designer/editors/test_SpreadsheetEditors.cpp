// The spreadsheet object, read and write editors and the cell value dialog
// over the real actions: the dialog's checks per mode, the value list's
// buttons and the link to the object action.

#include "actions/TExcelObjectAction.h"
#include "actions/TExcelReadAction.h"
#include "actions/TExcelValue.h"
#include "actions/TExcelValues.h"
#include "actions/TExcelWriteAction.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TDefineExcelValueForm.h"
#include "designer/editors/TEditorFormExcelValues.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

using namespace EditorTexts::Transfer;

// Runs answer on the cell dialog once it is open.
void WhenDialogOpen(const std::function<void(TDefineExcelValueForm *)> &answer)
{
    // Must be called before the code that opens the dialog, as that code blocks until the dialog
    // is closed and the timer fires in the dialog's event loop. The answer is captured by copy
    // because this function has returned by then. If another window or none is modal at that
    // moment, the answer isn't run.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<TDefineExcelValueForm *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

// Takes the texts in the order sheet, column, row, value and needs all four, since at() doesn't
// accept a missing index.
void Fill(TDefineExcelValueForm *dialog, const QStringList &texts)
{
    dialog->eSheet->setText(texts.at(0));
    dialog->eCol->setText(texts.at(1));
    dialog->eRow->setText(texts.at(2));
    dialog->eValue->setText(texts.at(3));
}

// Returns the four columns in the same order as Fill takes them, so both sides of a test can use
// the same list. The row has to exist, because topLevelItem gives null past the end.
QStringList RowTexts(const QTreeWidget *list, int row)
{
    const QTreeWidgetItem *item = list->topLevelItem(row);
    return {item->text(0), item->text(1), item->text(2), item->text(3)};
}

} // namespace

class TestSpreadsheetEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Both books are created in this order for every test, and the tests of the object list depend
    // on Book1 being the first.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
        script = std::make_unique<TJuxtornScript>();
        // The cast is unchecked, so the class name in the string and the type of the cast must be
        // changed together.
        book1 = static_cast<TExcelObjectAction *>(AddAction(*script, "TExcelObjectAction", "Book1"));
        book2 = static_cast<TExcelObjectAction *>(AddAction(*script, "TExcelObjectAction", "Book2"));
    }

    // The book pointers are not cleared here. The next init assigns them again before a test can
    // use them.
    void cleanup()
    {
        script.reset();
        scoped.reset();
    }

    void dialogChecksEachModeInOrder_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message"); // empty: accepted
        // All four boxes are empty, yet only the sheet is asked for, which fixes it as the first
        // check.
        QTest::newRow("no sheet") << false << QStringList{"", "", "", ""} << EnterSheet;
        QTest::newRow("no col") << false << QStringList{"0", "", "3", "x"} << EnterCol;
        QTest::newRow("no row") << true << QStringList{"0", "2", "", "x"} << EnterRow;
        // An empty value is accepted when writing, while the same texts are refused in the next
        // row, where the last box holds the name of a variable.
        QTest::newRow("write without value") << false << QStringList{"0", "2", "3", ""} << QString();
        QTest::newRow("read without name") << true << QStringList{"0", "2", "3", ""} << EnterVariableName;
        QTest::newRow("read with name") << true << QStringList{"0", "2", "3", "Total"} << QString();
        // Sheet, column and row are only tested for being empty: neither a placeholder nor the
        // letter "x" as a row is rejected.
        QTest::newRow("templates are not checked") << true << QStringList{"%S%", "C", "x", "N"} << QString();
        // A single blank counts as input, so the texts are not trimmed before the check.
        QTest::newRow("blanks are not empty") << false << QStringList{" ", " ", " ", ""} << QString();
    }

    void dialogChecksEachModeInOrder()
    {
        QFETCH(bool, read);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        // The dialog is never shown: the OK handler is called directly and the outcome read from
        // result().
        TDefineExcelValueForm dialog;
        if (read)
            dialog.SetReadMode();
        Fill(&dialog, texts);
        dialog.btnOkClick();
        if (message.isEmpty()) {
            QVERIFY(notifier->Messages().isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            // One message only, even where several boxes are empty, so the checks stop at the
            // first that fails.
            QCOMPARE(notifier->Messages().size(), 1);
            QCOMPARE(notifier->Messages().first().Text, message);
            // A QDialog starts with the result Rejected, so this shows that the refused OK didn't
            // accept the dialog.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    // Compares the dialog before and after the switch to read mode, in which the value box takes a
    // variable's name instead of a value.
    void readModeRelabelsTheValueBoxAndDropsItsPopup()
    {
        TDefineExcelValueForm dialog;
        QCOMPARE(dialog.windowTitle(), DefineExcelValueCaption);
        QCOMPARE(dialog.lblValue->text(), LabelValue);
        QCOMPARE(dialog.eValue->contextMenuPolicy(), Qt::CustomContextMenu);
        dialog.SetReadMode();
        QCOMPARE(dialog.lblValue->text(), LabelNameColon);
        QVERIFY(dialog.eValue->contextMenuPolicy() != Qt::CustomContextMenu);
        // The other boxes keep their popup: the switch affects only the value box.
        QCOMPARE(dialog.eSheet->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // Covers a cancelled add, a completed add and an edit on the same editor, then checks what
    // Save hands to the action.
    void addAndEditGoThroughTheDialog()
    {
        auto *action = static_cast<TExcelReadAction *>(AddAction(*script, "TExcelReadAction", "Read1"));
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormExcelValues *>(frame.get());

        // An empty name is refused and the dialog stays open; Cancel adds nothing.
        WhenDialogOpen([this](TDefineExcelValueForm *dialog) {
            Fill(dialog, {"0", "1", "2", ""});
            dialog->btnOk->click();
            QVERIFY(dialog->isVisible());
            QCOMPARE(notifier->Messages().last().Text, EnterVariableName);
            // Closing the dialog is what lets the blocked btnAddClick call below return.
            dialog->btnCancel->click();
        });
        editor->btnAddClick();
        QCOMPARE(editor->eValues->topLevelItemCount(), 0);

        WhenDialogOpen([](TDefineExcelValueForm *dialog) {
            // The editor of a read action must have switched the dialog to read mode before
            // showing it.
            QVERIFY(dialog->FRead);
            Fill(dialog, {"1", "2", "3", "Total"});
            dialog->btnOk->click();
        });
        editor->btnAddClick();
        QCOMPARE(RowTexts(editor->eValues, 0), QStringList({"1", "2", "3", "Total"}));

        // Edit works on the current row, so one is selected explicitly and not left to what adding
        // happens to select.
        editor->eValues->setCurrentItem(editor->eValues->topLevelItem(0));
        WhenDialogOpen([](TDefineExcelValueForm *dialog) {
            // The dialog must open with the row's texts filled in. Only the row is changed
            // afterwards, so the other three columns show that they are kept.
            QCOMPARE(dialog->eValue->text(), QStringLiteral("Total"));
            dialog->eRow->setText(QStringLiteral("%Row%"));
            dialog->btnOk->click();
        });
        editor->btnEditClick();
        QCOMPARE(RowTexts(editor->eValues, 0), QStringList({"1", "2", "%Row%", "Total"}));

        frame->Save();
        // The action holds one value, so the cancelled dialog left nothing behind and the edit
        // replaced the row instead of adding another.
        QCOMPARE(action->Values()->count(), 1);
        QCOMPARE(action->Values()->GetItem(0)->Row, QStringLiteral("%Row%"));
        QCOMPARE(action->Values()->GetItem(0)->Value, QStringLiteral("Total"));
    }

    void deleteSelectsTheRowAtThatPlace_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("selected"); // -1: none
        // The expected selection is the smaller of deleted and rows - 2, the last index that
        // remains. Deleting 2 of 3 rows gives min(2, 1) = 1, and deleting the only row gives
        // min(0, -1) = -1.
        QTest::newRow("first of three") << 3 << 0 << 0;
        QTest::newRow("middle of three") << 3 << 1 << 1;
        QTest::newRow("last of three selects the one above") << 3 << 2 << 1;
        QTest::newRow("only row leaves nothing selected") << 1 << 0 << -1;
    }

    void deleteSelectsTheRowAtThatPlace()
    {
        QFETCH(int, rows);
        QFETCH(int, deleted);
        QFETCH(int, selected);
        auto *action = static_cast<TExcelWriteAction *>(AddAction(*script, "TExcelWriteAction", "Write1"));
        for (int i = 0; i < rows; ++i) {
            TExcelValue *item = action->Values()->Add();
            item->Sheet = QString::number(i);
        }
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormExcelValues *>(frame.get());
        editor->eValues->setCurrentItem(editor->eValues->topLevelItem(deleted));
        // The answer is queued before the click, because the question is asked and answered within
        // that call.
        notifier->QueueAnswer(mrYes);
        editor->btnDeleteClick();

        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().first().Text, DeleteValue);
        QCOMPARE(editor->eValues->topLevelItemCount(), rows - 1);
        // Without a current item the lookup is made with null, which isn't in the list and gives
        // -1, the value the table uses for "none".
        QCOMPARE(editor->eValues->indexOfTopLevelItem(editor->eValues->currentItem()), selected);
    }

    void deleteAnsweredNoOrWithoutSelectionKeepsTheRows()
    {
        auto *action = static_cast<TExcelWriteAction *>(AddAction(*script, "TExcelWriteAction", "Write1"));
        action->Values()->Add()->Sheet = QStringLiteral("0");
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormExcelValues *>(frame.get());

        // Clears the current row explicitly, so the test doesn't depend on whether opening the
        // editor selects one.
        editor->eValues->setCurrentItem(nullptr);
        editor->btnDeleteClick();
        // Without a selection there must not even be a question.
        QVERIFY(notifier->Messages().isEmpty());
        QCOMPARE(editor->eValues->topLevelItemCount(), 1);

        editor->eValues->setCurrentItem(editor->eValues->topLevelItem(0));
        notifier->QueueAnswer(mrNo);
        editor->btnDeleteClick();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(editor->eValues->topLevelItemCount(), 1);
    }

    // The rows differ only in their value, so the order of the values saved tells where each row
    // went.
    void duplicateAppendsAndArrowsMove()
    {
        auto *action = static_cast<TExcelWriteAction *>(AddAction(*script, "TExcelWriteAction", "Write1"));
        for (const QString &value : {QStringLiteral("a"), QStringLiteral("b")}) {
            TExcelValue *item = action->Values()->Add();
            item->Sheet = QStringLiteral("0");
            item->Col = QStringLiteral("1");
            item->Row = QStringLiteral("2");
            item->Value = value;
        }
        auto frame = OpenEditor(action);
        auto *editor = static_cast<TEditorFormExcelValues *>(frame.get());
        editor->eValues->setCurrentItem(editor->eValues->topLevelItem(0));
        // The copy goes to the end, at index 2, and not directly below its source.
        editor->btnDUplicateClick();
        QCOMPARE(RowTexts(editor->eValues, 2), QStringList({"0", "1", "2", "a"}));
        editor->btnDown->click();
        frame->Save();
        QStringList values;
        for (int i = 0; i < action->Values()->count(); ++i)
            values.append(action->Values()->GetItem(i)->Value);
        // After duplicating, the rows are a, b, a. Moving the first one down gives b, a, a, which
        // also shows that the original stayed selected: moving the copy, already last, could not
        // give this order.
        QCOMPARE(values, QStringList({"b", "a", "a"}));
    }

    void objectListNamesTheScriptsObjectsInOrder()
    {
        auto *action = static_cast<TExcelWriteAction *>(AddAction(*script, "TExcelWriteAction", "Write1"));
        // Linked to the second book, so that showing the link can't be confused with showing the
        // first entry by default.
        action->SetExcelObject(book2);
        auto frame = OpenEditor(action);
        auto *list = static_cast<TEditorFormExcelValues *>(frame.get())->eExcelObject;
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("Book1"));
        QCOMPARE(list->currentText(), QStringLiteral("Book2"));
        list->setCurrentIndex(0);
        frame->Save();
        QCOMPARE(action->ExcelObject(), book1);
    }

    // A read action whose object action was deleted links to the first one.
    void deletedObjectLinksToTheFirstOne()
    {
        // Added after the two books of init, so Book1 is still first when this one is gone.
        auto *extra = static_cast<TExcelObjectAction *>(AddAction(*script, "TExcelObjectAction", "Book3"));
        auto *action = static_cast<TExcelReadAction *>(AddAction(*script, "TExcelReadAction", "Read1"));
        action->SetExcelObject(extra);
        delete extra;
        // Destroying the object must reset the link to null by itself. The editor then treats the
        // action as one that was never linked.
        QCOMPARE(action->ExcelObject(), nullptr);
        auto frame = OpenEditor(action);
        QCOMPARE(static_cast<TEditorFormExcelValues *>(frame.get())->eExcelObject->currentText(),
                 QStringLiteral("Book1"));
        frame->Save();
        QCOMPARE(action->ExcelObject(), book1);
    }

    void withoutObjectActionsTheLinkStaysEmpty()
    {
        // A script of its own is needed, since the shared one already contains two books. It is
        // declared before the frame and so is destroyed after it.
        TJuxtornScript bare;
        auto *action = static_cast<TExcelReadAction *>(AddAction(bare, "TExcelReadAction", "Read1"));
        auto frame = OpenEditor(action);
        QCOMPARE(static_cast<TEditorFormExcelValues *>(frame.get())->eExcelObject->count(), 0);
        frame->Save();
        QCOMPARE(action->ExcelObject(), nullptr);
    }

    void objectEditorEditsTheFileName()
    {
        // The placeholder must appear in the box as typed, not replaced by a folder.
        book1->FileName = QStringLiteral("%Folder%/book.xlsx");
        auto frame = OpenEditor(book1);
        auto *box = frame->findChild<QLineEdit *>(QStringLiteral("eFileName"));
        QCOMPARE(box->text(), QStringLiteral("%Folder%/book.xlsx"));
        QVERIFY(frame->findChild<QPushButton *>(QStringLiteral("btnBrowse")));
        box->setText(QStringLiteral("/tmp/other.xlsx"));
        frame->Save();
        QCOMPARE(book1->FileName, QStringLiteral("/tmp/other.xlsx"));
    }

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
    std::unique_ptr<TJuxtornScript> script;
    // Not owned here: these are shortcuts to actions added to the script, assigned again in every
    // init.
    TExcelObjectAction *book1 = nullptr;
    TExcelObjectAction *book2 = nullptr;
};

QTEST_MAIN(TestSpreadsheetEditors)
#include "test_SpreadsheetEditors.moc"
