#include "core/script/ScriptDebug.h"
#include "core/support/CoreTexts.h"
#include "designer/CallStackView.h"
#include "designer/DebugInfoView.h"
#include "designer/DebugValueText.h"
#include "designer/DesignerCookies.h"
#include "designer/DesignerInfoTabs.h"
#include "designer/TWatchValueForm.h"
#include "designer/WatchesView.h"

#include "tests/designer/DebuggerTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <thread>

namespace {

DesignerInfoTabs *tabs(TMainDesignerForm &form)
{
    return form.findChild<DesignerInfoTabs *>("InfoTabs");
}

QStringList callStack(TMainDesignerForm &form)
{
    return tabs(form)->CallStack()->Lines();
}

// A, B and C log their names; A holds a breakpoint.
void threeLogs(TJuxtornScript &script)
{
    for (const char *name : {"A", "B", "C"}) {
        auto *log = AddAction<TRunTestLog>(script, script, name);
        log->Text = QStringLiteral("at ") + name;
    }
    script.ActionByName("A")->SetBreakPoint(true);
}

// The actions that ran, as the call stack shows them.
QStringList ranActions(TMainDesignerForm &form)
{
    QStringList ran;
    for (const QString &line : callStack(form)) {
        const qsizetype at = line.indexOf(QStringLiteral(": at "));
        if (at > 0)
            ran.append(line.mid(at + 5));
    }
    return ran;
}

} // namespace

class TestDebugger : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { BreakpointsEnabled = true; }

    void stepsThroughARunAndKeepsTheCallStack()
    {
        DebuggerTestBed t(threeLogs);
        TMainDesignerForm &form = *t.form;
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("A"));
        // The breakpoint shows the watches and selects the paused action.
        QCOMPARE(tabs(form)->Current(), InfoTab::Watches);
        QCOMPARE(form.SelectedAction()->objectName(), QString("A"));
        QVERIFY(form.Command(DesignerCommandId::Stop)->isEnabled());
        QVERIFY(!form.Command(DesignerCommandId::NewAction)->isEnabled());
        QVERIFY(callStack(form).first().startsWith("[Started]  "));
        QVERIFY(!form.findChild<QWidget *>("EditPanel")->isVisibleTo(&form));

        t.Trigger(DesignerCommandId::StepOver);
        QVERIFY(t.WaitPausedAt("B"));
        t.Trigger(DesignerCommandId::SkipAction);
        QVERIFY(t.WaitPausedAt("C"));
        // Run while paused goes on without clearing the call stack.
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
        QCOMPARE(ranActions(form), QStringList({"A", "C"}));
        QVERIFY(callStack(form).last().startsWith("[Finished] "));
        QCOMPARE(t.Script().ActionByName("B")->ExecuteResult(), esSkipped);
        QVERIFY(callStack(form).filter("[Started]").size() == 1);
        QCOMPARE(tabs(form)->Current(), InfoTab::CallStack);
        QVERIFY(!form.Command(DesignerCommandId::Stop)->isEnabled());
        // The editor panel hidden at the start is back.
        QVERIFY(form.findChild<QWidget *>("EditPanel")->isVisibleTo(&form));
    }

    void traceIntoStopsAtTheFirstChild()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            auto *group = AddAction<TRunTestGroup>(script, script, "G");
            group->SetBreakPoint(true);
            AddAction<TRunTestLog>(script, *group, "Inner")->Text = "at Inner";
            AddAction<TRunTestLog>(script, script, "After")->Text = "at After";
        });
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("G"));
        t.Trigger(DesignerCommandId::TraceInto);
        QVERIFY(t.WaitPausedAt("Inner"));
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
        QCOMPARE(ranActions(*t.form), QStringList({"Inner", "After"}));
    }

    void stopWhilePausedEndsTheRunStoppedByUser()
    {
        DebuggerTestBed t(threeLogs);
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("A"));
        t.Trigger(DesignerCommandId::Stop);
        QVERIFY(t.WaitIdle());
        QCOMPARE(t.Script().Status(), esBreak);
        QVERIFY(t.form->Debugger().StoppedByUser());
        QCOMPARE(callStack(*t.form).filter(CoreTexts::StoppedByUser).size(), 1);
        QVERIFY(ranActions(*t.form).isEmpty());
    }

    void stopWhileRunningEndsAtTheNextCancelCheck()
    {
        TRunTestSleep::Reset();
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestSleep>(script, script, "Sleep");
            AddAction<TRunTestLog>(script, script, "After")->Text = "at After";
        });
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(WaitWithEvents([&] { return t.Script().RunningAction() != nullptr; }));
        // Run while running without a pause does nothing.
        t.Trigger(DesignerCommandId::Run);
        QCOMPARE(callStack(*t.form).filter("[Started]").size(), 1);
        t.Trigger(DesignerCommandId::Stop);
        QVERIFY(t.WaitIdle());
        QVERIFY(TRunTestSleep::SawCancel());
        QVERIFY(ranActions(*t.form).isEmpty());
    }

    void theBreakpointSwitchHoldsEvenWhileStepping()
    {
        TRunTestSleep::Reset();
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestSleep>(script, script, "Sleep");
            auto *held = AddAction<TRunTestLog>(script, script, "Held");
            held->Text = "at Held";
            held->SetBreakPoint(true);
        });
        // Off: nothing pauses.
        t.Trigger(DesignerCommandId::Breakpoints);
        QVERIFY(!t.form->Command(DesignerCommandId::Breakpoints)->isChecked());
        TRunTestSleep::Open();
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
        QCOMPARE(ranActions(*t.form), QStringList({"Held"}));

        // Turned on during a run: the next action with a breakpoint pauses.
        TRunTestSleep::Reset();
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(WaitWithEvents([&] { return t.Script().RunningAction() != nullptr; }));
        t.Trigger(DesignerCommandId::Breakpoints);
        QVERIFY(t.form->Command(DesignerCommandId::Breakpoints)->isChecked());
        TRunTestSleep::Open();
        QVERIFY(t.WaitPausedAt("Held"));
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
    }

    void callStackLinesAreTheLogLines()
    {
        DesignerTestBed bed;
        CallStackView view;
        view.AddMessage(mtActionExecuted, "A: one\r\ntwo", false, 12);
        view.AddMessage(mtActionError, "B: bad", true, 7);
        view.AddMessage(mtFinished, "12:00:00 Success", true, 7);
        QCOMPARE(view.Lines(), QStringList({"[Success]  A: one two", "[Error]           7ms B: bad",
                                            "[Finished] 12:00:00 Success"}));
        // Saved as a text file; a name without an extension gets ".txt".
        bed.dialogs->NextAnswer = bed.folder.path() + "/stack";
        view.SaveToFile();
        QCOMPARE(ReadBytes(bed.folder.path() + "/stack.txt"),
                 QByteArray("[Success]  A: one two\r\n[Error]           7ms B: bad\r\n"
                            "[Finished] 12:00:00 Success\r\n"));
    }

    void valuesAreCutAfterFiveHundredCharacters()
    {
        const struct {
            int length;
            int shown;
            bool cut;
        } cases[] = {{0, 0, false}, {500, 500, false}, {501, 500, true}, {2000, 500, true}};
        for (const auto &c : cases) {
            const QString value(c.length, u'x');
            const QString shown = DebugValueText::Shortened(value);
            QCOMPARE(shown, value.left(c.shown) + (c.cut ? QString("...") : QString()));
        }
    }

    void debugInfoShowsThePausedActionsVariables()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            auto *value = AddAction<TRunTestValue>(script, script, "V");
            value->Expression = QStringLiteral("'abc'");
            auto *next = AddAction<TRunTestLog>(script, script, "Next");
            next->SetBreakPoint(true);
            next->SetComment({"Logs the end"});
        });
        TMainDesignerForm &form = *t.form;
        // Not paused: the selected action's comment.
        form.GoToAction("Next", false);
        form.Command(DesignerCommandId::DebugInfo)->trigger();
        QCOMPARE(tabs(form)->DebugInfo()->toPlainText(), QString("Logs the end"));

        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("Next"));
        form.SetSelectedAction(t.Script().ActionByName("V"));
        form.Command(DesignerCommandId::DebugInfo)->trigger();
        QCOMPARE(tabs(form)->DebugInfo()->toPlainText(), QString("Variables:\nV.Value=abc\nV.Text="));
        QCOMPARE(tabs(form)->Current(), InfoTab::DebugInfo);
        // The caret on a name offers the jump to its action.
        QTextCursor cursor = tabs(form)->DebugInfo()->textCursor();
        cursor.setPosition(12);
        tabs(form)->DebugInfo()->setTextCursor(cursor);
        QCOMPARE(tabs(form)->DebugInfo()->GotoName(), QString("V"));
        std::unique_ptr<QMenu> popup(tabs(form)->DebugInfo()->CreatePopup());
        QCOMPARE(popup->actions().size(), 1);
        QCOMPARE(popup->actions().first()->text(), QString("Jump to V"));
        // An action without variables or lines: the watches when there are any.
        form.SetSelectedAction(t.Script().ActionByName("Next"));
        form.ShowDebugInfo();
        QCOMPARE(tabs(form)->DebugInfo()->toPlainText(), QString());
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
    }

    void watchesShowValuesWhilePausedAndChangeTheScript()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestValue>(script, script, "V")->Expression = QStringLiteral("'seen'");
            AddAction<TRunTestLog>(script, script, "Stop")->SetBreakPoint(true);
            script.Watches = {"V.Value", "Nowhere.Value"};
        });
        TMainDesignerForm &form = *t.form;
        WatchesView *watches = tabs(form)->Watches();
        QCOMPARE(watches->topLevelItemCount(), 2);
        QCOMPARE(watches->topLevelItem(0)->text(1), QString()); // not running

        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("Stop"));
        QCOMPARE(watches->topLevelItem(0)->text(1), QString("seen"));
        QCOMPARE(watches->topLevelItem(1)->text(1), CoreTexts::ActionNotFound.arg("Nowhere"));

        watches->setCurrentItem(watches->topLevelItem(0));
        watches->CopyValue();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("seen"));
        WhenModalShows([](QWidget *modal) {
            auto *form = qobject_cast<TWatchValueForm *>(modal);
            QVERIFY(form);
            QCOMPARE(form->ValueText(), QString("seen"));
            form->close();
        });
        watches->ShowValue();

        watches->ChooseVariable = [] { return QString("V.Text"); };
        watches->AddWatch();
        QCOMPARE(t.Script().Watches, QStringList({"V.Value", "Nowhere.Value", "V.Text"}));
        QVERIFY(t.Script().Changed);
        // Deleting selects the next watch, else the one before.
        watches->setCurrentItem(watches->topLevelItem(1));
        watches->DeleteWatch();
        QCOMPARE(t.Script().Watches, QStringList({"V.Value", "V.Text"}));
        QCOMPARE(watches->currentItem()->text(0), QString("V.Text"));
        watches->DeleteWatch();
        QCOMPARE(watches->currentItem()->text(0), QString("V.Value"));
        t.Script().Changed = false;
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
        QCOMPARE(watches->topLevelItem(0)->text(1), QString()); // not running
    }

    void designTimeValuesGoBackToTheRunThread()
    {
        DebuggerTestBed t(threeLogs);
        TMainDesignerForm &form = *t.form;
        QStringList offered;
        QStringList answers = {"first", "", "second"};
        form.Debugger().AskUser = [&](const QString &, const QString &, QString &value) {
            offered.append(value);
            const QString answer = answers.takeFirst();
            if (answer.isEmpty())
                return false; // cancelled
            value = answer;
            return true;
        };
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("A"));
        QStringList results;
        for (int i = 0; i < 3; ++i) {
            // As an action asks on its run thread.
            Variant result(QStringLiteral("computed"));
            bool done = false;
            std::thread asking([&] {
                t.Script().OnGetDesignTimeVariableValue("Http", "Body", result);
                done = true;
            });
            QVERIFY(WaitWithEvents([&] { return done; }));
            asking.join();
            results.append(result.toText());
        }
        QCOMPARE(results, QStringList({"first", "computed", "second"}));
        QCOMPARE(offered, QStringList({"", "first", "first"}));
        QCOMPARE(form.Debugger().DesignTimeValue("HTTP.body"), QString("second"));
        t.Trigger(DesignerCommandId::Stop);
        QVERIFY(t.WaitIdle());
    }

    void checkForErrorsListsTheFailuresAndJumps()
    {
        DebuggerTestBed t([](TJuxtornScript &script) {
            AddAction<TRunTestLog>(script, script, "Fine");
            AddAction<TRunTestStop>(script, script, "Broken");
        });
        TMainDesignerForm &form = *t.form;
        t.Trigger(DesignerCommandId::CheckForErrors);
        QListWidget *messages = tabs(form)->Messages();
        QCOMPARE(messages->count(), 1);
        QVERIFY(messages->item(0)->text().startsWith("[Broken]: "));
        QCOMPARE(tabs(form)->Current(), InfoTab::Messages);
        form.GoToAction("Fine", false);
        messages->setCurrentRow(0);
        emit messages->itemDoubleClicked(messages->item(0));
        QCOMPARE(form.SelectedAction()->objectName(), QString("Broken"));
    }

    void runEventsTouchTheWindowOnItsThreadOnly()
    {
        // UpdateCommands and the node repaint assert that they run on the
        // window's thread: a run of many actions with a loop, an error and
        // a breakpoint reaches all of them from its own thread.
        DebuggerTestBed t([](TJuxtornScript &script) {
            auto *loop = AddAction<TRunTestLoop>(script, script, "Loop");
            loop->Count = 20;
            AddAction<TRunTestLog>(script, *loop, "Inside")->Text = "at Inside";
            AddAction<TRunTestLog>(script, script, "Held")->SetBreakPoint(true);
            AddAction<TRunTestFail>(script, script, "Fail");
        });
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitPausedAt("Held"));
        t.Trigger(DesignerCommandId::Run);
        QVERIFY(t.WaitIdle());
        QCOMPARE(ranActions(*t.form).size(), 20);
        QVERIFY(callStack(*t.form).last().contains("Error at Fail"));
    }

    void cookiesLiveFromOneRunToTheNext()
    {
        DesignerCookies cookies;
        ICookieManager &manager = cookies;
        manager.SaveCookies({TCookie{"sid", "1", "example.org", "/", 0, false, false}});
        manager.SaveCookies({TCookie{"lang", "en", "example.org", "/", 0, false, false}});
        TCookieManager given;
        manager.LoadCookies(given);
        QCOMPARE(given.size(), qsizetype(2));
        DebuggerTestBed t(threeLogs);
        QVERIFY(t.Script().CookieManager == &t.form->Debugger().Cookies());
    }
};

QTEST_MAIN(TestDebugger)
#include "test_Debugger.moc"
