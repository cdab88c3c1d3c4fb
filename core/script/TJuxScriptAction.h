#pragma once

#include "core/script/TExecuteStatus.h"
#include "core/script/TJuxScriptObject.h"
#include "core/values/Variant.h"

#include <QStringList>

#include <atomic>

class TCheckErrorsObject;
class TJuxtornScript;

// The base of every action: the contract between the run engine, the
// designer and the action kinds. Concrete actions override Execute and answer
// static GetActionDescription() (their palette caption and registry key),
// GetImageIndex() and GetHelp(); GetGroup() is "Others" unless they hide it.
class TJuxScriptAction : public TJuxScriptObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool IgnoreFailure READ IgnoreFailure WRITE SetIgnoreFailure)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QStringList Comment READ Comment WRITE SetComment)
    Q_PROPERTY(bool BreakPoint READ BreakPoint WRITE SetBreakPoint)
    Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)
    Q_PROPERTY(bool Log READ Log WRITE SetLog)

public:
    explicit TJuxScriptAction(QObject *owner = nullptr);
    ~TJuxScriptAction() override;

    bool Enabled() const { return m_enabled.load(); }
    virtual void SetEnabled(bool Value);
    bool IgnoreFailure() const { return m_ignoreFailure; }
    void SetIgnoreFailure(bool Value) { m_ignoreFailure = Value; }
    QString Description() const { return m_description; }
    void SetDescription(const QString &Value) { m_description = Value; }
    QStringList Comment() const { return m_comment; }
    void SetComment(const QStringList &Value) { m_comment = Value; }
    bool BreakPoint() const { return m_breakPoint.load(); }
    void SetBreakPoint(bool Value) { m_breakPoint = Value; }
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool Value) { m_expanded = Value; }
    bool Log() const { return m_log; }
    void SetLog(bool Value) { m_log = Value; }

    // True while the action's Run is on the stack.
    bool Running() const { return m_running.load(); }
    // Set by the designer on the target of its run-to-cursor command.
    bool RunToCursor() const { return m_runToCursor.load(); }
    void SetRunToCursor(bool Value) { m_runToCursor = Value; }
    TExecuteStatus ExecuteResult() const { return m_executeResult.load(); }
    // The indentation of the action's messages: two blanks per level.
    QString Prefix;
    // The tick at which the action started, taken only while the script's
    // LogTimes is on.
    quint32 StartTick() const { return m_startTick.load(); }

    // Designer members: the editor's last page, the component text the
    // editor loaded, and the lines Validate produced.
    int ActiveTab = -1;
    QString OldValues;
    QStringList Errors;

    // The run engine's operations.
    virtual void Execute() = 0;
    virtual void InitPrefix();
    virtual void PrepareForRun();
    virtual void UnPrepare();
    virtual void ParentFinished();
    // Runs the action under the debugger and failure rules.
    void Run();
    virtual void SetExecuteResult(TExecuteStatus Value);
    // A value the action offers ("Value", "Line" ...); the base knows none.
    virtual Variant GetValue(const QString &s, bool canReturnNull);
    // True only for actions that still run after the exit flag was raised.
    virtual bool AlwaysExecute() const;

    // Design-time operations; the base does nothing.
    virtual void GetVariables(QStringList &sl);
    virtual void RenameAction(const QString &oldName, const QString &newName);
    virtual void RenameParameter(const QString &oldName, const QString &newName);
    virtual void PrepareDesignTimeValue();
    virtual void DebugInfo(QStringList &sl);
    virtual bool References(const QString &name);
    virtual bool HasVariables();
    virtual void CheckForErrors(TCheckErrorsObject *errObj);
    virtual void Validate();
    static QString GetGroup();

    TJuxtornScript *GetProject() const;
    TJuxScriptAction *ParentAction() const;
    TJuxScriptAction *PreviousAction() const;
    TJuxScriptAction *NextAction() const;
    void InvalidateNode();

private:
    friend class TJuxtornScript;

    void RunSteps(TJuxtornScript *project);

    std::atomic<bool> m_enabled{true};
    bool m_ignoreFailure = false;
    QString m_description;
    QStringList m_comment;
    std::atomic<bool> m_breakPoint{false};
    bool m_expanded = false;
    bool m_log = true;

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_skip{false};
    std::atomic<bool> m_traceInto{false};
    std::atomic<bool> m_runToCursor{false};
    std::atomic<TExecuteStatus> m_executeResult{esNone};
    std::atomic<quint32> m_startTick{0};
};
