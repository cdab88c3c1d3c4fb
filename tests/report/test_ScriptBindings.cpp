/*
 * Checks what a report script can see and do, in three stages: declarations, calls in a bare
 * engine, and whole reports. The early tests compare completion lists and the class registry with
 * fixed texts, then run one-line programs through a helper that compiles, binds and runs them and
 * reads back the global R. The progress window tests replace the tick count and the notifier by
 * scope objects, so time and answers are under the test's control. The last group loads small
 * layouts with script code, prints or exports them, and reads results from the objects, the
 * script's globals or the produced PDF.
 */
#include "ReportRunFixture.h"

#include "core/support/RecordingNotifier.h"
#include "core/support/TickCount.h"
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ScriptLibrary.h"
#include "report/ProgressWindow.h"
#include "report/ReportClasses.h"
#include "report/ReportScriptDeclarations.h"
#include "report/ReportScriptFunctions.h"
#include "report/TqzrBand.h"
#include "report/TqzrBarcode.h"
#include "report/TqzrCustomMemo.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "report/TqzrLabel.h"
#include "report/TqzrMemTable.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrShape.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"
#include "tests/support/RegionalScope.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace {

// A script engine with the report's declarations and bindings, as a report
// compiles and runs its script.
class LibraryScript
{
public:
    LibraryScript()
    {
        // This runs for each instance, and Evaluate builds a new one per call, so registration has
        // to tolerate being repeated within one process.
        RegisterReportClasses();
        // The declarations go into the library before the engine gets its address, so compile
        // finds the report's names.
        CompImportReportClasses(library);
        engine.addLibrary(&library);
    }
    // Runs the program and answers the debug text of its global R.
    QString Run(const QString &program)
    {
        // The order is fixed: compiling needs the declarations made in the constructor, and the
        // native functions are bound after it but before run, which calls them. An exception from
        // any of these steps leaves Run before R is read, so a program expected to fail need not
        // declare R.
        engine.compile(program);
        ExecImportReportClasses(library);
        engine.run();
        return engine.globalValue(QStringLiteral("R")).debugText();
    }
    // The engine holds a pointer to the library. Members are destroyed in reverse order, so
    // declaring the library first keeps it alive until the engine is gone.
    ScriptLibrary library;
    ScriptEngine engine;
};

// Builds a program around one expression and returns R as debug text, which puts strings in single
// quotes but leaves integers bare: expected strings therefore carry quotes, as in 'Name', and
// numbers do not.
QString Evaluate(const QString &type, const QString &expression)
{
    LibraryScript script;
    // The two-argument form of arg fills both places in one pass, so a "%1" inside the expression
    // would stay as it is.
    return script.Run(QStringLiteral("var R: %1; begin R := %2; end.").arg(type, expression));
}

// Turns a script failure into its message, so tests can compare texts. A program that ends
// normally gives "no error", and an unrelated exception type passes through to the test.
QString RuntimeError(const QString &program)
{
    try {
        LibraryScript().Run(program);
    } catch (const EScriptRuntimeError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// Gives the completion lines of one class. An unknown class yields a single line naming it, so a
// failed lookup shows up in the comparison instead of as a null pointer. The lines are returned by
// value because the list they belong to is local.
QStringList CompletionLines(const QString &className)
{
    RegisterReportClasses();
    TCompletionList list;
    FillReportCompletionList(list);
    const TCompletionObject *object = list.Find(className);
    return object ? object->Items : QStringList{QStringLiteral("no class %1").arg(className)};
}

// Holds bare pointers, which is fine for the string literals used here; text built at run time
// would have to outlive the case.
struct Case
{
    const char *expression;
    const char *expected;
};

// Evaluates each expression as a String in a fresh engine, so no case sees globals left by
// another. The expected text is given without quotes, which are added here to match the debug
// text, and a failure prints the expression.
void ExpectTexts(const QList<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(Evaluate("String", QString::fromUtf8(c.expression)), QStringLiteral("'%1'").arg(QString::fromUtf8(c.expected)))
            << c.expression;
}

} // namespace

// Font and Caption appear twice because the expression label declares them itself and TqzrLabel
// declares them again; the list keeps both. The order is exact: reverse declaration order within a
// class, then the next ancestor.
TEST(ScriptBindings, CompletionLinesOfAnExpressionLabelAreItsOwnMembersLastFirstThenItsAncestors)
{
    EXPECT_EQ(CompletionLines("TQZREXPRLABEL"),
              QStringList({"Value: Variant|function", "ResetAfterPrint: Boolean|property",
                           "Expression: String|property", "Font: TqzrFont|property", "Caption: String|property",
                           // TqzrLabel
                           "Pen: TPen|property", "Brush: TBrush|property", "Color: TColor|property",
                           "Font: TqzrFont|property", "Caption: String|property",
                           // TqzrPrintable
                           "Enabled: Boolean|property", "MMHeight: Integer|property", "MMWidth: Integer|property",
                           "MMTop: Integer|property", "MMLeft: Integer|property"}));
}

TEST(ScriptBindings, TheCompletionListHoldsTheReportLibraryAndTheClassesInRegistryOrder)
{
    RegisterReportClasses();
    TCompletionList list;
    FillReportCompletionList(list);
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list.Strings(i));
    // The report library first (no global functions or types in a
    // completion list), then the element classes.
    const QStringList expected{"TDELAMDIALOG",  "TQZPRINTER",    "TQZRPRINTABLE", "TQZRVARIABLE", "TQZRDATASET",
                               "TQZRMEMDATASET", "TQZRFONT",     "TQZRPAGE",      "TQZRBAND",     "TQZRFRAME",
                               "TQZRLABEL",     "TQZREXPRLABEL", "TQZRSYSLABEL",  "TQZRVARLABEL", "TQZRMEMO",
                               "TQZRRICH",      "TQZRSHAPE",     "TQZRPICTURE",   "TQZRDBTEXT",   "TQZRDBMEMO",
                               "TQZRDBRICH",    "TQZRDBPICTURE", "TQZRBARCODE",   "TQZRGRAPH"};
    // Walks the real names once and advances through the expected ones on a match, which checks
    // relative order while allowing other names in between. If the walk stops early, "at" is the
    // index of the first expected name that was not found in its place.
    qsizetype at = 0;
    for (const QString &name : names) {
        if (at < expected.size() && name == expected.at(at))
            ++at;
    }
    EXPECT_EQ(at, expected.size()) << names.join(u' ').toStdString();
    EXPECT_EQ(list.Find("TQZRDBMEMO")->InheritsFrom, "TQZRMEMO");
    // The first two lines are the class's own and the third comes from its ancestor TQZRMEMO, so
    // this pins the point where inherited members begin.
    EXPECT_EQ(CompletionLines("TQZRDBMEMO").mid(0, 3),
              QStringList({"DataField: String|property", "Dataset: String|property", "MMLineHeight: Integer;|function"}));
    EXPECT_EQ(CompletionLines("TQZPRINTER").first(), "SwapPages: INTEGER|property");
    EXPECT_EQ(CompletionLines("TQZRPAGE").last(), "NewPage|procedure");
    EXPECT_EQ(CompletionLines("TQZRDBPICTURE"),
              QStringList({"DataField: String|property", "Dataset: String|property", "FileName: String|property",
                           "Enabled: Boolean|property", "MMHeight: Integer|property", "MMWidth: Integer|property",
                           "MMTop: Integer|property", "MMLeft: Integer|property"}));
    EXPECT_EQ(CompletionLines("TQZRGRAPH").first(),
              "AddXY(Series: Integer; XValue, YValue: Double; const ALabel: String; AColor: TColor)|procedure");
}

TEST(ScriptBindings, TheRegistryHoldsTheElementClassesInDeclarationOrderWithTheirCallbacks)
{
    RegisterReportClasses();
    const QStringList expected{"TqzrPage",    "TqzrBand",      "TqzrFrame",     "TqzrLabel",  "TqzrExprLabel",
                               "TqzrSysLabel", "TqzrVarLabel", "TqzrMemo",      "TqzrRich",   "TqzrShape",
                               "TqzrPicture",  "TqzrDBText",   "TqzrDBMemo",    "TqzrDBRich", "TqzrDBPicture",
                               "TqzrBarcode",  "TqzrGraph"};
    QStringList names;
    for (const TqzrClass &entry : ReportClasses()) {
        // Other registered classes are passed over, so the final comparison covers just the
        // expected ones: a missing, repeated or misplaced name among them still makes it fail.
        if (!expected.contains(entry.Name))
            continue;
        names.append(entry.Name);
        EXPECT_TRUE(entry.ScriptRegisterC && entry.ScriptRegisterR) << entry.Name.toStdString();
        // Only the page stays off the palette; picture names compare
        // without regard to case, as resource names do.
        EXPECT_EQ(entry.IsControl, entry.Name != "TqzrPage") << entry.Name.toStdString();
        if (entry.IsControl) {
            EXPECT_EQ(entry.ResourceName.compare(entry.Name, Qt::CaseInsensitive), 0) << entry.Name.toStdString();
        }
    }
    EXPECT_EQ(names, expected);
}

TEST(ScriptBindings, DeclarationNameIsTheIdentifierALineInserts)
{
    // The name is what remains after dropping a leading function, procedure or property and
    // cutting at the first parameter list, type or kind. For Locate the text holds colons and
    // semicolons inside its parentheses, so the cut has to come at the "(" and not at a later
    // mark.
    const QList<std::pair<QString, QString>> cases{
        {"Caption: String|property", "Caption"},
        {"Value: Variant|function", "Value"},
        {"NewPage|procedure", "NewPage"},
        {"MMToPixH(Value: Integer): Integer|function", "MMToPixH"},
        {"function Locate(const KeyFields: String; KeyValues: array of Variant): Boolean;", "Locate"},
        {"procedure First", "First"},
        {"property Font: TqzrFont", "Font"},
        {"Plain", "Plain"},
    };
    for (const auto &[line, name] : cases)
        EXPECT_EQ(DeclarationName(line), name) << line.toStdString();
    // Runs the same rule over real completion lines; a colon left in the result would mean that
    // the type was inserted along with the name.
    for (const QString &line : CompletionLines("TQZREXPRLABEL"))
        EXPECT_FALSE(DeclarationName(line).contains(u':')) << line.toStdString();
}

TEST(ScriptBindings, NextKeyAndReplaceKey)
{
    // NextKey returns the text between the first "[" and the "]" after it; a "]" standing before
    // the bracket does not count, and an unclosed or empty pair gives an empty string. ReplaceKey
    // replaces the brackets together with the key, for the first match alone and with regard to
    // case, so '[K] and [k]' becomes '[K] and v'.
    ExpectTexts({
        {"NextKey('Dear [Name], hello')", "Name"},
        {"NextKey('[first][second]')", "first"},
        {"NextKey('a ] before [b')", ""},
        {"NextKey('[open only')", ""},
        {"NextKey('no keys')", ""},
        {"NextKey('[]')", ""},
        {"ReplaceKey('[k] and [k]', 'k', 'v')", "v and [k]"},
        {"ReplaceKey('[K] and [k]', 'k', 'v')", "[K] and v"},
        {"ReplaceKey('k without brackets', 'k', 'v')", "k without brackets"},
        {"ReplaceString('a-b-A', 'a', 'x')", "x-b-A"},
    });
}

TEST(ScriptBindings, ExtractFilePathAndExtractFileName)
{
    // The cut falls after the last slash, backslash or drive colon, whatever the platform, and the
    // separator stays with the path. Path and name therefore join up to the input again: "C:" and
    // "b.txt", or "/srv/dir/" and an empty name. The doubled backslashes are C++ escapes for
    // single ones.
    ExpectTexts({
        {"ExtractFilePath('/srv/data/a.txt')", "/srv/data/"},
        {"ExtractFileName('/srv/data/a.txt')", "a.txt"},
        {"ExtractFilePath('C:\\dir\\b.txt')", "C:\\dir\\"},
        {"ExtractFileName('C:\\dir\\b.txt')", "b.txt"},
        {"ExtractFilePath('C:b.txt')", "C:"},
        {"ExtractFileName('C:b.txt')", "b.txt"},
        {"ExtractFilePath('plain.txt')", ""},
        {"ExtractFileName('plain.txt')", "plain.txt"},
        {"ExtractFilePath('/srv/dir/')", "/srv/dir/"},
        {"ExtractFileName('/srv/dir/')", ""},
    });
}

TEST(ScriptBindings, FormatFloatAndStrToNumFollowTheRegionalSettings)
{
    // These cases rely on the settings in force before the scope below: a point for decimals and a
    // comma for thousands. The pattern always uses "." and "," as placeholders. A second section
    // after ";" formats negative numbers and supplies its own sign, so -2.5 gives "(2.50)".
    ExpectTexts({
        {"FormatFloat('0.00', 3.14159)", "3.14"},
        {"FormatFloat('#,##0.0', 1234.56)", "1,234.6"},
        {"FormatFloat('0.00;(0.00)', -2.5)", "(2.50)"},
        {"FormatFloat('000', 7)", "007"},
        {"FloatToStr(StrToNum('1,234.5'))", "1234.5"},
    });
    // Swaps the two separators until the end of the test. The patterns stay the same while output
    // and accepted input change: '1.234,5' is now read as 1234.5 and written back as "1234,5".
    const RegionalScope comma(CommaRegionalSettings());
    ExpectTexts({
        {"FormatFloat('#,##0.00', 1234.5)", "1.234,50"},
        {"FloatToStr(StrToNum('1.234,5'))", "1234,5"},
    });
}

TEST(ScriptBindings, StrToTimeReadsTheRegionalTimeFormat)
{
    // A time without seconds is accepted and gets zero seconds, so '7:05' formats as 07:05:00.
    const QList<std::pair<QString, QString>> cases{
        {"StrToTime('12:34:56')", "12:34:56"},
        {"StrToTime('7:05')", "07:05:00"},
        {"StrToTime('23:59:59')", "23:59:59"},
    };
    for (const auto &[expression, expected] : cases)
        EXPECT_EQ(Evaluate("String", QStringLiteral("FormatDateTime('hh:nn:ss', %1)").arg(expression)),
                  QStringLiteral("'%1'").arg(expected))
            << expression.toStdString();
    // Text that is not a time must raise when the script runs. Comparing with the "no error"
    // result avoids depending on the wording of the message.
    EXPECT_NE(RuntimeError("var T: TDateTime; begin T := StrToTime('noon'); end."), "no error");
    // Has to come after the checks above, which read times written with ":".
    const RegionalScope comma(CommaRegionalSettings()); // time separator "."
    // ":" in a format is the regional time separator.
    EXPECT_EQ(Evaluate("String", "FormatDateTime('hh:nn', StrToTime('8.15'))"), "'08.15'");
}

TEST(ScriptBindings, UTF8DecodeAndAppPath)
{
    // "č" as UTF-8 is C4 8D, which Windows-1252 shows as "Ä" and an
    // undefined byte.
    EXPECT_EQ(Evaluate("String", QStringLiteral("UTF8Decode('%1')").arg(QString::fromUtf8("\u00C4\u008D"))),
              QStringLiteral("'%1'").arg(QString::fromUtf8("\u010D")));
    EXPECT_EQ(Evaluate("String", "UTF8Decode('plain')"), "'plain'");
    const QString path = Evaluate("String", "AppPath");
    // The closing quote comes from the debug text, so this checks that the path itself ends with a
    // slash and a file name can be appended directly.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/'"))) << path.toStdString();
}

TEST(ScriptBindings, CmdWaitsForTheProgramWhateverItsExitCode)
{
    // The quoted part reaches sh as one argument after -c, so the parameter string is split with
    // regard to double quotes. The exit code is the return value, and a nonzero one is a result
    // and not an error.
    EXPECT_EQ(ReportScriptFunctions::Cmd(QStringLiteral("sh"), QStringLiteral("-c \"exit 0\"")), 0);
    EXPECT_EQ(ReportScriptFunctions::Cmd(QStringLiteral("sh"), QStringLiteral("-c \"exit 3\"")), 3);
    EXPECT_EQ(ReportScriptFunctions::Cmd(QStringLiteral("/bin/false"), QString()), 1);

    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("made.txt"));
    // The parameters are arguments, never shell text: the ";" reaches the
    // program as part of a file name.
    const QString odd = dir.filePath(QStringLiteral("x;touch y"));
    // The delay before touch makes waiting visible: if Cmd returned at once, the file might not
    // exist when the test looks for it. The third call ends with code 5 and the script still
    // reaches R := 1, so a failing program does not stop it.
    EXPECT_EQ(LibraryScript().Run(QStringLiteral("var R: Integer; begin Cmd('sh', '-c \"sleep 0.2; touch %1\"'); "
                                                "Cmd('touch', '\"%2\"'); Cmd('sh', '-c \"exit 5\"'); R := 1; end.")
                                     .arg(made, odd)),
              "1");
    EXPECT_TRUE(QFileInfo::exists(made));
    EXPECT_TRUE(QFileInfo::exists(odd));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("y"))));
}

TEST(ScriptBindings, CmdOfAMissingProgramRaises)
{
    // A program that cannot be started raises instead of returning a code, whether it is looked up
    // by name or given as a path, and the message leaves out the parameters.
    EXPECT_EQ(RaisedBy([] { ReportScriptFunctions::Cmd(QStringLiteral("no-such-program-here"), QString()); }),
              "Cannot run no-such-program-here");
    EXPECT_EQ(RaisedBy([] { ReportScriptFunctions::Cmd(QStringLiteral("/no/such/program"), QStringLiteral("a b")); }),
              "Cannot run /no/such/program");
    // The same failure inside a script arrives as a script runtime error with its message
    // unchanged.
    EXPECT_EQ(RuntimeError("begin Cmd('no-such-program-here', ''); end."), "Cannot run no-such-program-here");
}

TEST(ScriptBindings, MessageFunctionsGoThroughTheNotifier)
{
    // Shared ownership lets the test read the recorded messages while the installed notifier is
    // the same object.
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    // Answers are used up in the order they were queued, one per message, so this sequence must
    // match the order of the calls in the script.
    for (int i = 0; i < 3; ++i)
        notifier->QueueAnswer(mrOk); // ErrorMsg, InfoMsg, WarningMsg
    notifier->QueueAnswer(mrCancel); // OkCancelMsg
    notifier->QueueAnswer(mrYes);    // YesNoMsg
    notifier->QueueAnswer(mrNo);     // YesNoCancelMsg
    // OkCancelMsg is answered with Cancel and gives F, YesNoMsg with Yes and gives T, so both are
    // Booleans. YesNoCancelMsg has three outcomes and returns the answer's number, which is
    // appended after "FT".
    EXPECT_EQ(LibraryScript().Run("var R: String; begin ErrorMsg('e'); InfoMsg('i'); WarningMsg('w');\n"
                                 "if OkCancelMsg('oc') then R := 'T' else R := 'F';\n"
                                 "if YesNoMsg('yn') then R := R + 'T' else R := R + 'F';\n"
                                 "R := R + IntToStr(YesNoCancelMsg('ync')); end."),
              QStringLiteral("'FT%1'").arg(int(mrNo)));
    const QList<RecordingNotifier::Message> &messages = notifier->Messages();
    // Stops the test here if the count is off, since the loop below indexes the six expected
    // entries by message position.
    ASSERT_EQ(messages.size(), 6);
    const QList<std::tuple<QString, QString, TMsgBoxButtons, TMsgBoxImages>> expected{
        {"e", "Error", mbbOK, mbiError},          {"i", "Info", mbbOK, mbiInfo},
        {"w", "Warning", mbbOK, mbiWarning},      {"oc", "Question", mbbOKCancel, mbiQuestion},
        {"yn", "Question", mbbYesNo, mbiQuestion}, {"ync", "Question", mbbYesNoCancel, mbiQuestion},
    };
    for (int i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages.at(i).Text, std::get<0>(expected.at(i)));
        EXPECT_EQ(messages.at(i).Caption, std::get<1>(expected.at(i)));
        EXPECT_EQ(messages.at(i).Buttons, std::get<2>(expected.at(i)));
        EXPECT_EQ(messages.at(i).Image, std::get<3>(expected.at(i)));
    }
}

TEST(ScriptBindings, AbortMsgShowsTheErrorAndStopsTheScriptSilently)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    LibraryScript script;
    // The exception is EAbort and not a script runtime error, which is how callers can tell a
    // deliberate stop from a failure that needs reporting.
    EXPECT_THROW(script.Run("var R: Integer; begin AbortMsg('stop here'); R := 1; end."), EAbort);
    ASSERT_EQ(notifier->Messages().size(), 1);
    EXPECT_EQ(notifier->Messages().first().Text, "stop here");
    EXPECT_EQ(notifier->Messages().first().Caption, "Error");
    // R keeps its initial 0, so the statement after AbortMsg never ran.
    EXPECT_EQ(script.engine.globalValue(QStringLiteral("R")).debugText(), "0");
}

TEST(ScriptBindings, ThePrintersCanvasExistsOnlyWhileADocumentIsOpen)
{
    // Declared before the script because the engine keeps the printer's address as a global; it
    // must be destroyed later than the engine.
    TqzPrinter printer;
    LibraryScript script;
    script.engine.setGlobal(QStringLiteral("PRINTER"), &printer);
    // The steps of Run are spelled out so that just the run stands inside the try block. Compiling
    // succeeds without an open document: the canvas is checked when the script asks for it.
    script.engine.compile("var R: Integer; begin PRINTER.Canvas.TextOut(0, 0, 'x'); R := 1; end.");
    ExecImportReportClasses(script.library);
    try {
        script.engine.run();
        ADD_FAILURE() << "drew without a document";
    } catch (const EScriptRuntimeError &error) {
        EXPECT_EQ(error.message(), "Canvas not accessible if printing not in progress.");
    }
    printer.BeginDoc();
    // The result packs two values: font size 20 times 100 plus a canvas index of 0 after NewPage
    // gives 2000. The printer's own Font is set last and checked from C++ below.
    EXPECT_EQ(script.Run("var R: Integer; begin PRINTER.Canvas.Font.Size := 20; R := PRINTER.Canvas.Font.Size;\n"
                         "PRINTER.NewPage; R := R * 100 + PRINTER.CanvasIndex; PRINTER.Font.Size := 11; end."),
              "2000");
    EXPECT_EQ(printer.NumberOfPages(), 2);
    EXPECT_EQ(printer.Font()->Size(), 11);
    printer.EndDoc();
}

namespace {

// A progress window that counts its repaints, on a clock the test moves.
class CountingWindow : public ProgressWindow
{
public:
    int Repaints = 0;

protected:
    // Replaces the real repaint, so the count shows how often the base class decided to refresh.
    void Refresh() override { ++Repaints; }
};

// Returns a reference to one static counter, so tests move time by assigning to it and the tick
// source reads the same variable without capturing anything.
quint32 &TestClock()
{
    static quint32 now = 0;
    return now;
}

// Installs the test clock for its lifetime and puts the previous source back afterwards. Each
// scope restarts at 100000, so a test does not depend on how far an earlier one moved the time.
class TestClockScope
{
public:
    TestClockScope() : m_previous(SetTickCountSource([] { return TestClock(); })) { TestClock() = 100000; }
    ~TestClockScope() { SetTickCountSource(m_previous); }

private:
    TickCountSource m_previous;
};

} // namespace

TEST(ProgressWindows, RepaintAtMostOncePerInterval)
{
    const TestClockScope clock;
    CountingWindow window;
    window.SetAutoProcessMessages(300);
    // 1000 steps 1 ms apart: at the first one, then whenever more than
    // 300 ms have passed.
    for (int i = 0; i < 1000; ++i) {
        // Repaints fall at i = 0, 301, 602 and 903; at i = 300 exactly 300 ms have passed, which
        // is not enough. The next would be at 1204, beyond the loop, hence four.
        window.SetProgress(0, i);
        ++TestClock();
    }
    EXPECT_EQ(window.Repaints, 4);
    // A step that causes no repaint still stores its value.
    EXPECT_EQ(window.Progress(0), 999);
    // Exactly the interval is not more than it.
    const int before = window.Repaints;
    // Moves well past the interval so that the next step surely repaints and becomes the new
    // starting point for the 300 and 301 ms checks.
    TestClock() += 5000;
    window.SetProgress(1, 1);
    TestClock() += 300;
    window.SetProgress(1, 2);
    EXPECT_EQ(window.Repaints, before + 1);
    TestClock() += 1;
    window.SetProgress(1, 3);
    EXPECT_EQ(window.Repaints, before + 2);
    // 0 switches the message step off.
    window.SetAutoProcessMessages(0);
    // Even 100 seconds later nothing is repainted, so 0 means "never" here and not "at every
    // step".
    TestClock() += 100000;
    window.SetProgress(0, 1);
    EXPECT_EQ(window.Repaints, before + 2);
}

TEST(ProgressWindows, MaxClearsCancelAndOtherIndexesRaise)
{
    ProgressWindow window;
    window.SetCancel(true);
    // Progress leaves the cancel flag alone; setting a maximum, which starts a new operation, is
    // what clears it.
    window.SetProgress(0, 5);
    EXPECT_TRUE(window.Cancel());
    window.SetMax(1, 50);
    EXPECT_FALSE(window.Cancel());
    EXPECT_EQ(window.Max(1), 50);
    window.SetLabelCaption(1, QStringLiteral("second"));
    EXPECT_EQ(window.LabelCaption(1), "second");
    // The valid indexes are 0 and 1, so these are the nearest ones on either side. Reading is
    // checked as strictly as writing, and captions raise their own text.
    for (int index : {-1, 2}) {
        EXPECT_EQ(RaisedBy([&] { window.SetMax(index, 1); }), "ErrorActiveBar");
        EXPECT_EQ(RaisedBy([&] { window.SetProgress(index, 1); }), "ErrorActiveBar");
        EXPECT_EQ(RaisedBy([&] { window.Progress(index); }), "ErrorActiveBar");
        EXPECT_EQ(RaisedBy([&] { window.SetLabelCaption(index, "x"); }), "ErrorLabelCaption");
    }
}

TEST(ProgressWindows, AskCancelAsksOnlyWhenCancelIsSet)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    ProgressWindow window;
    // With the flag clear the answer is false and the user is not asked at all.
    EXPECT_FALSE(window.AskCancel());
    EXPECT_TRUE(notifier->Messages().isEmpty());
    window.SetCancel(true);
    // Answering No resumes the work: the result is false and the flag is cleared, so the next call
    // would not ask again.
    notifier->QueueAnswer(mrNo);
    EXPECT_FALSE(window.AskCancel());
    EXPECT_FALSE(window.Cancel());
    window.SetCancel(true);
    notifier->QueueAnswer(mrYes);
    EXPECT_TRUE(window.AskCancel());
    ASSERT_EQ(notifier->Messages().size(), 2);
    EXPECT_EQ(notifier->Messages().first().Text, "Ali prekinem operacijo?");
    EXPECT_EQ(notifier->Messages().first().Buttons, mbbYesNo);
}

TEST(ProgressWindows, WithoutAUserInterfaceTheScriptsWindowIsInert)
{
    // Nothing installed, as in the server: the script's window keeps its
    // values, shows nothing and goes with Free.
    InstallProgressWindow(nullptr);
    auto notifier = std::make_shared<RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    // Setting Max after Cancel clears the flag, which is why the last condition holds and "-go" is
    // appended. The caption, the last progress value 20 and the maximum 20 come before it, giving
    // "Working2020-go".
    EXPECT_EQ(LibraryScript().Run("var R: String; D: TDelamDialog; I: Integer;\n"
                                 "begin D := CreateDelamDialog; D.LabelCaption := 'Working'; D.Cancel := True;\n"
                                 "D.Max := 20; for I := 1 to 20 do D.Progress := I;\n"
                                 "R := D.LabelCaption + IntToStr(D.Progress) + IntToStr(D.Max);\n"
                                 "if not D.Cancel then R := R + '-go'; D.Free; end."),
              "'Working2020-go'");
    EXPECT_TRUE(notifier->Messages().isEmpty());
}

TEST(ProgressWindows, AnInstalledWindowIsWhatScriptsGet)
{
    // Static variables can be used in the factory without a capture, so it stores no references to
    // locals of this test.
    static int made = 0;
    static ProgressWindow::Options asked;
    InstallProgressWindow([](const ProgressWindow::Options &options) -> std::unique_ptr<ProgressWindow> {
        ++made;
        asked = options;
        return std::make_unique<CountingWindow>();
    });
    const TestClockScope clock;
    EXPECT_EQ(LibraryScript().Run("var R: Integer; D: TDelamDialog; begin D := CreateDelamDialog; D.Progress := 1; "
                                 "R := D.Progress; end."),
              "1");
    // Removes the factory again, so tests that run later get the inert window.
    InstallProgressWindow(nullptr);
    EXPECT_EQ(made, 1);
    // The script's dialog asks for labels, a single bar and a cancel option, and wants to be
    // visible at once.
    EXPECT_TRUE(asked.ShowLabels && asked.ShowBar1 && !asked.ShowBar2 && asked.CanCancel && asked.ShowNow);
}

namespace {

struct Word
{
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Lists the words of a PDF with their boxes in points, measured from the top left of the page. The
// tool splits at spaces, so a caption such as "Located beta" comes back as two words. Characters
// escaped in the output stay escaped.
QList<Word> PdfWords(const QString &file)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression word(QString::fromLatin1(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Converts tenths of a millimetre, the unit of the MM properties, to PDF points: 254 tenths are
// one inch or 72 points, so 400 gives about 113.4.
double Points(int tenths)
{
    return tenths * 72.0 / 254.0;
}

// The darkest gray value in a rectangle (millimetres) of page 1 of a PDF
// rendered at 150 pixels per inch.
int DarkestOnPage(const QString &file, double left, double top, double right, double bottom)
{
    // The PDF's own path serves as output name. With -singlefile no page number is added, so the
    // image is the path plus ".png".
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), "150", "-gray", "-png", "-f", "1", "-l", "1",
                                         "-singlefile", file, file});
    const QImage page(file + QStringLiteral(".png"));
    const double perMM = 150 / 25.4;
    // Starts at white, so an empty rectangle or blank paper gives 255 and anything printed lowers
    // the value. The right and bottom edges are excluded: at about 5.9 pixels per millimetre, 249
    // to 251 mm covers pixel rows 1470 to 1481.
    int darkest = 255;
    for (int y = int(top * perMM); y < int(bottom * perMM); ++y) {
        for (int x = int(left * perMM); x < int(right * perMM); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    return darkest;
}

} // namespace

// Prepares a report with an empty in-memory table and a variable. Their names, Items and Greeting,
// are the names under which the scripts below use them.
class ScriptedReport : public ReportRunTest
{
protected:
    void SetUp() override
    {
        ReportRunTest::SetUp();
        TqzrMemTable *table = report.MemTables()->Add();
        table->SetName(QStringLiteral("Items"));
        table->Fields()->Add(QStringLiteral("Name"), tdtString, 10);
        table->Fields()->Add(QStringLiteral("Qty"), tdtInteger, 6);
        // Called once the fields are complete, so the table takes over the full definition.
        report.UpdateMemTables();
        report.Variables()->Add()->SetName(QStringLiteral("Greeting"));
    }

    // Returns a copy of the first word that matches exactly, including case, or nothing, which the
    // tests check before using a position.
    static std::optional<Word> Find(const QList<Word> &words, const QString &text)
    {
        for (const Word &word : words) {
            if (word.text == text)
                return word;
        }
        return std::nullopt;
    }
};

TEST_F(ScriptedReport, AScriptSetsCaptionsLocatesDrawsMovesThePrintPositionAndSetsVariables)
{
    // Heights are in tenths of a millimetre, so the first two bands are 10 mm high. The second one
    // names MoveDown as its event, and its label shows the variable that the script fills in.
    report.SetPage(PageLayout(QStringLiteral(
        "object Band1: TqzrBand\nTop = 0\nMMHeight = 100\n"
        "object Title: TqzrLabel\nMMLeft = 0\nMMTop = 0\nCaption = 'Unset'\nend\n"
        "object Memo1: TqzrMemo\nLeft = 400\nMMLeft = 1000\nMMTop = 0\nMMWidth = 500\nMMHeight = 100\n"
        "Lines.Strings = (\n'first')\nend\nend\n"
        "object Band2: TqzrBand\nTop = 200\nMMHeight = 100\nOnBeforePrint = 'MoveDown'\n"
        "object Hello: TqzrVarLabel\nMMLeft = 0\nMMTop = 0\nVariable = 'Greeting'\nend\nend\n"
        "object Band3: TqzrBand\nTop = 400\nMMHeight = 800\n"
        "object Sales: TqzrGraph\nMMLeft = 0\nMMWidth = 1200\nMMHeight = 800\nGraphType = gtBar\n"
        "Series = <\nitem\nend>\nend\nend\n")));
    // The main block fills the table and changes the elements before the bands are printed, while
    // MoveDown runs just before the second band. Locate finds the row 'beta' although the script
    // asks for 'BETA', and compares both key fields, so the caption becomes 'Located beta'.
    report.SetCode({
        "procedure MoveDown;",
        "begin",
        "  qzrPage1.YPos := qzrPage1.YPos + 300;",
        "end;",
        "begin",
        "  Items.Insert; Items.SetValue('Name', 'alpha'); Items.SetValue('Qty', 1); Items.Post;",
        "  Items.Insert; Items.SetValue('Name', 'beta'); Items.SetValue('Qty', 7); Items.Post;",
        "  Items.First;",
        "  if Items.Locate('Name;Qty', ['BETA', 7]) then",
        "    Title.Caption := 'Located ' + Items.Value('Name')",
        "  else",
        "    Title.Caption := 'Missing';",
        "  Greeting.Value := 'Hello';",
        "  Memo1.Lines.Add('second');",
        "  Sales.Add(0, 5, 'five', $0000FF);",
        "  Sales.AddXY(0, 7, 2.5, 'later', $FF0000);",
        "  PRINTER.Canvas.Font.Size := 14;",
        "  PRINTER.Canvas.TextOut(PRINTER.MMToPixH(200), PRINTER.MMToPixV(2000), 'Drawn');",
        "  PRINTER.Canvas.Pen.Width := 2;",
        "  PRINTER.Canvas.MoveTo(PRINTER.MMToPixH(200), PRINTER.MMToPixV(2500));",
        "  PRINTER.Canvas.LineTo(PRINTER.MMToPixH(1200), PRINTER.MMToPixV(2500));",
        "end.",
    });
    const QString file = dir.filePath(QStringLiteral("scripted.pdf"));
    report.ExportPdf(file);

    const QList<Word> words = PdfWords(file);
    QStringList texts;
    for (const Word &word : words)
        texts.append(word.text);
    const auto located = Find(words, "Located");
    const auto beta = Find(words, "beta");
    const auto hello = Find(words, "Hello");
    const auto drawn = Find(words, "Drawn");
    // Has to stop the test on failure because the positions below are read from these optionals;
    // the message lists the words that were found.
    ASSERT_TRUE(located && beta && hello && drawn) << texts.join(u' ').toStdString();
    EXPECT_TRUE(Find(words, "first") && Find(words, "second")) << texts.join(u' ').toStdString();
    EXPECT_EQ(report.Variables()->FindVariable("Greeting")->Value().toText(), "Hello");
    const TqzrGraph *sales = report.LayoutForm()->findChild<TqzrGraph *>(QStringLiteral("Sales"));
    ASSERT_TRUE(sales);
    const QList<ChartPoint> points = sales->ApplySettings().Series.value(0).Points;
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).Y, 5);
    EXPECT_EQ(points.at(0).Text, "five");
    // Script colours keep red in the lowest byte, so $0000FF is red and $FF0000 below is blue.
    EXPECT_EQ(points.at(0).Color, QColor(Qt::red));
    EXPECT_EQ(points.at(1).X, 7);
    EXPECT_EQ(points.at(1).Y, 2.5);
    EXPECT_EQ(points.at(1).Color, QColor(Qt::blue));
    // The second band prints 30 mm lower than it would: below the first
    // band's 10 mm and the 30 mm its event added.
    EXPECT_NEAR(hello->yMin - located->yMin, Points(100 + 300), 1.5);
    // The text drawn on the printer's canvas stands where the script put it.
    EXPECT_NEAR(drawn->xMin, Points(200), 1.0);
    // Down the page 2000 tenths are about 566.9 points. The tolerance is wider than across the
    // page because the word's box need not begin exactly at the height given to TextOut.
    EXPECT_NEAR(drawn->yMin, Points(2000), 3.0);
    EXPECT_GT(drawn->yMax - drawn->yMin, 12.0); // 14 point text
    // ... and so does the line (25 mm down, 20 to 120 mm across).
    EXPECT_LT(DarkestOnPage(file, 40, 249, 100, 251), 100);
}

// Checks the bindings from inside band events by letting each step append to the script's global
// Seen; one comparison at the end then covers the values and the order in which they were
// produced.
TEST_F(ScriptedReport, TheBandsAndVariablesBindingsReachTheirObjects)
{
    report.SetPage(PageLayout(QStringLiteral(
        "object Band1: TqzrBand\nTop = 0\nMMHeight = 100\nOnBeforePrint = 'Before'\n"
        "object Expr: TqzrExprLabel\nMMLeft = 0\nExpression = '6*7'\nend\nend\n"
        "object Band2: TqzrBand\nTop = 200\nMMHeight = 100\nOnBeforePrint = 'After'\nend\n")));
    // Set from C++ so that the script's TAG shows that both sides work on the same variable
    // object.
    report.Variables()->FindVariable(QStringLiteral("Greeting"))->SetTag(5);
    // Before adds DetailNum 0, the tag 5, the sender check, page 1 and 1+2 = 3. After adds the
    // expression label's 42 and the two arguments of CalcSidePageAndMMLeft, which are passed by
    // reference: 300 and 9 go in, 400 and 0 come out.
    report.SetCode({
        "var Seen: String;",
        "procedure Before;",
        "begin",
        "  Seen := Seen + IntToStr(Band1.DetailNum) + '/' + IntToStr(Greeting.TAG) + '/';",
        "  Band1.MMAdvanceHeight := 50;",
        "  if qzrPage1.Sender = Band1 then Seen := Seen + 'sender/';",
        "  Seen := Seen + IntToStr(qzrPage1.PageNumber) + '/' + FloatToStr(qzrPage1.CalculateExpression('1+2'));",
        "end;",
        "procedure After;",
        "var Left, Side: Integer;",
        "begin",
        "  Left := 300; Side := 9;",
        "  qzrPage1.CalcSidePageAndMMLeft(Left, Side);",
        "  Seen := Seen + '/' + FloatToStr(Expr.Value) + '/' + IntToStr(Left) + ',' + IntToStr(Side);",
        "end;",
        "begin",
        "end.",
    });
    // Set before printing because the result is read through the report's debugger once the run is
    // over.
    report.SetDebugMode(true);
    report.PrintReport();
    EXPECT_EQ(report.Debugger()->globalValue(QStringLiteral("Seen")).scalar.toText(), "0/5/sender/1/3/42/400,0");
}

TEST_F(ScriptedReport, ScriptErrorsOfTheLibraryEndThePreparation)
{
    report.SetPage(PageLayout(QStringLiteral("object Band1: TqzrBand\nTop = 0\nMMHeight = 100\nend\n")));
    report.SetCode({"begin", "  Cmd('no-such-program-here', '');", "end."});
    // The report puts its own first line before the library's message, so the cause stays
    // readable. Just the start of the text is compared, leaving room for what may follow.
    const QString raised = RaisedBy([&] { report.PrintReport(); });
    EXPECT_TRUE(raised.startsWith("Execute failed\r\nCannot run no-such-program-here")) << raised.toStdString();
    // Ends the document by hand before the same report is printed a second time.
    report.Printer()->EndDoc();
    // The host adds its own declarations after the report's.
    report.OnCompImport = [](QObject *, ScriptLibrary &Compiler) {
        Compiler.declareFunction("function HostValue: Integer", {});
    };
    report.OnExecImport = [](QObject *, ScriptLibrary &Exec) {
        Exec.bindFunction("HostValue", [](QObject *, ScriptArgs) { return ScriptValue(Variant(42)); });
    };
    report.SetCode({"begin", "  if HostValue <> 42 then AbortMsg('wrong');", "end."});
    report.PrintReport();
}

TEST_F(ScriptedReport, ElementsMembersReachTheirObjects)
{
    report.SetPage(PageLayout(QStringLiteral(
        "object Band1: TqzrBand\nTop = 0\nMMHeight = 100\n"
        "object Label1: TqzrLabel\nCaption = 'x'\nend\n"
        "object Memo1: TqzrMemo\nLeft = 400\nLines.Strings = (\n'one'\n'two')\nend\nend\n")));
    // Creates the form and its elements without printing, so they can be handed to a bare engine
    // as globals.
    report.LoadLayout();
    report.Printer()->BeginDoc(); // a memo measures its lines on the printer's canvas
    auto &memo = *report.LayoutForm()->findChild<TqzrMemo *>(QStringLiteral("Memo1"));
    auto &label = *report.LayoutForm()->findChild<TqzrLabel *>(QStringLiteral("Label1"));
    LibraryScript script;
    script.engine.setGlobal(QStringLiteral("Memo1"), &memo);
    script.engine.setGlobal(QStringLiteral("Label1"), &label);
    // The lines go from one, two to one, between, two, three; after Delete(0) and the assignment
    // they are first, two, three. R is then the count 3, "three", the index 1, a "+" for a
    // positive line height, and $00FF00 as 65280.
    EXPECT_EQ(script.Run("var R: String; L: TStrings;\n"
                         "begin L := Memo1.Lines; L.Insert(1, 'between'); L.Add('three'); L.Delete(0);\n"
                         "L.Strings[0] := 'first'; R := IntToStr(L.Count) + L.Strings[2] + IntToStr(L.IndexOf('two'));\n"
                         "if Memo1.MMLineHeight > 0 then R := R + '+';\n"
                         "Label1.Font.Color := $00FF00; Label1.Font.Style := [fsBold, fsItalic]; Label1.Brush.Style := bsClear;\n"
                         "Label1.Pen.Color := Label1.Font.Color + 1; Label1.Brush.Color := clRed; Label1.MMLeft := 120;\n"
                         "R := R + IntToStr(Label1.Font.Color); end."),
              "'3three1+65280'");
    // Read from the element itself: the script's list L was the memo's own text and not a detached
    // copy.
    EXPECT_EQ(memo.Lines(), QStringList({"first", "two", "three"}));
    EXPECT_EQ(label.Font()->Color(), TColor(0x00FF00));
    EXPECT_EQ(label.Font()->Style(), Graphics::fsBold | Graphics::fsItalic);
    EXPECT_EQ(label.Brush()->Style(), Graphics::bsClear);
    EXPECT_EQ(label.Pen()->Color(), TColor(0x00FF01));
    EXPECT_EQ(label.Brush()->Color(), clRed);
    EXPECT_EQ(label.MMLeft(), 120);

    LibraryScript texts;
    texts.engine.setGlobal(QStringLiteral("Memo1"), &memo);
    // Reading Text ends each line with CR LF, including the last. Assigning it replaces the whole
    // list, and text without a final line break gives two lines.
    texts.Run("var R: String; begin R := Memo1.Lines.Text; Memo1.Lines.Text := 'a'#13#10'b'; end.");
    EXPECT_EQ(texts.engine.globalValue(QStringLiteral("R")).scalar.toText(), "first\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(memo.Lines(), QStringList({"a", "b"}));
    report.Printer()->EndDoc();
}

TEST_F(ScriptedReport, TheOtherElementsMembersReachTheirObjects)
{
    const QString text = dir.filePath(QStringLiteral("note.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written with CR LF endings, which must be gone from the lines the rich text element reports
    // below.
    file.write("first line\r\nsecond line\r\n");
    file.close();
    report.SetPage(PageLayout(QStringLiteral(
        "object Band1: TqzrBand\nTop = 0\nMMHeight = 100\n"
        "object Shape1: TqzrShape\nend\n"
        "object Pic1: TqzrPicture\nLeft = 100\nend\n"
        "object Code1: TqzrBarcode\nLeft = 200\nend\n"
        "object Rich1: TqzrRich\nLeft = 300\nend\nend\n")));
    report.LoadLayout();
    LibraryScript script;
    // Makes an element of the layout available to the script under its own name and returns it, so
    // the C++ side can check the object the script changed.
    const auto global = [&](const char *name) {
        QObject *object = report.LayoutForm()->findChild<QObject *>(QLatin1String(name));
        script.engine.setGlobal(QLatin1String(name), object);
        return object;
    };
    auto *shape = qobject_cast<TqzrShape *>(global("Shape1"));
    auto *picture = qobject_cast<TqzrPicture *>(global("Pic1"));
    auto *barcode = qobject_cast<TqzrBarcode *>(global("Code1"));
    auto *rich = qobject_cast<TqzrRich *>(global("Rich1"));
    ASSERT_TRUE(shape && picture && barcode && rich);
    // Two lines loaded from the file give 20, and the ordinal of ostEllipse adds 3, so R is 23.
    EXPECT_EQ(script.Run(QStringLiteral("var R: Integer; begin Shape1.Shape := ostEllipse; Pic1.FileName := 'logo.png';\n"
                                        "Code1.Code := '4006381333931'; Rich1.LoadFromFile('%1');\n"
                                        "R := Rich1.Lines.Count * 10 + Ord(Shape1.Shape); end.")
                             .arg(text)),
              "23");
    EXPECT_EQ(shape->Shape(), Graphics::ostEllipse);
    EXPECT_EQ(picture->FileName(), "logo.png");
    EXPECT_EQ(barcode->Code(), "4006381333931");
    EXPECT_EQ(rich->Lines(), QStringList({"first line", "second line"}));
}
