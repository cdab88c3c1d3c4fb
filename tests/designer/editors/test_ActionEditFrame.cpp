/*
 * Checks how an action's editor frame moves settings between its widgets and the action, and what
 * each save does to the owning script. Most tests add log actions to a fresh script, run a frame
 * through OpenEditor's cycle up to Load, change widgets directly, then call Save and inspect the
 * action, its OldValues snapshot and the script's Changed flag. The tab tests stop the cycle after
 * Init, because only the selected page matters there. The row-moving tests need neither script nor
 * frame, since they call static helpers on a bare tree list.
 */
#include "actions/TLogAction.h"
#include "core/script/ScriptFile.h"
#include "core/support/Exception.h"
#include "designer/editors/EditorTexts.h"

#include "tests/designer/editors/EditorTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// A frame with pages after General, as the kinds' editors have.
class PagedEditFrame : public TActionEditFrame
{
public:
    // General already sits at index 0, so extra page n gets tab index n: with two extra pages the
    // valid indexes are 0 to 2. Zero leaves General alone.
    explicit PagedEditFrame(int extraPages)
    {
        for (int page = 1; page <= extraPages; ++page)
            AddPage(QStringLiteral("tbPage%1").arg(page), QStringLiteral("Page %1").arg(page));
    }
};

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row.
// Where a test uses both, the script is declared before the frame: locals are destroyed in reverse
// order, so the frame goes first, while the action parented to the script still exists.
class TestActionEditFrame : public QObject
{
    Q_OBJECT

private:
    // Joins the first two columns with a slash, the inverse of the split that builds the rows, so
    // an order can be compared as plain strings such as "a/1".
    static QStringList rows(QTreeWidget &list)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts.append(list.topLevelItem(i)->text(0) + u'/' + list.topLevelItem(i)->text(1));
        return texts;
    }

private slots:
    // Qt Test runs this once before the other slots. AddAction creates actions by class name and
    // OpenEditor looks up their editor, so both depend on this registration.
    void initTestCase() { RegisterEditorsOnce(); }

    void generalTabShowsTheActionsSettings()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        action->SetDescription(QStringLiteral("Writes %Value%"));
        action->SetComment({QStringLiteral("first"), QStringLiteral("second")});
        action->SetIgnoreFailure(true);
        action->SetEnabled(false);
        auto frame = OpenEditor(action);
        QCOMPARE(frame->PageControl1->tabText(0), QStringLiteral("General"));
        QCOMPARE(frame->eName->text(), QStringLiteral("Log1"));
        QCOMPARE(frame->eDescription->text(), QStringLiteral("Writes %Value%")); // unexpanded
        QCOMPARE(frame->eComment->toPlainText(), QStringLiteral("first\nsecond"));
        QVERIFY(frame->eIgnoreFailure->isChecked());
        QVERIFY(!frame->eEnabled->isChecked());
        // Log is not set above, so this expects the value a new TLogAction starts with.
        QVERIFY(frame->eLog->isChecked());
        QVERIFY(frame->eHelp->isReadOnly());
        QCOMPARE(frame->eHelp->focusPolicy(), Qt::NoFocus);
    }

    void firstOpenTakesTheSnapshot()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        // Empty before opening, so the text compared below can only have come from the editor's
        // cycle.
        QVERIFY(action->OldValues.isEmpty());
        auto frame = OpenEditor(action);
        QCOMPARE(action->OldValues, ActionComponentText(action));
        // Saving with no edits must leave Changed false; merely looking at an action does not make
        // the script dirty.
        frame->Save();
        QVERIFY(!script.Changed);
    }

    void anEditMarksTheScriptChanged()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        auto frame = OpenEditor(action);
        frame->eDescription->setText(QStringLiteral("new"));
        frame->eComment->setPlainText(QStringLiteral("a\nb"));
        frame->eLog->setChecked(false);
        frame->Save();
        QVERIFY(script.Changed);
        QCOMPARE(action->Description(), QStringLiteral("new"));
        QCOMPARE(action->Comment(), QStringList({"a", "b"}));
        QVERIFY(!action->Log());
        // Save also renews the snapshot, so a later save compares against the values just stored,
        // not those from the first opening.
        QCOMPARE(action->OldValues, ActionComponentText(action));
    }

    void aRenameInLetterCaseRewritesReferences()
    {
        TJuxtornScript script;
        TJuxScriptAction *renamed = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Abc"));
        auto *user = qobject_cast<TLogAction *>(AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log2")));
        // A reference held by another action; it shows that the rename reaches beyond the edited
        // one.
        user->Value = QStringLiteral("%Abc.Value%");
        auto frame = OpenEditor(renamed);
        frame->eName->setText(QStringLiteral("ABC"));
        // Setting text from code does not emit editingFinished, so the exit handler is called
        // directly.
        frame->eNameExit(); // the duplicate test sees the action's own name
        QCOMPARE(frame->eName->text(), QStringLiteral("ABC"));
        frame->Save();
        QCOMPARE(renamed->objectName(), QStringLiteral("ABC"));
        QCOMPARE(user->Value, QStringLiteral("%ABC.Value%"));
        QVERIFY(script.Changed);
    }

    // Rejected text is replaced by Log3, because Log1 is the edited action and Log2 the other one.
    // Request and SCRIPT are refused although no action bears those names.
    void leavingTheNameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("valid") << "Total_2" << "Total_2";
        QTest::newRow("unchanged") << "Log1" << "Log1";
        QTest::newRow("empty") << "" << "Log3";
        QTest::newRow("digit first") << "2Total" << "Log3";
        QTest::newRow("dot") << "Log.Value" << "Log3";
        QTest::newRow("blank") << "My Log" << "Log3";
        QTest::newRow("Request") << "Request" << "Log3";
        QTest::newRow("SCRIPT") << "SCRIPT" << "Log3";
        QTest::newRow("taken, other case") << "LOG2" << "Log3";
    }

    void leavingTheNameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log2"));
        auto frame = OpenEditor(action);
        frame->eName->setText(typed);
        frame->eNameExit();
        QCOMPARE(frame->eName->text(), kept);
    }

    void aRefusedNameKeepsTheSnapshot()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log2"));
        auto frame = OpenEditor(action);
        const QString snapshot = action->OldValues;
        // The first name clashes with Log2 despite its letter case, the second starts with a
        // digit. Both go through one frame, so the second pass also shows that a failed Save
        // leaves it usable.
        for (const QString &name : {QStringLiteral("log2"), QStringLiteral("9lives")}) {
            frame->eName->setText(name);
            QVERIFY_THROWS_EXCEPTION(Exception, frame->Save());
            QCOMPARE(action->objectName(), QStringLiteral("Log1"));
            QCOMPARE(action->OldValues, snapshot);
            QCOMPARE(frame->eName->text(), name); // the user's text stays in the box
        }
    }

    void aRenameWithoutAnOldNameFails()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QString());
        auto frame = OpenEditor(action);
        frame->eName->setText(QStringLiteral("Named"));
        // Caught by hand because the message is compared, not just the exception type.
        try {
            frame->Save();
            QFAIL("no failure");
        } catch (const Exception &error) {
            QCOMPARE(error.message(), EditorTexts::OldNameEmpty);
        }
    }

    void aNewActionIsNotARename()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        auto frame = OpenEditor(action, true);
        // With an empty old name an ordinary save fails, as the test above shows; here the
        // new-action flag lets it through.
        frame->OldName.clear();
        frame->eName->setText(QStringLiteral("Fresh"));
        frame->Save();
        QCOMPARE(action->objectName(), QStringLiteral("Fresh"));
    }

    void variablesComeFromTheScript()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log2"));
        auto frame = OpenEditor(action);
        for (const bool separators : {false, true}) {
            QStringList fromFrame;
            QStringList fromScript;
            frame->GetVariables(fromFrame, {vtProject, vtSystem}, separators);
            script.GetVariables(fromScript, {vtProject, vtSystem}, separators);
            // Two empty lists would compare equal and prove nothing.
            QVERIFY(!fromFrame.isEmpty());
            QCOMPARE(fromFrame, fromScript);
        }
    }

    void theTabShown_data()
    {
        QTest::addColumn<int>("extraPages");
        QTest::addColumn<bool>("newAction");
        QTest::addColumn<int>("activeTab");
        QTest::addColumn<int>("shown");
        // An ActiveTab of -1 or one past the last tab (3 when tabs end at 2) falls back to the
        // first page after General, if there is one. A new action opens on General even with a
        // valid stored tab.
        QTest::newRow("General alone") << 0 << false << -1 << 0;
        QTest::newRow("never saved") << 2 << false << -1 << 1;
        QTest::newRow("past the last tab") << 2 << false << 3 << 1;
        QTest::newRow("last tab") << 2 << false << 2 << 2;
        QTest::newRow("General saved") << 2 << false << 0 << 0;
        QTest::newRow("new action") << 2 << true << 2 << 0;
    }

    void theTabShown()
    {
        QFETCH(int, extraPages);
        QFETCH(bool, newAction);
        QFETCH(int, activeTab);
        QFETCH(int, shown);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        action->ActiveTab = activeTab;
        PagedEditFrame frame(extraPages);
        frame.SetAction(action);
        frame.EditAction();
        // EditAction alone selects tab 2 when it exists, so Init visibly moves the selection in
        // every two-page row except "last tab".
        QCOMPARE(frame.PageControl1->currentIndex(), extraPages >= 2 ? 2 : 0);
        frame.SetIsNewAction(newAction);
        frame.Init();
        QCOMPARE(frame.PageControl1->currentIndex(), shown);
    }

    void movingListRows_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selectedAfter");
        const QStringList unchanged{"a/1", "b/2", "c/3"};
        // Moving row 0 down swaps it with row 1, and the selection follows the moved row to index
        // 1. At either end nothing changes and nothing wraps round.
        QTest::newRow("down") << 0 << true << QStringList{"b/2", "a/1", "c/3"} << 1;
        QTest::newRow("up") << 2 << false << QStringList{"a/1", "c/3", "b/2"} << 1;
        QTest::newRow("down at the end") << 2 << true << unchanged << 2;
        QTest::newRow("up at the start") << 0 << false << unchanged << 0;
        QTest::newRow("no selection") << -1 << true << unchanged << -1;
    }

    void movingListRows()
    {
        QFETCH(int, selected);
        QFETCH(bool, down);
        QFETCH(QStringList, order);
        QFETCH(int, selectedAfter);
        QTreeWidget list;
        list.setColumnCount(2);
        for (const QString &row : {QStringLiteral("a/1"), QStringLiteral("b/2"), QStringLiteral("c/3")}) {
            auto *item = new QTreeWidgetItem(&list, row.split(u'/'));
            // Hidden data repeating the row's text exposes a move that swaps only the visible
            // columns.
            item->setData(0, Qt::UserRole, row);
        }
        if (selected >= 0)
            list.setCurrentItem(list.topLevelItem(selected));
        down ? TActionEditFrame::MoveListItemDown(&list) : TActionEditFrame::MoveListItemUp(&list);
        QCOMPARE(rows(list), order);
        // With no current item the index is -1, which matches the "no selection" row.
        QCOMPARE(list.indexOfTopLevelItem(list.currentItem()), selectedAfter);
        for (int i = 0; i < list.topLevelItemCount(); ++i) // data travels with its row
            QCOMPARE(list.topLevelItem(i)->data(0, Qt::UserRole).toString(), order.at(i));
    }
};

// Supplies main with the application object that widgets need. The include below brings in the moc
// output, needed here because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestActionEditFrame)
#include "test_ActionEditFrame.moc"
