/*
 * Compiles a script into a tree and runs it by walking that tree. The order is compile, then run,
 * which executes the main block in a fresh global frame, then call for single routines that use
 * that frame. execute walks statements and eval walks expressions; eval reaches execute again
 * through callRoutine, and m_frame names the scope in which identifiers are looked up. Errors
 * travel as exceptions that receive a routine index and row at the innermost statement. The
 * debugger methods steer a running script through its state, step and request flags, which are
 * looked at between statements.
 */
#include "ScriptEngine.h"

#include "ReportScriptTexts.h"
#include "ScriptError.h"
#include "ScriptExceptionObject.h"
#include "ScriptLibrary.h"
#include "ScriptOperators.h"
#include "ScriptParser.h"
#include "ScriptPropertyAccess.h"
#include "ScriptSystemLibrary.h"

#include <QMutexLocker>
#include <QThread>

#include <unordered_map>

namespace T = ReportScriptTexts;
using ScriptOperators::isTrue;
using ScriptOperators::ordinal;

// A variable's value and its declared type. The type is a bare pointer into the compiled program,
// so a slot is of use only while that program exists; with a null type, assignments store the
// value unconverted.
struct ScriptEngine::Slot
{
    ScriptValue value;
    const ScriptType *type = nullptr;
};

// A place that can be written. It borrows the address of a slot's value or of an array element, so
// it goes stale when that array is resized or the frame ends. Inserting further locals is
// harmless, since an unordered_map does not move its existing elements.
struct ScriptEngine::LValue
{
    ScriptValue *value = nullptr;
    const ScriptType *type = nullptr;
};

// The variables of one running call. Frames of routines live on the C++ stack inside callRoutine,
// the main block's in m_globalFrame. Names are looked up along outer, the enclosing scope in the
// source, not along the callers.
struct ScriptEngine::Frame
{
    const ScriptRoutine *routine = nullptr;
    Frame *outer = nullptr;  // the frame of the enclosing routine
    Frame *caller = nullptr; // the frame that called this one
    std::unordered_map<QString, Slot> locals;
    QHash<QString, LValue> references; // var parameters
    std::vector<ScriptValue> withObjects;
};

namespace {

// Restores a value when a scope ends, however it ends.
template<typename T>
class Restore
{
public:
    Restore(T &target, T value)
        : m_target(target)
        , m_saved(target)
    {
        m_target = value;
    }
    ~Restore() { m_target = m_saved; }

private:
    T &m_target;
    T m_saved;
};

} // namespace

ScriptEngine::ScriptEngine()
{
    m_libraries.push_back(&ScriptSystemLibrary::instance());
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::addLibrary(const ScriptLibrary *library)
{
    m_libraries.push_back(library);
}

void ScriptEngine::setGlobal(const QString &name, QObject *object)
{
    m_globals.insert(name.toUpper(), object);
}

// --- compiling and running ---------------------------------------------

void ScriptEngine::compile(const QString &text)
{
    // Both are dropped before parsing, so a text that fails to parse leaves no program behind, and
    // the old frame's type and routine pointers do not stay around after their tree.
    m_program.reset();
    m_globalFrame.reset();
    QSet<QString> globals;
    for (auto it = m_globals.cbegin(); it != m_globals.cend(); ++it)
        globals.insert(it.key());
    ScriptParser parser(QList<const ScriptLibrary *>(m_libraries.begin(), m_libraries.end()),
                        globals);
    m_program = parser.parseProgram(text);
}

bool ScriptEngine::hasRoutine(const QString &name) const
{
    return m_program && m_program->main()->block.routines.contains(name.toUpper());
}

// The index is the one an EScriptRuntimeError is created with, so a failed routine can be
// recognised. 0 is the main block, hence -1 for no program or no such routine.
int ScriptEngine::routineIndex(const QString &name) const
{
    if (!m_program)
        return -1;
    const ScriptRoutine *routine = m_program->main()->block.routines.value(name.toUpper());
    return routine ? routine->index : -1;
}

void ScriptEngine::run()
{
    if (!m_program)
        throw Exception(T::NoMainBlock);
    m_globalFrame = std::make_unique<Frame>();
    m_globalFrame->routine = m_program->main();
    call(QString(), {});
}

// Runs the main block for an empty name and a top-level routine otherwise. A named call needs the
// global frame of an earlier run, because the routine may use global variables. Statement count,
// stop request and stack base start afresh here, so the statement budget applies to each call
// separately.
ScriptValue ScriptEngine::call(const QString &name, const QList<ScriptValue> &args)
{
    if (!m_program || (!name.isEmpty() && !m_globalFrame))
        throw Exception(T::NoMainBlock);
    const ScriptRoutine *routine = name.isEmpty()
        ? m_program->main()
        : m_program->main()->block.routines.value(name.toUpper());
    if (!routine)
        throw Exception(T::ProcedureNotFound.arg(name));
    m_stopRequested = false;
    m_statements = 0;
    m_lastRow = -1;
    m_lastFrame = nullptr;
    m_state = int(State::Running);
    m_stackBase = static_cast<const char *>(__builtin_frame_address(0));
    // Runs on return and on exceptions alike, so the engine is back in NotRunning, without a step,
    // a pause request or a dangling frame pointer, whichever way the script ends.
    struct Finish
    {
        ScriptEngine *engine;
        ~Finish()
        {
            engine->m_state = int(State::NotRunning);
            engine->m_currentRow = 0;
            engine->m_step = int(Step::None);
            engine->m_pauseRequested = false;
            engine->m_frame = nullptr;
        }
    } finish{this};
    try {
        return callTopLevel(*routine, args);
    } catch (const EScriptRuntimeError &) {
        throw;
    } catch (const EAbort &) {
        throw;
    } catch (const EScriptLimit &error) {
        throw EScriptRuntimeError(error.message(), routine->index, 0, false);
    } catch (const Exception &error) { // raised outside any statement (initial values)
        throw EScriptRuntimeError(error.message(), routine->index, 0);
    }
}

ScriptValue ScriptEngine::callTopLevel(const ScriptRoutine &top, const QList<ScriptValue> &args)
{
    const ScriptRoutine *routine = &top;
    if (routine == m_program->main()) {
        // Each run of the main block gets new globals. All variables receive their type's default
        // before the first initial value is evaluated, so an initial value that names a later
        // variable reads its default.
        m_globalFrame = std::make_unique<Frame>();
        m_globalFrame->routine = routine;
        m_frame = m_globalFrame.get();
        for (const ScriptVariableDecl &variable : routine->block.variables)
            m_globalFrame->locals[variable.name] = Slot{ScriptValue::defaultOf(*variable.type),
                                                       variable.type.get()};
        for (const ScriptVariableDecl &variable : routine->block.variables)
            if (variable.initial)
                m_globalFrame->locals[variable.name].value
                    = coerce(eval(*variable.initial), variable.type.get());
        Restore<int> depth(m_callDepth, 0);
        execute(*routine->block.body);
        m_frame = nullptr;
        return ScriptValue();
    }
    // Globals keep what the main block and earlier calls left in them. The arguments are ready
    // values, so an empty list stands in for the expressions a script call would have.
    m_frame = m_globalFrame.get();
    static const std::vector<ScriptExprPtr> none;
    Restore<int> depth(m_callDepth, 0);
    ScriptValue result = callRoutine(*routine, none, &args);
    m_frame = nullptr;
    return result;
}

ScriptValue ScriptEngine::globalValue(const QString &name) const
{
    if (!m_globalFrame)
        return ScriptValue();
    const auto found = m_globalFrame->locals.find(name.toUpper());
    return found == m_globalFrame->locals.end() ? ScriptValue() : found->second.value;
}

// --- statements ----------------------------------------------------------

ScriptEngine::Flow ScriptEngine::execute(const ScriptStmt &stmt)
{
    // A block skips beforeStatement, so the debugger does not stop on the block itself but on the
    // statements within it.
    if (stmt.kind == ScriptStmt::Compound) {
        countStatement(); // so that loops of empty blocks still count
        return executeList(stmt.body);
    }
    // The innermost statement converts an error into EScriptRuntimeError with its own row;
    // enclosing statements then meet that type and pass it on unchanged, so the reported row is
    // where the error arose.
    try {
        checkStack();
        beforeStatement(stmt);
        return executeInner(stmt);
    } catch (const EScriptRuntimeError &) {
        throw;
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        rethrowAt(stmt);
    }
}

// Must be called from a catch block: the bare throw raises the current exception again so that it
// can be sorted by type. Limits become errors with an extra false argument, and bad_alloc goes on
// as it is instead of becoming a script error.
void ScriptEngine::rethrowAt(const ScriptStmt &stmt)
{
    // callRoutine has already restored m_frame while the exception unwound, so this is the routine
    // that contains stmt, not one that stmt called.
    const int routine = m_frame && m_frame->routine ? m_frame->routine->index : 0;
    try {
        throw;
    } catch (const EScriptLimit &error) {
        throw EScriptRuntimeError(error.message(), routine, stmt.row, false);
    } catch (const Exception &error) {
        throw EScriptRuntimeError(error.message(), routine, stmt.row);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &error) {
        throw EScriptRuntimeError(QString::fromLocal8Bit(error.what()), routine, stmt.row);
    }
}

// Exit, Break and Continue are ordinary return values: the rest of the list is skipped and the
// loop or routine further up consumes them.
ScriptEngine::Flow ScriptEngine::executeList(const std::vector<ScriptStmtPtr> &list)
{
    for (const ScriptStmtPtr &stmt : list) {
        const Flow flow = execute(*stmt);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

ScriptEngine::Flow ScriptEngine::executeInner(const ScriptStmt &stmt)
{
    switch (stmt.kind) {
    case ScriptStmt::Empty:
    case ScriptStmt::Compound:
        return executeList(stmt.body);
    case ScriptStmt::Assign:
        assign(*stmt.target, eval(*stmt.value));
        return Flow::Normal;
    case ScriptStmt::Call:
        if (stmt.value->kind == ScriptExpr::Call || stmt.value->kind == ScriptExpr::Member
            || stmt.value->kind == ScriptExpr::Name)
            eval(*stmt.value);
        else
            throw EScriptError(T::SyntaxError);
        return Flow::Normal;
    case ScriptStmt::If:
        if (isTrue(eval(*stmt.value)))
            return execute(*stmt.body.front());
        return stmt.otherwise.empty() ? Flow::Normal : execute(*stmt.otherwise.front());
    case ScriptStmt::Case:
        return executeCase(stmt);
    case ScriptStmt::For:
        return executeFor(stmt);
    case ScriptStmt::While:
        // Continue needs no test: it has already cut the body short, and the loop goes on to the
        // condition. Break is consumed here, while Exit is handed up to end the routine.
        while (isTrue(eval(*stmt.value))) {
            const Flow flow = execute(*stmt.body.front());
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
        }
        return Flow::Normal;
    case ScriptStmt::Repeat:
        for (;;) {
            countStatement(); // the body may be empty
            const Flow flow = executeList(stmt.body);
            if (flow == Flow::Break)
                break;
            if (flow == Flow::Exit)
                return flow;
            if (isTrue(eval(*stmt.value)))
                break;
        }
        return Flow::Normal;
    case ScriptStmt::With: {
        // Objects are pushed one by one, so in "with A, B do" the name B is already looked up as a
        // member of A first. Pop cuts the list back when the body ends, also by Exit or an
        // exception.
        const size_t before = m_frame->withObjects.size();
        for (const ScriptExprPtr &object : stmt.withObjects) {
            ScriptValue value = eval(*object);
            if (!value.objectOrNull())
                throw EScriptError(T::NilObject);
            m_frame->withObjects.push_back(value);
        }
        struct Pop
        {
            std::vector<ScriptValue> &objects;
            size_t size;
            ~Pop() { objects.resize(size); }
        } pop{m_frame->withObjects, before};
        return execute(*stmt.body.front());
    }
    case ScriptStmt::TryExcept:
        return executeTryExcept(stmt);
    case ScriptStmt::TryFinally:
        return executeTryFinally(stmt);
    case ScriptStmt::Raise: {
        // A bare raise repeats the message of the innermost handler in progress, the last entry of
        // m_exceptionMessages; outside a handler it falls back to a fixed text.
        if (!stmt.value) {
            if (m_exceptionMessages.isEmpty())
                throw EScriptError(T::DefaultExceptionClass);
            throw EScriptError(m_exceptionMessages.last());
        }
        const ScriptValue value = eval(*stmt.value);
        if (auto *exception = qobject_cast<ScriptExceptionObject *>(value.objectOrNull()))
            throw EScriptError(exception->message());
        throw EScriptError(value.kind == ScriptValue::Scalar ? value.scalar.toText()
                                                             : T::DefaultExceptionClass);
    }
    case ScriptStmt::Exit:
        // Exit with a value stores it in RESULT, converted to the function's type, before leaving.
        // Procedures have no such slot and the main block is refused, so both raise a syntax
        // error.
        if (stmt.value) {
            const auto result = m_frame->locals.find(QStringLiteral("RESULT"));
            if (result == m_frame->locals.end() || m_frame == m_globalFrame.get())
                throw EScriptError(T::SyntaxError);
            result->second.value = coerce(eval(*stmt.value), result->second.type);
        }
        return Flow::Exit;
    case ScriptStmt::Break:
        return Flow::Break;
    case ScriptStmt::Continue:
        return Flow::Continue;
    }
    return Flow::Normal;
}

// Start and limit are evaluated once, before the first pass, so a body that changes what they were
// computed from does not change the number of passes. A text start makes the loop run over
// characters: 'a' to 'c' counts 97, 98, 99 and stores each as a one-character text.
ScriptEngine::Flow ScriptEngine::executeFor(const ScriptStmt &stmt)
{
    LValue variable;
    if (!lvalue(*stmt.target, &variable))
        throw EScriptError(T::VariableExpected);
    const ScriptValue startValue = eval(*stmt.value);
    const bool characters = startValue.kind == ScriptValue::Scalar && startValue.scalar.isText();
    const qint64 start = ordinal(startValue);
    const qint64 limit = ordinal(eval(*stmt.limit));
    const auto valueOf = [&](qint64 at) {
        return characters ? ScriptValue(Variant(QString(QChar(char16_t(at))))) : ScriptValue(Variant(at));
    };
    // An empty range leaves the variable as it was.
    if (stmt.downto ? start < limit : start > limit)
        return Flow::Normal;
    // The limit is tested after the body and for equality, so at never moves past it and can't
    // overflow, even when the limit is the largest qint64. For 1 to 3 the body runs with 1, 2 and
    // 3. Counting uses at, so assigning to the variable in the body does not change the passes.
    for (qint64 at = start;; at += stmt.downto ? -1 : 1) {
        *variable.value = coerce(valueOf(at), variable.type);
        const Flow flow = execute(*stmt.body.front());
        if (flow == Flow::Break)
            break;
        if (flow == Flow::Exit)
            return flow;
        if (at == limit)
            break;
    }
    return Flow::Normal;
}

ScriptEngine::Flow ScriptEngine::executeCase(const ScriptStmt &stmt)
{
    // The selector is evaluated once, and labels in order until one matches. For a label 3..7 the
    // upper end is evaluated only if the selector is at least 3.
    const ScriptValue selector = eval(*stmt.value);
    for (const ScriptCaseBranch &branch : stmt.branches)
        for (const ScriptExprPtr &label : branch.labels) {
            bool match;
            if (label->kind == ScriptExpr::Binary && label->op == u"..") {
                match = isTrue(ScriptOperators::binary(u">="_qs, selector, eval(*label->left)))
                     && isTrue(ScriptOperators::binary(u"<="_qs, selector, eval(*label->right)));
            } else {
                match = isTrue(ScriptOperators::binary(u"="_qs, selector, eval(*label)));
            }
            if (match)
                return execute(*branch.body);
        }
    return executeList(stmt.otherwise);
}

ScriptEngine::Flow ScriptEngine::executeTryExcept(const ScriptStmt &stmt)
{
    QString message;
    Frame *frame = m_frame;
    const int depth = m_callDepth;
    // Only EScriptRuntimeError is caught, the type execute gives to script errors. EAbort passes
    // through, and so do errors whose catchable() is false, so a script's handler does not hold up
    // a stop.
    try {
        return executeList(stmt.body);
    } catch (const EScriptRuntimeError &error) {
        if (!error.catchable())
            throw;
        message = error.message();
    }
    m_frame = frame; // the frames of the routines the error left
    m_callDepth = depth;
    // One message for each handler in progress: a bare raise in a nested handler finds its own,
    // and Pop brings back the outer one however the handler ends.
    m_exceptionMessages << message;
    struct Pop
    {
        QStringList &messages;
        ~Pop() { messages.removeLast(); }
    } pop{m_exceptionMessages};
    if (!stmt.exceptionVariable.isEmpty()) {
        // Creates the slot if the frame has no such variable yet; it then has no type. The
        // exception object belongs to m_ownedObjects, not to the slot.
        Slot &slot = m_frame->locals[stmt.exceptionVariable];
        slot.value = ScriptValue::fromObject(createException(message));
    }
    return executeList(stmt.otherwise);
}

// The finally part runs after normal ends, jumps and errors, but is skipped on a requested stop,
// because its statements would raise EAbort at once. An error within it replaces the one under
// way.
ScriptEngine::Flow ScriptEngine::executeTryFinally(const ScriptStmt &stmt)
{
    Frame *frame = m_frame;
    const int depth = m_callDepth;
    Flow flow;
    try {
        flow = executeList(stmt.body);
    } catch (...) {
        m_frame = frame;
        m_callDepth = depth;
        if (!m_stopRequested)
            executeList(stmt.otherwise);
        throw;
    }
    const Flow after = executeList(stmt.otherwise);
    // A jump made in the finally part overrides the one that left the try part; otherwise the
    // pending Exit, Break or Continue goes on.
    return after != Flow::Normal ? after : flow;
}

// Tries the kinds of target in order: property, indexed property, character of a text, member of a
// with object, and last a variable or array element. Properties are handed the value as it is; for
// variables and elements it is coerced to the declared type.
void ScriptEngine::assign(const ScriptExpr &target, ScriptValue value)
{
    if (target.kind == ScriptExpr::Member) {
        if (target.left->kind == ScriptExpr::Name) {
            // a name that is a variable of the routine, not a with member
        }
        const ScriptValue object = eval(*target.left);
        if (!object.objectOrNull())
            throw EScriptError(T::NilObject);
        writeProperty(object.objectOrNull(), target.name, {}, value);
        return;
    }
    if (target.kind == ScriptExpr::Index && target.left->kind == ScriptExpr::Member) {
        const ScriptValue object = eval(*target.left->left);
        if (QObject *host = object.objectOrNull()) {
            std::vector<ScriptValue> index;
            for (const ScriptExprPtr &arg : target.args)
                index.push_back(eval(*arg));
            writeProperty(host, target.left->name, index, value);
            return;
        }
    }
    if (target.kind == ScriptExpr::Index) {
        LValue base;
        if (!lvalue(*target.left, &base))
            throw EScriptError(T::VariableExpected);
        if (base.value->kind == ScriptValue::Scalar && base.value->scalar.isText()) {
            QString text = base.value->scalar.toText();
            const qint64 at = ordinal(eval(*target.args.front()));
            const QString character = value.scalar.toText();
            // Texts count from 1: with 'abc', index 2 and 'x' the write goes to offset 1 and gives
            // 'axc'. Exactly one character may be stored, so the length stays the same.
            if (at < 1 || at > text.size() || character.size() != 1)
                throw EScriptError(T::OutOfRange);
            text[qsizetype(at - 1)] = character.at(0);
            base.value->scalar = Variant(text);
            return;
        }
    }
    if (target.kind == ScriptExpr::Name) {
        ScriptValue object;
        if (findWithMember(target.name, &object)) {
            writeProperty(object.objectOrNull(), target.name, {}, value);
            return;
        }
    }
    LValue destination;
    if (!lvalue(target, &destination))
        throw EScriptError(T::VariableExpected);
    *destination.value = coerce(std::move(value), destination.type);
}

// --- debugger ------------------------------------------------------------

void ScriptEngine::checkStack() const
{
    // Measures how far the native stack has grown since call, on the footing that it grows towards
    // lower addresses. The test comes before statements and routine calls, so deep recursion of
    // the tree walk ends in a script error.
    const char *here = static_cast<const char *>(__builtin_frame_address(0));
    if (m_stackBase && m_stackBase - here > m_stackLimit)
        throw EScriptLimit(T::StackExhausted);
}

bool ScriptEngine::debugging() const
{
    return m_idleHook || m_breakpointHook || m_lineInfoHook;
}

void ScriptEngine::countStatement()
{
    ++m_statements;
    // A budget of 0 or less means no limit; with 100, the 101st statement throws.
    if (m_statementBudget > 0 && m_statements > m_statementBudget)
        throw EScriptLimit(T::StatementBudgetExceeded);
    if (m_stopRequested)
        throw EAbort();
    // The mask lets the cancel hook run only when the count is a multiple of 1024, which keeps its
    // cost out of the other statements.
    if ((m_statements & 1023) == 0 && m_cancelHook && m_cancelHook())
        throw EAbort();
}

void ScriptEngine::beforeStatement(const ScriptStmt &stmt)
{
    countStatement();
    // With no hook set, breakpoints, steps and pause requests have no effect.
    if (!debugging())
        return;
    // A line counts as new when the row or the frame differs from the last statement's. Several
    // statements on one row thus stop once, while a recursive call that comes to the same row in
    // another frame can stop again.
    const bool newLine = stmt.row != m_lastRow || m_frame != m_lastFrame;
    m_lastRow = stmt.row;
    m_lastFrame = m_frame;
    m_currentRow = stmt.row;
    if (!newLine)
        return;
    const Step step = Step(m_step.load());
    bool breakpoint;
    {
        QMutexLocker lock(&m_breakpointLock);
        breakpoint = m_breakpoints.contains(stmt.row);
    }
    // Stepping over from depth 2 skips the statements of a called routine at depth 3 and stops at
    // the next new line at depth 2, or at depth 1 if the routine returns.
    const bool stepping = step == Step::Into || (step == Step::Over && m_callDepth <= m_stepDepth);
    if (breakpoint || stepping || m_pauseRequested.exchange(false))
        pauseAt(stmt.row, breakpoint);
}

void ScriptEngine::pauseAt(int row, bool breakpoint)
{
    // The step is cleared and the state set to Paused before the hooks run, so a hook may itself
    // call stepOver, traceInto or resume, and the loop below then ends at once. Otherwise the
    // script waits here, in the idle hook or in sleeps of 1 ms, until one of them or stop is
    // called.
    m_step = int(Step::None);
    m_stepDepth = m_callDepth;
    m_state = int(State::Paused);
    if (breakpoint && m_breakpointHook)
        m_breakpointHook(row);
    else if (m_lineInfoHook)
        m_lineInfoHook(row);
    while (m_state == int(State::Paused) && !m_stopRequested) {
        if (m_idleHook)
            m_idleHook();
        else
            QThread::msleep(1);
    }
    if (m_stopRequested)
        throw EAbort();
}

void ScriptEngine::setIdleHook(std::function<void()> hook) { m_idleHook = std::move(hook); }
void ScriptEngine::setBreakpointHook(std::function<void(int)> hook) { m_breakpointHook = std::move(hook); }
void ScriptEngine::setLineInfoHook(std::function<void(int)> hook) { m_lineInfoHook = std::move(hook); }

void ScriptEngine::setBreakpoint(int row, bool on)
{
    QMutexLocker lock(&m_breakpointLock);
    if (on)
        m_breakpoints.insert(row);
    else
        m_breakpoints.remove(row);
}

bool ScriptEngine::hasBreakpoint(int row) const
{
    QMutexLocker lock(&m_breakpointLock);
    return m_breakpoints.contains(row);
}

void ScriptEngine::clearBreakpoints()
{
    QMutexLocker lock(&m_breakpointLock);
    m_breakpoints.clear();
}

void ScriptEngine::stepOver()
{
    if (state() != State::Paused)
        return;
    // The step is written before the state, because the loop in pauseAt leaves as soon as the
    // state is no longer Paused, and the next statement reads m_step.
    m_step = int(Step::Over);
    m_state = int(State::Running);
}

void ScriptEngine::traceInto()
{
    if (state() != State::Paused)
        return;
    m_step = int(Step::Into);
    m_state = int(State::Running);
}

void ScriptEngine::pause()
{
    if (state() == State::Running)
        m_pauseRequested = true;
}

void ScriptEngine::resume()
{
    if (state() != State::Paused)
        return;
    m_step = int(Step::None);
    m_state = int(State::Running);
}

void ScriptEngine::stop()
{
    // Only sets a flag, which countStatement or the waiting loop in pauseAt turns into EAbort, so
    // a host function in progress is not interrupted. call clears the flag at its start.
    if (state() != State::NotRunning)
        m_stopRequested = true;
}

QString ScriptEngine::evaluate(const QString &name) const
{
    // Frames are looked at only while the script is paused, when they stand still. Just variables
    // and constants are resolved, not functions or properties, so that inspecting a name calls no
    // routine or getter.
    if (state() != State::Paused || !m_frame)
        return T::UnknownIdentifier;
    const QString upper = name.trimmed().toUpper();
    LValue variable;
    if (findVariable(upper, m_frame, &variable))
        return variable.value->debugText();
    if (const ScriptValue *constant = findConstant(upper, m_frame))
        return constant->debugText();
    return T::UnknownIdentifier;
}

// --- names ---------------------------------------------------------------

bool ScriptEngine::findVariable(const QString &name, const Frame *from, LValue *result) const
{
    // Follows the enclosing scopes outwards, so an inner declaration hides an outer one of the
    // same name. The const_cast is needed because the result gives write access to the slot.
    for (const Frame *frame = from; frame; frame = frame->outer) {
        auto *mutableFrame = const_cast<Frame *>(frame);
        const auto local = mutableFrame->locals.find(name);
        if (local != mutableFrame->locals.end()) {
            *result = LValue{&local->second.value, local->second.type};
            return true;
        }
        // A var parameter yields the place it was bound to, so reads and writes go straight there.
        const auto reference = mutableFrame->references.constFind(name);
        if (reference != mutableFrame->references.constEnd()) {
            *result = reference.value();
            return true;
        }
    }
    return false;
}

const ScriptValue *ScriptEngine::findConstant(const QString &name, const Frame *from) const
{
    // The enclosing routines come before the libraries, so a script's own constant hides a
    // library's.
    for (const ScriptRoutine *routine = from ? from->routine : nullptr; routine;
         routine = routine->outer) {
        const auto found = routine->block.constants.constFind(name);
        if (found != routine->block.constants.constEnd())
            return &found.value();
    }
    for (const ScriptLibrary *library : m_libraries) {
        const auto found = library->constants().constFind(name);
        if (found != library->constants().constEnd())
            return &found.value();
    }
    return nullptr;
}

const ScriptRoutine *ScriptEngine::findRoutine(const QString &name) const
{
    // Starts with the routines nested in the current one and moves outwards. A routine calling
    // itself is thus found in the table of the block that encloses it.
    for (const ScriptRoutine *routine = m_frame ? m_frame->routine : nullptr; routine;
         routine = routine->outer) {
        if (ScriptRoutine *found = routine->block.routines.value(name))
            return found;
    }
    return nullptr;
}

ScriptEngine::Frame *ScriptEngine::outerFrameFor(const ScriptRoutine &routine) const
{
    // Picks the frame of the routine that encloses the callee in the source. If a nested B calls
    // its parent A, the search passes the frames of B and A and ends at A's own enclosing scope,
    // so the new A does not see the variables of the running one.
    for (Frame *frame = m_frame; frame; frame = frame->outer)
        if (frame->routine == routine.outer)
            return frame;
    return m_globalFrame.get();
}

ScriptTypeRef ScriptEngine::findType(const QString &name) const
{
    if (ScriptTypeRef type = ScriptParser::builtinType(name))
        return type;
    if (m_program && m_program->types.contains(name))
        return m_program->types.value(name);
    for (const ScriptLibrary *library : m_libraries) {
        if (ScriptTypeRef type = library->findType(name))
            return type;
        // A library class has no ready type, so one with just the kind and the name is made on
        // each lookup; its address is therefore no means of comparing types.
        if (const ScriptLibrary::Class *entry = library->findClass(name)) {
            auto type = std::make_shared<ScriptType>();
            type->kind = ScriptType::Class;
            type->name = entry->name;
            return type;
        }
    }
    return nullptr;
}

bool ScriptEngine::hasMember(QObject *object, const QString &name) const
{
    if (!object)
        return false;
    // Goes from the object's own class up to its bases, because libraries declare members by class
    // name. ScriptPropertyAccess is asked last, for names no library declares.
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString className = scriptClassName(meta);
        for (const ScriptLibrary *library : m_libraries)
            if (library->findMethod(className, name) || library->findProperty(className, name))
                return true;
    }
    return ScriptPropertyAccess::has(object, name);
}

bool ScriptEngine::findWithMember(const QString &name, ScriptValue *object) const
{
    if (!m_frame)
        return false;
    for (auto it = m_frame->withObjects.rbegin(); it != m_frame->withObjects.rend(); ++it)
        if (hasMember(it->objectOrNull(), name)) {
            *object = *it;
            return true;
        }
    return false;
}

bool ScriptEngine::objectIs(QObject *object, const QString &className) const
{
    if (!object)
        return false;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString name = scriptClassName(meta);
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return true;
        // A library may declare a base that the C++ classes do not show, so its own inheritance is
        // checked at each level too.
        for (const ScriptLibrary *library : m_libraries)
            if (library->findClass(name) && library->inherits(name, className))
                return true;
    }
    return className == u"TOBJECT";
}

void ScriptEngine::adoptIfOwned(QObject *object)
{
    static const char *const owned = "ScriptOwned";
    // Takes over only flagged objects without a parent, since a parent deletes its children itself
    // and the object would be destroyed twice. Clearing the flag keeps the same object, when
    // returned again, from getting a second owner.
    if (!object || object->parent() || !object->property(owned).toBool())
        return;
    object->setProperty(owned, QVariant()); // adopted once
    m_ownedObjects.emplace_back(object);
}

QObject *ScriptEngine::createException(const QString &message)
{
    m_ownedObjects.push_back(std::make_unique<ScriptExceptionObject>(message));
    return m_ownedObjects.back().get();
}

// --- values --------------------------------------------------------------

ScriptValue ScriptEngine::coerce(ScriptValue value, const ScriptType *type) const
{
    // Conversion happens where a value meets a declared type, as in assignments, parameters and
    // results. An untyped target takes the value as it is.
    if (!type)
        return value;
    // Shared check for the scalar types: sets, arrays and objects are a type mismatch, and a null
    // raises EConvertError instead of passing as a value.
    const auto scalar = [&]() -> const Variant & {
        if (value.kind != ScriptValue::Scalar)
            throw EScriptError(T::TypeMismatch);
        if (value.scalar.isNull())
            throw EConvertError(T::TypeMismatch);
        return value.scalar;
    };
    switch (type->kind) {
    case ScriptType::Variant:
        if (value.kind == ScriptValue::Set)
            throw EScriptError(T::TypeMismatch);
        return value;
    case ScriptType::Integer:
    case ScriptType::Enum:
        // Fractional types are refused instead of rounded, so an Integer variable can't silently
        // lose the fraction of 2.5. Text goes on to toInt64 for Integer but not for an
        // enumeration.
        if (scalar().isFloat() || scalar().type() == Variant::Type::Currency)
            throw EScriptError(T::TypeMismatch);
        if (scalar().isText() && type->kind == ScriptType::Enum)
            throw EScriptError(T::TypeMismatch);
        return Variant(scalar().toInt64());
    case ScriptType::Float:
        return Variant(scalar().toDouble());
    case ScriptType::Currency:
        return Variant(scalar().toCurrency());
    case ScriptType::DateTime:
        return Variant::fromDateTime(scalar().toDateTime());
    case ScriptType::Boolean:
        // Integers are not accepted, so a variable can't take 1 for true; the explicit cast in
        // typecast allows that.
        if (!scalar().isBoolean() && !value.scalar.isText())
            throw EScriptError(T::TypeMismatch);
        return Variant(scalar().toBool());
    case ScriptType::String:
        if (value.kind == ScriptValue::Scalar && value.scalar.isText())
            return value;
        return Variant(scalar().toText());
    case ScriptType::Char: {
        const QString text = scalar().toText();
        if (text.size() != 1)
            throw EScriptError(T::TypeMismatch);
        return Variant(text);
    }
    case ScriptType::Set:
        if (value.kind != ScriptValue::Set)
            throw EScriptError(T::TypeMismatch);
        return value;
    case ScriptType::Array:
        if (value.kind != ScriptValue::Array)
            throw EScriptError(T::TypeMismatch);
        // The elements are converted in this method's own value, so an array being assigned to
        // keeps its old content if one element fails.
        if (type->element)
            for (ScriptValue &element : value.elements)
                element = coerce(std::move(element), type->element.get());
        return value;
    case ScriptType::Class:
        if (value.kind != ScriptValue::Object)
            throw EScriptError(T::TypeMismatch);
        return value;
    }
    return value;
}

ScriptValue ScriptEngine::typecast(const ScriptType &type, const ScriptValue &value) const
{
    // Handles the casts that go further than an assignment and leaves the rest to coerce. A class
    // cast looks only at the kind of the value, unlike "as", which compares the class through
    // objectIs.
    if (type.kind == ScriptType::Class) {
        if (value.kind != ScriptValue::Object)
            throw EScriptError(T::InvalidTypecast);
        return value;
    }
    // Char(65) gives 'A'. Codes above 0xFFFF do not fit one QChar.
    if (type.kind == ScriptType::Char && value.kind == ScriptValue::Scalar
        && !value.scalar.isText()) {
        const qint64 code = ordinal(value);
        if (code < 0 || code > 0xFFFF)
            throw EScriptError(T::OutOfRange);
        return Variant(QString(QChar(char16_t(code))));
    }
    // Text goes through ordinal here, where coerce would hand it to toInt64.
    if ((type.kind == ScriptType::Integer || type.kind == ScriptType::Enum)
        && value.kind == ScriptValue::Scalar
        && (value.scalar.isText() || value.scalar.isBoolean()))
        return Variant(ordinal(value));
    if (type.kind == ScriptType::Boolean && value.kind == ScriptValue::Scalar
        && value.scalar.isInteger())
        return Variant(value.scalar.toInt64() != 0);
    if (type.kind == ScriptType::Integer && value.kind == ScriptValue::Scalar
        && value.scalar.isFloat())
        throw EScriptError(T::InvalidTypecast);
    return coerce(value, &type);
}

// --- expressions ---------------------------------------------------------

ScriptValue ScriptEngine::eval(const ScriptExpr &expr)
{
    switch (expr.kind) {
    case ScriptExpr::Literal:
        return expr.value;
    case ScriptExpr::Nil:
        return ScriptValue::nil();
    case ScriptExpr::Name:
        return evaluateName(expr);
    case ScriptExpr::Member:
        return evaluateMember(expr, nullptr);
    case ScriptExpr::Index:
        return evaluateIndex(expr);
    case ScriptExpr::Call:
        return evaluateCall(expr);
    case ScriptExpr::Unary:
        return evaluateUnary(expr);
    case ScriptExpr::Binary:
        return evaluateBinary(expr);
    case ScriptExpr::SetLiteral:
        return evaluateSet(expr);
    case ScriptExpr::Is: {
        const ScriptValue value = eval(*expr.left);
        if (value.kind != ScriptValue::Object)
            throw EScriptError(T::TypeMismatch);
        // A null object gives False here, while "as" lets it through unchanged.
        return Variant(objectIs(value.objectOrNull(), expr.name));
    }
    case ScriptExpr::As: {
        const ScriptValue value = eval(*expr.left);
        if (value.kind != ScriptValue::Object)
            throw EScriptError(T::TypeMismatch);
        if (value.objectOrNull() && !objectIs(value.objectOrNull(), expr.name))
            throw EScriptError(T::InvalidTypecast);
        return value;
    }
    }
    return ScriptValue();
}

ScriptValue ScriptEngine::evaluateName(const ScriptExpr &expr)
{
    ScriptValue object;
    // The order decides which name hides which: with members, variables, constants, script
    // routines, library functions, and last the host's global objects. A routine or function named
    // without parentheses is called at once with no arguments.
    if (findWithMember(expr.name, &object)) {
        // The with object is wrapped as a literal, so evaluateMember treats it like the left side
        // of a written Object.Name.
        ScriptExpr member;
        member.kind = ScriptExpr::Member;
        member.name = expr.name;
        member.left = std::make_unique<ScriptExpr>();
        member.left->kind = ScriptExpr::Literal;
        member.left->value = object;
        return evaluateMember(member, nullptr);
    }
    LValue variable;
    if (findVariable(expr.name, m_frame, &variable))
        return *variable.value;
    if (const ScriptValue *constant = findConstant(expr.name, m_frame))
        return *constant;
    static const std::vector<ScriptExprPtr> none;
    if (const ScriptRoutine *routine = findRoutine(expr.name))
        return callRoutine(*routine, none, nullptr);
    for (const ScriptLibrary *library : m_libraries)
        if (const ScriptLibrary::Function *function = library->findFunction(expr.name))
            return callHost(function->signature, function->callable, nullptr, none);
    const auto global = m_globals.constFind(expr.name);
    if (global != m_globals.constEnd())
        return ScriptValue::fromObject(global.value());
    throw EScriptError(T::UnknownIdentifierNamed.arg(expr.name));
}

ScriptValue ScriptEngine::evaluateCall(const ScriptExpr &expr)
{
    // A call on a member goes to evaluateMember with its arguments still unevaluated. Type names
    // come last, so a routine of the same name hides the cast.
    const ScriptExpr &callee = *expr.left;
    if (callee.kind == ScriptExpr::Member)
        return evaluateMember(callee, &expr);
    if (callee.kind != ScriptExpr::Name)
        throw EScriptError(T::SyntaxError);
    ScriptValue object;
    if (findWithMember(callee.name, &object)) {
        ScriptExpr member;
        member.kind = ScriptExpr::Member;
        member.name = callee.name;
        member.left = std::make_unique<ScriptExpr>();
        member.left->kind = ScriptExpr::Literal;
        member.left->value = object;
        return evaluateMember(member, &expr);
    }
    if (const ScriptRoutine *routine = findRoutine(callee.name))
        return callRoutine(*routine, expr.args, nullptr);
    for (const ScriptLibrary *library : m_libraries)
        if (const ScriptLibrary::Function *function = library->findFunction(callee.name))
            return callHost(function->signature, function->callable, nullptr, expr.args);
    if (ScriptTypeRef type = findType(callee.name)) {
        if (expr.args.size() != 1)
            throw EScriptError(T::WrongArgumentCount);
        return typecast(*type, eval(*expr.args.front()));
    }
    throw EScriptError(T::UnknownIdentifierNamed.arg(callee.name));
}

// Reads a member or calls it: call is null for a plain Object.Name and carries the arguments
// otherwise. After the built-in names, declared methods are tried from the object's own class
// upwards, and what is left is treated as a property with the arguments as its indexes.
ScriptValue ScriptEngine::evaluateMember(const ScriptExpr &expr, const ScriptExpr *call)
{
    static const std::vector<ScriptExprPtr> none;
    const std::vector<ScriptExprPtr> &args = call ? call->args : none;
    // Exception.Create('text'): the one constructor scripts call.
    if (expr.left->kind == ScriptExpr::Name && expr.left->name == u"EXCEPTION"
        && expr.name == u"CREATE") {
        LValue shadow;
        if (!findVariable(expr.left->name, m_frame, &shadow)) {
            if (args.size() != 1)
                throw EScriptError(T::WrongArgumentCount);
            return ScriptValue::fromObject(createException(eval(*args.front()).scalar.toText()));
        }
    }
    const ScriptValue target = eval(*expr.left);
    if (target.kind != ScriptValue::Object)
        throw EScriptError(T::UnknownMember.arg(expr.name));
    QObject *object = target.objectOrNull();
    // Handled before the test for nil, so Free on a null object does nothing.
    if (expr.name == u"FREE") {
        // Only objects the script owns are freed (its exceptions, and what
        // host functions hand over); the host's own objects stay.
        if (object)
            std::erase_if(m_ownedObjects, [&](const auto &owned) { return owned.get() == object; });
        return ScriptValue();
    }
    if (!object)
        throw EScriptError(T::NilObject);
    if (expr.name == u"CLASSNAME")
        return Variant(scriptClassName(object->metaObject()));
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString className = scriptClassName(meta);
        for (const ScriptLibrary *library : m_libraries)
            if (const ScriptLibrary::Method *method = library->findMethod(className, expr.name)) {
                if (!method->callable)
                    throw EScriptError(T::NotBound.arg(method->signature.name));
                return callHost(method->signature, method->callable, object, args);
            }
    }
    std::vector<ScriptValue> index;
    for (const ScriptExprPtr &arg : args)
        index.push_back(eval(*arg));
    return readProperty(object, expr.name, index);
}

// Searches the declarations from the object's class upwards, and the first one found decides.
// Without a getter the name is read through ScriptPropertyAccess, as is an undeclared one, which
// may have no indexes.
ScriptValue ScriptEngine::readProperty(QObject *object, const QString &name,
                                       const std::vector<ScriptValue> &index)
{
    // Getters take pointers to writable values, so they are given a copy and the caller's indexes
    // stay unchanged.
    std::vector<ScriptValue> copy = index;
    std::vector<ScriptValue *> pointers;
    for (ScriptValue &value : copy)
        pointers.push_back(&value);
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString className = scriptClassName(meta);
        for (const ScriptLibrary *library : m_libraries)
            if (const ScriptLibrary::Property *property = library->findProperty(className, name)) {
                if (property->index.size() != index.size())
                    throw EScriptError(T::WrongArgumentCount);
                if (property->getter)
                    return property->getter(object, pointers);
                return ScriptPropertyAccess::read(object, name);
            }
    }
    if (!index.empty() || !ScriptPropertyAccess::has(object, name))
        throw EScriptError(T::UnknownMember.arg(name));
    return ScriptPropertyAccess::read(object, name);
}

void ScriptEngine::writeProperty(QObject *object, const QString &name,
                                 const std::vector<ScriptValue> &index, const ScriptValue &value)
{
    if (!object)
        throw EScriptError(T::NilObject);
    std::vector<ScriptValue> copy = index;
    std::vector<ScriptValue *> pointers;
    for (ScriptValue &item : copy)
        pointers.push_back(&item);
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString className = scriptClassName(meta);
        for (const ScriptLibrary *library : m_libraries)
            if (const ScriptLibrary::Property *property = library->findProperty(className, name)) {
                // The nearest declaration decides alone: if it is read-only, a writable one in a
                // base class is not tried.
                if (property->readOnly)
                    throw EScriptError(T::ReadOnlyProperty.arg(property->name));
                if (property->index.size() != index.size())
                    throw EScriptError(T::WrongArgumentCount);
                if (property->setter) {
                    property->setter(object, pointers, value);
                    return;
                }
                ScriptPropertyAccess::write(object, name, value);
                return;
            }
    }
    if (!index.empty() || !ScriptPropertyAccess::has(object, name))
        throw EScriptError(T::UnknownMember.arg(name));
    ScriptPropertyAccess::write(object, name, value);
}

ScriptValue ScriptEngine::evaluateIndex(const ScriptExpr &expr)
{
    // Only a property declared with indexes is read this way; for one that returns an array or
    // text, the code goes on and indexes the value itself.
    if (expr.left->kind == ScriptExpr::Member) { // an indexed property?
        const ScriptValue object = eval(*expr.left->left);
        if (QObject *host = object.objectOrNull()) {
            std::vector<ScriptValue> index;
            for (const ScriptExprPtr &arg : expr.args)
                index.push_back(eval(*arg));
            for (const QMetaObject *meta = host->metaObject(); meta; meta = meta->superClass())
                for (const ScriptLibrary *library : m_libraries)
                    if (const ScriptLibrary::Property *property = library->findProperty(
                            scriptClassName(meta), expr.left->name))
                        if (!property->index.empty())
                            return readProperty(host, expr.left->name, index);
        }
    }
    LValue element;
    if (lvalue(expr, &element)) // an array element of a variable: no copy of the array
        return *element.value;
    ScriptValue base = eval(*expr.left);
    for (const ScriptExprPtr &arg : expr.args) {
        // Each index is applied to the result of the one before. Texts count from 1; arrays
        // subtract low, so with low 3 the index 5 reads offset 2.
        const qint64 at = ordinal(eval(*arg));
        if (base.kind == ScriptValue::Scalar && base.scalar.isText()) {
            const QString text = base.scalar.toText();
            if (at < 1 || at > text.size())
                throw EScriptError(T::OutOfRange);
            base = Variant(QString(text.at(qsizetype(at - 1))));
        } else if (base.kind == ScriptValue::Array) {
            const qint64 offset = at - base.low;
            if (offset < 0 || offset >= qint64(base.elements.size()))
                throw EScriptError(T::OutOfRange);
            // The element is moved out first, because base owns it and assigning to base releases
            // the array it sits in.
            ScriptValue element = std::move(base.elements[size_t(offset)]);
            base = std::move(element);
        } else {
            throw EScriptError(T::TypeMismatch);
        }
    }
    return base;
}

// Finds the storage behind a variable or a chain of indexes on one. False means there is no such
// storage and leaves the reaction to the caller, while an index outside the array throws. On
// false, result may already have been changed.
bool ScriptEngine::lvalue(const ScriptExpr &expr, LValue *result)
{
    if (expr.kind == ScriptExpr::Name)
        return findVariable(expr.name, m_frame, result);
    if (expr.kind != ScriptExpr::Index || !lvalue(*expr.left, result))
        return false;
    for (const ScriptExprPtr &arg : expr.args) {
        ScriptValue &base = *result->value;
        if (base.kind != ScriptValue::Array)
            return false;
        const qint64 offset = ordinal(eval(*arg)) - base.low;
        if (offset < 0 || offset >= qint64(base.elements.size()))
            throw EScriptError(T::OutOfRange);
        // The type goes down along with the value; if no element type is known it becomes null,
        // and coerce then stores values unconverted.
        result->value = &base.elements[size_t(offset)];
        result->type = result->type && result->type->kind == ScriptType::Array
            ? result->type->element.get() : nullptr;
    }
    return true;
}

ScriptValue ScriptEngine::evaluateSet(const ScriptExpr &expr)
{
    ScriptValue::Ordinals ordinals;
    const auto add = [&](qint64 at) {
        if (at < 0 || at > 255)
            throw EScriptError(T::OutOfRange);
        ordinals.set(size_t(at));
    };
    for (const ScriptExprPtr &item : expr.args) {
        if (item->kind == ScriptExpr::Binary && item->op == u"..") {
            const qint64 low = ordinal(eval(*item->left));
            const qint64 high = ordinal(eval(*item->right));
            // A reversed range adds nothing and is not checked. Otherwise both ends are tested
            // before the loop, so 0..1000 throws at its upper end instead of being walked through.
            if (low > high)
                continue;
            add(low);
            add(high);
            for (qint64 at = low; at <= high; ++at)
                ordinals.set(size_t(at));
        } else {
            add(ordinal(eval(*item)));
        }
    }
    return ScriptValue::fromSet(ordinals);
}

ScriptValue ScriptEngine::evaluateBinary(const ScriptExpr &expr)
{
    const ScriptValue left = eval(*expr.left);
    // Booleans short-circuit, as the language's default is.
    if ((expr.op == u"AND" || expr.op == u"OR") && left.kind == ScriptValue::Scalar
        && left.scalar.isBoolean()) {
        const bool value = left.scalar.toBool();
        // A false left side decides "and", a true one decides "or"; the right side is then not
        // evaluated and calls in it do not happen.
        if (expr.op == u"AND" ? !value : value)
            return Variant(value);
    }
    return ScriptOperators::binary(expr.op, left, eval(*expr.right));
}

ScriptValue ScriptEngine::evaluateUnary(const ScriptExpr &expr)
{
    return ScriptOperators::unary(expr.op, eval(*expr.left));
}

// --- calls ---------------------------------------------------------------

// Var arguments: a variable is passed by reference; an array element is
// copied in and written back after the call, so a routine that resizes the
// array meanwhile never writes through a stale reference.
class ScriptEngine::VarArguments
{
public:
    VarArguments(ScriptEngine *engine, size_t count)
        : m_engine(engine)
    {
        m_copies.reserve(count); // the references handed out stay put
    }

    LValue bind(const ScriptExpr &arg)
    {
        LValue target;
        if (!m_engine->lvalue(arg, &target))
            throw EScriptError(T::VariableExpected);
        if (arg.kind == ScriptExpr::Name)
            return target;
        m_copies.push_back({&arg, *target.value, target.type});
        return LValue{&m_copies.back().value, target.type};
    }

    void writeBack()
    {
        for (Copy &copy : m_copies) {
            LValue target;
            if (!m_engine->lvalue(*copy.arg, &target))
                throw EScriptError(T::VariableExpected);
            *target.value = m_engine->coerce(std::move(copy.value), target.type);
        }
    }

private:
    struct Copy
    {
        const ScriptExpr *arg;
        ScriptValue value;
        const ScriptType *type;
    };
    ScriptEngine *m_engine;
    std::vector<Copy> m_copies;
};

ScriptValue ScriptEngine::argumentValue(const ScriptParam &param, const ScriptExpr &arg)
{
    // Brackets parse as a set literal, but for an open array parameter the items become elements:
    // [500, 1000] works here, though neither number could be a set member.
    if (param.openArray && arg.kind == ScriptExpr::SetLiteral) {
        ScriptValue array;
        array.kind = ScriptValue::Array;
        for (const ScriptExprPtr &item : arg.args)
            array.elements.push_back(eval(*item));
        return coerce(std::move(array), param.type.get());
    }
    return coerce(eval(arg), param.type.get());
}

ScriptValue ScriptEngine::callRoutine(const ScriptRoutine &routine,
                                      const std::vector<ScriptExprPtr> &args,
                                      const QList<ScriptValue> *values)
{
    // Takes the arguments either as expressions from a script or as ready values from the host. A
    // var parameter filled from a ready value becomes an ordinary local, so the host does not see
    // changes to it.
    const std::vector<ScriptParam> &params = routine.signature.params;
    const size_t given = values ? size_t(values->size()) : args.size();
    size_t required = 0;
    for (const ScriptParam &param : params)
        required += param.hasDefault ? 0 : 1;
    if (given > params.size() || given < required)
        throw EScriptError(T::WrongArgumentCount);

    VarArguments varArguments(this, params.size());
    Frame frame;
    frame.routine = &routine;
    frame.outer = outerFrameFor(routine);
    frame.caller = m_frame;
    // Arguments are evaluated while m_frame is still the caller's, so their names mean what they
    // mean at the call; the switch to the new frame follows once all are bound.
    for (size_t i = 0; i < params.size(); ++i) {
        const ScriptParam &param = params[i];
        if (i >= given) {
            frame.locals[param.name] = Slot{param.defaultValue, param.type.get()};
        } else if (values) {
            frame.locals[param.name] = Slot{coerce(values->at(qsizetype(i)), param.type.get()),
                                            param.type.get()};
        } else if (param.mode == ScriptParam::Var) {
            frame.references.insert(param.name, varArguments.bind(*args[i]));
        } else {
            frame.locals[param.name] = Slot{argumentValue(param, *args[i]), param.type.get()};
        }
    }
    if (routine.signature.result)
        frame.locals[QStringLiteral("RESULT")]
            = Slot{ScriptValue::defaultOf(*routine.signature.result),
                   routine.signature.result.get()};
    for (const ScriptVariableDecl &variable : routine.block.variables)
        frame.locals[variable.name] = Slot{ScriptValue::defaultOf(*variable.type),
                                           variable.type.get()};

    // With a maximum of 100, a hundred calls may be nested and the next one throws.
    if (m_callDepth >= m_maxCallDepth)
        throw EScriptLimit(T::CallDepthExceeded);
    checkStack();
    Restore<int> depth(m_callDepth, m_callDepth + 1);
    Restore<Frame *> current(m_frame, &frame);
    // These need the new frame in place, because initial values may refer to parameters and other
    // locals.
    for (const ScriptVariableDecl &variable : routine.block.variables)
        if (variable.initial)
            frame.locals[variable.name].value = coerce(eval(*variable.initial), variable.type.get());
    // The returned Flow is dropped: this is where Exit ends.
    execute(*routine.block.body);
    varArguments.writeBack();
    if (!routine.signature.result)
        return ScriptValue();
    return frame.locals[QStringLiteral("RESULT")].value;
}

ScriptValue ScriptEngine::callHost(const ScriptSignature &signature,
                                   const ScriptCallable &callable, QObject *self,
                                   const std::vector<ScriptExprPtr> &args)
{
    if (!callable)
        throw EScriptError(T::NotBound.arg(signature.name));
    const std::vector<ScriptParam> &params = signature.params;
    size_t required = 0;
    for (const ScriptParam &param : params)
        required += param.hasDefault ? 0 : 1;
    if (args.size() > params.size() || args.size() < required)
        throw EScriptError(T::WrongArgumentCount);
    VarArguments varArguments(this, params.size());
    // Both vectors get their full size at the start, so the addresses stored in pointers stay
    // valid. For a var parameter the pointer leads to the script's variable, or to the copy of an
    // array element, instead of into values.
    std::vector<ScriptValue> values(params.size());
    std::vector<ScriptValue *> pointers(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const ScriptParam &param = params[i];
        pointers[i] = &values[i];
        if (i >= args.size()) {
            values[i] = param.defaultValue;
        } else if (param.mode == ScriptParam::Var) {
            pointers[i] = varArguments.bind(*args[i]).value;
        } else {
            values[i] = argumentValue(param, *args[i]);
        }
    }
    ScriptValue result = callable(self, pointers);
    // Not reached if the callable throws; array elements passed as var then keep their old values.
    varArguments.writeBack();
    // Comes before the conversion, so a flagged object gets its owner even if the result is
    // dropped or does not fit the declared type.
    adoptIfOwned(result.objectOrNull());
    return signature.result ? coerce(std::move(result), signature.result.get()) : ScriptValue();
}
