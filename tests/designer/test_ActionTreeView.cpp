/*
 * Drives the designer's main window through its commands, key presses and tree selection, and
 * checks that the tree, the script's actions, the selected action and the jump list agree. Nearly
 * all tests build a DesignerTestBed and then an OpenForm, which opens the orders fixture through
 * the Open command and keeps pointers to the resulting tree and script. That fixture holds a group
 * Orders with one child Start, followed by a top-level Done, and the expected names and counts
 * rest on this. Actions are found by name and turned into fresh model indexes for the checks,
 * because moves, pastes and deletions shift rows.
 */
#include "core/files/IniUtils.h"
#include "core/support/MsgBoxTypes.h"
#include "designer/ActionTreeController.h"
#include "designer/ActionTreeView.h"
#include "designer/TMainDesignerForm.h"
#include "designer/TReferencesForm.h"

#include "tests/designer/DebuggerTestSupport.h"
#include "tests/designer/DesignerTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// An action that refers to the action its Target names.
class TTreeViewRef : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Target MEMBER Target)
public:
    using TJuxScriptAction::TJuxScriptAction;
    // Does nothing, as the tests here look only at what this action refers to.
    void Execute() override {}
    bool References(const QString &name) override
    {
        // Case is ignored, so the Target "start" counts as a reference to the action Start.
        return Target.compare(name, Qt::CaseInsensitive) == 0;
    }
    QString Target;
};

// The action tree inside the main window: what it shows of an opened
// script, and its commands, keys and windows acting on it.
class TestActionTreeView : public QObject
{
    Q_OBJECT

private:
    // Reads the bed only while it is constructed, but the window works with what the bed has set
    // up. Tests therefore declare the bed first, so that it is destroyed after the window.
    struct OpenForm
    {
        explicit OpenForm(DesignerTestBed &bed)
        {
            const QString file = bed.Fixture("orders.juxscript");
            form.show();
            QCoreApplication::processEvents();
            // The answer has to be in place before the trigger, because the Open command takes its
            // file name from the bed's dialogs while it runs.
            bed.dialogs->NextAnswer = file;
            form.Command(DesignerCommandId::Open)->trigger();
            // Fetched after the open, so that script is the opened one. Neither pointer is
            // refreshed later: once New has run, the bookmark test asks the form and the tree, not
            // script.
            tree = form.TreeView();
            script = form.FProject();
        }

        // Gives null for a name the script doesn't hold; the removal tests rely on this to show
        // that an action is gone.
        TJuxScriptAction *A(const QString &name) const { return script->ActionByName(name); }
        // Worked out anew on each call, since a plain QModelIndex must not be kept across changes
        // to the model.
        QModelIndex Index(const QString &name) const
        {
            return form.ActionTree()->Model()->IndexOf(A(name));
        }
        // Selects a node as a click does.
        void Click(const QString &name)
        {
            // Sets the current index and selects its whole row in one step, dropping the earlier
            // selection. The form's SelectedAction follows from this.
            tree->selectionModel()->setCurrentIndex(
                Index(name), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        // Shortcuts and the clipboard commands depend on the focused widget. The window is made
        // active first, because a widget in an inactive window does not get the keyboard focus;
        // the events are then processed so that the change has arrived before keys are sent.
        void FocusTree()
        {
            QApplication::setActiveWindow(&form);
            tree->setFocus();
            QCoreApplication::processEvents();
        }

        TMainDesignerForm form;
        ActionTreeView *tree = nullptr;
        TJuxtornScript *script = nullptr;
    };

private slots:
    void showsTheOpenedScript()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        QAbstractItemModel *model = f.tree->model();
        // Only top-level actions count here: Orders and Done. Start is the single row below
        // Orders, checked through the parent index.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Orders - All orders"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Done"));
        QCOMPARE(model->rowCount(model->index(0, 0)), 1);
        // Nodes open as saved.
        QVERIFY(f.tree->isExpanded(f.Index("Orders")));
        // Expanding the nodes while loading must not mark the script as changed, although a later
        // collapse by the user does.
        QVERIFY(!f.script->Changed);
        // The gutter is shown first; the columns keep their widths.
        QHeaderView *header = f.tree->header();
        // logicalIndex maps a place on screen to a model column, so these two lines check the
        // order shown, not the numbering of the columns.
        QCOMPARE(header->logicalIndex(0), int(ActionTreeModel::ColGutter));
        QCOMPARE(header->logicalIndex(1), int(ActionTreeModel::ColName));
        QCOMPARE(header->sectionSize(ActionTreeModel::ColName), 300);
        QCOMPARE(header->sectionSize(ActionTreeModel::ColGutter), 20);
        QCOMPARE(f.tree->visualRect(f.Index("Done")).height(), 22);
    }

    void columnWidthsComeFromTheSettings()
    {
        DesignerTestBed bed;
        // The first window exists only to tell where its settings file is. Its scope ends before
        // the file is written, so nothing it does on closing can come after the values below.
        QString ini;
        {
            TMainDesignerForm first;
            ini = first.SettingsFileName();
        }
        IniWriteInteger(ini, "Columns", "Column1", 180);
        IniWriteInteger(ini, "Columns", "Column4", 70);
        // The widths are checked without showing the window, so they have to be read during
        // construction. Column1 sets the name column to 180 and Column4 the execute column to 70;
        // the enabled and gutter columns have no entry written here and are expected at 60 and 20.
        TMainDesignerForm form;
        QHeaderView *header = form.TreeView()->header();
        QCOMPARE(header->sectionSize(ActionTreeModel::ColName), 180);
        QCOMPARE(header->sectionSize(ActionTreeModel::ColEnabled), 60);
        QCOMPARE(header->sectionSize(ActionTreeModel::ColExecute), 70);
        QCOMPARE(header->sectionSize(ActionTreeModel::ColGutter), 20);
    }

    void aSelectionRecordsAJumpAndUpdatesTheCommands()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Start");
        QCOMPARE(f.form.SelectedAction(), f.A("Start"));
        // A selection made in the tree is itself a jump; no command is needed to record it.
        QCOMPARE(f.form.Jumps().Names(), QStringList({"Start"}));
        QVERIFY(f.form.Command(DesignerCommandId::MoveLeft)->isEnabled());
        f.Click("Done");
        f.form.Command(DesignerCommandId::Back)->trigger();
        QCOMPARE(f.form.SelectedAction(), f.A("Start"));
        QCOMPARE(f.tree->currentIndex(), f.Index("Start"));
        // The newest jump comes first. Going back from Done to Start leaves Done in the list,
        // which is what lets Forward return to it.
        QCOMPARE(f.form.Jumps().Names(), QStringList({"Done", "Start"}));
        f.form.Command(DesignerCommandId::Forward)->trigger();
        QCOMPARE(f.form.SelectedAction(), f.A("Done"));
        // Collapsing is stored in the action.
        f.tree->collapse(f.Index("Orders"));
        QVERIFY(!f.A("Orders")->Expanded());
        QVERIFY(f.script->Changed);
    }

    void aRunRepaintsNodesThroughTheWindowsThread()
    {
        // The run thread hands the repaint to the window's thread through
        // the program's hook and waits for it; the window asserts that its
        // tree and commands are touched on its own thread only.
        DesignerProgramHooks hooks;
        // The hooks are created before the bed and the window, and so outlive both; the run
        // thread's calls need them to reach the window.
        DesignerTestBed bed;
        OpenForm f(bed);
        QSignalSpy repaints(f.tree->model(), &QAbstractItemModel::dataChanged);
        // Stands in for a real run: calls the script's two callbacks from a second thread, the
        // repaint first and the end of the run after it.
        std::unique_ptr<QThread> run(QThread::create([&] {
            f.script->OnInvalidateNode(f.A("Start"));
            f.script->OnFinished(f.script);
        }));
        run->start();
        // Events must keep being handled here. The run thread waits for this thread to do the
        // repaint, so a bare wait() at this point would leave the two threads waiting for each
        // other.
        QVERIFY(WaitWithEvents([&] { return run->isFinished(); }));
        QVERIFY(run->wait());
        // One change is reported for the two callbacks, and its first argument, the top-left
        // index, is the node of Start: the rest of the tree is not repainted.
        QCOMPARE(repaints.count(), 1);
        QCOMPARE(repaints.first().first().value<QModelIndex>(), f.Index("Start"));
    }

    void moveCommandsMoveTheNodes()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Done");
        // The top level goes from Orders, Done to Done, Orders, in the script as well as in the
        // model.
        f.form.Command(DesignerCommandId::MoveUp)->trigger();
        QCOMPARE(f.script->Actions().first(), f.A("Done"));
        QCOMPARE(f.tree->model()->index(0, 0).data().toString(), QStringLiteral("Done"));
        // Done now has no sibling above it, so moving right puts it into Orders, the node below
        // it.
        f.form.Command(DesignerCommandId::MoveRight)->trigger();
        QCOMPARE(f.A("Done")->Parent(), f.A("Orders"));
        // The selection has to follow the moved action to its new index, or the next command would
        // act on another node.
        QCOMPARE(f.tree->currentIndex(), f.Index("Done"));
        QCOMPARE(f.form.SelectedAction(), f.A("Done"));
        QVERIFY(f.script->Changed);
    }

    void copyAndPasteThroughTheClipboard()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Done");
        f.FocusTree();
        // Emptied first, so that the text found afterwards can only come from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(f.tree, Qt::Key_C, Qt::ControlModifier);
        // Actions travel as text that starts with the object's name and class, not in a private
        // clipboard format.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(
            QStringLiteral("object Done: TRunTestLog")));
        QTest::keyClick(f.tree, Qt::Key_V, Qt::ControlModifier);
        // Actions holds the top level only: Orders, Done and the pasted copy make 3, and Start is
        // not counted.
        QCOMPARE(f.script->Actions().size(), 3);
        TJuxScriptAction *pasted = f.script->Actions().last();
        // The name Done is taken, so the copy gets the first number that makes it unique.
        QCOMPARE(pasted->objectName(), QStringLiteral("Done1"));
        QCOMPARE(f.form.SelectedAction(), pasted);
        QCOMPARE(f.tree->currentIndex(), f.Index("Done1"));

        // In the search box, paste is the box's own.
        f.form.Command(DesignerCommandId::Search)->trigger();
        QApplication::setActiveWindow(&f.form);
        auto *search = f.form.findChild<QLineEdit *>("edSearch");
        search->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("Start"));
        // The same command that added an action above is now triggered with the focus in the
        // search box. The count staying at 3 shows that it did not reach the tree.
        f.form.Command(DesignerCommandId::Paste)->trigger();
        QCOMPARE(f.script->Actions().size(), 3);
    }

    void pastedNodesOpenAsTheyWereSaved()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        QVERIFY(f.tree->isExpanded(f.Index("Orders")));
        f.Click("Orders");
        f.FocusTree();
        QTest::keyClick(f.tree, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.tree, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.A("Orders1"));
        // The saved state has to arrive in two places, the pasted action's own flag and the view's
        // expansion, so both are checked.
        QVERIFY(f.A("Orders1")->Expanded());
        QVERIFY(f.tree->isExpanded(f.Index("Orders1")));

        // A group saved closed stays closed.
        f.tree->collapse(f.Index("Orders"));
        // The paste above moved the selection to its copy, so Orders is selected again. Its closed
        // state is already stored in the action, and the copied text takes it along.
        f.Click("Orders");
        QTest::keyClick(f.tree, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.tree, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.A("Orders2"));
        QVERIFY(!f.tree->isExpanded(f.Index("Orders2")));
        // Pasting a closed group must leave the nodes already in the tree as they are.
        QVERIFY(f.tree->isExpanded(f.Index("Orders1")));
    }

    void removingShowsTheEditorOfTheActionSelectedNext_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("kind");
        // Start is the only child of Orders, so there is no sibling to go to and the parent is
        // selected.
        QTest::newRow("delete selects the parent")
            << int(DesignerCommandId::DeleteAction) << "Start" << "Orders" << "Test group";
        // Orders has Done below it on the same level, so the selection stays on that level.
        QTest::newRow("cut selects the next sibling")
            << int(DesignerCommandId::Cut) << "Orders" << "Done" << "Test log";
    }

    void removingShowsTheEditorOfTheActionSelectedNext()
    {
        QFETCH(int, command);
        QFETCH(QString, removed);
        QFETCH(QString, selected);
        QFETCH(QString, kind);
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click(removed);
        f.FocusTree();
        auto *actionKind = f.form.findChild<QLabel *>("lblActionKind");
        QVERIFY(!actionKind->text().isEmpty());
        // Only deleting asks first. The answer is queued before the trigger because the question
        // is put while the command runs; cutting goes ahead without one.
        if (DesignerCommandId(command) == DesignerCommandId::DeleteAction)
            bed.notifier->QueueAnswer(mrYes); // the question before deleting
        f.form.Command(DesignerCommandId(command))->trigger();
        QVERIFY(!f.A(removed));
        QCOMPARE(f.form.SelectedAction(), f.A(selected));
        // SelectedAction alone would not show that the editor was refreshed, so the label for the
        // kind of action is compared too.
        QCOMPARE(actionKind->text(), kind);
    }

    void deleteAsksWhileTheTreeHasTheFocus()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Start");
        f.FocusTree();
        QVERIFY(f.tree->hasFocus());
        bed.notifier->QueueAnswer(mrYes);
        // The command is triggered directly while the tree has the focus, so the question and the
        // deletion must work without a key event.
        f.form.Command(DesignerCommandId::DeleteAction)->trigger();
        QVERIFY(!f.A("Start"));
        QCOMPARE(bed.MessageTexts().last(), QStringLiteral("Delete action Start?"));
        QCOMPARE(f.form.SelectedAction(), f.A("Orders"));
        QCOMPARE(f.tree->currentIndex(), f.Index("Orders"));
        QCOMPARE(f.tree->model()->rowCount(f.Index("Orders")), 0);
    }

    void bookmarkKeysAndTheirMenu()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Start");
        f.FocusTree();
        // Ctrl+Shift with a digit sets or clears a bookmark on the selected action; Ctrl with the
        // digit goes to it.
        QTest::keyClick(f.tree, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.form.ActionTree()->Bookmark(3), f.A("Start"));
        f.Click("Done");
        QTest::keyClick(f.tree, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(f.form.SelectedAction(), f.A("Start"));

        auto *gotoMenu = f.form.findChild<QMenu *>("miGotoBookmarks");
        // The menu's texts are brought up to date when it is about to show. The signal is sent by
        // hand, so the menu need not be opened.
        emit gotoMenu->aboutToShow();
        // Bookmark 3 is at position 2, as the entries count from 0. A bookmark in use adds the
        // action's name, a free one shows just its number.
        QCOMPARE(gotoMenu->actions().at(2)->text(), QStringLiteral("Bookmark 3 - Start"));
        QCOMPARE(gotoMenu->actions().at(0)->text(), QStringLiteral("Bookmark 1"));

        // Toggling twice clears it; Ctrl+3 then does nothing.
        QTest::keyClick(f.tree, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        // Start is still selected from the jump above, so the same keys hit the bookmark's own
        // action and clear it.
        QVERIFY(!f.form.ActionTree()->Bookmark(3));
        f.Click("Done");
        QTest::keyClick(f.tree, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(f.form.SelectedAction(), f.A("Done"));

        // New clears bookmarks and jumps.
        QTest::keyClick(f.tree, Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.form.ActionTree()->Bookmark(4));
        f.form.Command(DesignerCommandId::New)->trigger();
        QVERIFY(!f.form.ActionTree()->Bookmark(4));
        QVERIFY(f.form.Jumps().Names().isEmpty());
        QCOMPARE(f.tree->model()->rowCount(), 0);
    }

    void theSearchBarFindsAsYouType()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        auto *bar = f.form.findChild<QWidget *>("pnlSearch");
        QVERIFY(bar->isHidden());
        f.form.Command(DesignerCommandId::Search)->trigger();
        QVERIFY(!bar->isHidden());
        auto *search = f.form.findChild<QLineEdit *>("edSearch");
        // "d" occurs in Orders and Done but not in Start. Typing selects Orders, F3 moves on to
        // Done, and the next F3 wraps round to Orders.
        search->setText(QStringLiteral("d"));
        QCOMPARE(f.form.SelectedAction(), f.A("Orders"));
        QTest::keyClick(search, Qt::Key_F3);
        QCOMPARE(f.form.SelectedAction(), f.A("Done"));
        // F3 continues the same search from the tree too, so the focus need not return to the box.
        QTest::keyClick(f.tree, Qt::Key_F3);
        QCOMPARE(f.form.SelectedAction(), f.A("Orders"));
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(bar->isHidden());
    }

    void theReferencesWindowGoesToAUser()
    {
        DesignerTestBed bed;
        OpenForm f(bed);
        f.Click("Start");
        // No action refers to Start: no window.
        f.form.ShowReferences();
        QVERIFY(!f.form.findChild<TReferencesForm *>());

        for (const QString name : {"User1", "User2"}) {
            auto *user = new TTreeViewRef(f.script);
            user->setObjectName(name);
            user->Target = QStringLiteral("start");
            // Inserted through the model so that the view learns of the new row. The count is read
            // again in each round, which puts User1 and then User2 at the end.
            f.form.ActionTree()->Model()->InsertAction(f.script, f.script->ActionsCount(), user);
        }
        // Adding the two actions has not moved the selection from Start, as the window's title
        // shows.
        f.form.ShowReferences();
        auto *window = f.form.findChild<TReferencesForm *>();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("References for Start"));
        QListWidget *list = window->List();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("User2"));
        QApplication::setActiveWindow(window);
        list->setFocus();
        list->setCurrentRow(1);
        // Return selects the chosen user in the main window and records a jump, while the
        // references window stays open for the next key.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.form.SelectedAction(), f.A("User2"));
        QCOMPARE(f.form.Jumps().Names().first(), QStringLiteral("User2"));
        QTest::keyClick(list, Qt::Key_Escape);
        // The closed window is deleted later, through a posted event. Sending those events here
        // makes the deletion happen now; list and window must not be used after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.form.findChild<TReferencesForm *>());
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestActionTreeView)
#include "test_ActionTreeView.moc"
