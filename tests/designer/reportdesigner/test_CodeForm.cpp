/*
 * Exercises the report designer's code window: completion, highlighting, breakpoints, stepping,
 * evaluating, inserting and the clipboard commands. CodeSession builds a report, a designer and a
 * shown window, and the tests then act through keys, clicks and actions and read the editor, the
 * window and the script engine. A debugged run starts with the preview action, which returns only
 * when the script has ended or was stopped, so whatever has to happen at a stop is handed to a
 * PauseDriver beforehand. The preview callback is shared by all reports, so a test that installs
 * one removes it again right after the run.
 */
#include "core/files/IniUtils.h"
#include "designer/reportdesigner/CodeCompletionPopup.h"
#include "designer/reportdesigner/CodeInsertChoice.h"
#include "designer/reportdesigner/ReportCodeCompletion.h"
#include "designer/reportdesigner/ReportCodeEdit.h"
#include "designer/reportdesigner/TCodeForm.h"
#include "designer/reportdesigner/TEvaluateForm.h"
#include "designer/reportdesigner/TExprEditorForm.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "platform/reportscript/ScriptEngine.h"
#include "report/TqzrDataset.h"
#include "report/TqzrMemDataset.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace {

// A report with a band Band1 holding the label Label1, a variable V1, a
// dataset Customers and a memory dataset Memory, in a shown designer window.
struct CodeSession
{
    // The page, the script and the variable are put into the report before the designer gets it,
    // and the form comes last because it is built on the designer. Without an argument the script
    // is empty, and the tests write into the editor themselves.
    explicit CodeSession(const QStringList &code = {})
    {
        report.SetPage(EventLayout(QString()));
        report.SetCode(code);
        report.Variables()->Add()->SetName(QStringLiteral("V1"));
        designer.SetReport(&report);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->show();
        // The keys of the tests go to the editor, as a user's would.
        QApplication::setActiveWindow(form.get());
        // The editor hands its focus on to its focus proxy, the widget that Keys() returns, so key
        // events must be sent to that widget and not to the editor itself.
        Editor()->setFocus();
    }

    // Called by the tests that need datasets, after the window already exists, so completion has
    // to find datasets that joined the report later. Each one gets its object name before it is
    // added, and that name is the one the script and the proposals use.
    void AddDatasets()
    {
        auto *customers = new TqzrDataset(&report);
        customers->setObjectName(QStringLiteral("Customers"));
        report.AddDataset(customers);
        auto *memory = new TqzrMemDataset(&report);
        memory->setObjectName(QStringLiteral("Memory"));
        report.AddDataset(memory);
    }

    TCodeForm *Code() const { return form->CodeForm(); }
    ReportCodeEdit *Editor() const { return form->CodeForm()->eCode; }
    // Where the editor takes its keys, as a user's would reach it.
    QWidget *Keys() const { return Editor()->focusProxy(); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // form goes before the designer it points to, and the designer before the report it was given.
    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
};

// The debugged script: Total is 0 before row 4, 5 after it, 6 after row 5
// and 12 at the end.
const QStringList DebuggedCode{"var",          "  Total: Integer;",       "begin",
                               "  Total := 5;", "  Total := Total + 1;", "  Total := Total * 2;",
                               "end."};

// A procedure called twice: rows 5 (its statement), 8 to 10 (the main
// block's).
const QStringList CallingCode{"var",        "  Total: Integer;", "procedure AddOne;", "begin",
                              "  Total := Total + 1;", "end;", "begin", "  Total := 5;",
                              "  AddOne;",  "  AddOne;",         "end."};

// Plays the part of the user while the report script waits at a stop: each
// time the engine is paused, the next step runs; a step that returns a
// failure text, or a pause with no step left, stops the run.
class PauseDriver : public QObject
{
public:
    using Step = std::function<QString()>;

    // Must exist before the run is started, since the call that starts it does not return while
    // the script is paused. The timer has an interval of 0, so it fires whenever the event loop
    // that runs during the pause has nothing else to do.
    PauseDriver(TCodeForm *code, ScriptEngine *engine, QList<Step> steps)
        : m_code(code)
        , m_engine(engine)
        , m_steps(std::move(steps))
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

    // A run that never pauses leaves failures empty as well, so an empty list alone does not prove
    // that the steps were run. Comparing stepsRun, or something the steps recorded, tells the two
    // cases apart.
    QStringList failures;
    int stepsRun = 0;

private:
    // Runs on each timer tick, including those before the script starts and after it ends, and
    // acts only when the engine is paused and no Run or Stop is waiting to be answered. Without
    // the test of Resume and Stopped, one pause could use up two steps.
    void tick()
    {
        // Run and Stop are answered by the next idle call; until then the
        // engine still counts as paused.
        if (m_engine->state() != ScriptEngine::State::Paused || m_code->Resume || m_code->Stopped)
            return;
        // An unexpected pause has to be ended here. Nobody else would resume the script, and the
        // preview call in the test would never return.
        if (stepsRun >= m_steps.size()) {
            failures.append(QStringLiteral("paused once more than expected"));
            m_code->acStop->trigger();
            return;
        }
        // stepsRun is the index of the next step and is raised before that step is called, so
        // afterwards it counts the steps begun, a failed one included.
        const QString failure = m_steps.at(stepsRun++)();
        // A failed step may already have triggered a command of its own, such as a step over. Stop
        // is triggered on top of it so that the run ends instead of going on to the next stop.
        if (!failure.isEmpty()) {
            failures.append(failure);
            m_code->acStop->trigger();
        }
    }

    // Neither pointer is owned. The tests declare the driver after the session, so it is destroyed
    // first and its timer cannot fire on a window that is gone.
    TCodeForm *m_code;
    ScriptEngine *m_engine;
    QList<Step> m_steps;
    QTimer m_timer;
};

// Turns a condition into the text form a step returns: empty when it holds, otherwise the sentence
// that should have been true. The results are added together with no separator, so two failures in
// one step read as one run of text, and the sum is empty only if every condition held.
QString Expect(bool holds, const QString &what)
{
    return holds ? QString() : what;
}

// Rows count from 1 as in the engine, while LineText counts from 0. The word must occur in the
// row, because indexOf gives -1 for a missing word and the selection would then begin one
// character before the row.
void SelectInRow(ReportCodeEdit *editor, int row, const QString &word)
{
    // Adds up the lines before the row, each with one more for its line break. For row 4 of
    // DebuggedCode that is 4 + 18 + 6 = 28, and Total stands 2 characters into the row, so the
    // selection starts at 30.
    int start = 0;
    for (int line = 0; line < row - 1; ++line)
        start += int(editor->LineText(line).size()) + 1;
    editor->SetSelection(start + int(editor->LineText(row - 1).indexOf(word)), int(word.size()));
}

// The point of a row in the margin, where a click toggles its breakpoint, in
// the coordinates of the widget that takes the click.
QPoint MarginPointOfRow(ReportCodeEdit *editor, int row, QWidget *&target)
{
    // The click has to go to the viewport of the scroll area that takes the editor's focus, so
    // that widget is handed back through target along with the point in its coordinates.
    target = static_cast<QAbstractScrollArea *>(editor->focusProxy())->viewport();
    // The height of a row is read from the caret's rectangle, so the caret visits the row for a
    // moment. It is put back afterwards, which lets a test see that the click itself moves the
    // caret.
    const int caret = editor->CaretRow();
    editor->MoveCaretToRow(row);
    const QRect rect = editor->CaretRect();
    editor->MoveCaretToRow(caret);
    return QPoint(5, target->mapFrom(editor, rect.center()).y());
}

} // namespace

// A test that needs the window makes the test bed before the session. The bed registers the report
// classes that the layout text names and puts its notifier and file dialogs in place, and being
// declared first it outlives the window.
class TestCodeForm : public QObject
{
    Q_OBJECT

private slots:
    // An empty class name marks the rows for which no proposal may be made. The other names are
    // written in capitals, the form under which the completion items are looked up, whatever the
    // case of the text typed.
    void theIdentifierBeforeADotProposesTheMembersOfItsClass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("className");
        QTest::newRow("label of the layout") << "Label1." << "TQZRLABEL";
        QTest::newRow("any letter case") << "x := label1." << "TQZRLABEL";
        QTest::newRow("band") << "Band1." << "TQZRBAND";
        QTest::newRow("page") << "qzrPage1." << "TQZRPAGE";
        QTest::newRow("printer") << "Printer." << "TQZPRINTER";
        QTest::newRow("PRINTER") << "PRINTER." << "TQZPRINTER";
        QTest::newRow("font") << "Label1.Font." << "TQZRFONT";
        QTest::newRow("report variable") << "V1." << "TQZRVARIABLE";
        QTest::newRow("dataset") << "Customers." << "TQZRDATASET";
        QTest::newRow("memory dataset") << "Memory." << "TQZRMEMDATASET";
        QTest::newRow("nothing known") << "Nothing." << "";
        QTest::newRow("no identifier") << "(." << "";
    }

    // The expected lines are taken from the completion's own item list of the class, so a member
    // added to a class needs no change here. The lookup and the check that the list is not empty
    // keep the last comparison from passing on two empty lists.
    void theIdentifierBeforeADotProposesTheMembersOfItsClass()
    {
        QFETCH(QString, text);
        QFETCH(QString, className);
        ReportDesignerTestBed bed;
        CodeSession session;
        session.AddDatasets();
        const ReportCodeCompletion &completion = session.Code()->Completion();
        const std::optional<QStringList> lines = completion.Lines(text, int(text.size()));
        // For an unknown name the result holds no list at all, which differs from a list without
        // entries.
        if (className.isEmpty()) {
            QVERIFY(!lines);
            return;
        }
        QVERIFY(lines);
        const TCompletionObject *members = completion.CompletionItems().Find(className);
        QVERIFY(members);
        QVERIFY(!members->Items.isEmpty());
        QCOMPARE(*lines, members->Items);
    }

    void elsewhereEveryNameOfTheReportIsProposed()
    {
        ReportDesignerTestBed bed;
        CodeSession session;
        session.AddDatasets();
        // The second argument is the caret's place in the text, here 5, just behind the blank of
        // "x := ". No dot stands before the caret, so the names of the report are proposed and not
        // the members of one class.
        const std::optional<QStringList> lines = session.Code()->Completion().Lines("x := ", 5);
        QVERIFY(lines);
        // The order is checked too: the page, its band and label, the variable, the datasets, and
        // the printer at the end. The memory dataset is listed with the same kind as the plain
        // one.
        QCOMPARE(*lines, (QStringList{"qzrPage1: TqzrPage", "Band1: TqzrBand", "Label1: TqzrLabel", "V1: Variable",
                                      "Customers: Dataset", "Memory: Dataset", "Printer: Printer"}));
    }

    // A member line is a declaration, a bar and a kind, while a component line has no bar and is
    // shown as it is. The inserted name ends at the first colon, bracket or bar: MMToPixH(mm:
    // Integer): Integer|function shows the function first and inserts MMToPixH.
    void proposalLinesShowTheKindFirstAndInsertTheBareName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("property") << "Caption: string|property" << "property Caption: string" << "Caption";
        QTest::newRow("function")
            << "MMToPixH(mm: Integer): Integer|function" << "function MMToPixH(mm: Integer): Integer" << "MMToPixH";
        QTest::newRow("procedure") << "NewPage|procedure" << "procedure NewPage" << "NewPage";
        QTest::newRow("component") << "Label1: TqzrLabel" << "Label1: TqzrLabel" << "Label1";
    }

    // Both functions work on the line alone, so this test needs neither a test bed nor a window.
    void proposalLinesShowTheKindFirstAndInsertTheBareName()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QFETCH(QString, inserted);
        QCOMPARE(ReportCodeCompletion::DisplayText(line), shown);
        QCOMPARE(ReportCodeCompletion::InsertedText(line), inserted);
    }

    void typingADotAfterALabelListsItsMembersAndEnterInsertsOnlyTheName()
    {
        ReportDesignerTestBed bed;
        CodeSession session;
        ReportCodeEdit *editor = session.Editor();
        CodeCompletionPopup *proposal = session.Code()->CompletionProposal();
        // Looked up before typing, so the popup is compared with the full member list and not with
        // one that the typing has already narrowed.
        const QStringList labelMembers = session.Code()->Completion().CompletionItems().Find("TQZRLABEL")->Items;

        QTest::keyClicks(session.Keys(), "Label1.");
        QVERIFY(proposal->isVisible());
        QCOMPARE(proposal->ShownLines(), labelMembers);
        QVERIFY(labelMembers.contains("Caption: String|property"));

        // The keys still go to the editor while the popup is open, and what is typed after the dot
        // narrows the list. The match ignores case: capt finds Caption.
        QTest::keyClicks(session.Keys(), "capt");
        QCOMPARE(proposal->ShownLines(), QStringList{"Caption: String|property"});
        QCOMPARE(proposal->item(0)->text(), QString("property Caption: String"));
        QTest::keyClick(session.Keys(), Qt::Key_Return);
        QVERIFY(!proposal->isVisible());
        // The name replaces the four letters typed after the dot, and the type and kind in the
        // line are left out. Enter was used up by the popup, so the text has no line break.
        QCOMPARE(editor->Text(), QString("Label1.Caption"));
        QVERIFY(session.designer.IsModified());
    }

    void theProposalOpensForThePrinterAndOnCtrlSpaceButNotForUnknownNames()
    {
        ReportDesignerTestBed bed;
        CodeSession session;
        ReportCodeEdit *editor = session.Editor();
        CodeCompletionPopup *proposal = session.Code()->CompletionProposal();

        QTest::keyClicks(session.Keys(), "Nothing.");
        QVERIFY(!proposal->isVisible());

        // The editor is emptied between the cases, so that each one starts without the text typed
        // for the case before.
        editor->SetText(QString());
        QTest::keyClicks(session.Keys(), "PRINTER.");
        QCOMPARE(proposal->ShownLines(), session.Code()->Completion().CompletionItems().Find("TQZPRINTER")->Items);
        // The first Esc closes the popup only. The second one reaches the editor with no popup
        // open, and that is the case in which the window must stay.
        QTest::keyClick(session.Keys(), Qt::Key_Escape);
        QVERIFY(!proposal->isVisible());
        // Esc in the docked editor leaves the code window open.
        QTest::keyClick(session.Keys(), Qt::Key_Escape);
        QVERIFY(session.Code()->isVisible());

        editor->SetText(QString());
        // On an empty text there is no identifier to look up, so all names of the report are
        // listed. The datasets are missing because this test does not call AddDatasets.
        QTest::keyClick(session.Keys(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(proposal->ShownLines(),
                 (QStringList{"qzrPage1: TqzrPage", "Band1: TqzrBand", "Label1: TqzrLabel", "V1: Variable",
                              "Printer: Printer"}));
        // Typing narrows this list as well, and Enter puts Label1 in place of the two letters
        // typed.
        QTest::keyClicks(session.Keys(), "la");
        QTest::keyClick(session.Keys(), Qt::Key_Return);
        QCOMPARE(editor->Text(), QString("Label1"));
    }

    void theEditorHighlightsTheReportScriptWithTabsOfTwo()
    {
        ReportDesignerTestBed bed;
        CodeSession session({"begin", "  x := 'a'; // note", "end."});
        ReportCodeEdit *editor = session.Editor();
        QCOMPARE(editor->Highlighting(), CodeEditor::ReportScript);
        QCOMPARE(editor->TabWidth(), 2);
        // Position 0 is the first letter of the keyword begin.
        QCOMPARE(editor->HighlightColorAt(0), QColor(0x00, 0x00, 0x80));
        // The text measured is 6 characters for the first line with its break and 7 for the start
        // of the second, so position 13 is the quote that opens the string 'a'.
        QCOMPARE(editor->HighlightColorAt(int(QString("begin\n  x := ").size())), QColor(0xFF, 0x00, 0x00));
    }

    void aBreakpointStopsTheRunWhereEvaluateAndSteppingWork()
    {
        ReportDesignerTestBed bed;
        CodeSession session(DebuggedCode);
        session.report.SetDebugMode(true);
        TCodeForm *code = session.Code();
        ReportCodeEdit *editor = session.Editor();
        ScriptEngine *engine = session.report.Debugger();
        QVERIFY(!code->acRun->isEnabled());

        // The breakpoint action works on the row of the caret, so the caret has to be moved first.
        editor->MoveCaretToRow(4);
        code->acBreakpoint->trigger();
        QVERIFY(engine->hasBreakpoint(4));
        QCOMPARE(editor->GutterImageOf(4), ReportCodeEdit::giBreakpoint);
        QCOMPARE(editor->GutterImageOf(5), ReportCodeEdit::giLine);
        QCOMPARE(editor->LineBackground(4), QColor(Qt::red));

        // The callback refers to this local variable, so it must not stay installed after the
        // test. It is removed directly after the run, ahead of the checks, because a failed check
        // returns at once.
        bool previewed = false;
        TqzrReport::InstallPreview([&](TqzrReport &, const QString &) { previewed = true; });
        PauseDriver driver(code, engine,
                           {[&] {
                                // The selected word becomes the expression of the evaluate window,
                                // which is why Total is selected before the action is triggered
                                // and its value can be read straight away.
                                SelectInRow(editor, 4, "Total");
                                code->acEvaluate->trigger();
                                // All of these conditions describe the stop at row 4, so they are
                                // collected before the step over is triggered below, and the text
                                // is returned only after it.
                                const QString failure = Expect(code->ActiveLine() == 4, "stopped at row 4")
                                    + Expect(editor->GutterImageOf(4) == ReportCodeEdit::giActiveBreakpoint,
                                             "row 4 shows the active breakpoint")
                                    + Expect(editor->LineBackground(4) == QColor(Qt::blue), "row 4 is blue")
                                    + Expect(editor->CaretRow() == 4, "the caret is on row 4")
                                    + Expect(code->windowTitle() == "Code (running)", "the caption tells the run")
                                    + Expect(code->EvaluateForm() && code->EvaluateForm()->isVisible(),
                                             "the evaluate window shows")
                                    + Expect(code->EvaluateForm()->eResult->toPlainText() == "0",
                                             "Total is 0 before row 4");
                                code->acStepOver->trigger();
                                return failure;
                            },
                            [&] {
                                TEvaluateForm *evaluate = code->EvaluateForm();
                                // The window is still open from the first stop. This time the
                                // expression is entered by hand, and Evaluate is called directly.
                                evaluate->eExpression->setEditText("Total");
                                evaluate->Evaluate();
                                QString failure = Expect(code->ActiveLine() == 5, "a step moves to row 5")
                                    + Expect(editor->GutterImageOf(5) == ReportCodeEdit::giActive, "row 5 is active")
                                    + Expect(editor->GutterImageOf(4) == ReportCodeEdit::giBreakpoint,
                                             "row 4 keeps its breakpoint")
                                    + Expect(evaluate->eResult->toPlainText() == "5", "Total is 5 after row 4")
                                    + Expect(code->acRun->isEnabled() && code->acStop->isEnabled()
                                                 && code->acStepOver->isEnabled(),
                                             "the debugger's buttons are enabled while paused");
                                evaluate->eExpression->setEditText("Nope");
                                evaluate->Evaluate();
                                // An unknown name puts a message into the result field and raises
                                // no error. The history has one entry although Total was evaluated
                                // at both stops, so a repeated name is not added twice.
                                failure += Expect(evaluate->eResult->toPlainText() == "Unknown Identifier",
                                                  "an unknown name is told")
                                    + Expect(evaluate->eExpression->count() == 1
                                                 && evaluate->eExpression->itemText(0) == "Total",
                                             "the history keeps only the known name");
                                code->acRun->trigger();
                                return failure;
                            }});
        // Both steps above run inside this call, while the script waits at row 4 and then at row
        // 5. When it returns the run is over, so the checks below see the final state.
        session.form->acPreview->trigger();
        TqzrReport::InstallPreview(nullptr);

        QCOMPARE(driver.failures.join(u'|'), QString());
        // Shows that the script really stopped twice, since the list of failures would be empty
        // without any stop too.
        QCOMPARE(driver.stepsRun, 2);
        QVERIFY(previewed);
        QVERIFY(bed.notifier->Messages().isEmpty());
        // The globals can still be read after the run. Total was set to 5 at row 4, raised to 6 at
        // row 5 and doubled at row 6.
        QCOMPARE(engine->globalValue("Total").scalar.toText(), QString("12"));
        QCOMPARE(code->windowTitle(), QString("Code"));
        QVERIFY(!code->acRun->isEnabled());
        QVERIFY(!code->acStepOver->isEnabled());
        QCOMPARE(editor->GutterImageOf(4), ReportCodeEdit::giBreakpoint);
        QCOMPARE(editor->GutterImageOf(5), ReportCodeEdit::giLine);
    }

    void stopAtABreakpointEndsThePreviewWithoutAMessage()
    {
        ReportDesignerTestBed bed;
        CodeSession session(DebuggedCode);
        session.report.SetDebugMode(true);
        TCodeForm *code = session.Code();
        ScriptEngine *engine = session.report.Debugger();
        session.Editor()->MoveCaretToRow(5);
        code->acBreakpoint->trigger();

        bool previewed = false;
        TqzrReport::InstallPreview([&](TqzrReport &, const QString &) { previewed = true; });
        PauseDriver driver(code, engine, {[&] {
                               const QString failure = Expect(code->ActiveLine() == 5, "stopped at row 5");
                               code->acStop->trigger();
                               return failure;
                           }});
        session.form->acPreview->trigger();
        TqzrReport::InstallPreview(nullptr);

        QCOMPARE(driver.failures.join(u'|'), QString());
        // Stopping the script also cancels the preview that asked for the run, and the user gets
        // no message about it.
        QVERIFY(!previewed);
        QVERIFY(bed.notifier->Messages().isEmpty());
        QCOMPARE(engine->state(), ScriptEngine::State::NotRunning);
        QCOMPARE(session.form->windowTitle(), QString("Report designer - "));
        QCOMPARE(code->windowTitle(), QString("Code"));
        QVERIFY(!code->acStop->isEnabled());
        QVERIFY(session.form->acPreview->isEnabled());

        // The next preview runs again from the start; without a stop it ends.
        engine->setBreakpoint(5, false);
        // The flag is still false, as checked above, so it needs no reset before the second run.
        // The callback has to be installed again because it was removed after the first.
        TqzrReport::InstallPreview([&](TqzrReport &, const QString &) { previewed = true; });
        session.form->acPreview->trigger();
        TqzrReport::InstallPreview(nullptr);
        QVERIFY(previewed);
        QCOMPARE(engine->globalValue("Total").scalar.toText(), QString("12"));
    }

    void traceIntoEntersACalledProcedureAndStepOverLeavesIt()
    {
        ReportDesignerTestBed bed;
        CodeSession session(CallingCode);
        session.report.SetDebugMode(true);
        TCodeForm *code = session.Code();
        ScriptEngine *engine = session.report.Debugger();
        // Row 9 holds the first call of AddOne, so the first stop comes just before the procedure
        // is entered.
        engine->setBreakpoint(9, true);

        // Not paused: stepping does nothing.
        code->StepOver();
        code->TraceInto();
        QCOMPARE(engine->state(), ScriptEngine::State::NotRunning);

        QList<int> stops;
        // Makes a step that notes the row and then triggers the given command. The returned
        // function holds copies of the two pointers because command is a parameter and is gone
        // once stepWith returns, while stops is referred to so that the test sees the rows.
        const auto stepWith = [&](QAction *command) {
            return [&stops, code, command] {
                stops.append(code->ActiveLine());
                command->trigger();
                return QString();
            };
        };
        TqzrReport::InstallPreview([](TqzrReport &, const QString &) {});
        PauseDriver driver(code, engine,
                           {stepWith(code->acTraceInto), stepWith(code->acStepOver), stepWith(code->acStepOver)});
        session.form->acPreview->trigger();
        TqzrReport::InstallPreview(nullptr);

        // A fourth pause would be noted here as one more than expected, so an empty list also
        // proves that the run did not stop inside the second call.
        QCOMPARE(driver.failures.join(u'|'), QString());
        // Over the second call, the run ends without stopping again.
        QCOMPARE(stops, (QList<int>{9, 5, 10}));
        // The main block sets 5 and each of the two calls adds 1, so the call that was stepped
        // over has run in full.
        QCOMPARE(engine->globalValue("Total").scalar.toText(), QString("7"));
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void insertPutsTheChosenFieldAtTheCaret()
    {
        ReportDesignerTestBed bed;
        CodeSession session;
        session.AddDatasets();
        ReportCodeEdit *editor = session.Editor();
        editor->SetText("x := Old;");
        // Selects Old, three characters from position 5, which the inserted text has to replace.
        editor->SetSelection(5, 3);

        QStringList controls;
        // Must be set up before the insert action is triggered, because that call returns only
        // when the dialog is closed. A window of another kind is closed at once, so that the test
        // fails at its comparison and does not hang.
        WhenModalShows([&controls](QWidget *modal) {
            auto *picker = qobject_cast<TExprEditorForm *>(modal);
            if (!picker) {
                modal->close();
                return;
            }
            for (QTreeWidgetItemIterator node(picker->ControlsTree()); *node; ++node)
                controls.append((*node)->text(0));
            // value(0) gives null when the dataset is not listed, and the field is then not added.
            QTreeWidgetItem *customers = picker->DataFieldsTree()->findItems("Customers", Qt::MatchExactly).value(0);
            if (customers) {
                picker->DataFieldsTree()->setCurrentItem(TExprEditorForm::AddField(customers, "Name", false));
                // The inserted text comes from the page that is active when OK is pressed, so
                // selecting the field is not enough.
                picker->Pages()->setCurrentWidget(picker->DataFieldsTree()->parentWidget());
            }
            // If the choice was not accepted, the dialog is still ended, and the comparison of the
            // text below reports the failure.
            if (picker->OkButton()->isEnabled())
                picker->OkButton()->click();
            else
                picker->reject();
        });
        session.Code()->acInsert->trigger();

        QCOMPARE(editor->Text(), QString("x := Customers.Value('Name');"));
        // The tree is read node by node from the top, so headings such as Bands and Controls
        // appear between the components.
        QCOMPARE(controls, (QStringList{"Report", "Printer: TqzPrinter", "qzrPage1: TqzrPage", "Bands",
                                        "Band1: TqzrBand", "Controls", "Label1: TqzrLabel"}));
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void closingTheDesignerWhilePausedEndsTheRun()
    {
        ReportDesignerTestBed bed;
        CodeSession session(DebuggedCode);
        session.report.SetDebugMode(true);
        ScriptEngine *engine = session.report.Debugger();
        engine->setBreakpoint(4, true);

        bool previewed = false;
        TqzrReport::InstallPreview([&](TqzrReport &, const QString &) { previewed = true; });
        // The close happens inside the preview call that the same window started. The form is
        // hidden but not deleted, as the session owns it, so the call can return into it and its
        // state can be read afterwards.
        PauseDriver driver(session.Code(), engine, {[&] {
                               return Expect(session.form->close(), "the window closes");
                           }});
        session.form->acPreview->trigger();
        TqzrReport::InstallPreview(nullptr);

        QCOMPARE(driver.failures.join(u'|'), QString());
        QVERIFY(!previewed);
        QVERIFY(bed.notifier->Messages().isEmpty());
        QCOMPARE(engine->state(), ScriptEngine::State::NotRunning);
        QVERIFY(!session.form->isVisible());
    }

    void aGutterClickTogglesTheBreakpointOfThatRow()
    {
        ReportDesignerTestBed bed;
        CodeSession session(DebuggedCode);
        session.report.SetDebugMode(true);
        ReportCodeEdit *editor = session.Editor();
        ScriptEngine *engine = session.report.Debugger();
        QWidget *margin = nullptr;
        // The same point serves both clicks. The helper has put the caret back, so finding it on
        // row 3 afterwards is the work of the click.
        const QPoint row3 = MarginPointOfRow(editor, 3, margin);
        QTest::mouseClick(margin, Qt::LeftButton, {}, row3);
        QVERIFY(engine->hasBreakpoint(3));
        QCOMPARE(editor->CaretRow(), 3);
        // The row shows its glyph and its colours, the next one its glyph.
        QCOMPARE(editor->LineMarks(2).size(), 2);
        QCOMPARE(editor->LineMarks(3).size(), 1);
        // A second click on the same place takes the breakpoint away, and the row is left with its
        // plain glyph. LineMarks counts from 0, so row 3 is index 2 there.
        QTest::mouseClick(margin, Qt::LeftButton, {}, row3);
        QVERIFY(!engine->hasBreakpoint(3));
        QCOMPARE(editor->LineMarks(2).size(), 1);

        // F5 in the editor toggles the caret's row too.
        editor->MoveCaretToRow(6);
        QTest::keyClick(session.Keys(), Qt::Key_F5);
        QVERIFY(engine->hasBreakpoint(6));

        // A script loaded without signals is marked as well; an empty row has
        // no glyph.
        {
            const QSignalBlocker quiet(editor);
            editor->SetText("begin\n\n  x := 1;\nend.");
        }
        // The new text has four lines. Index 1 is the empty one, and index 5 is row 6, which had a
        // breakpoint a moment ago and now lies past the end, so it may show no mark.
        QCOMPARE(editor->LineMarks(0).size(), 1);
        QCOMPARE(editor->LineMarks(1).size(), 0);
        QCOMPARE(editor->LineMarks(5).size(), 0);
    }

    void theDesignersClipboardCommandsWorkOnTheSelectedCode()
    {
        ReportDesignerTestBed bed;
        CodeSession session;
        ReportCodeEdit *editor = session.Editor();
        editor->SetText("x := Old;");
        editor->SetSelection(5, 3);
        // The designer's commands go to whatever has the focus, so the focus must be inside the
        // editor before they are triggered.
        session.Keys()->setFocus();
        QVERIFY(editor->isAncestorOf(QApplication::focusWidget()));

        session.form->acCut->trigger();
        QCOMPARE(editor->Text(), QString("x := ;"));
        QCOMPARE(QApplication::clipboard()->text(), QString("Old"));
        session.form->acPaste->trigger();
        QCOMPARE(editor->Text(), QString("x := Old;"));
        // The first two characters are the x and its blank. Copy leaves them selected, so the
        // delete that follows removes them.
        editor->SetSelection(0, 2);
        session.form->acCopy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("x "));
        session.form->acDelete->trigger();
        QCOMPARE(editor->Text(), QString(":= Old;"));
    }

    void theDockedCodeWindowKeepsItsPlaceInThePanel()
    {
        ReportDesignerTestBed bed;
        // A placement stored for the code window as a window of its own.
        IniWriteString(TqzForm::GetAppIni(), "FormPlacement", "TCodeForm", "500|400|900|700|0");
        // Made after the placement was written, so the stored position is there to be read while
        // the window is built.
        CodeSession session;
        QCOMPARE(session.Code()->pos(), QPoint(0, 0));
        QVERIFY(session.Code()->parentWidget()->rect().contains(session.Code()->geometry()));
        session.form->close();
        // Closing the designer must not write the docked position over the stored one.
        QCOMPARE(IniReadString(TqzForm::GetAppIni(), "FormPlacement", "TCodeForm", QString()),
                 QString("500|400|900|700|0"));
    }

    // The last column is the text that goes into the script for each page: a field as a call on
    // its dataset, a variable and a control by the text of their node, and a function as the
    // expression that was typed.
    void insertWritesTheChoiceOfTheActivePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data field") << int(ctDataField) << "Customers.Value('Name')";
        QTest::newRow("variable") << int(ctVariable) << "V1";
        QTest::newRow("control") << int(ctControl) << "Label1: TqzrLabel";
        QTest::newRow("function") << int(ctFunction) << "Upper('a')";
    }

    // Every page is given a choice before one is made active, so the result can depend only on the
    // active page and not on which choice happens to exist.
    void insertWritesTheChoiceOfTheActivePage()
    {
        QFETCH(int, page);
        QFETCH(QString, expected);
        TExprEditorForm editor;
        editor.AutoNodes();
        QTreeWidgetItem *customers = editor.AddDataset("Customers");
        QTreeWidgetItem *name = TExprEditorForm::AddField(customers, "Name", false);
        editor.AddVariable("V1", QString(), Variant());
        editor.AddControl("Label1: TqzrLabel", "Controls");
        editor.SetExpressionText("Upper('a')");
        // The search is recursive because the wanted node may stand below a heading, as Label1
        // does below Controls. If nothing is found, the current item stays as it was.
        const auto select = [](QTreeWidget *tree, const QString &text) {
            const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty())
                tree->setCurrentItem(found.first());
        };
        editor.DataFieldsTree()->setCurrentItem(name);
        select(editor.VariablesTree(), "V1");
        select(editor.ControlsTree(), "Label1: TqzrLabel");
        // This list repeats the order of the tabs, and a kind's place in it is the index of its
        // tab. It has to change together with the order of the pages in the dialog.
        const QList<TSelectType> pages{ctDataField, ctVariable, ctControl, ctFunction};
        editor.Pages()->setCurrentIndex(int(pages.indexOf(TSelectType(page))));
        QCOMPARE(CodeInsertText(CodeInsertChoice::FromEditor(editor)), expected);
    }
};

// The test class is declared in this source file and has Q_OBJECT, so the output of moc must be
// included below it, or the program does not link.
QTEST_MAIN(TestCodeForm)
#include "test_CodeForm.moc"
