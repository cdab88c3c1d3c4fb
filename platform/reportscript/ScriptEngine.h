#pragma once

#include "ScriptAst.h"
#include "ScriptLibrary.h"

#include <QMutex>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>

// Compiles and runs one program of the report script language by walking
// its tree. One engine serves one report on one thread at a time; engines
// share nothing but the libraries, which are only read.
//
// Limits: a run ends with EScriptRuntimeError (not catchable by the script)
// when calls nest deeper than maxCallDepth, the run has used more of the
// thread's stack than the stack limit, or more statements than the budget
// (0: no budget) have run; every 1024 statements the cancel hook is
// asked and a true answer ends the run with the silent abort (EAbort).
//
// Classes: an object's members are looked up under the names of its class
// and its ancestors; a host class that carries the class information
// "ScriptClass" (Q_CLASSINFO) is known to scripts by that name instead.
//
// Objects: a host function may hand the script a new object by returning
// it without a parent and with the dynamic property "ScriptOwned" set; the
// engine then owns it: the script's Free releases it, and the engine
// releases what is left when it is destroyed. Free on any other object
// does nothing.
//
// Debugging (active while any debug hook is set): the engine stops before a
// statement on a breakpoint row, or where a step or pause asks, calls the
// breakpoint or line hook with the row, then calls the idle hook on its own
// thread until resume, a step or stop; stop ends the run with EAbort.
class ScriptEngine
{
public:
    enum class State { NotRunning, Running, Paused };

    static constexpr int DefaultMaxCallDepth = 256;

    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine &) = delete;
    ScriptEngine &operator=(const ScriptEngine &) = delete;

    // Host declarations, searched after the system routines, in order.
    void addLibrary(const ScriptLibrary *library);
    // A global object of the host under that name, set before compiling;
    // its members are found through its own class and its ancestors.
    void setGlobal(const QString &name, QObject *object);

    // Raises EScriptCompileError; the program replaces any before.
    void compile(const QString &text);
    bool isCompiled() const { return m_program != nullptr; }
    // Runs the main block; raises EScriptRuntimeError, or EAbort.
    void run();
    bool hasRoutine(const QString &name) const;
    // A top-level routine by name, with argument values.
    ScriptValue call(const QString &name, const QList<ScriptValue> &args = {});
    // The index of a routine (0 the main block), -1 for none.
    int routineIndex(const QString &name) const;

    // A global variable's value, for hosts and tests.
    ScriptValue globalValue(const QString &name) const;

    void setMaxCallDepth(int depth) { m_maxCallDepth = depth; }
    void setStatementBudget(qint64 statements) { m_statementBudget = statements; }
    void setCancelHook(std::function<bool()> hook) { m_cancelHook = std::move(hook); }
    // Bytes of the thread's stack a run may use before it ends with an
    // error, whatever the call depth; lower it for threads with small stacks.
    void setStackLimit(qsizetype bytes) { m_stackLimit = bytes; }

    // --- debugger ---
    void setIdleHook(std::function<void()> hook);
    void setBreakpointHook(std::function<void(int row)> hook);
    void setLineInfoHook(std::function<void(int row)> hook);
    void setBreakpoint(int row, bool on);
    bool hasBreakpoint(int row) const;
    void clearBreakpoints();
    State state() const { return State(m_state.load()); }
    int currentRow() const { return m_currentRow.load(); }
    // Only while paused: go on to the next statement of this routine or a
    // caller (over), or to the next statement anywhere (into).
    void stepOver();
    void traceInto();
    void pause();
    void resume();
    void stop();
    // A variable's or constant's text where the engine stands;
    // "Unknown Identifier" for anything else.
    QString evaluate(const QString &name) const;

private:
    struct Slot;
    struct LValue;
    struct Frame;
    enum class Flow { Normal, Break, Continue, Exit };
    enum class Step { None, Over, Into };
    class VarArguments;

    ScriptValue callTopLevel(const ScriptRoutine &routine, const QList<ScriptValue> &args);

    Flow execute(const ScriptStmt &stmt);
    Flow executeInner(const ScriptStmt &stmt);
    Flow executeList(const std::vector<ScriptStmtPtr> &list);
    Flow executeFor(const ScriptStmt &stmt);
    Flow executeCase(const ScriptStmt &stmt);
    Flow executeTryExcept(const ScriptStmt &stmt);
    Flow executeTryFinally(const ScriptStmt &stmt);
    void assign(const ScriptExpr &target, ScriptValue value);
    void countStatement();
    void beforeStatement(const ScriptStmt &stmt);
    void pauseAt(int row, bool breakpoint);

    ScriptValue eval(const ScriptExpr &expr);
    ScriptValue evaluateName(const ScriptExpr &expr);
    ScriptValue evaluateCall(const ScriptExpr &expr);
    ScriptValue evaluateMember(const ScriptExpr &expr, const ScriptExpr *call);
    ScriptValue evaluateIndex(const ScriptExpr &expr);
    ScriptValue evaluateSet(const ScriptExpr &expr);
    ScriptValue evaluateBinary(const ScriptExpr &expr);
    ScriptValue evaluateUnary(const ScriptExpr &expr);
    bool lvalue(const ScriptExpr &expr, LValue *result);

    ScriptValue callRoutine(const ScriptRoutine &routine, const std::vector<ScriptExprPtr> &args,
                            const QList<ScriptValue> *values);
    ScriptValue callHost(const ScriptSignature &signature, const ScriptCallable &callable,
                         QObject *self, const std::vector<ScriptExprPtr> &args);
    ScriptValue argumentValue(const ScriptParam &param, const ScriptExpr &arg);
    const ScriptRoutine *findRoutine(const QString &name) const;
    Frame *outerFrameFor(const ScriptRoutine &routine) const;
    bool findVariable(const QString &name, const Frame *from, LValue *result) const;
    const ScriptValue *findConstant(const QString &name, const Frame *from) const;
    ScriptTypeRef findType(const QString &name) const;
    ScriptValue typecast(const ScriptType &type, const ScriptValue &value) const;
    bool objectIs(QObject *object, const QString &className) const;
    bool findWithMember(const QString &name, ScriptValue *object) const;
    bool hasMember(QObject *object, const QString &name) const;
    ScriptValue readProperty(QObject *object, const QString &name,
                             const std::vector<ScriptValue> &index);
    void writeProperty(QObject *object, const QString &name, const std::vector<ScriptValue> &index,
                       const ScriptValue &value);
    QObject *createException(const QString &message);
    void adoptIfOwned(QObject *object);
    ScriptValue coerce(ScriptValue value, const ScriptType *type) const;
    [[noreturn]] void rethrowAt(const ScriptStmt &stmt);
    bool debugging() const;
    void checkStack() const;

    std::vector<const ScriptLibrary *> m_libraries;
    QHash<QString, QPointer<QObject>> m_globals;
    std::unique_ptr<ScriptProgram> m_program;
    std::unique_ptr<Frame> m_globalFrame;
    Frame *m_frame = nullptr;
    int m_callDepth = 0;
    int m_maxCallDepth = DefaultMaxCallDepth;
    qint64 m_statementBudget = 0;
    qsizetype m_stackLimit = qsizetype(3) << 20;
    const char *m_stackBase = nullptr;
    qint64 m_statements = 0;
    std::function<bool()> m_cancelHook;
    std::vector<std::unique_ptr<QObject>> m_ownedObjects;
    QStringList m_exceptionMessages; // of the except blocks running now

    std::function<void()> m_idleHook;
    std::function<void(int)> m_breakpointHook;
    std::function<void(int)> m_lineInfoHook;
    mutable QMutex m_breakpointLock;
    QSet<int> m_breakpoints;
    std::atomic<int> m_state{int(State::NotRunning)};
    std::atomic<int> m_currentRow{0};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_pauseRequested{false};
    std::atomic<int> m_step{int(Step::None)};
    int m_stepDepth = 0;
    int m_lastRow = -1;
    const Frame *m_lastFrame = nullptr;
};
