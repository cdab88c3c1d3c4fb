#pragma once

#include "core/values/Variant.h"

#include <QString>

#include <functional>
#include <memory>

class QJSEngine;
class QJSValue;

// One JavaScript engine for one evaluation, used on the thread that made it.
// It has no extensions: code can reach neither files nor the network, only
// the language's own objects. While it lives, a watcher asks Cancelled a few
// times a second and interrupts the code running in it once that answers
// true; the call that was interrupted raises the silent abort.
class JavaScriptEngine
{
public:
    explicit JavaScriptEngine(std::function<bool()> Cancelled);
    ~JavaScriptEngine();
    JavaScriptEngine(const JavaScriptEngine &) = delete;
    JavaScriptEngine &operator=(const JavaScriptEngine &) = delete;

    // Runs code whose definitions later code uses (a library file).
    void AddCode(const QString &Code, const QString &FileName);
    // The value of the code's last expression statement. Raises the
    // engine's message ("ReferenceError: x is not defined") on an error.
    Variant Eval(const QString &Code);

    // A result as a value of the system: whole numbers in the 32-bit range
    // become integers, other numbers floats, null Null, undefined Empty,
    // Booleans and strings themselves, every object (arrays, dates and
    // functions too) its text.
    static Variant ToVariant(const QJSValue &Value);

private:
    QJSValue Evaluate(const QString &Code, const QString &FileName);

    class Watcher;
    std::unique_ptr<QJSEngine> m_engine;
    std::unique_ptr<Watcher> m_watcher;
};
