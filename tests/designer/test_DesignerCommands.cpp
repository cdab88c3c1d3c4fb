/*
 * Checks the designer's command table and the rules that enable its entries, without opening a
 * window. IsEnabled weighs a command's rule against a DesignerState, which one test derives from a
 * real script and its selected action and another fills in by hand. The move rules, the rules of
 * the run state and the commands that are always on are covered by separate tests. The remaining
 * tests check the order of the table, its unique names, and its texts and shortcuts.
 */
#include "designer/DesignerCommands.h"

#include "tests/support/ScriptTestActions.h"

#include <QSet>
#include <QTest>

// Lets the enum serve as a column of test data, which QTest stores by meta type.
Q_DECLARE_METATYPE(DesignerCommandId)

// The enabled state of every command for a script
//   Group (container) [ A, B ], C, Loop (container) [ D ]
// with one action selected, while idle.
class TestDesignerCommands : public QObject
{
    Q_OBJECT

private:
    // Gives the enabled moves in the fixed order Up, Down, Left, Right, so the expected lists must
    // keep that order too. Cutting the first six characters turns "acMoveUp" into "Up".
    static QStringList enabledMoves(const DesignerState &state)
    {
        using enum DesignerCommandId;
        QStringList names;
        for (const DesignerCommandId id : {MoveUp, MoveDown, MoveLeft, MoveRight}) {
            const DesignerCommand &command = DesignerCommandOf(id);
            if (IsEnabled(command.Rule, state))
                names.append(command.ObjectName.mid(6));
        }
        return names;
    }

private slots:
    void movesFollowTheSelectedActionsPlace_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("moves");
        // A has a next sibling but no previous one, and it sits inside a container it can leave,
        // hence Down and Left. Right is off because no container follows it in the group.
        QTest::newRow("first of a group") << "A" << QStringList({"Down", "Left"});
        QTest::newRow("last of a group") << "B" << QStringList({"Up", "Left"});
        QTest::newRow("top level, a container follows") << "C" << QStringList({"Up", "Down", "Right"});
        // The next sibling C is no container, but Loop comes later on the same level, and Right is
        // expected to be on.
        QTest::newRow("first top level, no container later") << "Group"
                                                              << QStringList({"Down", "Right"});
        QTest::newRow("only child of a loop") << "D" << QStringList({"Left"});
        // Group is a container too, but it stands before Loop, and only a later one turns Right
        // on.
        QTest::newRow("last top level") << "Loop" << QStringList({"Up"});
        QTest::newRow("nothing selected") << "" << QStringList();
    }

    void movesFollowTheSelectedActionsPlace()
    {
        QFETCH(QString, selected);
        QFETCH(QStringList, moves);
        TJuxtornScript script;
        // The second argument is the container that receives the action, the script itself for the
        // top level. The order of the calls gives the order of siblings that the expected moves
        // depend on.
        auto *group = AddAction<TRunTestGroup>(script, script, "Group");
        AddAction<TRunTestLog>(script, *group, "A");
        AddAction<TRunTestLog>(script, *group, "B");
        AddAction<TRunTestLog>(script, script, "C");
        auto *loop = AddAction<TRunTestLoop>(script, script, "Loop");
        AddAction<TRunTestLog>(script, *loop, "D");
        const DesignerState state = DesignerState::Of(&script, script.ActionByName(selected));
        QCOMPARE(enabledMoves(state), moves);
        // This flag describes the script and not the selection, so it must hold in the row with
        // nothing selected as well.
        QVERIFY(state.HasActions);
    }

    // The expected names stand in table order, because the test collects them by walking the
    // table. A command moved within the table therefore changes these lists.
    void rulesOfTheRunState_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hasActions");
        QTest::addColumn<QStringList>("enabled");
        // The commands whose state depends on these three.
        QTest::newRow("idle, empty script, nothing selected")
            << false << false << false << QStringList({"acNewAction", "acCut", "acPaste"});
        // Compared with the empty script, the selection adds editing and deleting, and the
        // presence of actions adds acRun. Cut and paste are on in both rows.
        QTest::newRow("idle with a selection")
            << false << true << true
            << QStringList({"acNewAction", "acEditAction", "acDeleteAction", "acCut", "acPaste",
                            "acRun"});
        QTest::newRow("running, nothing selected")
            << true << false << true << QStringList({"acRun", "acStop"});
        // A run turns off the commands that change the script's list of actions, while editing the
        // selected action stays possible. Stepping and skipping need both a run and a selection,
        // so they are missing from the row above.
        QTest::newRow("running with a selection")
            << true << true << true
            << QStringList({"acEditAction", "acRun", "acStop", "acStepOver", "acTraceInto",
                            "acSkipAction"});
    }

    void rulesOfTheRunState()
    {
        QFETCH(bool, running);
        QFETCH(bool, selected);
        QFETCH(bool, hasActions);
        QFETCH(QStringList, enabled);
        DesignerState state;
        state.Running = running;
        state.Selected = selected;
        state.HasActions = hasActions;
        // The same in each row, since the data varies only the three flags above.
        state.HasPreviousSibling = state.HasNextSibling = true;
        QStringList actual;
        for (const DesignerCommand &command : DesignerCommands()) {
            // The move rules are left out by their range in the enum. This works only while they
            // stay next to each other: a new rule placed between CanMoveUp and CanMoveRight would
            // be skipped here too.
            if (command.Rule == EnabledWhen::Always
                || (command.Rule >= EnabledWhen::CanMoveUp && command.Rule <= EnabledWhen::CanMoveRight))
                continue;
            if (IsEnabled(command.Rule, state))
                actual.append(command.ObjectName);
        }
        QCOMPARE(actual, enabled);
    }

    void alwaysEnabledCommands()
    {
        QStringList always;
        for (const DesignerCommand &command : DesignerCommands()) {
            if (command.Rule == EnabledWhen::Always)
                always.append(command.ObjectName);
        }
        // The whole list is compared, so a command that gains or loses this rule, or changes its
        // place in the table, must be updated here as well.
        QCOMPARE(always, QStringList({"acNew", "acOpen", "acSave", "acSaveAs", "acExit", "acCopy",
                                      "acSearch", "acViewActionProperties", "acProjectNotes",
                                      "acMessages", "acCallStack", "acWatches", "acDebugInfo",
                                      "acDatabases", "acOptions", "acCheckForErrors",
                                      "acBreakpoints", "acDebug", "acBack", "acForward",
                                      "acInfo"}));
    }

    // The number of an identifier is its index in the table, starting at 0, so a new command has
    // to go to the same place in both. Duplicate names collapse in the set, which makes its final
    // size the proof that each name is unique.
    void everyCommandSitsAtItsIdentifiersPlace()
    {
        QSet<QString> objectNames;
        for (int place = 0; place < DesignerCommandCount; ++place) {
            const DesignerCommand &command = DesignerCommands()[place];
            QCOMPARE(int(command.Id), place);
            QVERIFY(command.ObjectName.startsWith("ac"));
            objectNames.insert(command.ObjectName);
        }
        QCOMPARE(int(DesignerCommands().size()), DesignerCommandCount);
        QCOMPARE(int(objectNames.size()), DesignerCommandCount);
    }

    // The tool tip is the hint where there is one, otherwise the caption without its ampersand:
    // "Save &As..." becomes "Save As...", while "Move left" with the hint "Level up" shows "Level
    // up".
    void captionsAndShortcuts_data()
    {
        using enum DesignerCommandId;
        QTest::addColumn<DesignerCommandId>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("treeOnly");
        QTest::newRow("new") << New << "acNew" << "&New" << "" << "New" << "Ctrl+N" << false;
        QTest::newRow("save as") << SaveAs << "acSaveAs" << "Save &As..." << "" << "Save As..." << ""
                                 << false;
        QTest::newRow("new action") << NewAction << "acNewAction" << "New action"
                                    << "New action (Ins)" << "New action (Ins)" << "Ins" << true;
        QTest::newRow("move left") << MoveLeft << "acMoveLeft" << "Move left" << "Level up"
                                   << "Level up" << "Ctrl+Left" << false;
        QTest::newRow("paste") << Paste << "acPaste" << "Paste" << "Paste (Ctrl+V)"
                               << "Paste (Ctrl+V)" << "Ctrl+V" << true;
        QTest::newRow("notes") << ProjectNotes << "acProjectNotes" << "Project notes" << ""
                               << "Project notes" << "Ctrl+Alt+N" << false;
        QTest::newRow("stop") << Stop << "acStop" << "Stop" << "" << "Stop" << "Ctrl+F2" << false;
        QTest::newRow("step over") << StepOver << "acStepOver" << "Step over"
                                   << "Step over selected action" << "Step over selected action"
                                   << "F8" << false;
        QTest::newRow("about") << Info << "acInfo" << "About" << "" << "About" << "" << false;
    }

    void captionsAndShortcuts()
    {
        QFETCH(DesignerCommandId, id);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QString, toolTip);
        QFETCH(QString, shortcut);
        QFETCH(bool, treeOnly);
        const DesignerCommand &command = DesignerCommandOf(id);
        QCOMPARE(command.ObjectName, name);
        QCOMPARE(command.Caption, caption);
        QCOMPARE(command.Hint, hint);
        QCOMPARE(command.ToolTip(), toolTip);
        QCOMPARE(command.Shortcut, shortcut);
        QCOMPARE(command.TreeShortcut, treeOnly);
    }
};

QTEST_GUILESS_MAIN(TestDesignerCommands)
#include "test_DesignerCommands.moc"
