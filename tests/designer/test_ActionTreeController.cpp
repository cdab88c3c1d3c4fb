/*
 * Tests the controller and model behind the designer's action tree by running each operation on a
 * small script and comparing the result with a short text such as "A,G(B,C),D". TreeBed turns such
 * a text into real actions, hands the script to the controller and reads it back twice, once from
 * the script's own lists and once through the model, so a change that reaches just one of them
 * shows as a failure. Three small action classes supply named and pointer references for the
 * rename, paste and delete cases. Actions added straight to the script go in behind the model's
 * back, which is why SetScript follows before the tree is used again.
 */
#include "actions/RegisterActionClasses.h"
#include "actions/TExpressionAction.h"
#include "actions/TGroupAction.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptFile.h"
#include "core/script/TJuxScriptActionContainer.h"
#include "core/support/MsgBoxTypes.h"
#include "designer/ActionTreeController.h"
#include "designer/DesignerTexts.h"

#include "tests/designer/DesignerTestSupport.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QTest>

#include <memory>

// Actions that name another action in a setting, as the system's own
// actions do: they report that name as a reference and follow its renaming.

class TTreeTestRef : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Target MEMBER Target)
public:
    using TJuxScriptAction::TJuxScriptAction;
    // Serves as the caption that findNext searches for with "tree reference".
    static QString GetActionDescription() { return QStringLiteral("Tree reference"); }
    void Execute() override {}
    bool References(const QString &name) override
    {
        // Compares the whole name, ignoring case: a Target of "a" refers to action "A", but not to
        // "A1".
        return Target.compare(name, Qt::CaseInsensitive) == 0;
    }
    void RenameAction(const QString &oldName, const QString &newName) override
    {
        // Target changes when it holds exactly the old name; any other value stays. A caller that
        // renames several actions one after another could therefore hit the same Target twice, for
        // example Log1 to Log2 and then Log2 to Log3.
        if (Target.compare(oldName, Qt::CaseInsensitive) == 0)
            Target = newName;
    }
    // Exposed as a property because the paste tests need the value to survive the trip through
    // component text.
    QString Target;
};

// The container counterpart of TTreeTestRef. It lets a pasted group refer to one of its own
// children, so the group's settings must follow the renaming as well as those of the nested
// actions.
class TTreeTestRefGroup : public TJuxScriptActionContainer
{
    Q_OBJECT
    Q_PROPERTY(QString Target MEMBER Target)
public:
    using TJuxScriptActionContainer::TJuxScriptActionContainer;
    static QString GetActionDescription() { return QStringLiteral("Tree reference group"); }
    bool References(const QString &name) override
    {
        return Target.compare(name, Qt::CaseInsensitive) == 0;
    }
    void RenameAction(const QString &oldName, const QString &newName) override
    {
        if (Target.compare(oldName, Qt::CaseInsensitive) == 0)
            Target = newName;
    }
    QString Target;
};

// An action that holds a component reference to another action.
class TTreeTestPointer : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(TJuxScriptAction *Other MEMBER Other)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Tree pointer"); }
    void Execute() override {}
    // Stays null until a reference is resolved; the paste test reads null as "no such action".
    // This class does not delete what it points to.
    TJuxScriptAction *Other = nullptr;
};

// Makes the test classes known by name, so that Paste can create them from text such as "object P:
// TTreeTestPointer".
inline void RegisterTreeTestActions()
{
    // The static's initializer runs once per process, however many TreeBeds are built, so the
    // classes are registered a single time.
    static const bool registered = [] {
        RegisterJuxScriptAction<TTreeTestPointer>();
        RegisterJuxScriptAction<TTreeTestRef>();
        RegisterJuxScriptAction<TTreeTestRefGroup>();
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// The script's lists as text: "A,G(B,C),D".
QString ListText(const TJuxScriptObject *node)
{
    QStringList parts;
    for (const TJuxScriptAction *action : node->Actions()) {
        QString part = action->objectName();
        // A container gets parentheses even when it is empty, so "H()" and a plain "H" stay
        // distinguishable.
        if (action->CanHaveChildren())
            part += u'(' + ListText(action) + u')';
        parts.append(part);
    }
    return parts.join(u',');
}

// What the tree model shows, in the same form.
QString ModelText(const ActionTreeModel &model, const QModelIndex &parent = {})
{
    // Walks the tree through rowCount and index alone, as a view would. Rows that are missing,
    // doubled or out of order then differ from ListText even when the script itself is right.
    QStringList parts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        TJuxScriptAction *action = ActionTreeModel::ActionAt(index);
        QString part = action->objectName();
        if (action->CanHaveChildren())
            part += u'(' + ModelText(model, index) + u')';
        parts.append(part);
    }
    return parts.join(u',');
}

// A script with a controller over it; the model is checked by Qt's model
// tester after every change.
struct TreeBed
{
    // Order matters here: the script is set before the model tester is attached, and from then on
    // the tester watches every signal of the model. Its QtTest mode turns a broken model rule into
    // a failure of the running test.
    TreeBed()
    {
        RegisterTreeTestActions();
        controller.SetScript(&script);
        tester = std::make_unique<QAbstractItemModelTester>(
            controller.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Builds the tree from "A,G(B,C),D": names with parentheses are groups.
    void Build(const QString &text)
    {
        // The container that receives the next action; it moves down at "(" and back up at ")".
        TJuxScriptObject *parent = &script;
        QString name;
        // Adds the collected name as a plain action. An empty name adds nothing, which covers the
        // comma after ")" and the end of a text such as "A,H()".
        const auto flush = [&] {
            if (!name.isEmpty())
                AddAction<TRunTestLog>(script, *parent, name);
            name.clear();
        };
        for (QChar c : text) {
            if (c == u'(') {
                // The name before "(" becomes a group at once, so the names that follow land
                // inside it. For "G(B,C)" G is created first, then B and C with G as parent.
                parent = AddAction<TRunTestGroup>(script, *parent, name);
                name.clear();
            } else if (c == u')') {
                // The last child has no comma after it, so it must be added before the parent
                // changes; otherwise C in "G(B,C)" would end up beside G.
                flush();
                parent = parent->Parent();
            } else if (c == u',') {
                flush();
            } else {
                name += c;
            }
        }
        flush();
        // The actions were added without telling the model, so the script is set again to make the
        // tree show them. It also leaves the bed with no selection and no bookmarks.
        controller.SetScript(&script);
    }

    // Gives null for a name the script does not hold; the delete tests rely on that.
    TJuxScriptAction *A(const QString &name) { return script.ActionByName(name); }
    // The second argument records the selection in the jump list, which backAndForward depends on.
    // Call the controller directly with false to select without a record.
    void Select(const QString &name) { controller.Select(A(name), true); }
    // The lists and the model agree and read as expected.
    QString Text() const
    {
        // On a mismatch the text becomes "model differs", which equals no expected tree, so one
        // QCOMPARE on Text() checks the lists, the model and the outcome together.
        const QString lists = ListText(&script);
        return lists == ModelText(*controller.Model()) ? lists : QStringLiteral("model differs");
    }

    // Members are destroyed in reverse order, so the tester goes before the controller whose model
    // it watches, and the controller goes before the jump list and the script it refers to. Keep
    // this order when adding members.
    DesignerTestBed bed;
    TJuxtornScript script;
    JumpHistory jumps;
    ActionTreeController controller{jumps};
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name, which then runs once per row. Tests on the tree build their own
// TreeBed, so selection, bookmarks and jumps do not carry over from one row to the next.
class TestActionTreeController : public QObject
{
    Q_OBJECT

private slots:
    // Up and down swap an action with its neighbour in the same list and do not cross into another
    // container. Left and right change the level. A refused move is expected to leave the tree as
    // it was.
    void movesChangeListAndTreeTogether_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("expected");
        const QString tree = QStringLiteral("A,G(B,C),D,H()");
        QTest::newRow("up") << tree << "D" << "up" << true << "A,D,G(B,C),H()";
        QTest::newRow("up at the top") << tree << "A" << "up" << false << tree;
        QTest::newRow("up inside") << tree << "C" << "up" << true << "A,G(C,B),D,H()";
        QTest::newRow("down") << tree << "A" << "down" << true << "G(B,C),A,D,H()";
        QTest::newRow("down at the end") << tree << "C" << "down" << false << tree;
        // Left takes C out of G and puts it directly before G, not after it.
        QTest::newRow("left") << tree << "C" << "left" << true << "A,C,G(B),D,H()";
        QTest::newRow("left at the top level") << tree << "A" << "left" << false << tree;
        // Right looks forward among the siblings for the next container and enters it as the first
        // child: A passes over the plain B and lands before C.
        QTest::newRow("right skips plain actions") << "A,B,G(C)" << "A" << "right" << true
                                                  << "B,G(A,C)";
        // G stands before A, and right does not look backwards, so there is nowhere to go.
        QTest::newRow("right without a container") << "G(),A,B" << "A" << "right" << false
                                                  << "G(),A,B";
        // The sibling after B is the plain C. The containers outside G, such as H, are not
        // considered.
        QTest::newRow("right inside") << tree << "B" << "right" << false << tree;
    }

    void movesChangeListAndTreeTogether()
    {
        QFETCH(QString, start);
        QFETCH(QString, selected);
        QFETCH(QString, move);
        QFETCH(bool, moved);
        QFETCH(QString, expected);
        TreeBed t;
        t.Build(start);
        t.Select(selected);
        // Cleared so that the check below shows what the move itself did to the flag.
        t.script.Changed = false;
        ActionTreeController &c = t.controller;
        // Any text other than "up", "down" or "left" runs MoveRight, so a misspelled row would
        // test the wrong move.
        const bool done = move == "up"     ? c.MoveUp()
                        : move == "down" ? c.MoveDown()
                        : move == "left" ? c.MoveLeft()
                                         : c.MoveRight();
        QCOMPARE(done, moved);
        QCOMPARE(t.Text(), expected);
        QCOMPARE(t.script.Changed, moved);
        // The selection stays on the action whether it moved or was refused.
        QCOMPARE(c.Selected(), t.A(selected));
    }

    // Moving into a closed container would hide the selected action, so the move has to open it:
    // the container's own state changes and OnExpand tells the view.
    void moveRightOpensTheContainer()
    {
        TreeBed t;
        t.Build("A,G(B)");
        TJuxScriptAction *opened = nullptr;
        t.controller.OnExpand = [&](TJuxScriptAction *action, bool) { opened = action; };
        t.Select("A");
        QVERIFY(t.controller.MoveRight());
        QCOMPARE(opened, t.A("G"));
        QVERIFY(t.A("G")->Expanded());
    }

    // Build leaves nothing selected, so each call has no action to work on and must return false
    // or an empty text without touching the script.
    void movesNeedASelectionAndNoRun()
    {
        TreeBed t;
        t.Build("A,B");
        QVERIFY(!t.controller.MoveDown());
        QVERIFY(!t.controller.DeleteSelected());
        QVERIFY(t.controller.Cut().isEmpty());
        QCOMPARE(t.Text(), QStringLiteral("A,B"));
    }

    // The rows start from "A,G(B,C),D,H(E)". A drop above or below puts the action beside the
    // target in the target's list, while a drop on the target puts it inside as the last child.
    void dropsFollowTheTarget_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("expected");
        const QString none = QStringLiteral("refused");
        QTest::newRow("below the last child of another container")
            << "A" << "C" << int(ActionTreeModel::DropBelow) << "G(B,C,A),D,H(E)";
        // E is both the dragged action and the target, so the drop would change nothing and is
        // refused.
        QTest::newRow("above the first of its own parent")
            << "E" << "E" << int(ActionTreeModel::DropAbove) << none;
        QTest::newRow("above the first of the top level")
            << "D" << "A" << int(ActionTreeModel::DropAbove) << "D,A,G(B,C),H(E)";
        QTest::newRow("on a container goes last")
            << "A" << "H" << int(ActionTreeModel::DropOn) << "G(B,C),D,H(E,A)";
        QTest::newRow("on a plain action") << "A" << "D" << int(ActionTreeModel::DropOn) << none;
        // B lies inside G, so accepting this would make G its own descendant and cut the subtree
        // off from the script.
        QTest::newRow("into its own subtree")
            << "G" << "B" << int(ActionTreeModel::DropBelow) << none;
        QTest::newRow("on itself") << "H" << "H" << int(ActionTreeModel::DropOn) << none;
        // B leaves G and becomes a top level action directly after D.
        QTest::newRow("a container out of a container")
            << "B" << "D" << int(ActionTreeModel::DropBelow) << "A,G(C),D,B,H(E)";
    }

    void dropsFollowTheTarget()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(int, place);
        QFETCH(QString, expected);
        TreeBed t;
        t.Build("A,G(B,C),D,H(E)");
        // The place travels through the table as an int and is cast back to the enum here.
        const auto where = ActionTreeModel::DropPlace(place);
        const bool accepted = t.controller.CanDrop(t.A(dragged), t.A(target), where);
        QCOMPARE(accepted, expected != "refused");
        // Drop has to reach the same verdict as CanDrop, also when it is called for a place that
        // CanDrop has refused.
        QCOMPARE(t.controller.Drop(t.A(dragged), t.A(target), where), accepted);
        if (accepted) {
            QCOMPARE(t.Text(), expected);
            QCOMPARE(t.controller.Selected(), t.A(dragged));
            QVERIFY(t.script.Changed);
        }
    }

    void aDropThroughTheModelMovesAndTheSavedOrderMatches()
    {
        TreeBed t;
        t.Build("A,G(B,C),D");
        ActionTreeModel *model = t.controller.Model();
        // A plain QModelIndex is not updated when rows move. It stays right for both drops because
        // taking D from behind G leaves G at row 1; after A has left from before it, the test asks
        // for indexes afresh.
        const QModelIndex group = model->IndexOf(t.A("G"));
        // Dragging D to the end of the group (below C), as the view asks.
        std::unique_ptr<QMimeData> data(model->mimeData({model->IndexOf(t.A("D"))}));
        // Row 2 is the position before which the action goes. The group has children at rows 0 and
        // 1, so 2 means after C.
        QVERIFY(model->canDropMimeData(data.get(), Qt::MoveAction, 2, 0, group));
        model->dropMimeData(data.get(), Qt::MoveAction, 2, 0, group);
        QCOMPARE(t.Text(), QStringLiteral("A,G(B,C,D)"));
        // A above the first child of the group.
        data.reset(model->mimeData({model->IndexOf(t.A("A"))}));
        model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, group);
        QCOMPARE(t.Text(), QStringLiteral("G(A,B,C,D)"));
        // Not into its own subtree, not from another model.
        data.reset(model->mimeData({model->IndexOf(t.A("G"))}));
        QVERIFY(!model->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, model->IndexOf(t.A("A"))));
        ActionTreeModel other;
        QVERIFY(!other.canDropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));

        // Saving and loading into a second script shows that the new order is in the saved file
        // and not just in memory.
        t.script.FileName = t.bed.folder.path() + QStringLiteral("/moved.juxscript");
        t.script.SaveToFile();
        TJuxtornScript reread;
        reread.FileName = t.script.FileName;
        reread.LoadFromFile();
        QCOMPARE(ListText(&reread), QStringLiteral("G(A,B,C,D)"));
    }

    // One action belongs to another script and one to no list at all. Both must be refused for
    // each of the three places, by CanDrop and by Drop alike, and the other script must keep its
    // action.
    void dropsOfActionsOutsideTheScriptAreRefused()
    {
        TreeBed t;
        t.Build("A,G(B)");
        TJuxtornScript other;
        auto *foreign = AddAction<TRunTestLog>(other, other, "Foreign");
        TRunTestLog loose; // in no list at all
        for (TJuxScriptAction *dragged : {static_cast<TJuxScriptAction *>(foreign),
                                          static_cast<TJuxScriptAction *>(&loose)}) {
            for (const auto place : {ActionTreeModel::DropOn, ActionTreeModel::DropAbove,
                                     ActionTreeModel::DropBelow}) {
                QVERIFY(!t.controller.CanDrop(dragged, t.A("G"), place));
                QVERIFY(!t.controller.Drop(dragged, t.A("G"), place));
            }
        }
        QCOMPARE(t.Text(), QStringLiteral("A,G(B)"));
        QCOMPARE(foreign->Parent(), &other);
        QVERIFY(!t.script.Changed);
    }

    // Each payload carries the model's own MIME type or comes from a real mimeData call, so
    // refusing it takes a check of the content and not just of the format.
    void dragDataFromAnywhereElseIsRefused()
    {
        TreeBed t;
        t.Build("A,G(B),C");
        ActionTreeModel *model = t.controller.Model();
        const QModelIndex group = model->IndexOf(t.A("G"));
        const QString mimeType = model->mimeTypes().first();
        TJuxtornScript other;
        auto *foreign = AddAction<TRunTestLog>(other, other, "Foreign");
        QList<std::pair<const char *, std::shared_ptr<QMimeData>>> drags;
        // The label is handed to QVERIFY2 later, so a failure names the payload it came from.
        const auto payload = [&](const char *what, const QByteArray &bytes) {
            auto data = std::make_shared<QMimeData>();
            data->setData(mimeType, bytes);
            drags.append({what, data});
        };
        payload("empty", {});
        payload("garbage", QByteArray("not a node"));
        {
            // The addresses of this tree and of a node outside the script.
            QByteArray bytes;
            // Well-formed bytes that hold real addresses of this process: being readable and
            // pointing at live objects must not be enough to be accepted.
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream << quintptr(model) << quintptr(foreign);
            payload("raw addresses", bytes);
        }
        {
            // A node of another tree over another script.
            ActionTreeModel otherTree;
            // otherTree is destroyed at the end of this block while its drag data lives on, so the
            // data has to be judged without its source.
            otherTree.SetScript(&other);
            drags.append({"another tree", std::shared_ptr<QMimeData>(
                                              otherTree.mimeData({otherTree.IndexOf(foreign)}))});
        }
        {
            // A node of the script this tree showed before.
            TJuxtornScript before;
            auto *old = AddAction<TRunTestLog>(before, before, "Old");
            t.controller.SetScript(&before);
            drags.append({"the script shown before",
                          std::shared_ptr<QMimeData>(model->mimeData({model->IndexOf(old)}))});
            // Switches back before "before" goes out of scope, so the controller does not keep a
            // script that no longer exists. The drag made in between must stay refused although it
            // came from this same model.
            t.controller.SetScript(&t.script);
        }
        {
            // A node deleted after its drag began.
            drags.append({"a node that is gone",
                          std::shared_ptr<QMimeData>(model->mimeData({model->IndexOf(t.A("C"))}))});
            // Removes C while its drag data is still held, which is why the tree expected at the
            // end is "A,G(B)".
            model->DeleteAction(t.A("C"));
        }
        for (const auto &[what, data] : std::as_const(drags)) {
            // Without data the refusals below would prove nothing, so a missing payload fails
            // first.
            QVERIFY2(data, what);
            QVERIFY2(!model->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, group), what);
            QVERIFY2(!model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, group), what);
        }
        QCOMPARE(t.Text(), QStringLiteral("A,G(B)"));
        QCOMPARE(foreign->Parent(), &other);
    }

    // A clashing name loses its trailing digits and counts up from that number until one is free:
    // for Log3, Log4 is taken, so it becomes Log5. The clash ignores case, but the result keeps
    // the pasted spelling, LOG8 and not log8.
    void pasteRenamesClashingNames_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        QTest::newRow("trailing digits count on") << "Log3,Log4" << "Log3" << "Log5";
        QTest::newRow("no digits start at one") << "Log" << "Log" << "Log1";
        QTest::newRow("free name kept") << "Log" << "Other" << "Other";
        QTest::newRow("names differ in case only") << "log7" << "LOG7" << "LOG8";
        QTest::newRow("nested names count") << "G(Log1)" << "Log1" << "Log2";
    }

    void pasteRenamesClashingNames()
    {
        QFETCH(QString, script);
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        TreeBed t;
        t.Build(script);
        // The action is made in a separate script, so its component text is the one thing that
        // passes to the script under test.
        TJuxtornScript source;
        auto *log = AddAction<TRunTestLog>(source, source, pasted);
        log->Text = QStringLiteral("hello");
        TJuxScriptAction *action = t.controller.Paste(ActionComponentText(log));
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(static_cast<TRunTestLog *>(action)->Text, QStringLiteral("hello"));
        // The new action must belong to the script it was pasted into, not to the one it was
        // copied from.
        QCOMPARE(action->GetProject(), &t.script);
        QCOMPARE(t.controller.Selected(), action);
        // Without a selection the action goes last at the top level.
        QCOMPARE(t.script.Actions().last(), action);
        QVERIFY(t.script.Changed);
    }

    void pastedContainerRenamesItsChildrenAndTheirReferences()
    {
        TreeBed t;
        t.Build("A,B");
        TJuxtornScript source;
        auto *group = AddAction<TTreeTestRefGroup>(source, source, "Group");
        AddAction<TRunTestLog>(source, *group, "Log1");
        auto *user = AddAction<TTreeTestRef>(source, *group, "User");
        group->Target = QStringLiteral("Log1");
        user->Target = QStringLiteral("Log1");
        // Taken once and pasted twice below, so the second paste starts from the original names
        // Log1 and User, not from the renamed ones.
        const QString text = ActionComponentText(group);

        t.Select("A");
        auto *pasted = qobject_cast<TTreeTestRefGroup *>(t.controller.Paste(text));
        QVERIFY(pasted);
        // Each nested action finds its own name taken once it is in.
        QCOMPARE(t.Text(), QStringLiteral("A,Group(Log2,User1),B"));
        QCOMPARE(pasted->Target, QStringLiteral("Log2"));
        QCOMPARE(qobject_cast<TTreeTestRef *>(t.A("User1"))->Target, QStringLiteral("Log2"));
        for (TJuxScriptAction *action : t.controller.ActionsInTreeOrder())
            QCOMPARE(action->GetProject(), &t.script);

        // Inside a container the paste follows the selected child.
        t.Select("Log2");
        // Group is taken by now and becomes Group1. Log1 counts past Log2 to Log3, and User past
        // User1 to User2. The new group lands directly after Log2, inside the first one.
        QVERIFY(t.controller.Paste(text));
        QCOMPARE(t.Text(), QStringLiteral("A,Group(Log2,Group1(Log3,User2),User1),B"));
    }

    // All renames of one paste must be applied together. The rows are chosen so that replacing
    // names one after another would give a different expression.
    void pastedReferencesFollowTheRenamingInOnePass_data()
    {
        // The pasted group holds expressions, written "Name=expression".
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QStringList>("expressions");
        // A nested action finds its own name taken and is always renamed.
        QTest::newRow("the group's name is free")
            << "Other" << "Calc" << QStringList{"Use=Calc.Total + Use.Value"}
            << "Other,Calc(Use1)" << QStringList{"Use1=Calc.Total + Use1.Value"};
        QTest::newRow("a child follows its renamed sibling")
            << "Part" << "Sum" << QStringList{"Part=2", "Use=Part.Value * 2"}
            << "Part,Sum(Part1,Use1)" << QStringList{"Part1=2", "Use1=Part1.Value * 2"};
        // Calc becomes Calc1 and the child Calc1 becomes Calc2. Replacing in turn would carry
        // Calc.Total on to Calc2.Total, a reference to the child itself, where Calc1.Total is
        // right.
        QTest::newRow("a renamed name is not renamed again")
            << "Calc" << "Calc" << QStringList{"Calc1=Calc.Total + 1"} << "Calc,Calc1(Calc2)"
            << QStringList{"Calc2=Calc1.Total + 1"};
        // Calc1 becomes Calc2 and Calc2 becomes Calc3. In turn, both names in the expression would
        // end as Calc3.
        QTest::newRow("two names that shift by one")
            << "Calc1" << "Calc1" << QStringList{"Calc2=Calc1.Total + Calc2.Value"}
            << "Calc1,Calc2(Calc3)" << QStringList{"Calc3=Calc2.Total + Calc3.Value"};
        // Rate is not part of the pasted group, so the reference goes on meaning the script's own
        // Rate, while Calc means the pasted group and follows it to Calc1.
        QTest::newRow("the script's own actions keep their references")
            << "Calc,Rate" << "Calc" << QStringList{"Calc1=Rate.Value * Calc.Total"}
            << "Calc,Rate,Calc1(Calc2)" << QStringList{"Calc2=Rate.Value * Calc1.Total"};
    }

    void pastedReferencesFollowTheRenamingInOnePass()
    {
        QFETCH(QString, script);
        QFETCH(QString, group);
        QFETCH(QStringList, children);
        QFETCH(QString, tree);
        QFETCH(QStringList, expressions);
        // Paste creates actions from the class names in the text, so the group and expression
        // classes have to be known before it is called.
        RegisterActionClasses();
        TreeBed t;
        t.Build(script);
        TJuxtornScript source;
        auto *pastedGroup = AddAction<TGroupAction>(source, source, group);
        for (const QString &child : std::as_const(children)) {
            auto *expression = AddAction<TExpressionAction>(source, *pastedGroup,
                                                            child.section(u'=', 0, 0));
            // Takes everything after the first "=", so an expression may contain further equals
            // signs.
            expression->Expression = child.section(u'=', 1);
        }
        QVERIFY(t.controller.Paste(ActionComponentText(pastedGroup)));
        QCOMPARE(t.Text(), tree);
        for (const QString &expected : std::as_const(expressions)) {
            auto *action = qobject_cast<TExpressionAction *>(t.A(expected.section(u'=', 0, 0)));
            QVERIFY(action);
            QCOMPARE(action->Expression, expected.section(u'=', 1));
        }
    }

    // The pointer is written as a name in the text and looked up among the actions of the
    // receiving script. A name that is not found leaves the pointer null, and the paste still
    // succeeds.
    void pastedReferencesResolveInTheScript_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("by name") << "Target" << "Target";
        QTest::newRow("with the owner suffix") << "Target.Owner" << "Target";
        QTest::newRow("missing") << "Nowhere" << "";
    }

    void pastedReferencesResolveInTheScript()
    {
        QFETCH(QString, written);
        QFETCH(QString, resolved);
        TreeBed t;
        t.Build("A,Target");
        const QString text = QStringLiteral("object P: TTreeTestPointer\r\n  Other = %1\r\nend")
                                 .arg(written);
        auto *pasted = qobject_cast<TTreeTestPointer *>(t.controller.Paste(text));
        QVERIFY(pasted);
        QCOMPARE(pasted->Other ? pasted->Other->objectName() : QString(), resolved);
    }

    // Two rows go beyond plain junk: TJuxtornScript is a class that is not an action, and the
    // broken text ends inside a string with no closing "end".
    void pasteOfOtherTextDoesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain text") << QStringLiteral("hello world");
        QTest::newRow("unknown class") << QStringLiteral("object X: TNoSuchAction\r\nend");
        QTest::newRow("not an action") << QStringLiteral("object X: TJuxtornScript\r\nend");
        QTest::newRow("broken") << QStringLiteral("object X: TRunTestLog\r\n  Text = 'a");
    }

    void pasteOfOtherTextDoesNothing()
    {
        QFETCH(QString, text);
        TreeBed t;
        t.Build("A");
        QVERIFY(!t.controller.Paste(text));
        QCOMPARE(t.Text(), QStringLiteral("A"));
        QVERIFY(!t.script.Changed);
        // The user may paste whatever the clipboard holds, so a refusal must stay silent as well
        // as leave the script unchanged.
        QVERIFY(t.bed.notifier->Messages().isEmpty());
    }

    void copyAndCut()
    {
        TreeBed t;
        t.Build("A,G(B),C");
        t.Select("G");
        const QString copied = t.controller.CopyText();
        QVERIFY(copied.startsWith(QStringLiteral("object G: TRunTestGroup")));
        QCOMPARE(copied, ActionComponentText(t.A("G")));
        QCOMPARE(t.Text(), QStringLiteral("A,G(B),C"));
        // Bookmark 2 sits on G and 3 on its child B, so the cut below must clear the bookmarks of
        // the whole subtree and not just of the cut action.
        t.controller.ToggleBookmark(2);
        t.Select("B");
        t.controller.ToggleBookmark(3);
        t.Select("G");
        QCOMPARE(t.controller.Cut(), copied);
        QCOMPARE(t.Text(), QStringLiteral("A,C"));
        QVERIFY(!t.controller.Bookmark(2));
        QVERIFY(!t.controller.Bookmark(3));
        // Unlike DeleteSelected, Cut asks nothing.
        QVERIFY(t.bed.notifier->Messages().isEmpty());
        // The cut action comes back under its own name.
        t.Select("A");
        QVERIFY(t.controller.Paste(copied));
        // G's name is free again and is kept, while the nested B is renamed to B1, as in the other
        // container pastes.
        QCOMPARE(t.Text(), QStringLiteral("A,G(B1),C"));
    }

    void deleteAsksAndListsTheUsers()
    {
        TreeBed t;
        t.Build("A,G(B),C");
        // User1 is created first but stands after G in the tree, so the message, which lists User1
        // before User2, follows the order of creation and not that of the tree.
        auto *user1 = AddAction<TTreeTestRef>(t.script, t.script, "User1");
        auto *user2 = AddAction<TTreeTestRef>(t.script, *t.A("G"), "User2");
        user1->Target = user2->Target = QStringLiteral("C");
        // The two users were added behind the model, so the tree has to take in the script again.
        t.controller.SetScript(&t.script);

        t.Select("C");
        // The answer must be queued before the call, because the question comes up inside
        // DeleteSelected.
        t.bed.notifier->QueueAnswer(mrNo);
        QVERIFY(!t.controller.DeleteSelected());
        QCOMPARE(t.bed.MessageTexts().last(),
                 QStringLiteral("Action C is used in:\r\nUser1\r\nUser2\r\nDelete anyway?"));
        QVERIFY(t.A("C"));

        t.bed.notifier->QueueAnswer(mrYes);
        QVERIFY(t.controller.DeleteSelected());
        QCOMPARE(t.Text(), QStringLiteral("A,G(B,User2),User1"));
        // The next sibling takes the selection.
        QCOMPARE(t.controller.Selected(), t.A("User1"));
    }

    // After a deletion the next sibling is selected, else the previous one, else the parent, and
    // nothing when the script is empty.
    void deleteSelectsTheNeighbourOrTheParent_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("selected");
        QTest::newRow("next sibling") << "G(B,C),H(D)" << "B" << "C";
        QTest::newRow("previous sibling") << "G(B,C),H(D)" << "C" << "B";
        QTest::newRow("parent") << "G(B,C),H(D)" << "D" << "H";
        QTest::newRow("with its subtree") << "G(B,C),H(D)" << "G" << "H";
        QTest::newRow("nothing left") << "Z" << "Z" << "";
    }

    void deleteSelectsTheNeighbourOrTheParent()
    {
        QFETCH(QString, tree);
        QFETCH(QString, deleted);
        QFETCH(QString, selected);
        TreeBed t;
        t.Build(tree);
        t.Select(deleted);
        t.bed.notifier->QueueAnswer(mrYes);
        QVERIFY(t.controller.DeleteSelected());
        QCOMPARE(t.bed.MessageTexts().last(), QStringLiteral("Delete action %1?").arg(deleted));
        QVERIFY(!t.A(deleted));
        QCOMPARE(t.controller.Selected() ? t.controller.Selected()->objectName() : QString(),
                 selected);
    }

    // The search runs in tree order, here Alpha, G, Beta, alphabet, Gamma, User, starting after
    // the selection and wrapping round. Each hit becomes the selection, so every step below
    // depends on the one before it.
    void findNext()
    {
        TreeBed t;
        t.Build("Alpha,G(Beta,alphabet),Gamma");
        auto *user = AddAction<TTreeTestRef>(t.script, t.script, "User");
        user->Target = QStringLiteral("Gamma");
        t.controller.SetScript(&t.script);
        ActionTreeController &c = t.controller;
        const auto find = [&](const QString &text, bool whereUsed = false) {
            TJuxScriptAction *found = c.FindNext(text, whereUsed);
            return found ? found->objectName() : QString();
        };
        // Without a selection the first action is tested first.
        QCOMPARE(find("alpha"), QStringLiteral("Alpha"));
        // A matching selection moves on, collapsed nodes included.
        QCOMPARE(find("ALPHA"), QStringLiteral("alphabet"));
        // After the last match it starts over.
        QCOMPARE(find("alpha"), QStringLiteral("Alpha"));
        // The selection itself is tested last.
        QCOMPARE(find("Alpha"), QStringLiteral("alphabet"));
        // User also holds "Gamma" in its Target, yet the repeated search does not stop there:
        // settings count just in the where-used search.
        QCOMPARE(find("gamma"), QStringLiteral("Gamma"));
        // The only match, selected, is not found again: the selection stays.
        QCOMPARE(find("gamma"), QString());
        QCOMPARE(c.Selected(), t.A("Gamma"));
        // Where used: the action that refers to it.
        QCOMPARE(find("gamma", true), QStringLiteral("User"));
        // The kind's caption matches too.
        t.Select("Alpha");
        QCOMPARE(find("tree reference"), QStringLiteral("User"));
        QCOMPARE(find(""), QString());
        QCOMPARE(find("nothing"), QString());
        // An empty text or one without a match leaves the selection on the last hit.
        QCOMPARE(c.Selected(), t.A("User"));
    }

    // A node can hold several bookmarks, but a number belongs to one node at a time. Toggling a
    // number clears it when the selected node already has it and otherwise moves it there.
    void bookmarks()
    {
        TreeBed t;
        t.Build("A,B,C");
        ActionTreeController &c = t.controller;
        c.ToggleBookmark(1); // nothing selected
        QVERIFY(!c.Bookmark(1));
        t.Select("B");
        c.ToggleBookmark(3);
        c.ToggleBookmark(5);
        QCOMPARE(c.BookmarksOf(t.A("B")), QList<int>({3, 5}));
        // The gutter cell must report the same numbers as the controller, since a view reads them
        // through this role.
        QCOMPARE(c.Model()->data(c.Model()->IndexOf(t.A("B"), ActionTreeModel::ColGutter),
                                 ActionTreeModel::BookmarksRole)
                     .value<QList<int>>(),
                 QList<int>({3, 5}));
        t.Select("A");
        QVERIFY(c.GotoBookmark(3));
        QCOMPARE(c.Selected(), t.A("B"));
        // Toggling 3 twice on the same node clears it; going there does nothing.
        c.ToggleBookmark(3);
        QVERIFY(!c.Bookmark(3));
        t.Select("C");
        QVERIFY(!c.GotoBookmark(3));
        QCOMPARE(c.Selected(), t.A("C"));
        // Setting it on another node moves it there.
        c.ToggleBookmark(5);
        QCOMPARE(c.Bookmark(5), t.A("C"));
        QVERIFY(c.BookmarksOf(t.A("B")).isEmpty());
        // Numbers without a bookmark, 0 and 10 included, are answered with false.
        QVERIFY(!c.GotoBookmark(0));
        QVERIFY(!c.GotoBookmark(10));
        // A new script clears them.
        c.SetScript(&t.script);
        // Setting the script clears the bookmarks even when it is the same script again.
        QVERIFY(!c.Bookmark(5));
    }

    // The jump list holds names, newest first. Back and Forward move a position within it, and a
    // new recorded selection goes to the front.
    void backAndForward()
    {
        TreeBed t;
        t.Build("A,B,C,D");
        ActionTreeController &c = t.controller;
        for (const QString name : {"A", "B", "C"})
            t.Select(name);
        QCOMPARE(t.jumps.Names(), QStringList({"C", "B", "A"}));
        QVERIFY(c.Back());
        QCOMPARE(c.Selected(), t.A("B"));
        QVERIFY(c.Back());
        QCOMPARE(c.Selected(), t.A("A"));
        // The end of the list stays there.
        QVERIFY(c.Back());
        QCOMPARE(c.Selected(), t.A("A"));
        QVERIFY(c.Forward());
        QCOMPARE(c.Selected(), t.A("B"));
        QVERIFY(c.Forward());
        QCOMPARE(c.Selected(), t.A("C"));
        // The two ends differ: Back on the oldest entry returns true and stays, while Forward on
        // the newest returns false.
        QVERIFY(!c.Forward());
        // Navigating records nothing.
        QCOMPARE(t.jumps.Names(), QStringList({"C", "B", "A"}));

        // Names of actions that are gone drop out on the way.
        t.Select("D");
        // Selecting with false leaves the list alone, so A and C are not recorded here.
        t.controller.Select(t.A("A"), false);
        t.bed.notifier->QueueAnswer(mrYes);
        t.controller.Select(t.A("C"), false);
        QVERIFY(c.DeleteSelected()); // selects D, recorded
        // Selecting D gave the first D, and deleting C selected its next sibling D and recorded it
        // again. C's own entry stays until Back reaches it.
        QCOMPARE(t.jumps.Names(), QStringList({"D", "D", "C", "B", "A"}));
        QVERIFY(c.Back());
        QCOMPARE(c.Selected(), t.A("D"));
        QVERIFY(c.Back());
        QCOMPARE(c.Selected(), t.A("B"));
        // The first Back reached the older D. The second met C, found no such action, dropped the
        // entry and went on to B.
        QCOMPARE(t.jumps.Names(), QStringList({"D", "D", "B", "A"}));

        QVERIFY(c.GoToAction("a", true));
        // The name is recorded as typed, "a", although the action found is A.
        QCOMPARE(t.jumps.Names().first(), QStringLiteral("a"));
        QVERIFY(!c.GoToAction("nowhere", true));
    }

    // Late is created before Early and comes first in the result. SetScript is not called after
    // the two are added, so the answer has to come from the script itself. The lower case "a" in
    // Target counts as a use of A.
    void referencesFollowTheScriptsComponentOrder()
    {
        TreeBed t;
        t.Build("A,G(B)");
        auto *late = AddAction<TTreeTestRef>(t.script, *t.A("G"), "Late");
        auto *early = AddAction<TTreeTestRef>(t.script, t.script, "Early");
        late->Target = early->Target = QStringLiteral("a");
        QCOMPARE(t.controller.ReferencesTo("A"), QStringList({"Late", "Early"}));
        QVERIFY(t.controller.ReferencesTo("B").isEmpty());
    }

    void cellsShowTheAction()
    {
        TreeBed t;
        t.Build("A");
        TJuxScriptAction *a = t.A("A");
        ActionTreeModel *model = t.controller.Model();
        // Looks up the index on each call, so a cell is read from the model's current state and
        // not from a stored index.
        const auto cell = [&](int column, int role) {
            return model->data(model->IndexOf(a, column), role);
        };
        QCOMPARE(cell(ActionTreeModel::ColName, Qt::DisplayRole).toString(), QStringLiteral("A"));
        a->SetDescription(QStringLiteral("first step"));
        QCOMPARE(cell(ActionTreeModel::ColName, Qt::DisplayRole).toString(),
                 QStringLiteral("A - first step"));
        a->SetComment({QStringLiteral("why"), QStringLiteral("and how")});
        // The lines of the comment are joined with a line feed to form one tooltip.
        QCOMPARE(cell(ActionTreeModel::ColName, Qt::ToolTipRole).toString(),
                 QStringLiteral("why\nand how"));
        QVERIFY(cell(ActionTreeModel::ColStatus, Qt::ToolTipRole).isNull());
        a->Errors = {QStringLiteral("  Text is missing  ")};
        // Error texts are trimmed for the tooltip; without errors the cell has none.
        QCOMPARE(cell(ActionTreeModel::ColStatus, Qt::ToolTipRole).toString(),
                 QStringLiteral("Text is missing"));
        QCOMPARE(cell(ActionTreeModel::ColName, Qt::SizeHintRole).toSize().height(), 22);
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Name"));
        QVERIFY(model->headerData(4, Qt::Horizontal, Qt::DisplayRole).isNull());

        // A new action is enabled, so a single toggle disables it.
        t.controller.ToggleEnabled(a);
        QVERIFY(!a->Enabled());
        QVERIFY(!cell(ActionTreeModel::ColEnabled, ActionTreeModel::EnabledRole).toBool());
        t.controller.ToggleBreakPoint(a);
        QVERIFY(a->BreakPoint());
        QVERIFY(t.script.Changed);
    }

    // An invalid QColor() means the cell sets no colour of its own. A result of not run differs
    // from break and abort in that it asks for a white fill.
    void executeCellLooks_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("font");
        QTest::addColumn<QString>("word");
        QTest::newRow("success") << int(esSuccess) << QColor(0, 0x80, 0) << QColor(Qt::white)
                                 << "Success";
        QTest::newRow("error") << int(esException) << QColor(0xFF, 0, 0) << QColor(Qt::white)
                               << "Error";
        QTest::newRow("not run") << int(esNone) << QColor(Qt::white) << QColor() << "";
        QTest::newRow("skipped") << int(esSkipped) << QColor(0xC0, 0xC0, 0xC0)
                                 << QColor(Qt::white) << "Skipped";
        QTest::newRow("break") << int(esBreak) << QColor() << QColor() << "";
        QTest::newRow("abort") << int(esAbort) << QColor() << QColor() << "";
    }

    void executeCellLooks()
    {
        QFETCH(int, result);
        QFETCH(QColor, fill);
        QFETCH(QColor, font);
        QFETCH(QString, word);
        // The look is computed from the action alone, so a bare script is enough and no controller
        // or model is built.
        TJuxtornScript script;
        auto *action = AddAction<TRunTestLog>(script, script, "A");
        action->SetExecuteResult(TExecuteStatus(result));
        const ExecuteCellLook look = ExecuteCellLook::Of(action, false);
        QCOMPARE(look.Fill, fill);
        QCOMPARE(look.Font, font);
        QCOMPARE(look.Word, word);
    }
};

// The Q_OBJECT classes are defined in this .cpp and not in a header, so the code moc generates for
// them has to be included here, after their definitions.
QTEST_MAIN(TestActionTreeController)
#include "test_ActionTreeController.moc"
