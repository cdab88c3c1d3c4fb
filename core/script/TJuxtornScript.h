#pragma once

#include "core/expressions/RPNExpr.h"
#include "core/json/JsonValue.h"
#include "core/json/MobileAppExchange.h"
#include "core/script/ScriptDebug.h"
#include "core/script/ScriptHttpRequest.h"
#include "core/script/ScriptVariables.h"
#include "core/script/TExecuteStatus.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxScriptExprEnvironment.h"
#include "core/script/TJuxScriptObject.h"
#include "core/script/TMessageType.h"
#include "core/script/TRequest.h"
#include "core/support/ThreadHooks.h"
#include "core/values/Variant.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class ICookieManager;
class ScriptFileCache;
class TJuxScriptAction;
class TProjectThread;
struct SystemVariableSource;

// The script document: the root of the script tree, the holder of the
// script's settings, databases, watches and notes, and what every action
// reaches through GetProject: run messages, the run state and the debugger,
// the request and the response of a mobile-app call.
//
// A run: the caller calls PrepareAndRun, or PrepareForRun and then Run. With
// WaitForExecute the run executes inline on the caller's thread, otherwise
// on a run thread that the script owns. A script is prepared or runs for one
// caller at a time: PrepareAndRun, PrepareForRun and Run raise EScriptBusy
// while a preparation or a run is under way or a run is still finishing.
// PrepareAndRun holds the script from the preparation to the end of the run,
// so no other caller's start comes between its two steps.
class TJuxtornScript : public TJuxScriptObject
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "LogActions, LogTimes, Mockup")
    Q_PROPERTY(QString Version MEMBER Version)
    Q_PROPERTY(QString FilePassword MEMBER FilePassword)
    Q_PROPERTY(QString EventName MEMBER EventName)
    Q_PROPERTY(TJuxScriptDatabases *Databases READ Databases WRITE SetDatabases)
    Q_PROPERTY(QStringList Watches MEMBER Watches)
    Q_PROPERTY(QStringList Notes MEMBER Notes)
    Q_PROPERTY(TRequest *DesignTimeRequest READ DesignTimeRequest WRITE SetDesignTimeRequest)
    Q_PROPERTY(QString DesignerVersion READ GetDesignerVersion STORED false)
    Q_PROPERTY(bool LogActions READ LogActions WRITE SetLogActions)
    Q_PROPERTY(bool LogTimes READ LogTimes WRITE SetLogTimes)
    Q_PROPERTY(bool Mockup READ Mockup WRITE SetMockup)
    Q_PROPERTY(int DaysToKeepLog MEMBER DaysToKeepLog)
    Q_PROPERTY(int HttpTimeout MEMBER HttpTimeout)

public:
    explicit TJuxtornScript(QObject *owner = nullptr);
    // Cancels a live run, releases the calls it waits for on the main thread
    // (see SynchronizeGate) and joins its thread before anything is freed.
    ~TJuxtornScript() override;

    bool CanHaveChildren() const override;

    // Stored settings.
    QString Version;
    QString FilePassword;
    QString EventName;
    TJuxScriptDatabases *Databases() const { return m_databases.get(); }
    // Copies the source's databases.
    void SetDatabases(TJuxScriptDatabases *Value);
    QStringList Watches;
    QStringList Notes;
    TRequest *DesignTimeRequest() const { return m_designTimeRequest.get(); }
    // Copies the source's settings.
    void SetDesignTimeRequest(TRequest *Value);
    bool LogActions() const { return m_logActions.load(); }
    void SetLogActions(bool Value) { m_logActions = Value; }
    bool LogTimes() const { return m_logTimes.load(); }
    void SetLogTimes(bool Value) { m_logTimes = Value; }
    bool Mockup() const { return m_mockup.load(); }
    void SetMockup(bool Value) { m_mockup = Value; }
    int DaysToKeepLog = 7;
    int HttpTimeout = 30000;
    // The running program's version as "major.minor.release.build".
    static QString GetDesignerVersion();

    // The script file.
    QString FileName;
    bool Changed = false;
    QString Crc() const { return m_crc; }
    // The script file (see ScriptFile.cpp): plain component text, or
    // enciphered behind "EncJux" when FilePassword is set. Saving and
    // loading take the file's MD5 digest as the change stamp Crc.
    void SaveToFile();
    void LoadFromFile();
    // LoadFromFile through the cache: the same script, change stamp and
    // property errors, without reading and parsing the file again while it
    // is unchanged (see ScriptFileCache).
    void LoadFromFile(ScriptFileCache &Cache);
    // Reads FileName into this (fresh) script without touching Crc.
    void LoadFromFileReadOnly();

    // Databases.
    void GetDatabases(QStringList &List) const;
    // Closes every connection; an entry without one is skipped.
    void CloseDatabases();
    // Every text setting of a connection passes through here before use:
    // its template is expanded, a missing name raising.
    virtual void ModifyString(QString &s);

    // Variables and templates. A reference is a prefix, a point and a name:
    // the prefixes System, Script and Request (any letter case) name the
    // system variables, any other prefix an action (any depth, any letter
    // case) and the name one of its values. Errors name the reference only,
    // never the text around it nor a value, so settings that hold secrets
    // stay out of run messages.
    //
    // One reference's value. With nfaIgnore a reference to a missing action
    // or a failing value answers itself between percent signs; an unknown
    // system variable raises in either mode.
    Variant GetVariableValue(const QString &s, TNotFoundAction nfa, bool canReturnNull);
    Variant GetVariableValue(QStringView s, TNotFoundAction nfa, bool canReturnNull);
    // The template with each reference replaced by its value's text ("Null"
    // for Null) in one pass. A value's text is data: percent signs in it (a
    // search phrase an app sent, a request line) are inserted as they are
    // and never expanded.
    QString GetVarText(const QString &s, TNotFoundAction nfa);
    // A lone reference's value as it is (number, date, Boolean, Null; it must
    // be found); otherwise the text GetVarText gives.
    Variant GetVarValue(const QString &s, TNotFoundAction nfa);
    // Answers the expression parser whether an identifier is a host variable:
    // a readable system variable, or any name after an existing action's.
    void OnIsVariable(TqzRPNExpr *Sender, const QString &VariableName, bool &Value);
    static void GetScriptVariables(QStringList &sl);
    // "Script.Mockup" and "Response.NewId", the only variables a script sets
    // (names compared exactly); SetSystemWriteVariable ignores other names.
    static void GetSystemWriteVariables(QStringList &items);
    static bool IsSystemWriteVariable(const QString &name);
    void SetSystemWriteVariable(const QString &name, const Variant &value);
    // Designer: with vtSystem the script variables, then with WithSeparators
    // a line "-", then with vtProject the action values (GetActionVariables).
    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators);
    // The values every named action offers, depth first; an action without
    // a name is skipped with its subtree.
    void GetActionVariables(QStringList &sl);
    // Designer checks of references: raise for the first that is not valid.
    void ValidateVariableValue(const QString &name);
    void ValidateVarText(const QString &s);

    // Expressions over the script's environment, with the decimal point "."
    // and the script's variables as host variables.
    TJuxScriptExprEnvironment *GetExprEnvironment();
    // The expression object CalcExpression keeps; nullptr before first use.
    TqzRPNExpr *Expr() const { return m_expr.get(); }
    // Compiles and evaluates the text in the kept expression object.
    Variant CalcExpression(const QString &Expression);
    // A new compiled expression owned by the caller, for one text evaluated
    // many times.
    std::unique_ptr<TqzRPNExpr> PrepareExpression(const QString &Expression);
    // Compiles the text; compile errors raise, otherwise true.
    bool CheckExpressionErrors(const QString &Expression);

    // Run state.
    bool Running() const { return m_running.load(); }
    // From the start of a preparation or a run until the preparation ends or
    // the last step of the run's end-of-run work; Running is cleared earlier,
    // before the finishing events are delivered.
    bool Busy() const { return m_phase.load() != RunPhase::Idle; }
    // The thread object of the current run; after an inline run it stays
    // until the next run or the script's end.
    TProjectThread *RunningThread() const;
    bool Cancel() const { return m_cancel.load(); }
    void SetCancel(bool Value) { m_cancel = Value; }
    bool ExitScript() const { return m_exitScript.load(); }
    void SetExitScript(bool Value) { m_exitScript = Value; }
    bool WaitForExecute() const { return m_waitForExecute.load(); }
    void SetWaitForExecute(bool Value) { m_waitForExecute = Value; }
    TJuxScriptAction *RunningAction() const { return m_runningAction.load(); }
    void SetRunningAction(TJuxScriptAction *Value) { m_runningAction = Value; }
    TJuxScriptAction *ExceptionAction() const { return m_exceptionAction.load(); }
    void SetExceptionAction(TJuxScriptAction *Value) { m_exceptionAction = Value; }
    // Records the action as the run's first failing one unless one is set.
    void SetExceptionActionOnce(TJuxScriptAction *Value);
    TJuxScriptAction *BreakPointAction() const { return m_breakPointAction.load(); }
    TBreakPointStatus BreakPointStatus() const { return m_breakPointStatus.load(); }
    // The debugger's answer to a run that waits; wakes the waiting run.
    void SetBreakPointStatus(TBreakPointStatus Value);
    TExecuteMode ExecuteMode() const { return m_executeMode.load(); }
    void SetExecuteMode(TExecuteMode Value) { m_executeMode = Value; }
    bool DebugMode() const { return m_debugMode.load(); }
    void SetDebugMode(bool Value) { m_debugMode = Value; }
    bool StepOver() const { return m_stepOver.load(); }
    TExecuteStatus Status() const { return m_status.load(); }
    QString ErrorMessage() const;

    // Prepares the tree for a run; the caller calls it before Run. Forgets the
    // actions the last run ran, failed or stopped at.
    void PrepareForRun();
    // Starts a run.
    void Run();
    // PrepareForRun and Run as one step that no other start can enter.
    void PrepareAndRun();
    // Runs the call synchronised with the main thread through the installed
    // hook. Once the script is being destroyed such calls are released: a
    // call that a hook would hand to another thread is dropped (it never
    // runs) and the run thread goes on without waiting for it.
    void MySynchronize(const std::function<void()> &AMethod) const;
    // Runs an action of a list: while the exit flag is up only an action that
    // always executes runs, with the flag lowered for its run.
    void RunHonouringExit(TJuxScriptAction *action);
    // Waits at the action for the debugger's command (on the run thread).
    void WaitAtBreakpoint(TJuxScriptAction *action);
    bool IsDestroying() const { return m_destroying.load(); }

    // Run messages. With an action the text is preceded by its name and
    // ": ", the time is the one since it started, and nothing is sent when
    // its Log is off.
    void AddMessage(const QString &prefix, TJuxScriptAction *action, const QString &msg,
                    TMessageType msgType, bool force, bool entireMsg);
    void AddMessage(const QString &prefix, const QString &MessageFrom, const QString &msg,
                    TMessageType msgType, quint32 profileTime, bool force, bool entireMsg);

    // The mobile-app call: the request the app sent and the reply the
    // script builds (see MobileAppExchange).
    MobileAppExchange &MobileApp() { return m_mobileApp; }
    const MobileAppExchange &MobileApp() const { return m_mobileApp; }
    const std::optional<JsonValue> &Request() const { return m_mobileApp.Request(); }
    int ApiVer() const { return m_mobileApp.ApiVer(); }
    const JsonValue &Response() const { return m_mobileApp.Response(); }
    bool CustomResponse() const { return m_mobileApp.CustomResponse(); }
    void SetRequest(const QString &s, int ver) { m_mobileApp.SetRequest(s, ver); }
    void FreeRequest() { m_mobileApp.FreeRequest(); }
    void SetHeaders(const QStringList &rawHeaderLines) { m_mobileApp.SetHeaders(rawHeaderLines); }
    // A new empty response of the request's version: {"Rows":[]} for
    // version 2, {"Lines":[]} otherwise.
    void ResetResponse() { m_mobileApp.ResetResponse(); }
    void ClearResponseLines() { m_mobileApp.ClearResponseLines(); }
    void AddResponseLine(const QString &rowId, const TResponseRecs &values)
    {
        m_mobileApp.AddResponseLine(rowId, values);
    }
    void SetCustomResponse(const QString &s) { m_mobileApp.SetCustomResponse(s); }
    void PrepareResponse() { m_mobileApp.PrepareResponse(); }
    // The request's field names; the design-time request is built first
    // when no request is set.
    QStringList GetRequestFields();
    // The HTTP request of the current call, set by the server's protocol for
    // the run and cleared after it; absent in other runs.
    std::optional<ScriptHttpRequest> HttpRequest;
    QString FileToSend;

    QString Note;
    QString TriggeredBy;
    quint32 ThreadId = 0;
    ICookieManager *CookieManager = nullptr; // not owned

    // Designer: calls RenameAction on every action of the script.
    void RenameAction(const QString &oldName, const QString &newName);

    // Events. OnMessage, OnBreakPoint and the first node repaint of each
    // action reach the designer through MySynchronize in debug runs.
    TMessageEvent OnMessage;
    TNotifyEvent OnBreakPoint;
    TNotifyEvent OnInvalidateNode;
    TNotifyEvent OnFinished;
    std::function<void(const QString &actionName, const QString &variableName, Variant &Result)>
        OnGetDesignTimeVariableValue;
    TNotifyEvent OnStart; // designer only; sender the script
    std::function<void(TProjectThread *Sender)> OnEnd; // designer only

protected:
    // Builds the design-time request when none is set (designer).
    virtual void LoadDesignTimeRequest();

    QString m_crc;

private:
    friend class TProjectThread;

    enum class RunPhase { Idle, Preparing, Running };

    // Takes the script for a preparation or a run; EScriptBusy when another
    // caller holds it.
    void Claim(RunPhase phase);
    // The preparation of a claimed script; a failure gives the claim back.
    void PrepareClaimed();
    void PrepareSteps();
    // Run once the script is claimed for it.
    void StartClaimedRun();
    void Execute();
    // The end-of-run work, on the thread that ran the script. Every step
    // runs whatever an earlier one threw.
    void RunFinished(TProjectThread *thread);
    void TakeRunResult(TProjectThread *thread);
    QString ClosingStatusText() const;
    void FinishRun();
    // Runs one step of the end of a run; a failure becomes the run's error
    // unless the run failed already.
    void RunEndStep(const std::function<void()> &step);
    // What the system variables read now.
    SystemVariableSource systemVariableSource() const;
    std::unique_ptr<TqzRPNExpr> newExpression();
    // Compiles the text in the kept expression object (under m_exprMutex).
    void prepareKeptExpression(const QString &Expression);

    std::unique_ptr<TJuxScriptDatabases> m_databases;
    std::unique_ptr<TRequest> m_designTimeRequest;
    std::atomic<bool> m_logActions{true};
    std::atomic<bool> m_logTimes{false};
    std::atomic<bool> m_mockup{false};

    MobileAppExchange m_mobileApp;

    // m_phase covers a whole preparation or run, up to the last step of its
    // end-of-run work; Running is cleared before the finishing events, as
    // listeners expect. Claims change it under m_runMutex.
    mutable std::mutex m_runMutex;
    std::atomic<RunPhase> m_phase{RunPhase::Idle};
    std::atomic<bool> m_running{false};
    std::unique_ptr<TProjectThread> m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_exitScript{false};
    std::atomic<bool> m_waitForExecute{false};
    std::atomic<TJuxScriptAction *> m_runningAction{nullptr};
    std::atomic<TJuxScriptAction *> m_exceptionAction{nullptr};
    std::atomic<TJuxScriptAction *> m_breakPointAction{nullptr};
    std::atomic<TBreakPointStatus> m_breakPointStatus{bpsNone};
    std::atomic<TExecuteMode> m_executeMode{emRun};
    std::atomic<bool> m_debugMode{false};
    std::atomic<bool> m_stepOver{false};
    std::atomic<quint32> m_startTick{0};
    std::atomic<TExecuteStatus> m_status{esNone};
    mutable QMutex m_statusMutex;
    QString m_errorMessage;
    std::atomic<bool> m_destroying{false};
    // The run's calls to the main thread, released when the script goes.
    mutable SynchronizeGate m_synchronizeGate;

    std::once_flag m_exprEnvironmentOnce;
    std::unique_ptr<TJuxScriptExprEnvironment> m_exprEnvironment;
    // Guards the kept expression; a call from inside an evaluation (a value
    // that computes an expression) gets an expression object of its own.
    std::recursive_mutex m_exprMutex;
    int m_exprDepth = 0;
    std::unique_ptr<TqzRPNExpr> m_expr;

    std::mutex m_breakMutex;
    std::condition_variable m_breakChanged;

    // The last message accepted, kept until it is delivered.
    mutable QMutex m_messageMutex;
    TMessageType m_lastMsgType = mtOk;
    QString m_lastMsgText;
    QString m_lastMsgPrefix;
    quint32 m_lastMsgTime = 0;
};
