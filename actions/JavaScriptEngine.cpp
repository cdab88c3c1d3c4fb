#include "actions/JavaScriptEngine.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto CancelCheckInterval = 50ms;

bool IsWholeInt32(double number)
{
    return std::isfinite(number) && std::trunc(number) == number
           && number >= double(std::numeric_limits<qint32>::min())
           && number <= double(std::numeric_limits<qint32>::max());
}

} // namespace

// Interrupts the engine from its own thread once the run is cancelled.
// setInterrupted is the engine's one call that may come from another thread.
class JavaScriptEngine::Watcher
{
public:
    Watcher(QJSEngine *engine, std::function<bool()> cancelled)
        : m_thread([this, engine, cancelled = std::move(cancelled)] { Watch(engine, cancelled); })
    {
    }
    ~Watcher()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void Watch(QJSEngine *engine, const std::function<bool()> &cancelled)
    {
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, CancelCheckInterval, [this] { return m_stopping; })) {
            if (cancelled()) {
                engine->setInterrupted(true);
                return;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    // Last: the thread starts once the members it uses exist.
    std::thread m_thread;
};

JavaScriptEngine::JavaScriptEngine(std::function<bool()> Cancelled)
{
    // The engine ends the program when there is no application object.
    if (!QCoreApplication::instance())
        throw Exception(ActionTexts::JavaScriptWithoutApplication);
    m_engine = std::make_unique<QJSEngine>();
    if (Cancelled)
        m_watcher = std::make_unique<Watcher>(m_engine.get(), std::move(Cancelled));
}

JavaScriptEngine::~JavaScriptEngine()
{
    // The watcher stops before the engine it may interrupt goes.
    m_watcher.reset();
    m_engine.reset();
}

void JavaScriptEngine::AddCode(const QString &Code, const QString &FileName)
{
    Evaluate(Code, FileName);
}

Variant JavaScriptEngine::Eval(const QString &Code)
{
    return ToVariant(Evaluate(Code, QString()));
}

QJSValue JavaScriptEngine::Evaluate(const QString &Code, const QString &FileName)
{
    // The engine answers a thrown value as the result and tells it apart
    // by the stack it unwound; a returned Error object is a value like others.
    QStringList thrownAt;
    QJSValue result = m_engine->evaluate(Code, FileName, 1, &thrownAt);
    if (m_engine->isInterrupted())
        throw EAbort();
    if (!thrownAt.isEmpty())
        throw Exception(result.toString());
    return result;
}

Variant JavaScriptEngine::ToVariant(const QJSValue &Value)
{
    if (Value.isUndefined())
        return Variant();
    if (Value.isNull())
        return Variant::null();
    if (Value.isBool())
        return Variant(Value.toBool());
    if (Value.isNumber()) {
        const double number = Value.toNumber();
        if (IsWholeInt32(number))
            return Variant(int(number));
        return Variant(number);
    }
    return Variant(Value.toString());
}
