/*
 * Supplies the global functions of report scripts and the progress window they can open. The table
 * of declarations tells the compiler the signatures, while the lambdas in bindFunctions do the
 * work; the two are joined by function name and argument position, so a changed signature needs a
 * change in both. For the progress window, CreateDelamDialog hands the script an adapter whose
 * properties read and write the wrapped ProgressWindow. Cmd and the two file name functions are
 * implemented here and can be called from C++ as well.
 */
#include "report/ReportScriptFunctions.h"

#include "core/expressions/ExprFunctions.h"
#include "core/files/FileUtils.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "core/support/RunProcess.h"
#include "core/support/StringUtils.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "core/values/StrToNum.h"
#include "platform/reportscript/ScriptLibrary.h"
#include "report/ReportScriptDeclarations.h"
#include "report/ReportScriptValues.h"
#include "report/ReportTexts.h"
#include "report/ScriptAdapters.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace ReportScriptFunctions {

namespace {

using namespace ReportScriptValues;

// Milliseconds between repaints of a script's progress window.
constexpr unsigned ScriptRepaintInterval = 300;

// The declarations, in the order the compiler gets them.
const char *const Declarations[] = {
    "function FormatFloat(const Format: String; Value: Extended): String;",
    "function StrToTime(const s: String): TDateTime;",
    "function StrToNum(s: String): Extended;",
    "procedure AbortMsg(const s: String);",
    "procedure ErrorMsg(const s: String);",
    "procedure InfoMsg(const s: String);",
    "procedure WarningMsg(const s: String);",
    "function OkCancelMsg(const s: String): Boolean;",
    "function YesNoMsg(const s: String): Boolean;",
    "function YesNoCancelMsg(const s: String): Integer;",
    "function AppPath: String;",
    "function ExtractFilePath(const FileName: String): String;",
    "function ExtractFileName(const FileName: String): String;",
    "function ReplaceString(const OriginalText, OldText, NewText: String): String;",
    "function NextKey(const s: String): String;",
    "function ReplaceKey(const s, key, value: String): String;",
    "function UTF8Decode(const S: String): WideString;",
    "procedure Cmd(const prog, params: String);",
};

// The empty result that handlers of script procedures return, since a handler has to answer a
// ScriptValue even when the script expects none.
ScriptValue none()
{
    return ScriptValue();
}

void bindFunctions(ScriptLibrary &Exec)
{
    // A script passes the format first, but formatFloat takes the value first, hence a[1] before
    // a[0]. Global functions have no object to act on, so the QObject parameter stays unnamed in
    // these handlers.
    Exec.bindFunction("FormatFloat", [](QObject *, ScriptArgs a) {
        return ScriptValue(Variant(NumberFormat::formatFloat(ArgDouble(a[1]), ArgText(a[0]))));
    });
    Exec.bindFunction("StrToTime", [](QObject *, ScriptArgs a) {
        return ScriptValue(Variant::fromDateTime(DateTimeFormat::textToTime(ArgText(a[0]))));
    });
    Exec.bindFunction("StrToNum",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::StrToNum(ArgText(a[0])))); });
    // The result type is spelled out because the lambda has no return statement to deduce it from;
    // without it the lambda would return void and differ from the other handlers.
    Exec.bindFunction("AbortMsg", [](QObject *, ScriptArgs a) -> ScriptValue { ::AbortMsg(ArgText(a[0])); });
    Exec.bindFunction("ErrorMsg", [](QObject *, ScriptArgs a) {
        ::ErrorMsg(ArgText(a[0]));
        return none();
    });
    Exec.bindFunction("InfoMsg", [](QObject *, ScriptArgs a) {
        ::InfoMsg(ArgText(a[0]));
        return none();
    });
    Exec.bindFunction("WarningMsg", [](QObject *, ScriptArgs a) {
        ::WarningMsg(ArgText(a[0]));
        return none();
    });
    Exec.bindFunction("OkCancelMsg",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::OkCancelMsg(ArgText(a[0])))); });
    Exec.bindFunction("YesNoMsg",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::YesNoMsg(ArgText(a[0])))); });
    // Three possible answers do not fit a Boolean, so this one is declared with an Integer result,
    // unlike the two questions above.
    Exec.bindFunction("YesNoCancelMsg",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::YesNoCancelMsg(ArgText(a[0])))); });
    Exec.bindFunction("AppPath", [](QObject *, ScriptArgs) { return ScriptValue(Variant(::AppPath())); });
    // Written without a leading "::", so this and the next handler use the functions of this
    // namespace, which also understand stored Windows paths.
    Exec.bindFunction("ExtractFilePath",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(ExtractFilePath(ArgText(a[0])))); });
    Exec.bindFunction("ExtractFileName",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(ExtractFileName(ArgText(a[0])))); });
    Exec.bindFunction("ReplaceString", [](QObject *, ScriptArgs a) {
        return ScriptValue(Variant(::ReplaceString(ArgText(a[0]), ArgText(a[1]), ArgText(a[2]))));
    });
    Exec.bindFunction("NextKey", [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::NextKey(ArgText(a[0])))); });
    Exec.bindFunction("ReplaceKey", [](QObject *, ScriptArgs a) {
        return ScriptValue(Variant(::ReplaceKey(ArgText(a[0]), ArgText(a[1]), ArgText(a[2]))));
    });
    Exec.bindFunction("UTF8Decode",
                      [](QObject *, ScriptArgs a) { return ScriptValue(Variant(::UTF8Decode(ArgText(a[0])))); });
    // Declared as a procedure, so the exit code is dropped here and a script cannot tell a failing
    // program from a successful one. Only the exception for a program that cannot be started
    // reaches it.
    Exec.bindFunction("Cmd", [](QObject *, ScriptArgs a) {
        Cmd(ArgText(a[0]), ArgText(a[1]));
        return none();
    });
}

qsizetype lastSeparator(const QString &FileName)
{
    // The later of the two separators wins, so mixed paths work: in "C:\a/b.txt" the backslash is
    // at 2 and the slash at 4, and the answer is 4. The drive's colon counts only when neither
    // separator occurs.
    qsizetype at = std::max(FileName.lastIndexOf(u'/'), FileName.lastIndexOf(u'\\'));
    // A drive of a stored Windows path: "C:name".
    if (at < 0 && FileName.size() >= 2 && FileName.at(1) == u':' && FileName.at(0).isLetter())
        at = 1;
    // Still -1 when nothing separates. Both callers add 1, which turns that into position 0: an
    // empty folder part and the whole text as the name.
    return at;
}

// The progress window of scripts: its first label, its first bar and the
// cancel flag.
void declareDelamDialog(ScriptLibrary *Compiler, TCompletionList *List)
{
    // The handle carries the mode chosen by List into the property declarations below.
    // CreateDelamDialog is declared after the class because its result type names it.
    const TDeclaredClass dialog = DeclareClass(Compiler, "TForm", "TDelamDialog", List);
    DeclareProperty(dialog, "LabelCaption", "STRING", List);
    DeclareProperty(dialog, "Max", "LONGINT", List);
    DeclareProperty(dialog, "Progress", "LONGINT", List);
    DeclareProperty(dialog, "Cancel", "BOOLEAN", List);
    DeclareFunction(Compiler, "function CreateDelamDialog: TDelamDialog;", List);
}

void bindDelamDialog(ScriptLibrary &Exec)
{
    // Leads from the script's object to the window it wraps. The reference in the result type
    // matters: without it the lambda would return by value, and the setters would not reach the
    // real window.
    const auto window = [](QObject *self) -> ProgressWindow & {
        return Self<ReportScript::TDelamDialog>(self)->Window();
    };
    // Index 0 stands for the first label here and for the first bar in Max and Progress; a script
    // has no way to reach further ones through these properties.
    Exec.bindProperty(
        "TDelamDialog", "LabelCaption", [window](QObject *self, ScriptArgs) { return Text(window(self).LabelCaption(0)); },
        [window](QObject *self, ScriptArgs, const ScriptValue &value) {
            window(self).SetLabelCaption(0, ArgText(&value));
        });
    Exec.bindProperty(
        "TDelamDialog", "Max", [window](QObject *self, ScriptArgs) { return Int(window(self).Max(0)); },
        [window](QObject *self, ScriptArgs, const ScriptValue &value) { window(self).SetMax(0, ArgInt(&value)); });
    Exec.bindProperty(
        "TDelamDialog", "Progress", [window](QObject *self, ScriptArgs) { return Int(window(self).Progress(0)); },
        [window](QObject *self, ScriptArgs, const ScriptValue &value) { window(self).SetProgress(0, ArgInt(&value)); });
    // Writable as well as readable, so a script can clear the flag and go on, or set it itself.
    Exec.bindProperty(
        "TDelamDialog", "Cancel", [window](QObject *self, ScriptArgs) { return Bool(window(self).Cancel()); },
        [window](QObject *self, ScriptArgs, const ScriptValue &value) { window(self).SetCancel(ArgBool(&value)); });
    Exec.bindFunction("CreateDelamDialog", [](QObject *, ScriptArgs) {
        std::unique_ptr<ProgressWindow> window = CreateProgressDialog(true, true, false, true, true);
        // Has to come before the move below, after which the local pointer is empty and must not
        // be used.
        window->SetAutoProcessMessages(ScriptRepaintInterval);
        // The script owns it: its Free, or the engine's end, closes it.
        auto *dialog = new ReportScript::TDelamDialog(std::move(window));
        dialog->setProperty("ScriptOwned", true);
        return ScriptValue::fromObject(dialog);
    });
}

// RunProcess answers -1 both for a program that crashed and for one that
// never started; only the second is an error of the call.
bool startable(const QString &Prog)
{
    // A name with a slash is taken as a path and checked directly, a relative one against the
    // current folder. A bare name is searched for in the directories of PATH instead.
    if (Prog.contains(u'/'))
        return QFileInfo(Prog).isExecutable();
    return !QStandardPaths::findExecutable(Prog).isEmpty();
}

} // namespace

// In completion mode the loop leaves nothing behind, because DeclareFunction ignores its call when
// there is a list; only the lines of TDelamDialog are added. With a compiler, both the functions
// and the class are declared.
void Declare(ScriptLibrary *Compiler, TCompletionList *List)
{
    for (const char *declaration : Declarations)
        DeclareFunction(Compiler, QString::fromLatin1(declaration), List);
    declareDelamDialog(Compiler, List);
}

// Needs no list and no mode: bindings concern only the library that executes scripts.
void Bind(ScriptLibrary &Exec)
{
    bindFunctions(Exec);
    bindDelamDialog(Exec);
}

QString ExtractFilePath(const QString &FileName)
{
    // The separator stays with the folder: "C:\dir\a.txt" gives "C:\dir\", and "C:name" gives
    // "C:".
    return FileName.left(lastSeparator(FileName) + 1);
}

QString ExtractFileName(const QString &FileName)
{
    // Together with ExtractFilePath this splits a name without loss, so the two results joined
    // give the input again. A name ending in a separator has an empty name part.
    return FileName.mid(lastSeparator(FileName) + 1);
}

int Cmd(const QString &Prog, const QString &Params)
{
    const int exitCode = RunProcess(Prog, true, Params, false);
    // The lookup happens only after a result of -1, so a program that answered any other code is
    // not searched for. If the program can be found, -1 is returned to the caller as an ordinary
    // result.
    if (exitCode == -1 && !startable(Prog))
        throw Exception(ReportTexts::CmdCannotStart.arg(Prog));
    return exitCode;
}

} // namespace ReportScriptFunctions
