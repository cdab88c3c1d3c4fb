/*
 * Execute builds the request text, loads the other script file into a fresh TJuxtornScript and
 * runs it on this thread or on a spawned one. After a search that was waited for, the elements of
 * the answer's "Rows" array become the current row in turn, from which GetValue serves the
 * children. A depth counter goes along with the calls, into background threads too, and ends
 * endless recursion.
 */
#include "actions/TCallScriptAction.h"

#include "actions/CallScriptRequest.h"
#include "core/json/JsonWriter.h"
#include "core/script/SpawnedRunThreads.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

namespace {

// How deep the calls on this thread are nested; a background call starts
// its thread at its caller's depth, so a cycle through background calls
// ends at the same limit.
thread_local int t_callDepth = 0;

// Sets this thread's depth for a scope and restores the former one at its end, also when an
// exception passes. The check must come before the assignment, because a constructor that throws
// gets no destructor call to undo it. Depth 32 is accepted, 33 throws.
struct CallDepth
{
    explicit CallDepth(int depth)
        : saved(t_callDepth)
    {
        if (depth > TCallScriptAction::MaxCallDepth)
            throw Exception(ActionTexts::CallsNestedTooDeeply);
        t_callDepth = depth;
    }
    ~CallDepth() { t_callDepth = saved; }
    int saved;
};

// A JSON string comes without its quotes; numbers, Booleans, arrays and objects come as their JSON
// text, so true is a text here and not a Boolean.
Variant RowValue(const JsonValue &value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Null:
        return Variant::null();
    case JsonValue::Kind::String:
        return Variant(value.toString());
    default:
        return Variant(JsonWriter::write(value));
    }
}

} // namespace

QString TCallScriptAction::BuildRequest() const
{
    if (CallType == cstSearch)
        return CallScriptSearchRequest(ResultFields, Parameters);
    TJuxtornScript *project = GetProject();
    QStringList expanded;
    for (const QString &line : Parameters) {
        const qsizetype equals = line.indexOf(u'=');
        // Only the part after the first "=" is expanded; a line without one is passed on as it
        // stands.
        expanded.append(equals < 0 ? line
                                   : line.left(equals + 1) + project->GetVarText(line.mid(equals + 1), nfaException));
    }
    return CallScriptSaveRequest(expanded);
}

std::unique_ptr<TJuxtornScript> TCallScriptAction::LoadCalledScript(const QString &fileName) const
{
    auto called = std::make_unique<TJuxtornScript>();
    // The templates are expanded here, on the caller's thread, so a background run works with the
    // values of the moment of the call.
    called->SetRequest(BuildRequest(), 2);
    called->FileName = fileName;
    called->LoadFromFileReadOnly();
    called->PrepareForRun();
    called->SetWaitForExecute(true);
    return called;
}

void TCallScriptAction::Execute()
{
    // The row of an earlier execution goes first, so a call that fails or finds nothing leaves no
    // old values to read.
    SetCurrentRow(std::nullopt);
    // Held to the end of Execute, so a script called by the children of this action counts as one
    // level deeper.
    const CallDepth depth(t_callDepth + 1);
    const QString fileName = GetProject()->GetVarText(FileName, nfaException);
    LogExecuted(ActionTexts::CallScript.arg(fileName));
    std::unique_ptr<TJuxtornScript> called = LoadCalledScript(fileName);
    if (WaitToExecute)
        RunAndWait(*called);
    else
        StartInBackground(std::move(called));
}

void TCallScriptAction::RunAndWait(TJuxtornScript &called)
{
    TJuxtornScript *project = GetProject();
    // The captured pointers stay valid because Execute frees the called script before it returns.
    called.OnMessage = [this, project](QObject *, TMessageType type, const QString &msg, quint32, quint32) {
        project->AddMessage(Prefix, this, msg, type, true, true);
    };
    called.Run();
    if (CallType != cstSearch)
        return;
    called.PrepareResponse();
    RunRows(called.Response());
}

void TCallScriptAction::RunRows(const JsonValue &response)
{
    const JsonValue *rows = response.find(u"Rows");
    if (!rows || !rows->isArray())
        return;
    TJuxtornScript *project = GetProject();
    for (const JsonValue &row : rows->elements()) {
        // Asked before every row: a cancel leaves by an exception, while an exit of the script
        // ends the rows with a plain return.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        SetCurrentRow(row);
        ExecuteChildren();
    }
}

void TCallScriptAction::StartInBackground(std::unique_ptr<TJuxtornScript> called)
{
    TJuxtornScript *script = called.get();
    // Read on the caller's thread, since the counter of a new thread starts at 0.
    const int depth = t_callDepth;
    // The job owns the script; the list drops the cancel before the job
    // frees it.
    SpawnedRunThreads::Start(
        [owned = std::shared_ptr<TJuxtornScript>(std::move(called)), depth] {
            const CallDepth nested(depth);
            owned->Run();
        },
        [script] { script->SetCancel(true); });
}

void TCallScriptAction::SetCurrentRow(std::optional<JsonValue> row)
{
    QMutexLocker lock(&m_rowMutex);
    m_currentRow = std::move(row);
}

Variant TCallScriptAction::GetValue(const QString &s, bool canReturnNull)
{
    QMutexLocker lock(&m_rowMutex);
    if (!m_currentRow)
        return TJuxContainerBase::GetValue(s, canReturnNull);
    const JsonValue *value = m_currentRow->find(s);
    return value ? RowValue(*value) : Variant::null();
}

void TCallScriptAction::GetVariables(QStringList &sl)
{
    for (const QString &field : ResultFields)
        sl.append(objectName() + u'.' + field);
}

const NameRules &TCallScriptAction::GetNameRules() const
{
    static const NameRules rules{
        {"Parameters", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
