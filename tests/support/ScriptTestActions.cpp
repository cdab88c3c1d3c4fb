/*
 * Gives tests script actions with controllable effects, plus a message collector and a fake clock
 * to observe a run. RegisterScriptTestActions makes the classes known; the actions then act on
 * their project, and MessageLog gathers messages through the script's OnMessage. TestClock and the
 * log action share one tick counter, while the sleep action is steered from the test's thread
 * through static flags under one mutex.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/json/JsonWriter.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptExceptions.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/TickCount.h"

#include <chrono>

namespace {
// Atomic, because script and test threads may read and move it at the same time.
std::atomic<quint32> fakeNow{0};
quint32 fakeTickCount()
{
    return fakeNow.load();
}
} // namespace

void TRunTestLog::Execute()
{
    // The clock moves first, so a tick count read while the message is added includes this step.
    TestClock::Advance(quint32(Advance));
    GetProject()->AddMessage(Prefix, this, Text, mtInfo, false, false);
}

void TRunTestFail::Execute()
{
    throw Exception(Text);
}

void TRunTestFail::Validate()
{
    TJuxScriptAction::Validate();
    if (Text.isEmpty())
        Errors.append(QStringLiteral("Define the text"));
}

void TRunTestStop::CheckForErrors(TCheckErrorsObject *)
{
    throw Exception(QStringLiteral("cannot check"));
}

void TRunTestStop::Execute()
{
    if (Abort)
        throw EAbortException(Text);
    throw EStopScriptException(Text);
}

// Static, so every sleep action in the process shares one gate; s_mutex guards the three flags.
std::mutex TRunTestSleep::s_mutex;
std::condition_variable TRunTestSleep::s_changed;
bool TRunTestSleep::s_sleeping = false;
bool TRunTestSleep::s_open = false;
bool TRunTestSleep::s_sawCancel = false;

void TRunTestSleep::Execute()
{
    std::unique_lock lock(s_mutex);
    s_sleeping = true;
    s_changed.notify_all();
    // The cancel flag has no notification of its own: look at it often.
    while (!s_open && !GetProject()->Cancel() && !GetProject()->ExitScript())
        s_changed.wait_for(lock, std::chrono::milliseconds(1));
    // Read again after the loop, so a cancel is noted even when Open ended the wait.
    s_sawCancel = GetProject()->Cancel();
}

// Call it between runs: clearing s_open before a sleeper has seen it would leave that sleeper
// waiting.
void TRunTestSleep::Reset()
{
    std::lock_guard lock(s_mutex);
    s_sleeping = false;
    s_open = false;
    s_sawCancel = false;
}

// Has no timeout. s_sleeping stays set after the action ends, so this returns at once until Reset.
void TRunTestSleep::WaitUntilSleeping()
{
    std::unique_lock lock(s_mutex);
    s_changed.wait(lock, [] { return s_sleeping; });
}

// The gate stays open until Reset, so a sleep action that starts later passes straight through.
void TRunTestSleep::Open()
{
    std::lock_guard lock(s_mutex);
    s_open = true;
    s_changed.notify_all();
}

bool TRunTestSleep::SawCancel()
{
    std::lock_guard lock(s_mutex);
    return s_sawCancel;
}

// Breaks only the nearest enclosing loop; without one the action does nothing.
void TRunTestBreak::Execute()
{
    for (TJuxScriptAction *parent = ParentAction(); parent; parent = parent->ParentAction()) {
        if (auto *loop = dynamic_cast<IBreakLoopAction *>(parent)) {
            loop->BreakLoop();
            return;
        }
    }
}

void TRunTestOpen::Execute()
{
    GetProject()->Databases()->FindDatabase(Text, true)->Open();
}

void TRunTestExit::Execute()
{
    GetProject()->SetExitScript(true);
}

void TRunTestLoop::Execute()
{
    ClearBreakLoop();
    for (int i = 0; i < Count; ++i) {
        if (!ExecuteIteration())
            break;
    }
}

// Value is set before the template is expanded, so a template reading it gets the new result. An
// empty Expression keeps the old Value.
void TRunTestValue::Execute()
{
    TJuxtornScript *project = GetProject();
    if (!Expression.isEmpty())
        Value = project->CalcExpression(Expression);
    if (!Template.isEmpty()) {
        Text = project->GetVarText(Template, nfaException);
        project->AddMessage(Prefix, this, Text, mtInfo, false, false);
    }
}

// Reading "Broken" fails with Secret in the error message, which lets a test follow where that
// text ends up.
Variant TRunTestValue::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return Value;
    if (s.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        return Text;
    if (s.compare(QLatin1String("Broken"), Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("cannot read ") + Secret);
    return TJuxScriptAction::GetValue(s, canReturnNull);
}

void TRunTestValue::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
    sl.append(objectName() + QStringLiteral(".Text"));
}

// Records the password after ModifiedString and the calling thread, so a test can compare them
// with what it expects.
void TRunTestConnection::Open()
{
    UsedPassword = ModifiedString(Password);
    ++Opens;
    OpenedOn = std::this_thread::get_id();
    m_connected = true;
}

void TRunTestConnection::Close()
{
    ++Closes;
    ClosedOn = std::this_thread::get_id();
    m_connected = false;
}

void TRunTestRow::Execute()
{
    TResponseRecs row;
    for (const QString &line : std::as_const(Values)) {
        const QString name = line.section(u'=', 0, 0);
        const QString text = line.section(u'=', 1);
        bool isInteger = false;
        bool isReal = false;
        const qlonglong integer = text.toLongLong(&isInteger);
        const double real = text.toDouble(&isReal);
        if (isInteger)
            row.append({name, Variant(integer)});
        else if (isReal)
            row.append({name, Variant(real)});
        else
            row.append({name, Variant(text)});
    }
    MobileAppExchange &app = GetProject()->MobileApp();
    if (Echo) {
        const auto &request = app.Request();
        row.append({QStringLiteral("request"), Variant(request ? JsonWriter::write(*request) : QString())});
        row.append({QStringLiteral("headers"), Variant(app.Headers)});
    }
    app.AddResponseLine(RowId, row);
}

// A non-empty Custom wins, and Text is then ignored.
void TRunTestReply::Execute()
{
    if (!Custom.isEmpty())
        GetProject()->MobileApp().SetCustomResponse(Custom);
    else
        GetProject()->FileToSend = Text;
}

// The static initialiser runs once per process, so every test may call this.
void RegisterScriptTestActions()
{
    static const bool done = [] {
        RegisterJuxScriptAction<TRunTestLog>();
        RegisterJuxScriptAction<TRunTestFail>();
        RegisterJuxScriptAction<TRunTestStop>();
        RegisterJuxScriptAction<TRunTestSleep>();
        RegisterJuxScriptAction<TRunTestBreak>();
        RegisterJuxScriptAction<TRunTestExit>();
        RegisterJuxScriptAction<TRunTestOpen>();
        RegisterJuxScriptAction<TRunTestGroup>();
        RegisterJuxScriptAction<TRunTestFinally>();
        RegisterJuxScriptAction<TRunTestLoop>();
        RegisterJuxScriptAction<TRunTestValue>();
        RegisterJuxScriptAction<TRunTestRow>();
        RegisterJuxScriptAction<TRunTestReply>();
        ClassRegistry::registerClass<TRunTestConnection>();
        return true;
    }();
    Q_UNUSED(done);
}

// Replaces any earlier OnMessage handler. The handler keeps a pointer to this log, which must
// outlive the script's last message.
void MessageLog::Attach(TJuxtornScript &script)
{
    script.OnMessage = [this](QObject *, TMessageType type, const QString &msg, quint32, quint32 profileTime) {
        std::lock_guard lock(m_mutex);
        m_messages.push_back({type, msg, profileTime});
    };
}

// Returns a copy made under the lock, so callers can iterate while messages still arrive.
std::vector<MessageLog::Message> MessageLog::All() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

QStringList MessageLog::Texts(TMessageType type) const
{
    QStringList texts;
    for (const Message &message : All()) {
        if (message.type == type)
            texts.append(message.text);
    }
    return texts;
}

// Use one clock at a time: the counter is shared, and the destructor clears the tick source for
// the whole process.
TestClock::TestClock()
{
    fakeNow = 0;
    SetTickCountSource(&fakeTickCount);
}

TestClock::~TestClock()
{
    SetTickCountSource(nullptr);
}

void TestClock::Set(quint32 now)
{
    fakeNow = now;
}

// Unsigned arithmetic wraps: advancing 4294967295 by 1 gives 0, so a test can cross the tick
// count's overflow.
void TestClock::Advance(quint32 ms)
{
    fakeNow += ms;
}

#include "moc_ScriptTestActions.cpp"
